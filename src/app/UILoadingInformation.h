// UILoadingInformation: the parts of the loading screen that change while it is up: a
// line of information and the progress bar of the background load.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class UIImage;
class UIText;

class UILoadingInformation : public Component {
public:
    Ref<UIText> _TextInformation;
    Ref<UIImage> _ProgressFill;

    void SetMessage(const std::string& message);
    // 0 … 1; values outside are clamped.
    void SetProgress(float progress);
    float Progress() const;
};
