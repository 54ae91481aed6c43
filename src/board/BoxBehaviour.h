// BoxBehaviour: an unopened reward box on a cell (pool BaseItemBox). It drops in from
// above and can be opened by a tap once it has landed; it then becomes the car it holds.
#pragma once

#include "board/NodeComponent.h"
#include "engine/Object.h"
#include "foundation/BoxEnums.h"

class BoxData;
class SpriteRenderer;

class BoxBehaviour : public NodeComponent {
public:
    static constexpr float DropHeight = 3.0f;

    Ref<SpriteRenderer> _SpriteBox;
    const BoxData* _BoxData = nullptr;
    bool IsReady = false;  // landed, may be opened

    BoxBehaviour();

    // Lands the box on `position` from DropHeight above.
    NodeComponent* SetPosition(const Vec3& position) override;
    // A tap on the box opens it.
    NodeComponent* TouchBusy() override;
    NodeComponent* SetEnable() override;
    NodeComponent* SetDisable() override;

    BoxBehaviour* SetIcon(BoxEnums::BoxId id);
    // Puts the held car on the box's cell and gives the box back; only once landed.
    void UnBox();

protected:
    void Awake() override;
};
