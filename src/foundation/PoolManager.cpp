/*
 * Keeps one queue of idle objects per pool key and a list of sources that can make more. GetPool
 * takes from the front of the queue and turns to the sources only when no usable object is left;
 * SetPool appends at the back. An object handed out is in no queue, so the manager loses track of
 * it until SetPool brings it back. Queued objects may have been destroyed meanwhile, which is why
 * readers test them with IsUsable.
 */
#include "foundation/PoolManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/PoolRegister.h"

namespace {
bool IsUsable(const Ref<GameObject>& object) {
    return object && !object->IsDestroyed();
}
}  // namespace

// Only an empty key is refused. None has the key "none" and so works as an ordinary pool, while
// Trash (13) lies past the table and is logged.
bool PoolManager::KeyOf(PoolEnums::PoolId poolID, std::string& key) {
    key = PoolEnums::GetPoolKey(poolID);
    if (!key.empty()) {
        return true;
    }
    Log::Error("[Pool Manager] Pool id " + std::to_string(static_cast<int>(poolID)) +
               " has no pool.");
    return false;
}

GameObject* PoolManager::GetPool(PoolEnums::PoolId poolID, bool IsEnable) {
    std::string key;
    if (!KeyOf(poolID, key)) {
        return nullptr;
    }
    GameObject* object = nullptr;
    auto found = poolSaver.find(key);
    if (found != poolSaver.end()) {
        // Objects destroyed behind the pool's back are dropped, not handed out.
        auto& idle = found->second;
        // With a queue of destroyed, live, live, the first two entries are removed, the second is
        // handed out and the third stays idle.
        while (!object && !idle.empty()) {
            Ref<GameObject> first = idle.front();
            idle.pop_front();
            if (IsUsable(first)) {
                object = first.get();
            }
        }
    }
    if (!object) {
        object = MakeFromSources(poolID);
    }
    if (!object) {
        return nullptr;
    }
    // A fresh copy may arrive in either state, so this check serves reused and new objects alike
    // and skips a switch that would change nothing.
    if (object->activeSelf() != IsEnable) {
        object->SetActive(IsEnable);
    }
    return object;
}

GameObject* PoolManager::MakeFromSources(PoolEnums::PoolId poolID) {
    // A source's copy may create sources of its own: walk a snapshot.
    const std::vector<Ref<PoolRegister>> sources = poolRegister;
    for (const Ref<PoolRegister>& source : sources) {
        if (!source) {
            continue;
        }
        // A null answer passes the request on, so a source whose row may not grow does not block a
        // later one that can.
        if (GameObject* copy = source->MakeCopy(poolID)) {
            return copy;
        }
    }
    return nullptr;
}

void PoolManager::SetPool(PoolEnums::PoolId poolID, GameObject& object) {
    std::string key;
    if (!KeyOf(poolID, key)) {
        return;
    }
    auto& idle = poolSaver[key];
    // An object queued twice would be handed to two users at once; a repeated return therefore
    // only makes sure that it is hidden.
    const bool listed = std::any_of(idle.begin(), idle.end(),
                                    [&](const Ref<GameObject>& o) { return o.get() == &object; });
    if (!listed) {
        idle.push_back(&object);
    }
    if (object.activeSelf()) {
        object.SetActive(false);
    }
}

void PoolManager::RegisterPool(PoolRegister& source) {
    const bool listed = std::any_of(poolRegister.begin(), poolRegister.end(),
                                    [&](const Ref<PoolRegister>& r) { return r.get() == &source; });
    if (!listed) {
        poolRegister.push_back(&source);
    }
    m_Length = static_cast<int>(poolRegister.size());
}

void PoolManager::RemovePool(PoolRegister& source) {
    // Empty references are swept out along with the given source; removing one that was not
    // registered does no harm.
    poolRegister.erase(
        std::remove_if(poolRegister.begin(), poolRegister.end(),
                       [&](const Ref<PoolRegister>& r) { return !r || r.get() == &source; }),
        poolRegister.end());
    m_Length = static_cast<int>(poolRegister.size());
}

void PoolManager::RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy) {
    std::string key;
    if (!KeyOf(poolID, key)) {
        return;
    }
    auto found = poolSaver.find(key);
    if (found == poolSaver.end()) {
        return;
    }
    if (IsDestroy) {
        for (const Ref<GameObject>& object : found->second) {
            if (IsUsable(object)) {
                engine().Destroy(*object);
            }
        }
    }
    // The next SetPool for this id starts a new list, so objects still in use can come back later.
    poolSaver.erase(found);
}

void PoolManager::SetPoolsFalse(PoolEnums::PoolId poolId) {
    std::string key;
    if (!KeyOf(poolId, key)) {
        return;
    }
    auto found = poolSaver.find(key);
    if (found == poolSaver.end()) {
        return;
    }
    for (const Ref<GameObject>& object : found->second) {
        if (IsUsable(object) && object->activeSelf()) {
            object->SetActive(false);
        }
    }
}

void PoolManager::Removeall() {
    const auto children = transform().children();
    // The queues are left as they are; GetPool drops the destroyed entries when it reaches them.
    for (Transform* child : children) {
        engine().Destroy(child->gameObject());
    }
}

// Looks up the key without KeyOf, so an id without a pool counts as 0 and logs no error.
int PoolManager::IdleCount(PoolEnums::PoolId poolID) const {
    auto found = poolSaver.find(PoolEnums::GetPoolKey(poolID));
    if (found == poolSaver.end()) {
        return 0;
    }
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(), IsUsable));
}
