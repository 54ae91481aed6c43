/*
 * Reads and writes the comfort choices directly in the player data's preference store, with no
 * copy kept here, so a change shows on the next read. With no store, reads give the defaults and
 * writes are dropped.
 */
#include "foundation/ComfortOptions.h"

#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {
// Only a stored 1 means on; a missing key reads as 0, so these switches start off.
bool ReadSwitch(const char* key) {
    IPreferenceStore* store = PlayerData::Store();
    return store && store->GetInt(key, 0) == 1;
}

void WriteSwitch(const char* key, bool on) {
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(key, on ? 1 : 0);
    }
}
}  // namespace

NumberText::Notation ComfortOptions::Notation() {
    IPreferenceStore* store = PlayerData::Store();
    const int stored = store ? store->GetInt(NotationKey, 0) : 0;
    // Checked before the cast, so that a stored -1 or a number past the last notation does not
    // become an enum value without a meaning.
    if (stored < 0 || stored >= NumberText::NotationCount) {
        return NumberText::Notation::Suffixes;
    }
    return static_cast<NumberText::Notation>(stored);
}

bool ComfortOptions::ReducedMotion() {
    return ReadSwitch(ReducedMotionKey);
}

bool ComfortOptions::LargeText() {
    return ReadSwitch(LargeTextKey);
}

bool ComfortOptions::BatterySaver() {
    return ReadSwitch(BatterySaverKey);
}

int ComfortOptions::FrameRate() {
    return BatterySaver() ? SaverFrameRate : NormalFrameRate;
}

void ComfortOptions::SetNotation(NumberText::Notation notation) {
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(NotationKey, static_cast<int>(notation));
    }
}

void ComfortOptions::SetReducedMotion(bool on) {
    WriteSwitch(ReducedMotionKey, on);
}

void ComfortOptions::SetLargeText(bool on) {
    WriteSwitch(LargeTextKey, on);
}

void ComfortOptions::SetBatterySaver(bool on) {
    WriteSwitch(BatterySaverKey, on);
}
