/*
 * Keeps count of the cars on the track against the limit for the player's level, and shows it as a
 * row of markers and a text. Changes to the count go through UpdateBaseActiveForEarning, which
 * redraws the row and stores the number. The drop test reads the same count and limit, together
 * with the start marker's position copied on waking.
 */
#include "board/TrackSlots.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "foundation/ComfortOptions.h"
#include "foundation/Durations.h"
#include "foundation/GameData.h"
#include "foundation/LevelData.h"
#include "foundation/PlayerData.h"

void TrackSlots::OnSingletonAwake() {
    if (GameObject* line = _TransformLine.get()) {
        // Copied once, so moving the start marker later does not move the drop zone.
        _PositionLine = line->transform().position();
    }
    if (GameObject* end = _TransformEndLine.get()) {
        _PositionEndLine = end->transform().position();
    }
}

const LevelData& TrackSlots::Levels() const {
    return _LevelData ? *_LevelData : GameData::Assets().levelData;
}

void TrackSlots::InitBaseActive() {
    for (const Ref<SpriteRenderer>& marker : _RendererBaseActive) {
        if (SpriteRenderer* renderer = marker.get()) {
            engine().Destroy(renderer->gameObject());
        }
    }
    _RendererBaseActive.clear();
    // Reset before the refresh below, which draws every slot as free and also stores the 0.
    _NumberBaseActive = 0;
    InstanceBaseActive();
    UpdateBaseActiveForEarning();
}

void TrackSlots::InstanceBaseActive() {
    // The limit is updated even when there is no start marker to hang the row on, so the drop test
    // still works.
    _MaxBaseActive = std::max(0, Levels().GetMaxItemInPlayWithLevel(PlayerData::Level));
    GameObject* line = _TransformLine.get();
    if (!line) {
        return;
    }
    // Only the missing markers are made, so those already there keep their pictures when the limit
    // rises. The whole row is then spaced anew.
    while (static_cast<int>(_RendererBaseActive.size()) < _MaxBaseActive) {
        _RendererBaseActive.emplace_back(
            MakeMarker(line->transform(), static_cast<int>(_RendererBaseActive.size())));
    }
    LayoutMarkers();
}

SpriteRenderer* TrackSlots::MakeMarker(Transform& parent, int index) {
    GameObject& marker = engine().CreateObject("SlotMarker-" + std::to_string(index), &parent);
    // Upright whatever way the start marker is turned.
    marker.transform().SetRotation(Quat::Identity());
    auto* renderer = marker.AddComponent<SpriteRenderer>();
    // Starting with the free picture means that the next refresh animates only markers whose slot
    // is taken.
    renderer->sprite = _SpriteBaseDeActive;
    renderer->size = _SizeSpriteBaseActive;
    renderer->sortingOrder = _SortingOrderBaseActive;
    return renderer;
}

void TrackSlots::LayoutMarkers() {
    const int n = static_cast<int>(_RendererBaseActive.size());
    const float h = _OffsetHeightSpriteBaseActive;
    const float d = _OffsetDistanceEachBase;
    // Shifts the row down so that it lies around the marker's centre. With 4 markers, h = 0.4 and
    // d = 0.1 the base is 0.9: the markers stand at -0.9, -0.4, 0.1 and 0.6, and the text takes
    // the next step at 1.1.
    const float base = static_cast<float>(n) * 0.5f * h + d;
    for (int i = 0; i < n; ++i) {
        if (SpriteRenderer* renderer = _RendererBaseActive[static_cast<size_t>(i)].get()) {
            renderer->transform().SetLocalPosition(
                {0.0f, (h + d) * static_cast<float>(i) - base, 0.0f});
        }
    }
    if (TextMesh* text = _TextBaseActive.get()) {
        text->transform().SetLocalPosition({0.0f, (h + d) * static_cast<float>(n) - base, 0.0f});
    }
}

Color TrackSlots::TrackColor() const {
    // The track takes the colour of the earn-coins equipment; without equipment it keeps
    // the colours it was drawn in.
    return Color::White();
}

void TrackSlots::UpdateBaseActiveForEarning() {
    const Color c = TrackColor();
    const int shown = std::min(_MaxBaseActive, static_cast<int>(_RendererBaseActive.size()));
    for (int i = 0; i < shown; ++i) {
        SpriteRenderer* renderer = _RendererBaseActive[static_cast<size_t>(i)].get();
        if (!renderer) {
            continue;
        }
        const std::string& picture =
            i < _NumberBaseActive ? _SpriteBaseActive : _SpriteBaseDeActive;
        // Only a marker whose picture changes pops in from nothing. Without this test the whole
        // row would jump whenever one car comes or goes.
        if (renderer->sprite != picture) {
            renderer->sprite = picture;
            Transform& t = renderer->transform();
            t.SetLocalScale(Vec3::Zero());
            Tweens::DOScale(t, 1.0f, AppearDuration).SetEase(Ease::OutBack);
        }
        renderer->color = c;
    }
    if (TextMesh* text = _TextBaseActive.get()) {
        text->text = std::to_string(_NumberBaseActive) + "/" + std::to_string(_MaxBaseActive);
        text->color = c;
    }
    if (SpriteRenderer* end = _EndLineRenderer.get()) {
        end->color = c;
    }
    engine().Guarded([this] { PlayerData::SaveTotalItemMoving(_NumberBaseActive); });
}

void TrackSlots::AddBaseActive() {
    // The limit is not tested here; IsSetItemForMinerGold is the test for a free slot and belongs
    // before this call.
    _NumberBaseActive += 1;
    UpdateBaseActiveForEarning();
}

void TrackSlots::MinusBaseActive() {
    // Held at 0, so an extra removal cannot make the count negative.
    _NumberBaseActive = std::max(_NumberBaseActive - 1, 0);
    UpdateBaseActiveForEarning();
}

bool TrackSlots::IsSetItemForMinerGold(const Vec3& position) const {
    const float halfWidth = _WidthLine * 0.5f;
    const float halfHeight = _HeightLine * 0.5f;
    // The edges themselves do not count as inside. A full track also answers false, even for a
    // point in the middle of the zone.
    return position.x > _PositionLine.x - halfWidth && position.x < _PositionLine.x + halfWidth &&
           position.y > _PositionLine.y - halfHeight && position.y < _PositionLine.y + halfHeight &&
           _NumberBaseActive < _MaxBaseActive;
}

Rect TrackSlots::Zone() const {
    // The same bounds as the drop test, but without regard to free slots.
    return {_PositionLine.x - _WidthLine * 0.5f, _PositionLine.y - _HeightLine * 0.5f, _WidthLine,
            _HeightLine};
}

void TrackSlots::ShakeEndLine() {
    GameObject* end = _TransformEndLine.get();
    if (!end || ComfortOptions::ReducedMotion()) {
        return;
    }
    Transform& t = end->transform();
    // A shake cut short leaves the line out of shape, so the new one starts from full size.
    // Killing the old tween keeps two of them from driving the same scale.
    t.SetLocalScale(Vec3::One());
    Tweens::KillTarget(&t);
    Tweens::DOShakeScale(t, Durations::DurationShakeScale, ShakeStrength, ShakeVibrato,
                         ShakeRandomness, true);
}

void TrackSlots::ShakeCoins() {
    // The coin counter's pulse belongs to the heads-up display, which plays it itself when
    // the balance changes; the board has no animation of its own to restart here.
}

void TrackSlots::FxExploseGold() {
    ParticleBurst* burst = _FxExploseGold.get();
    if (burst && !ComfortOptions::ReducedMotion()) {
        burst->Play();
    }
}
