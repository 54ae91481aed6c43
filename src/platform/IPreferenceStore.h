// IPreferenceStore: the persistent key-value store that holds every bit of player
// progress. Each Set call is durable before it returns (write-through). A write that the
// backend refuses throws PreferenceStoreError; the engine host catches it around the
// call-back that made the write, logs it and goes on.
//
// Reading a key that holds a value of another type returns the default, as a key
// whose value cannot be read must not stop the game.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

class PreferenceStoreError : public std::runtime_error {
public:
    PreferenceStoreError() : std::runtime_error("Could not store preference value") {}
};

struct PreferenceValue {
    enum class Type { Int, Float, String };
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Every key with its value as stored, sorted by key (the headless dump).
    virtual std::map<std::string, PreferenceValue> Snapshot() const = 0;
    // A quiet moment (scene change, pause): the backend may checkpoint its journal.
    virtual void Checkpoint() {}

    // Writes between BeginBatch and EndBatch(true) reach the save together or not at all,
    // whatever moment the game is killed; EndBatch(false) undoes them. Batches nest and
    // only the outermost one commits. A refused commit undoes the batch and throws
    // PreferenceStoreError. Use PreferenceBatch rather than these calls.
    virtual void BeginBatch() {}
    virtual void EndBatch(bool commit) { (void)commit; }
};
