// TrackSlots: the board's side of the track — the start and finish markers, the track zone
// a dropped car must land in, the row of slot markers with the count text, and the finish
// line's effects. A scene singleton of the board scene; GameManager forwards its track
// operations here.
//
// The slot markers stand beside the start marker as its children, one per car that may run
// (the player level decides how many); used slots show the active picture. Markers are made
// on demand and never removed, so a table that lowers the count leaves the extra ones.
#pragma once

#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/Object.h"
#include "foundation/Singleton.h"

class GameObject;
class LevelData;
class ParticleBurst;
class SpriteRenderer;
class TextMesh;
class Transform;

class TrackSlots : public Singleton<TrackSlots> {
public:
    static constexpr float AppearDuration = 0.25f;
    static constexpr float ShakeStrength = 0.2f;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.0f;

    Ref<GameObject> _TransformLine;     // start marker; the slot markers are its children
    Ref<GameObject> _TransformEndLine;  // finish line, where laps pay out
    std::string _SpriteBaseActive = "slot-marker";
    std::string _SpriteBaseDeActive = "ring";
    Ref<TextMesh> _TextBaseActive;  // "running/slots"; optional
    float _OffsetHeightSpriteBaseActive = 0.5f;
    float _OffsetDistanceEachBase = 0.15f;
    Vec2 _SizeSpriteBaseActive{0.5f, 0.5f};
    int _SortingOrderBaseActive = 5;
    float _HeightLine = 0.0f;  // the track zone, centred on the start marker
    float _WidthLine = 0.0f;
    Ref<ParticleBurst> _FxExploseGold;      // optional gold burst at a pay-out
    Ref<SpriteRenderer> _EndLineRenderer;   // optional finish-line picture
    const LevelData* _LevelData = nullptr;  // the loaded level table when not set
    Vec3 _PositionLine;
    Vec3 _PositionEndLine;
    int _NumberBaseActive = 0;
    int _MaxBaseActive = 0;
    std::vector<Ref<SpriteRenderer>> _RendererBaseActive;

    // Board start: no markers, nothing running, the markers for the level, then the refresh.
    void InitBaseActive();
    // The slot count for the player level; missing markers are made; all are laid out
    // again (also on every level-up).
    void InstanceBaseActive();
    // Marker pictures, count text, track colour; stores "PlayerTotalItemMoving".
    void UpdateBaseActiveForEarning();
    // A car went out (+1) or came back (−1, never below 0); both refresh the slots.
    void AddBaseActive();
    void MinusBaseActive();

    // True when a drop at `position` sends the car to the track: strictly inside the zone
    // and a slot free.
    bool IsSetItemForMinerGold(const Vec3& position) const;
    // The zone as a rectangle (x, y bottom left).
    Rect Zone() const;

    void ShakeEndLine();
    void ShakeCoins();
    void FxExploseGold();
    Vec3 GetPositionEndLine() const { return _PositionEndLine; }
    Vec3 GetPositionStartLine() const { return _PositionLine; }
    // The tint of markers, count text and finish line.
    Color TrackColor() const;

protected:
    void OnSingletonAwake() override;

private:
    SpriteRenderer* MakeMarker(Transform& parent, int index);
    void LayoutMarkers();
    const LevelData& Levels() const;
};
