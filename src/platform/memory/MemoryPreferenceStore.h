// MemoryPreferenceStore: preferences held in memory only, for headless runs without a
// save file and for tests. It keeps the same rules as the file store (a float that is
// not finite is refused, a read of the wrong type gives the default), and a test can
// make it refuse every write to exercise the "Could not store preference value" path.
// Batches keep the file store's rules too: undone or refused, they leave every value as
// it was before them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/IPreferenceStore.h"

class MemoryPreferenceStore : public IPreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    std::map<std::string, PreferenceValue> Snapshot() const override;

    void BeginBatch() override;
    void EndBatch(bool commit) override;

    // From now on every Set and Delete throws PreferenceStoreError and changes nothing.
    void SetFailWrites(bool fail) { _FailWrites = fail; }
    // The next `count` writes succeed and every one after them is refused, as a save
    // that fills up in the middle of a move would; a negative count never refuses.
    void FailAfterWrites(int count) { _WritesBeforeFailure = count; }
    // Every write to a key that starts with `prefix` is refused; empty refuses none.
    void FailWritesTo(std::string prefix) { _RefusedPrefix = std::move(prefix); }

    // Puts a value in place without the write checks (used by the file store to fill its
    // cache from rows it has already validated).
    void Put(const std::string& key, PreferenceValue value);
    // The stored value of key, or null.
    const PreferenceValue* Peek(const std::string& key) const;

private:
    const PreferenceValue* Find(const std::string& key, PreferenceValue::Type type) const;
    // Throws when the write is refused; inside a batch, first notes the key's value.
    void CheckWritable(const std::string& key);
    void RememberForUndo(const std::string& key);

    std::map<std::string, PreferenceValue> _Values;
    bool _FailWrites = false;
    int _WritesBeforeFailure = -1;
    std::string _RefusedPrefix;
    int _BatchDepth = 0;
    bool _BatchRefused = false;
    std::map<std::string, std::optional<PreferenceValue>> _BatchUndo;
};
