// CharacterManager: the car models of the 3D challenges, one per board car level, with
// how each drives (CarData). It lives for the whole app; the first instance wins.
//
// `characters[n]` is the model of board level n + 1, made by code in the look of its
// picture (ArtCars3D); `carDatas[n]` is its row of the CarData table. Both lists have one
// entry per row of that table, made when the manager wakes. `CurrentCharacterIndex` is the
// model chosen in the car carousel, stored under "QUILB_CURRENT_CHARACTER".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DrawList.h"
#include "foundation/CarData.h"
#include "foundation/Singleton.h"

class Engine;
class GameObject;
class Transform;

class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr const char* CurrentCharacterKey = "QUILB_CURRENT_CHARACTER";

    std::vector<std::shared_ptr<const Mesh>> characters;
    std::vector<CarData> carDatas;

    CharacterManager() { _IsPersistent = true; }

    // The instance, made on a persistent object of `engine` when there is none yet.
    static CharacterManager& Ensure(Engine& engine);

    int count() const { return static_cast<int>(characters.size()); }
    // The model of the best car unlocked on the board (PlayerData.LastLevelUnlocked − 1),
    // kept inside the list.
    int BestCarIndex() const;
    // Entry `index` kept inside the list (an empty list answers the defaults).
    const CarData& CarDataAt(int index) const;

    int CurrentCharacterIndex() const;
    void SetCurrentCharacterIndex(int index);

    // A new object showing model `index` (kept inside the list): a mesh renderer, a box
    // collider around the model and a rigidbody, standing at `position` with no turn.
    GameObject& Instantiate(int index, const Vec3& position, Transform* parent = nullptr);

protected:
    void OnSingletonAwake() override;

private:
    int Clamp(int index) const;
    void Fill(const CarDataTable& table);
};
