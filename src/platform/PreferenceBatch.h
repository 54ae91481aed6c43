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

#include "platform/IPreferenceStore.h"

class PreferenceBatch {
public:
    // A null store has nothing to batch.
    explicit PreferenceBatch(IPreferenceStore* store);
    ~PreferenceBatch();
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    void Commit();

private:
    IPreferenceStore* _Store;
    bool _Open = false;
};
