/*
 * Holds a node's identity, cell and car data, and gives default operations that mostly do nothing
 * but return the node, so calls can be chained and a derived kind overrides just what it needs.
 */
#include "board/NodeComponent.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "foundation/ItemNodeData.h"

NodeComponent::NodeComponent() : _IndexId(NextId()) {}

// Counting starts at 1, so the field's initial 0 is never handed out.
int NodeComponent::NextId() {
    // Identities only need to differ between the nodes of one run.
    static int next = 1;
    return next++;
}

// Keeps the pointer, not a copy, so the row must outlive the node. The identity from the
// constructor stays the same.
NodeComponent* NodeComponent::Init(const ItemNodeData* item_node_data) {
    _ItemNodeData = item_node_data;
    return this;
}

NodeComponent* NodeComponent::TouchBusy() {
    return this;
}

NodeComponent* NodeComponent::FlightTouchBusy() {
    return this;
}

NodeComponent* NodeComponent::SetEnable() {
    return this;
}

NodeComponent* NodeComponent::SetPosition(const Vec3& position) {
    transform().SetPosition(position);
    return this;
}

NodeComponent* NodeComponent::SetDisable() {
    return this;
}

// The argument is ignored here; IsBusy goes by the pool id alone.
NodeComponent* NodeComponent::SetBusy(bool) {
    return this;
}

bool NodeComponent::IsBusy() const {
    return _PoolId != PoolEnums::PoolId::Trash;
}

Vec3 NodeComponent::GetPosition() const {
    return transform().position();
}

// Records the cell without moving the object; SetPosition does that.
NodeComponent* NodeComponent::SetIndex(int xColumn, int yRow) {
    _XColumn = xColumn;
    _YRow = yRow;
    return this;
}

int NodeComponent::GetLevel() const {
    return _ItemNodeData ? _ItemNodeData->Level : -1;
}

int NodeComponent::GetExp() const {
    return _ItemNodeData ? _ItemNodeData->Exp : 0;
}
