// BoardAppEvents: what the board does when the app is paused, resumed or loses focus.
// Pausing or losing focus writes the coin balance to the thousandth, so the fraction the
// laps earned since the last whole coin survives the app being killed in the background;
// resuming asks for the banner again. The moment the app was last running is stored by
// the application object, not here.
#pragma once

#include "engine/Component.h"

class BoardAppEvents : public Component {
protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};
