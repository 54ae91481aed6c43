/*
 * Queues alerts first come, first served: Show adds at the back, while Current and Answer work on
 * the front one.
 */
#include "platform/headless/ScriptedAlert.h"

#include <string>
#include <utility>

#include "base/Log.h"

void ScriptedAlert::Show(const AlertRequest& request, Choice onChoice) {
    _Open.push_back({request, std::move(onChoice)});
}

const AlertRequest* ScriptedAlert::Current() const {
    // The pointer stays good when further alerts are shown, as a deque's push_back moves no
    // element, but not once this alert is answered.
    return _Open.empty() ? nullptr : &_Open.front().request;
}

bool ScriptedAlert::Answer(int buttonIndex) {
    if (_Open.empty()) {
        Log::Warning("[Alert] No alert is open to answer");
        return false;
    }
    if (buttonIndex != 0 && buttonIndex != 1) {
        Log::Warning("[Alert] An alert has buttons 0 and 1, not " + std::to_string(buttonIndex));
        return false;
    }
    // Closed before the call-back runs: the answer may open the next alert.
    OpenAlert answered = std::move(_Open.front());
    _Open.pop_front();
    // An alert may come without a call-back; answering it then just closes it.
    if (answered.onChoice) {
        answered.onChoice(buttonIndex);
    }
    return true;
}
