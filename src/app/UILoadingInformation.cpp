/*
 * Passes the loading line and the bar's fill amount straight through to two widgets; with a widget
 * unset, its setter does nothing and the progress reads 0.
 */
#include "app/UILoadingInformation.h"

#include "base/Math.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

void UILoadingInformation::SetMessage(const std::string& message) {
    if (UIText* text = _TextInformation.get()) {
        text->text = message;
    }
}

void UILoadingInformation::SetProgress(float progress) {
    if (UIImage* fill = _ProgressFill.get()) {
        fill->SetFillAmount(progress);
    }
}

float UILoadingInformation::Progress() const {
    const UIImage* fill = _ProgressFill.get();
    return fill ? fill->fillAmount : 0.0f;
}
