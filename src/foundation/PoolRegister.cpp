/*
 * Serves as a source of pooled objects: Awake fills the pools in advance, MakeCopy supplies extra
 * objects when the manager runs out, and OnDestroy withdraws both.
 */
#include "foundation/PoolRegister.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/PoolExtension.h"

GameObject* PoolRegister::MakeCopy(PoolEnums::PoolId poolID) {
    for (const PoolData& row : poolData) {
        if (row.poolID != poolID) {
            continue;
        }
        // The first row with this id decides; a later row with the same id is not tried.
        if (!row.IsExpand) {
            return nullptr;
        }
        return row.poolTemplate.Instantiate(engine(), &transform());
    }
    return nullptr;
}

void PoolRegister::Awake() {
    for (const PoolData& row : poolData) {
        for (int i = 0; i < row.quantity; ++i) {
            GameObject* copy = row.poolTemplate.Instantiate(engine(), &transform());
            if (copy) {
                PoolExtension::SetPool(*this, row.poolID, *copy);
            }
        }
    }
    PoolExtension::RegisterPoolExtension(*this, *this);
}

void PoolRegister::OnDestroy() {
    // Unregistering comes first, so the manager no longer asks this source while its pools are
    // being removed.
    PoolExtension::RemoverPoolExtension(*this, *this);
    for (const PoolData& row : poolData) {
        PoolExtension::RemovePoolKeyExtension(*this, row.poolID);
    }
}
