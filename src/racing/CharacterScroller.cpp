/*
 * Lays the car models out in a row or on a circle, scrolls them by drag or by single steps, and
 * offers the middle one for unlocking or selection. The layout hangs on one number, _Scroll, the
 * row's position counted in models: Update changes it through a drag or a snap, and Place then
 * derives each model's position, size, turn and colour from it. _Current is the model the buttons
 * speak about; it changes in SnapTo, not while the finger still drags.
 */
#include "racing/CharacterScroller.h"

#include <algorithm>
#include <cmath>

#include "app/SoundManagerExtension.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIText.h"
#include "racing/CharacterManager.h"

namespace {
constexpr float kPi = 3.14159265f;
// A drag of this many reference pixels moves the row by one `scrollSpeedFactor` of a model.
constexpr float kPixelsPerModel = 75.0f;

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) {
        g->SetActive(on);
    }
}
}  // namespace

// Answers null for an index outside the list, so callers must check; with an empty list even
// CurrentCharacter() is null.
Character* CharacterScroller::CharacterAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return _Models[static_cast<std::size_t>(index)].get();
}

Character* CharacterScroller::CurrentCharacter() const {
    return CharacterAt(_Current);
}

void CharacterScroller::Start() {
    CharacterManager& models = CharacterManager::Ensure(engine());
    _Current = std::clamp(models.CurrentCharacterIndex(), 0, std::max(models.count() - 1, 0));
    for (int i = 0; i < models.count(); ++i) {
        GameObject& car = engine().CreateObject("CharacterScroller.Car", &transform());
        car.SetTag("CharacterSelectionUI");
        auto* look = car.AddComponent<MeshRenderer>();
        look->mesh = models.characters[static_cast<std::size_t>(i)];
        look->sortingOrder = 5;
        auto* entry = car.AddComponent<Character>();
        entry->characterSequenceNumber = i;
        entry->characterName = Character::UpperCase("car_" + std::to_string(i + 1));
        // With a step of 40, entry 3 is named CAR_4 and costs 120, while entry 0 costs nothing.
        entry->price = pricePerStep * i;
        entry->isFree = i == 0;
        car.transform().SetLocalScale(originalScale);
        car.transform().SetLocalEulerAngles(originalRotation);
        _Models.emplace_back(entry);
    }
    // Matching _Scroll to the stored choice opens the carousel centred on it, with no snap to
    // play.
    _Scroll = static_cast<float>(_Current);
    Place();
    UpdateButtons();
}

// Falls from 1 in the middle to 0 one whole model away. At _Scroll 2.25, model 2 gets 0.75, model
// 3 gets 0.25 and the others 0.
float CharacterScroller::Closeness(int index) const {
    return std::clamp(1.0f - std::fabs(static_cast<float>(index) - _Scroll), 0.0f, 1.0f);
}

void CharacterScroller::Place() {
    const int n = count();
    const float step = n > 0 ? 2.0f * kPi / static_cast<float>(n) : 0.0f;
    for (int i = 0; i < n; ++i) {
        Character* c = CharacterAt(i);
        if (!c) {
            continue;
        }
        Transform& t = c->transform();
        const float near = Closeness(i);
        Vec3 p = centerPoint;
        if (scrollerStyle == ScrollerStyle::Line) {
            p.x += characterSpace * (static_cast<float>(i) - _Scroll);
            p.z -= moveForwardAmount * near;
        } else {
            // The circle turns by one step per model scrolled, so model i reaches angle 0, the
            // point at -z, when _Scroll equals i. Eight models stand 45° apart.
            const float angle = step * static_cast<float>(i) - step * _Scroll;
            p += Vec3{std::sin(angle), 0.0f, -std::cos(angle)} * characterScrollerRadius;
        }
        t.SetPosition(p);
        t.SetLocalScale(originalScale * (minScale + (maxScale - minScale) * near));
        const float yaw = i == _Current ? _Spin : 0.0f;
        t.SetLocalEulerAngles(originalRotation + Vec3{0.0f, yaw, 0.0f});
        if (auto* look = c->GetComponent<MeshRenderer>()) {
            look->material.color = c->IsUnlocked() ? Color::White() : lockColor;
        }
    }
}

void CharacterScroller::Update() {
    const float dt = Time::deltaTime();
    if (Input::GetMouseButtonDown(0)) {
        _Dragging = true;
        _PastThreshold = false;
        _PressX = _LastX = Input::mousePosition().x;
    }
    if (_Dragging && Input::GetMouseButton(0)) {
        const float x = Input::mousePosition().x;
        // Until the pointer has moved past the threshold the press counts as a tap, and a running
        // snap goes on undisturbed.
        if (!_PastThreshold && std::fabs(x - _PressX) > swipeThresholdX) {
            _PastThreshold = true;
            // The drag takes the row over; a snap left running would overwrite _Scroll further
            // down in the same frame.
            _SnapElapsed = -1.0f;
        }
        if (_PastThreshold) {
            // Dragging right brings the models on the left to the middle.
            _Scroll -= (x - _LastX) * scrollSpeedFactor / kPixelsPerModel;
            _Scroll = std::clamp(_Scroll, 0.0f, static_cast<float>(std::max(count() - 1, 0)));
            _Spin = 0.0f;
        }
        _LastX = x;
    }
    if (_Dragging && Input::GetMouseButtonUp(0)) {
        _Dragging = false;
        if (_PastThreshold) {
            // Rounds to the nearest model: a release at 1.4 snaps to 1, at 1.5 to 2.
            SnapTo(static_cast<int>(std::lround(_Scroll)));
        }
    }
    if (_SnapElapsed >= 0.0f) {
        _SnapElapsed += dt;
        // The snap is linear in time, and a snapTime of 0 finishes it in one frame instead of
        // dividing by zero.
        const float f = snapTime > 0.0f ? std::min(_SnapElapsed / snapTime, 1.0f) : 1.0f;
        _Scroll = _SnapFrom + (_SnapTarget - _SnapFrom) * f;
        if (f >= 1.0f) {
            _SnapElapsed = -1.0f;
        }
    } else if (!_PastThreshold || !_Dragging) {
        _Spin = std::fmod(_Spin + rotateSpeed * dt, 360.0f);
    }
    Place();
}

// Makes `index` current at once while the row still glides there, so the buttons already fit the
// target. The clamp lets Previous and Next run past either end: the outer model is simply snapped
// to again.
void CharacterScroller::SnapTo(int index) {
    if (count() == 0) {
        return;
    }
    index = std::clamp(index, 0, count() - 1);
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::tick);
    _SnapFrom = _Scroll;
    _SnapTarget = static_cast<float>(index);
    _SnapElapsed = 0.0f;
    if (index != _Current) {
        _Spin = 0.0f;
    }
    _Current = index;
    UpdateButtons();
}

void CharacterScroller::Previous() {
    SnapTo(_Current - 1);
}

void CharacterScroller::Next() {
    SnapTo(_Current + 1);
}

// With a model in the middle exactly one of Select, Unlock and Lock shows; with none, all three
// hide. A locked model priced 120 shows Lock at 100 coins and Unlock at 120.
void CharacterScroller::UpdateButtons() {
    const int coins = wallet.coins ? wallet.coins() : 0;
    if (UIText* t = totalCoins.get()) {
        t->text = std::to_string(coins);
    }
    Character* c = CurrentCharacter();
    const bool unlocked = c && c->IsUnlocked();
    const bool affordable = c && coins >= c->price;
    Show(selectButon, unlocked);
    Show(unlockButton, c && !unlocked && affordable);
    Show(lockButton, c && !unlocked && !affordable);
    Show(priceImg, c && !unlocked);
    if (UIText* t = priceText.get()) {
        t->text = c && !unlocked ? std::to_string(c->price) : "";
        if (t->gameObject().activeSelf() != (c && !unlocked)) {
            t->gameObject().SetActive(c && !unlocked);
        }
    }
}

void CharacterScroller::UnlockCharacter() {
    Character* c = CurrentCharacter();
    if (!c || !c->Unlock(wallet)) {
        return;
    }
    SoundManagerExtension::PlayAudioSound(*this, AudioEnums::SoundId::unlock);
    UpdateButtons();
}

void CharacterScroller::SelectCharacter() {
    Character* c = CurrentCharacter();
    if (!c || !c->IsUnlocked()) {
        return;
    }
    CharacterManager& models = CharacterManager::Ensure(engine());
    // Stored before the player is looked for, so the choice holds even in a scene that has no
    // player object to repaint.
    models.SetCurrentCharacterIndex(c->characterSequenceNumber);
    GameObject* player = engine().FindWithTag("Player");
    if (!player) {
        return;
    }
    auto* look = player->GetComponent<MeshRenderer>();
    if (!look) {
        look = player->GetComponentInChildren<MeshRenderer>();
    }
    if (look) {
        look->mesh = models.characters[static_cast<std::size_t>(c->characterSequenceNumber)];
    }
}
