/*
 * Keeps the sound and music switches in the player data's preference store.
 */
#include "foundation/Contains.h"

#include "foundation/PlayerData.h"
#include "platform/IPreferenceStore.h"

namespace {
bool ReadSwitch(const char* key) {
    IPreferenceStore* store = PlayerData::Store();
    // A missing key reads as 1, so both switches start on, as they do without a store; a stored
    // value other than 1 means off.
    return store ? store->GetInt(key, 1) == 1 : true;
}

void WriteSwitch(const char* key, bool on) {
    if (IPreferenceStore* store = PlayerData::Store()) {
        store->SetInt(key, on ? 1 : 0);
    }
}
}  // namespace

bool Contains::IsSoundOn() {
    return ReadSwitch("IsSoundOn");
}
void Contains::SetIsSoundOn(bool on) {
    WriteSwitch("IsSoundOn", on);
}
bool Contains::IsMusicOn() {
    return ReadSwitch("IsMusicOn");
}
void Contains::SetIsMusicOn(bool on) {
    WriteSwitch("IsMusicOn", on);
}
