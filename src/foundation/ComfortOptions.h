// ComfortOptions: the player's comfort choices as the save keeps them, readable from every
// part of the game (the board's shakes, the flying icons, the text sizes).
//
//   "SettingNotation"      int 0..2  suffixes, scientific, engineering (NumberText::Notation)
//   "SettingReducedMotion" int 0|1   no screen shake, no fireworks, no flying icons
//   "SettingLargeText"     int 0|1   interface texts one size larger
//   "SettingBatterySaver"  int 0|1   30 frames a second instead of 60
//
// A value out of its range reads as the default (suffixes, off), never as another choice.
#pragma once

#include "foundation/NumberText.h"

class ComfortOptions {
public:
    static constexpr const char* NotationKey = "SettingNotation";
    static constexpr const char* ReducedMotionKey = "SettingReducedMotion";
    static constexpr const char* LargeTextKey = "SettingLargeText";
    static constexpr const char* BatterySaverKey = "SettingBatterySaver";

    static constexpr int NormalFrameRate = 60;
    static constexpr int SaverFrameRate = 30;
    // How much larger the interface texts are with the larger text size.
    static constexpr float LargeTextScale = 1.25f;

    static NumberText::Notation Notation();
    static bool ReducedMotion();
    static bool LargeText();
    static bool BatterySaver();
    static int FrameRate();

    static void SetNotation(NumberText::Notation notation);
    static void SetReducedMotion(bool on);
    static void SetLargeText(bool on);
    static void SetBatterySaver(bool on);
};
