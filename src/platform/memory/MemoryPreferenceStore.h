// MemoryPreferenceStore: preferences held in memory only, for headless runs without a
// save file and for tests. It keeps the same rules as the file store (a float that is
// not finite is refused, a read of the wrong type gives the default), and a test can
// make it refuse every write to exercise the "Could not store preference value" path.
#pragma once

#include <map>
#include <string>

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

    // From now on every Set and Delete throws PreferenceStoreError and changes nothing.
    void SetFailWrites(bool fail) { _FailWrites = fail; }

    // Puts a value in place without the write checks (used by the file store to fill its
    // cache from rows it has already validated).
    void Put(const std::string& key, PreferenceValue value);
    // The stored value of key, or null.
    const PreferenceValue* Peek(const std::string& key) const;

private:
    const PreferenceValue* Find(const std::string& key, PreferenceValue::Type type) const;
    void CheckWritable() const;

    std::map<std::string, PreferenceValue> _Values;
    bool _FailWrites = false;
};
