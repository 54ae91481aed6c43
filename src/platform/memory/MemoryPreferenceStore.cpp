/*
 * Keeps typed values in a map and sends each Set and Delete through CheckWritable, which either
 * throws before the map changes or, inside a batch, first notes the key's earlier value. When the
 * outermost batch ends, EndBatch drops those notes or uses them to put the map back. The getters
 * read through Find, which treats a value of another type as absent. Put goes round both the
 * refusals and the undo notes.
 */
#include "platform/memory/MemoryPreferenceStore.h"

#include <cmath>
#include <utility>

#include "base/Log.h"

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const PreferenceValue* value = Find(key, PreferenceValue::Type::Int);
    return value ? value->intValue : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const PreferenceValue* value = Find(key, PreferenceValue::Type::Float);
    return value ? value->floatValue : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    const PreferenceValue* value = Find(key, PreferenceValue::Type::String);
    return value ? value->stringValue : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) {
    CheckWritable(key);
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::Int;
    stored.intValue = value;
    // Replaces the whole value, type included, so a key that held a float reads as its default
    // through GetFloat from now on.
    _Values[key] = std::move(stored);
}

void MemoryPreferenceStore::SetFloat(const std::string& key, float value) {
    // A NaN or infinite coin count would poison every sum it meets after the next load.
    if (!std::isfinite(value)) {
        Log::Error("[Preference Store] Refused a float that is not finite for key " + key + ".");
        throw PreferenceStoreError();
    }
    CheckWritable(key);
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::Float;
    stored.floatValue = value;
    _Values[key] = std::move(stored);
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    CheckWritable(key);
    PreferenceValue stored;
    stored.type = PreferenceValue::Type::String;
    stored.stringValue = value;
    _Values[key] = std::move(stored);
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return _Values.find(key) != _Values.end();
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    CheckWritable(key);
    _Values.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    // Counts as one write however many keys there are. The empty key makes CheckWritable skip its
    // own undo note, so the loop notes each key before the clear.
    CheckWritable("");
    for (const auto& [key, value] : _Values) {
        RememberForUndo(key);
    }
    _Values.clear();
}

void MemoryPreferenceStore::BeginBatch() {
    // Only the outermost batch starts fresh; a nested one just raises the depth and shares the
    // notes already taken.
    if (_BatchDepth++ == 0) {
        _BatchRefused = false;
        _BatchUndo.clear();
    }
}

void MemoryPreferenceStore::EndBatch(bool commit) {
    if (_BatchDepth == 0) {
        return;
    }
    // A refusal at any depth sticks: an inner EndBatch(false) makes the outer EndBatch(true) undo
    // everything and throw.
    _BatchRefused = _BatchRefused || !commit;
    if (--_BatchDepth > 0) {
        return;
    }
    const bool refused = _BatchRefused;
    if (refused) {
        // Restores directly in the map, not through SetInt and its like, so the undo works even
        // while writes are being refused.
        for (const auto& [key, before] : _BatchUndo) {
            if (before) {
                _Values[key] = *before;
            } else {
                _Values.erase(key);
            }
        }
    }
    _BatchUndo.clear();
    _BatchRefused = false;
    if (refused && commit) {
        Log::Error("[Preference Store] Could not store a batch of writes: one was refused.");
        throw PreferenceStoreError();
    }
}

std::map<std::string, PreferenceValue> MemoryPreferenceStore::Snapshot() const {
    return _Values;
}

void MemoryPreferenceStore::Put(const std::string& key, PreferenceValue value) {
    _Values[key] = std::move(value);
}

const PreferenceValue* MemoryPreferenceStore::Peek(const std::string& key) const {
    const auto found = _Values.find(key);
    return found == _Values.end() ? nullptr : &found->second;
}

const PreferenceValue* MemoryPreferenceStore::Find(const std::string& key,
                                                   PreferenceValue::Type type) const {
    const PreferenceValue* value = Peek(key);
    return value != nullptr && value->type == type ? value : nullptr;
}

void MemoryPreferenceStore::CheckWritable(const std::string& key) {
    // Once a write in a batch is refused, the later ones are refused too, until the batch ends.
    // The rfind from position 0 is a starts-with test.
    const bool refused = _FailWrites || _WritesBeforeFailure == 0 || _BatchRefused ||
                         (!_RefusedPrefix.empty() && key.rfind(_RefusedPrefix, 0) == 0);
    if (refused) {
        _BatchRefused = _BatchDepth > 0;
        throw PreferenceStoreError();
    }
    // After FailAfterWrites(2) two writes count 2 down to 0 and the third is refused; a negative
    // count is left alone.
    if (_WritesBeforeFailure > 0) {
        --_WritesBeforeFailure;
    }
    if (!key.empty()) {
        RememberForUndo(key);
    }
}

void MemoryPreferenceStore::RememberForUndo(const std::string& key) {
    // The first note wins: a key that goes 1, 2, 3 within a batch has to return to 1.
    if (_BatchDepth == 0 || _BatchUndo.count(key) > 0) {
        return;
    }
    const PreferenceValue* before = Peek(key);
    // An empty optional records that the key did not exist, so the undo erases it.
    _BatchUndo[key] = before ? std::optional<PreferenceValue>(*before) : std::nullopt;
}
