/*
 * Assembles the race scene in code, from camera, sound and light to the player, the game manager,
 * the finish and the screens. Build makes the fixed objects at once and hands GameManagerRacing
 * templates, small factories that make further segments, lamps, scenery, gold and traffic when
 * they are called. The player's car is likewise left to a builder function given to
 * PlayerController. Order matters in Build: objects are made before the parts that point to them,
 * and the screens come last because they are built from the filled game manager.
 */
#include "racing/RacingScene.h"

#include <algorithm>
#include <string>

#include "app/ApplicationLanguage.h"
#include "app/SoundManager.h"
#include "app/SoundRegister.h"
#include "art/ArtRacing.h"
#include "art/SoundLibrary.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "foundation/ActionEventDispatcher.h"
#include "foundation/PlayerData.h"
#include "racing/CameraController.h"
#include "racing/CarController.h"
#include "racing/CharacterManager.h"
#include "racing/CoinManager.h"
#include "racing/GameManagerRacing.h"
#include "racing/PlayerController.h"
#include "racing/RacingGround.h"
#include "racing/RacingUiBuilder.h"
#include "services/AppInfo.h"

namespace {
// Cars are shown this long on the road, whatever the size their model was made at.
constexpr float kCarLength = 4.2f;
// Ten times the traffic mass, so in a crash the player's car pushes a traffic car far more than it
// is pushed back.
constexpr float kPlayerMass = 10.0f;
constexpr float kTrafficMass = 1.0f;
// Board levels the traffic is drawn from: a mix of small and big cars.
constexpr int kTrafficLevels[] = {1, 3, 5, 8, 11, 14};
// PlayerController steps 4 units from the rounded x, so these positions must stay 4 apart and
// match its lanes.
constexpr float kLanes[] = {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f};
// Roadside anchors lie at 16 on both sides, 8 units beyond the outer lanes.
constexpr float kLandX = 16.0f;

// Sorting orders used in this scene: grass 0, road 1, lamps, scenery, drift trails and finish gate
// 2, gold and cars 3. The renderer is returned so that a caller can change it further, as the
// grass does with its lighting.
MeshRenderer& Look(GameObject& o, std::shared_ptr<const Mesh> mesh, int order = 0) {
    auto* r = o.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sortingOrder = order;
    return *r;
}

// The tag doubles as the object's name. The position is local to the parent, so markers travel
// with their segment when it is moved.
GameObject& Marker(Engine& e, Transform& parent, const char* tag, const Vec3& at) {
    GameObject& m = e.CreateObject(tag, &parent);
    m.SetTag(tag);
    m.transform().SetLocalPosition(at);
    return m;
}

// A road segment: its first child is the road's surface, whose depth is the segment's
// length; lane markers sit one unit under the road so that a lane position (marker + 1 up)
// is on it.
GameObject& Segment(Engine& e) {
    GameObject& segment = e.CreateObject("Racing.Road");
    // Made before any marker, because the surface has to be the segment's first child.
    GameObject& surface = e.CreateObject("Racing.Road.Surface", &segment.transform());
    Look(surface, ArtRacing::RoadSegment(), 1);
    auto* ground = surface.AddComponent<BoxCollider>();
    // The box reaches one unit past the barrier on each side. It is 0.4 thick and centred at -0.2,
    // so its top lies exactly at y = 0, the height the cars drive at.
    ground->size = {2.0f * ArtRacing::BarrierX + 2.0f, 0.4f, ArtRacing::SegmentLength};
    ground->center = {0.0f, -0.2f, 0.0f};
    for (float x : kLanes) {
        Marker(e, segment.transform(), "Path", {x, -1.0f, 0.0f});
    }
    Marker(e, segment.transform(), "LeftLand", {-kLandX, 0.0f, 0.0f});
    Marker(e, segment.transform(), "RightLand", {kLandX, 0.0f, 0.0f});
    Marker(e, segment.transform(), "LeftBarrier", {-ArtRacing::BarrierX, 0.0f, 0.0f});
    Marker(e, segment.transform(), "RightBarrier", {ArtRacing::BarrierX, 0.0f, 0.0f});
    return segment;
}

// The parent handed to the factory is not used: a segment is made without one, just like the first
// segment in Build.
Template SegmentTemplate() {
    return Template("Racing.Road", [](Engine& e, Transform*) -> GameObject& { return Segment(e); });
}

// The side is captured by value, so each template keeps its own after this function has returned.
Template LampTemplate(bool left) {
    return Template(left ? "Racing.LeftLamp" : "Racing.RightLamp",
                    [left](Engine& e, Transform* parent) -> GameObject& {
                        GameObject& lamp = e.CreateObject("Racing.Lamp", parent);
                        Look(lamp, ArtRacing::Lamp(left), 2);
                        return lamp;
                    });
}

// Kinds 0 to 2 choose a tree shape and 3 gives the rock. Both carry the same tag, so code that
// looks for scenery by tag treats them alike.
Template SceneryTemplate(int kind) {
    return Template("Racing.Scenery", [kind](Engine& e, Transform* parent) -> GameObject& {
        GameObject& o = e.CreateObject(kind < 3 ? "Racing.Tree" : "Racing.Rock", parent);
        o.SetTag("TreeAndRock");
        Look(o, kind < 3 ? ArtRacing::Tree(kind) : ArtRacing::Rock(), 2);
        return o;
    });
}

Template GoldTemplate() {
    return Template("Racing.Gold", [](Engine& e, Transform* parent) -> GameObject& {
        GameObject& gold = e.CreateObject("Racing.Gold", parent);
        gold.SetTag("Gold");
        Look(gold, ArtRacing::Gold(), 3);
        auto* shape = gold.AddComponent<SphereCollider>();
        // A trigger reports the touch without a collision response, so gold does not slow or
        // deflect the car.
        shape->isTrigger = true;
        shape->radius = 0.9f;
        return gold;
    });
}

// The level is fixed when the template is made; each car it builds is of that same level.
Template TrafficTemplate(int level) {
    return Template("Racing.TrafficCar", [level](Engine& e, Transform* parent) -> GameObject& {
        return RacingScene::BuildTrafficCar(e, parent, level);
    });
}

// The model's size on the road: `kCarLength` long.
void FitToRoad(GameObject& car) {
    const auto* look = car.GetComponent<MeshRenderer>();
    // Extents are half sizes, hence the doubling. A model with extents.z of 1.05 is 2.1 long and
    // gets scale 2. Without a mesh the length stays 0 and the scale is left alone, which also
    // avoids a division by zero.
    const float length = look && look->mesh ? look->mesh->bounds.extents.z * 2.0f : 0.0f;
    if (length > 0.0f) {
        car.transform().SetLocalScale(Vec3::One() * (kCarLength / length));
    }
}

void AddTrail(Engine& e, Transform& car, const char* name, float x) {
    GameObject& o = e.CreateObject(name, &car);
    // The offset is in the car's local space and so grows with the scale set by FitToRoad: at
    // scale 2, an x of 0.3 lies 0.6 from the middle.
    o.transform().SetLocalPosition({x, 0.05f, -0.45f});
    auto* trail = o.AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.35f;
    trail->startColor = Color(0.1f, 0.1f, 0.12f, 0.7f);
    trail->endColor = Color(0.1f, 0.1f, 0.12f, 0.0f);
    // The trail starts off; it is meant to show only during a lane change.
    trail->emitting = false;
    trail->sortingOrder = 2;
}

GameObject& Camera3D(Engine& e) {
    GameObject& eye = e.CreateObject("Racing.Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 7.5f, -12.0f});
    // Has to follow SetPosition, since the viewing direction is worked out from where the camera
    // stands.
    eye.transform().LookAt({0.0f, 1.0f, 10.0f});
    auto* camera = eye.AddComponent<Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60.0f;
    camera->backgroundColor = ArtRacing::SkyColor();
    return eye;
}

// Builds the bar and its label and leaves both with the game manager, which needs them to show
// progress. The fill covers the whole back plate and is revealed from 0 to 1 through fillAmount,
// so its rectangle never has to be resized.
void BuildProgressBar(Engine& e, GameManagerRacing& game) {
    GameObject& canvas = e.CreateObject("Racing.ProgressCanvas");
    canvas.AddComponent<Canvas>()->useSafeArea = true;
    canvas.AddComponent<UIRect>()->SetStretch();
    GameObject& back = e.CreateObject("Racing.Progress", &canvas.transform());
    back.AddComponent<UIRect>()->SetFixed({0.5f, 0.955f}, {760, 34});
    back.AddComponent<UIImage>()->color = Color(0.05f, 0.08f, 0.12f, 0.55f);
    GameObject& fill = e.CreateObject("Racing.Progress.Fill", &back.transform());
    fill.AddComponent<UIRect>()->SetStretch();
    auto* bar = fill.AddComponent<UIImage>();
    bar->color = Color::FromHex(0xF4C542);
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    game.lengthScore = bar;
    GameObject& label = e.CreateObject("Racing.Progress.Text", &back.transform());
    label.AddComponent<UIRect>()->SetStretch();
    auto* text = label.AddComponent<UIText>();
    text->fontSize = 28;
    text->bold = true;
    text->text = "0%";
    game.fillAmountText = text;
}
}  // namespace

// Hands Build over without calling it, so registering makes no scene objects here.
void RacingScene::Register(Engine& engine) {
    engine.scenes().Register(kName, Build);
}

GameObject& RacingScene::BuildPlayerCar(Engine& e, Transform& parent, int level) {
    CharacterManager& models = CharacterManager::Ensure(e);
    // Turns the 1-based level into a model index within the list. With 20 models, level 0 gives
    // index 0 and level 25 gives 19. The inner max keeps the upper bound at 1 or more even for an
    // empty list, as clamp needs a low bound not above the high one.
    const int index = std::clamp(level, 1, std::max(models.count(), 1)) - 1;
    GameObject& car = models.Instantiate(index, Vec3::Zero(), &parent);
    car.SetName("Racing.PlayerCar");
    FitToRoad(car);
    if (auto* look = car.GetComponent<MeshRenderer>()) {
        look->sortingOrder = 3;
    }
    // The model must bring its own Rigidbody; this function sets it up but adds none.
    auto* body = car.GetComponent<Rigidbody>();
    body->SetMass(kPlayerMass);
    // While driving, the body is moved by PlayerController and not by forces, so it starts
    // kinematic and without gravity.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Added after FitToRoad has set the scale; the two differ only in name and side.
    AddTrail(e, car.transform(), "LeftDrift", -0.3f);
    AddTrail(e, car.transform(), "RightDrift", 0.3f);
    return car;
}

GameObject& RacingScene::BuildTrafficCar(Engine& e, Transform* parent, int level) {
    CharacterManager& models = CharacterManager::Ensure(e);
    const int index = std::clamp(level, 1, std::max(models.count(), 1)) - 1;
    GameObject& car = models.Instantiate(index, Vec3::Zero(), parent);
    car.SetName("Racing.TrafficCar");
    // The tag marks the body as traffic for code that tells contacts apart.
    car.SetTag("Car");
    FitToRoad(car);
    if (auto* look = car.GetComponent<MeshRenderer>()) {
        look->sortingOrder = 3;
    }
    auto* body = car.GetComponent<Rigidbody>();
    body->SetMass(kTrafficMass);
    // Holds the car at its height and upright while leaving x and z free, so it can drive along
    // the road and still be shoved aside.
    body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                         RigidbodyConstraints::FreezeRotation);
    car.AddComponent<CarController>();
    return car;
}

void RacingScene::Build(Engine& e, Scene&) {
    // The texts and the app's links, also when the race is opened without the board
    // before it (a developers' run): the screens read their texts as they are built, and
    // the texts tell of a new language on the game's action bus.
    if (ApplicationLanguage::Text_label_racing_play.empty() && !ApplicationLanguage::Instance()) {
        // A dispatcher that is already there is kept. A new one is made before
        // ApplicationLanguage, so the bus exists when the texts need it.
        if (!ActionEventDispatcher::Instance()) {
            e.CreateObject("ActionEventDispatcher").AddComponent<ActionEventDispatcher>();
        }
        e.CreateObject("ApplicationLanguage").AddComponent<ApplicationLanguage>();
    }
    AppInfo::Create(e);
    // Made early because the grass and the game manager both keep a reference to it.
    GameObject& eye = Camera3D(e);

    // The game's sound player, so the race's sounds play and follow the sound settings.
    // The register is filled while its object is off, so it hands over a complete list.
    e.CreateObject("SoundManager").AddComponent<SoundManager>();
    GameObject& clips = e.CreateObject("SoundRegister");
    clips.SetActive(false);
    auto* sounds = clips.AddComponent<SoundRegister>();
    sounds->soundItems = SoundLibrary::SoundItems();
    sounds->musicItems = SoundLibrary::MusicItems();
    clips.SetActive(true);

    GameObject& sun = e.CreateObject("Racing.Sun");
    sun.transform().SetEulerAngles({50.0f, -35.0f, 0.0f});
    sun.AddComponent<Light>();

    GameObject& grass = e.CreateObject("Racing.Grass");
    Look(grass, ArtRacing::Grass(), 0).lit = false;
    // The grass follows the camera object, not the car.
    grass.AddComponent<RacingGround>()->target = &eye;

    // The car first: its start hands the car body to the camera, whose start records
    // where it stands from it.
    GameObject& driver = e.CreateObject("PlayerController");
    auto* player = driver.AddComponent<PlayerController>();
    // The level is read when the builder is called, not when the scene is built, so the car
    // matches the best level at that moment. BuildPlayerCar brings an out-of-range value back into
    // the list.
    player->carBuilder = [](Engine& engine, Transform& parent) -> GameObject& {
        return BuildPlayerCar(engine, parent, PlayerData::LastLevelUnlocked);
    };
    player->audioSource = driver.AddComponent<AudioSource>();
    player->audioSource->playOnAwake = false;
    GameObject& speedLines = e.CreateObject("Racing.SpeedEffect");
    speedLines.SetActive(false);
    player->particle = &speedLines;
    GameObject& victory = e.CreateObject("Racing.Victory", &driver.transform());
    auto* burst = victory.AddComponent<ParticleBurst>();
    burst->spherical = true;
    burst->startColor = Color::FromHex(0xFFD166);
    burst->burstCount = 60;
    burst->playOnEnable = true;
    burst->minSpeed = 4.0f;
    burst->maxSpeed = 9.0f;
    player->particleVictory = &victory;
    GameObject& control = e.CreateObject("GameManagerRacing");
    control.SetTag("GameController");
    auto* game = control.AddComponent<GameManagerRacing>();
    game->mainCamera = &eye;
    game->unactiveCarManager = &e.CreateObject("Racing.IdleCars", &control.transform());
    game->activeCarManager = &e.CreateObject("Racing.Traffic");
    game->treeAndRockManager = &e.CreateObject("Racing.IdleScenery", &control.transform());
    // The first segment is a real object, while pathTemplate makes later ones. Both go through
    // Segment, so a change to its children or their order reaches the whole road.
    game->firstPath = &Segment(e);
    game->pathTemplate = SegmentTemplate();
    game->leftLampTemplate = LampTemplate(true);
    game->rightLampTemplate = LampTemplate(false);
    game->goldTemplate = GoldTemplate();
    // The bound of 4 covers the three trees and the rock; another kind needs a change here and in
    // SceneryTemplate.
    for (int kind = 0; kind < 4; ++kind) {
        game->treeAndRockArray.push_back(SceneryTemplate(kind));
    }
    // One template per listed level, in the same order, so carArray[2] builds level 5 cars.
    for (int level : kTrafficLevels) {
        game->carArray.push_back(TrafficTemplate(level));
    }

    GameObject& finish = e.CreateObject("Racing.Finish");
    finish.SetTag("EndPath");
    Look(finish, ArtRacing::FinishGate(), 2);
    auto* line = finish.AddComponent<BoxCollider>();
    // The car must pass through the gate, so the box only reports the crossing. It spans the road
    // from barrier to barrier and, being 6 high and centred at 3, stands from the ground up to y =
    // 6.
    line->isTrigger = true;
    line->size = {2.0f * ArtRacing::BarrierX, 6.0f, 1.0f};
    line->center = {0.0f, 3.0f, 0.0f};
    game->endPath = &finish;

    GameObject& coins = e.CreateObject("CoinManager");
    coins.AddComponent<CoinManager>();

    game->playerController = player;

    // Added to the camera only now, after PlayerController, to keep the start order described
    // above. Moving this into Camera3D would put it ahead of the player.
    auto* camera = eye.AddComponent<CameraController>();
    player->cameraController = camera;

    // Needs the game manager to exist, as it stores the bar and the label there.
    BuildProgressBar(e, *game);
    // The race's screens: start screen, speed, end panels, rewards, carousel and sharing.
    RacingUiBuilder::Build(e, *game);
}
