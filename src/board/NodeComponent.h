// NodeComponent: anything that stands on or forms the board — a parked car, a reward box,
// a cell, the trash can. The board keeps nodes per cell and talks to them only through
// these operations, so each kind answers a tap or a drag in its own way.
#pragma once

#include "base/Math.h"
#include "engine/Component.h"
#include "foundation/PoolEnums.h"

struct ItemNodeData;

class NodeComponent : public Component {
public:
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::None;
    const ItemNodeData* _ItemNodeData = nullptr;  // a row of the car table; null for none
    int _IndexId = 0;
    int _XColumn = 0;
    int _YRow = 0;

    NodeComponent();

    // Stores the data and the identity.
    virtual NodeComponent* Init(const ItemNodeData* item_node_data);
    // The player tapped the node while it is busy.
    virtual NodeComponent* TouchBusy();
    // The board is left for a challenge.
    virtual NodeComponent* FlightTouchBusy();
    virtual NodeComponent* SetEnable();
    virtual NodeComponent* SetPosition(const Vec3& position);
    virtual NodeComponent* SetDisable();
    virtual NodeComponent* SetBusy(bool isBusy);
    // A node that can be neither dragged nor merged; only the trash can is never busy.
    virtual bool IsBusy() const;

    Vec3 GetPosition() const;
    NodeComponent* SetIndex(int xColumn, int yRow);
    int GetIndexX() const { return _XColumn; }
    int GetIndexY() const { return _YRow; }
    // −1 without data.
    int GetLevel() const;
    int GetExp() const;
    int GetId() const { return _IndexId; }
    PoolEnums::PoolId GetPoolId() const { return _PoolId; }

private:
    static int NextId();
};
