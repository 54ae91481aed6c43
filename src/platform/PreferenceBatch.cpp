#include "platform/PreferenceBatch.h"

#include <utility>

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
    RunUndone();
}

void PreferenceBatch::Commit() {
    if (!_Open) {
        return;
    }
    _Open = false;
    try {
        _Store->EndBatch(true);
    } catch (const PreferenceStoreError&) {
        RunUndone();
        throw;
    }
    _Undone.clear();
}

void PreferenceBatch::OnUndone(std::function<void()> undone) {
    if (_Open && undone) {
        _Undone.push_back(std::move(undone));
    }
}

void PreferenceBatch::RunUndone() {
    std::vector<std::function<void()>> undone = std::move(_Undone);
    _Undone.clear();
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) {
        (*it)();
    }
}
