// BasePlaneMoving: the running twin of a parked car, a pooled object (BaseItemMoving) that
// drives laps on the track while its parked car waits, hidden and busy, on its cell.
//
// Register and UnRegister keep the track and the earning bookkeeping together: a car that
// is already on the track is not counted twice, and a car that is not on it takes no other
// car's profit off the books when it is stopped.
#pragma once

#include <string>

#include "board/IMoving.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/ItemNodeData.h"
#include "foundation/PoolEnums.h"

class ColorData;
class ParticleBurst;
class SpriteRenderer;

class BasePlaneMoving : public Component, public IMoving {
public:
    ItemNodeData _ItemNodeData;
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::BaseItemMoving;
    Ref<SpriteRenderer> _RendererItem;
    Ref<ParticleBurst> _FxRunLine;          // optional speed trail
    const ColorData* _ColorData = nullptr;  // trail colour by level; white when absent
    int InstanceId = 0;
    int _SortingOrderDefault = 0;

    // The data row and the track picture of the car; a higher level draws over a lower one.
    void SetItemData(const ItemNodeData& data, const std::string& sprite);

    // IMoving.
    void Register(int indexPoint) override;
    void Stop() override;
    void UnRegister() override;
    void EnableFx() override;
    void DisableFx() override;
    Transform& GetTransform() override;

    // Back into the BaseItemMoving pool.
    void ReturnToPools();

    bool IsRegistered() const { return _IsRegistered; }

protected:
    void Awake() override;
    // A car destroyed while it runs leaves the track and the books with it.
    void OnDestroy() override;

private:
    Transform* _Transform = nullptr;
    bool _IsRegistered = false;
};
