/*
 * Forwards pool requests to the manager that PoolManager::InstanceAwake() gives, asking for it on
 * each call and keeping no pointer between calls.
 */
#include "foundation/PoolExtension.h"

#include "engine/GameObject.h"
#include "foundation/PoolManager.h"

GameObject* PoolExtension::GetPool(const Component&, PoolEnums::PoolId poolID, bool IsEnable) {
    // Null has two causes, no manager or no object the manager could supply, so callers must check
    // the result.
    PoolManager* pools = PoolManager::InstanceAwake();
    return pools ? pools->GetPool(poolID, IsEnable) : nullptr;
}

void PoolExtension::SetPool(const Component&, PoolEnums::PoolId poolID, GameObject& object) {
    if (PoolManager* pools = PoolManager::InstanceAwake()) {
        pools->SetPool(poolID, object);
    }
}

void PoolExtension::SetPool(const Component& caller, PoolEnums::PoolId poolID,
                            Component& poolComponent) {
    // The component's whole game object goes into the pool, not the component alone.
    SetPool(caller, poolID, poolComponent.gameObject());
}

void PoolExtension::RegisterPoolExtension(const Component&, PoolRegister& source) {
    if (PoolManager* pools = PoolManager::InstanceAwake()) {
        pools->RegisterPool(source);
    }
}

void PoolExtension::RemoverPoolExtension(const Component&, PoolRegister& source) {
    if (PoolManager* pools = PoolManager::InstanceAwake()) {
        pools->RemovePool(source);
    }
}

void PoolExtension::RemovePoolKeyExtension(const Component&, PoolEnums::PoolId poolID) {
    if (PoolManager* pools = PoolManager::InstanceAwake()) {
        // Passing true destroys the idle objects as well as dropping their list; objects handed
        // out are not in that list and stay untouched.
        pools->RemovePoolKeys(poolID, true);
    }
}

void PoolExtension::DisablePoolKeyExtension(const Component&, PoolEnums::PoolId poolID) {
    if (PoolManager* pools = PoolManager::InstanceAwake()) {
        pools->SetPoolsFalse(poolID);
    }
}
