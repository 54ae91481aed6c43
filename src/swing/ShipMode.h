// ShipMode: how the swing vehicle moves this frame.
#pragma once

class ShipMode {
public:
    enum class ShipModeId { ShipReady = 0, ShipFlyingForward = 1, ShipRotating = 2 };
};
