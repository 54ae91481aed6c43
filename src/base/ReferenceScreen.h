// ReferenceScreen: the portrait canvas every screen position is given in, whatever the
// real output's size (the window or surface scales it to fit).
#pragma once

struct ReferenceScreen {
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;
    static constexpr float Aspect = Width / Height;
};
