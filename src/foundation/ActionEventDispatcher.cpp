/*
 * Keeps a list of callbacks per action string in a map; register, remove and post first turn the
 * action id into that key and do nothing but log when there is none. All three pass the list
 * through the shared member paramOut, so its contents last only until the next such call.
 */
#include "foundation/ActionEventDispatcher.h"

#include <algorithm>

#include "base/Log.h"

bool ActionEventDispatcher::KeyOf(ActionEnums::ActionID actionID, std::string& key) {
    key = ActionEnums::GetActionString(actionID);
    if (!key.empty()) {
        return true;
    }
    Log::Error("[Action Manager] Unknown action id " + std::to_string(static_cast<int>(actionID)) +
               ".");
    return false;
}

ActionEventDispatcher& ActionEventDispatcher::RegisterEvent(ActionEnums::ActionID actionID,
                                                            const ActionCallback& action) {
    std::string key;
    if (!KeyOf(actionID, key)) {
        return *this;
    }
    auto found = _PoolEvent.find(key);
    paramOut = found == _PoolEvent.end() ? CallbackList() : found->second;
    // No check for duplicates: a callback registered twice is called twice per post and needs two
    // removals.
    paramOut.push_back(action);
    _PoolEvent[key] = paramOut;
    Log::Info("[Action Manager] Register the new event with ID: " + key);
    return *this;
}

ActionEventDispatcher& ActionEventDispatcher::RemoveEvent(ActionEnums::ActionID actionID,
                                                          const ActionCallback& action) {
    std::string key;
    if (!KeyOf(actionID, key)) {
        return *this;
    }
    auto found = _PoolEvent.find(key);
    if (found == _PoolEvent.end()) {
        Log::Info("[Action Manager] Not Found the event with ID: " + key);
        return *this;
    }
    paramOut = found->second;
    auto last = std::find(paramOut.rbegin(), paramOut.rend(), action);
    if (last != paramOut.rend()) {
        // A reverse iterator's base() points one element past it, so stepping on by one first
        // gives the forward iterator of the match itself.
        paramOut.erase(std::next(last).base());
    }
    found->second = paramOut;
    Log::Info("[Action Manager] Remove the event with ID: " + key);
    return *this;
}

ActionEventDispatcher& ActionEventDispatcher::PostEvent(ActionEnums::ActionID actionID,
                                                        const std::any& param) {
    std::string key;
    if (!KeyOf(actionID, key)) {
        return *this;
    }
    auto found = _PoolEvent.find(key);
    if (found == _PoolEvent.end()) {
        return *this;
    }
    // Removal leaves an empty list behind; the next post drops it here.
    if (found->second.empty()) {
        _PoolEvent.erase(found);
        return *this;
    }
    // The list as it was when the post began; callbacks may change the map meanwhile.
    paramOut = found->second;
    // A local copy, because a callback that registers, removes or posts can overwrite paramOut in
    // the middle of the loop.
    const CallbackList calling = paramOut;
    for (const ActionCallback& callback : calling) {
        callback(param);
    }
    Log::Info("[Action Manager] Post the event with ID: " + key);
    return *this;
}

ActionEventDispatcher& ActionEventDispatcher::Clear() {
    _PoolEvent.clear();
    paramOut.clear();
    return *this;
}
