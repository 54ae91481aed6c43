// PoolManager: the scene's object pools. Idle objects wait hidden in a list per pool and
// are reused first in, first out; when a pool is empty the registered sources are asked,
// in registration order, for a new copy.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/PoolEnums.h"
#include "foundation/Singleton.h"

class GameObject;
class PoolRegister;

class PoolManager : public Singleton<PoolManager> {
public:
    std::map<std::string, std::deque<Ref<GameObject>>> poolSaver;
    std::vector<Ref<PoolRegister>> poolRegister;
    int m_Length = 0;

    // An object of the pool, shown when `IsEnable`, else hidden; null when the pool is
    // empty and no source may make one.
    GameObject* GetPool(PoolEnums::PoolId poolID, bool IsEnable);
    // Back into the pool: hidden, appended to the idle list unless already in it.
    void SetPool(PoolEnums::PoolId poolID, GameObject& object);
    void RegisterPool(PoolRegister& source);
    void RemovePool(PoolRegister& source);
    // Destroys the idle objects of the pool when `IsDestroy`, then forgets its list.
    void RemovePoolKeys(PoolEnums::PoolId poolID, bool IsDestroy);
    // Hides every idle object of the pool.
    void SetPoolsFalse(PoolEnums::PoolId poolId);
    // Destroys every object below the pool manager, the manager's own object excepted.
    void Removeall();

    // Idle objects of the pool (for the headless dump and tests).
    int IdleCount(PoolEnums::PoolId poolID) const;

private:
    static bool KeyOf(PoolEnums::PoolId poolID, std::string& key);
    GameObject* MakeFromSources(PoolEnums::PoolId poolID);
};
