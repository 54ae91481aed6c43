// EquipmentScene: builds the equipment of the merge scene: the EquipmentManager, which
// must exist before the board starts (the main buy button, the earnings and the offline
// profit read the abilities as they start), and the HUD's row of ability icons with its
// coin effect.
#pragma once

class Engine;
class Transform;
class UIEquipmentManager;

class EquipmentScene {
public:
    static void BuildManager(Engine& engine);
    // The icons under the track on the HUD canvas.
    static UIEquipmentManager* BuildHud(Engine& engine, Transform& hudCanvas);
};
