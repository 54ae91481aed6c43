// PreferenceBatch: values that only make sense together (the two cells of a swap, an
// amount and its unit) reach the save together or not at all.
//
//   PreferenceBatch batch(store);
//   store->SetInt(...); store->SetInt(...);
//   batch.Commit();  // throws PreferenceStoreError when the save refuses
//
// A batch left without Commit (an exception on the way) undoes its writes. A batch the
// save cannot start (the file is locked) lets the writes go one by one, as without it.
#pragma once

#include <functional>
#include <vector>

#include "platform/IPreferenceStore.h"

class PreferenceBatch {
public:
    // A null store has nothing to batch.
    explicit PreferenceBatch(IPreferenceStore* store);
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    void Commit();

    // `undone` runs when the writes of this batch are undone (left without Commit, or the
    // commit refused), the latest first, so that what the game noted in memory with them
    // can be put back as the save holds it. A batch inside another one commits only with
    // the outer one: its call-backs run only when it is undone itself. A batch that could
    // not start undoes nothing and runs none.
    void OnUndone(std::function<void()> undone);
    bool IsOpen() const { return _Open; }

private:
    void RunUndone();

    IPreferenceStore* _Store;
    bool _Open = false;
    std::vector<std::function<void()>> _Undone;
};
