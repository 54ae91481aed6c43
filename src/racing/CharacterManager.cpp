/*
 * Holds the car models and their data rows as two lists matched by position, and creates car
 * objects from them. Fill builds both lists when the singleton awakes, so the asset table should
 * be loaded by then or default rows are used. Indexes are zero-based and pass through Clamp, on
 * reading as well as on storing the chosen car.
 */
#include "racing/CharacterManager.h"

#include <algorithm>

#include "art/ArtCars3D.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/GameData.h"
#include "foundation/PlayerData.h"

namespace {
// Board levels with a car, used when no table has been loaded (tools, some tests).
constexpr int kDefaultModels = 40;
}  // namespace

CharacterManager& CharacterManager::Ensure(Engine& engine) {
    if (CharacterManager* known = InstanceAwake()) {
        return *known;
    }
    GameObject& holder = engine.CreateObject("CharacterManager");
    return *holder.AddComponent<CharacterManager>();
}

void CharacterManager::OnSingletonAwake() {
    Fill(GameData::Assets().carData);
}

void CharacterManager::Fill(const CarDataTable& table) {
    carDatas = table._CarDatas;
    if (carDatas.empty()) {
        Log::Warning("[Character Manager] No car table loaded; the models drive as defaults");
        for (int level = 1; level <= kDefaultModels; ++level) {
            CarData row;
            row.Level = level;
            carDatas.push_back(row);
        }
    }
    characters.clear();
    characters.reserve(carDatas.size());
    for (std::size_t i = 0; i < carDatas.size(); ++i) {
        // Model numbers start at 1 and follow the row's position, not its Level field, so the
        // order of the rows decides which mesh a row gets.
        characters.push_back(ArtCars3D::Build(static_cast<int>(i) + 1));
    }
}

int CharacterManager::Clamp(int index) const {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With no models the result is still 0, so it is not proof that an entry exists.
    return std::clamp(index, 0, std::max(count() - 1, 0));
}

int CharacterManager::BestCarIndex() const {
    // Level 5 gives index 4; a level of 0 gives -1, which becomes 0.
    return Clamp(PlayerData::LastLevelUnlocked - 1);
}

const CarData& CharacterManager::CarDataAt(int index) const {
    // Static, so the returned reference stays valid when there are no rows.
    static const CarData kDefaults;
    return carDatas.empty() ? kDefaults : carDatas[static_cast<std::size_t>(Clamp(index))];
}

int CharacterManager::CurrentCharacterIndex() const {
    if (!engine().HasPrefs()) {
        return 0;
    }
    // Clamped on reading too, as a saved index may exceed a table that now has fewer cars.
    return Clamp(engine().prefs().GetInt(CurrentCharacterKey, 0));
}

void CharacterManager::SetCurrentCharacterIndex(int index) {
    if (!engine().HasPrefs()) {
        return;
    }
    engine().prefs().SetInt(CurrentCharacterKey, Clamp(index));
}

GameObject& CharacterManager::Instantiate(int index, const Vec3& position, Transform* parent) {
    int n = Clamp(index);
    GameObject& car = engine().CreateObject("Car" + std::to_string(n + 1), parent);
    car.transform().SetPosition(position);
    auto* renderer = car.AddComponent<MeshRenderer>();
    // False only when there are no models; the car then gets a body but neither mesh nor collider.
    if (n < count()) {
        renderer->mesh = characters[static_cast<std::size_t>(n)];
        auto* box = car.AddComponent<BoxCollider>();
        box->center = renderer->mesh->bounds.center;
        // Extents are half sizes, and the box wants full ones.
        box->size = renderer->mesh->bounds.extents * 2.0f;
    }
    car.AddComponent<Rigidbody>();
    return car;
}
