/*
 * Polls the back key on each Update and lets one question be open at a time.
 */
#include "app/AndroidBackButtonHandler.h"

#include "app/AppServices.h"
#include "base/Log.h"
#include "engine/ui/Input.h"
#include "platform/IAlert.h"

void AndroidBackButtonHandler::Update() {
    if (Input::GetKeyUp(KeyCode::Back)) {
        AskToExit();
    }
}

void AndroidBackButtonHandler::AskToExit() {
    if (*_Asking) {
        return;
    }
    IAlert* alert = AppServices::Alert();
    // The flag is set only once an alert is found, so a press without one does not block later
    // presses.
    if (!alert) {
        Log::Warning("[Back Button] No alert to ask \"" + message + "\"");
        return;
    }
    *_Asking = true;
    std::shared_ptr<bool> asking = _Asking;
    alert->Show({title, message, {yesButton, noButton}}, [asking](int buttonIndex) {
        *asking = false;
        if (buttonIndex == 0) {
            AppServices::RequestQuit();
        }
    });
}
