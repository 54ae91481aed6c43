// AnchorCreation: lays out the anchors of the swing column — a first batch when the scene
// is made, then one slot at a time while the last anchor is 14 to 28 units ahead of the
// vehicle (looked at every second tuned frame). Anchors sit on whole-number positions, at
// least 5 units above the one before, and are never removed; the ones outside the
// camera's view are not drawn.
//
// Layout draws come from the column's own random stream, so the same seed lays out the
// same column whatever the frame length and whatever else draws numbers meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Math.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class Camera;
class SeededRandom;
class RenderComponent;

class AnchorCreation : public Component {
public:
    using AnchorKind = std::function<GameObject&(Engine&, const Vec3& position)>;

    int numberOfAnchors = 40;
    float anchorPosXAxisMin = -4.0f;
    float anchorPosXAxisMax = 4.99f;
    float anchorPosYAxisMin = 5.0f;
    float anchorPosYAxisMax = 9.99f;
    std::vector<AnchorKind> typesOfAnchors;
    bool useRandomColorArray = true;
    std::vector<Color> anchorColors;
    Vec3 currentAnchorPos{0, 10, 0};
    Ref<GameObject> mTransShip;
    float bornAnchorsLength = 14.0f;
    float bornAnchorsLengthMax = 28.0f;
    float lastAnchorsY = 0.0f;
    int circle = 0;
    int maxCircle = 2;
    Ref<Camera> viewCamera;  // anchors outside its view are not drawn

    AnchorCreation();
    ~AnchorCreation() override;
    // Seeds the layout stream (before the scene's first frame, when the first batch is laid).
    void SeedLayout(std::uint64_t seed);

    void GenerateAllAnchors();
    void InitAnchor();
    const std::vector<Ref<GameObject>>& anchors() const { return _Anchors; }
    int AnchorsDrawn() const { return _Drawn; }

protected:
    void Start() override;
    void Update() override;

private:
    GameObject* PlaceAnchor();
    void DrawSlot(float& x, float& step);
    void CullOutsideView();

    std::unique_ptr<SeededRandom> _Layout;
    std::vector<Ref<GameObject>> _Anchors;
    std::vector<Ref<RenderComponent>> _Looks;
    float _SinceCheck = 0.0f;
    int _Drawn = 0;
};
