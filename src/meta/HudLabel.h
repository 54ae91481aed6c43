// HudLabel: a label of the heads-up display that shows one interface text of the current
// language, and shows it again whenever the language changes.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/ActionCallback.h"

class UIText;

class HudLabel : public Component {
public:
    std::string _Key;  // an ApplicationLanguage text key
    Ref<UIText> _Text;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ActionCallback _OnLanguage;
    bool _Registered = false;
};
