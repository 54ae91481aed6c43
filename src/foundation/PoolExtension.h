// PoolExtension: the calls through which any component reaches the scene's pools. The
// calling component itself is not used. Without a pool manager in the scene every call
// does nothing and answers null, without a log line.
#pragma once

#include "foundation/PoolEnums.h"

class Component;
class GameObject;
class PoolRegister;

class PoolExtension {
public:
    static GameObject* GetPool(const Component& caller, PoolEnums::PoolId poolID, bool IsEnable);
    static void SetPool(const Component& caller, PoolEnums::PoolId poolID, GameObject& object);
    static void SetPool(const Component& caller, PoolEnums::PoolId poolID,
                        Component& poolComponent);
    static void RegisterPoolExtension(const Component& caller, PoolRegister& source);
    static void RemoverPoolExtension(const Component& caller, PoolRegister& source);
    static void RemovePoolKeyExtension(const Component& caller, PoolEnums::PoolId poolID);
    static void DisablePoolKeyExtension(const Component& caller, PoolEnums::PoolId poolID);
};
