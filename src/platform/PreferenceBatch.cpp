#include "platform/PreferenceBatch.h"

PreferenceBatch::PreferenceBatch(IPreferenceStore* store) : _Store(store) {
    if (!_Store) {
        return;
    }
    try {
        _Store->BeginBatch();
        _Open = true;
    } catch (const PreferenceStoreError&) {
        // The store has logged it; each write still tries on its own.
    }
}

PreferenceBatch::~PreferenceBatch() {
    if (!_Open) {
        return;
    }
    try {
        _Store->EndBatch(false);
    } catch (const PreferenceStoreError&) {
        // Undoing cannot be refused in a way the game could act on; the store has logged it.
    }
}

void PreferenceBatch::Commit() {
    if (!_Open) {
        return;
    }
    _Open = false;
    _Store->EndBatch(true);
}
