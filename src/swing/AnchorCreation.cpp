/*
 * Lays out a column of anchors from a seeded random stream and adds more as the ship climbs. Start
 * places the first batch; Update then checks the ship's distance below the last anchor at a fixed
 * rhythm and may add one through InitAnchor. Both continue from currentAnchorPos and lastAnchorsY.
 * Each Update ends by switching off the looks of anchors outside the camera's view.
 */
#include "swing/AnchorCreation.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/SeededRandom.h"
#include "swing/SwingFrames.h"

// The layout starts from seed 1, so another seed has to be set through SeedLayout before Start
// draws the first batch.
AnchorCreation::AnchorCreation() : _Layout(std::make_unique<SeededRandom>(1)) {}
AnchorCreation::~AnchorCreation() = default;

void AnchorCreation::SeedLayout(std::uint64_t seed) {
    _Layout->Seed(seed);
}

void AnchorCreation::Start() {
    if (!mTransShip) {
        mTransShip = engine().FindWithTag("PlayerShip");
    }
    GenerateAllAnchors();
}

// Both values lose their fraction towards zero: 2.7 becomes 2 and -2.7 becomes -2. The order of
// the two draws is part of the layout a seed gives.
void AnchorCreation::DrawSlot(float& x, float& step) {
    x = std::trunc(_Layout->Range(anchorPosXAxisMin, anchorPosXAxisMax));
    step = std::trunc(_Layout->Range(anchorPosYAxisMin, anchorPosYAxisMax));
}

GameObject* AnchorCreation::PlaceAnchor() {
    if (typesOfAnchors.empty()) {
        return nullptr;
    }
    const int kind = _Layout->Range(0, static_cast<int>(typesOfAnchors.size()));
    GameObject& anchor = typesOfAnchors[static_cast<size_t>(kind)](engine(), currentAnchorPos);
    anchor.SetTag("AnchorPoint");
    if (useRandomColorArray && !anchorColors.empty()) {
        // The colour comes from the layout's own stream, so switching random colours on or off
        // also shifts the later positions.
        const int pick = _Layout->Range(0, static_cast<int>(anchorColors.size()));
        if (auto* look = anchor.GetComponentInChildren<SpriteRenderer>()) {
            look->color = anchorColors[static_cast<size_t>(pick)];
        }
    }
    lastAnchorsY = anchor.transform().position().y;
    _Anchors.emplace_back(&anchor);
    _Looks.emplace_back(anchor.GetComponentInChildren<RenderComponent>());
    return &anchor;
}

void AnchorCreation::GenerateAllAnchors() {
    for (int i = 0; i < numberOfAnchors; ++i) {
        float x = 0;
        float step = 0;
        DrawSlot(x, step);
        currentAnchorPos = {x, currentAnchorPos.y + step, currentAnchorPos.z};
        PlaceAnchor();
    }
    Log::Info("lastAnchorsY = " + std::to_string(lastAnchorsY));
}

void AnchorCreation::InitAnchor() {
    Log::Info("InitAnchor");
    float x = 0;
    float step = 0;
    DrawSlot(x, step);
    currentAnchorPos.x = x;
    currentAnchorPos.y += step;
    // The position keeps its step even when nothing is placed. With both heights at 100, a step of
    // 3 gives 103, short of 105; another 3 on the next call gives 106 and an anchor.
    if (currentAnchorPos.y < lastAnchorsY + 5.0f) {
        return;
    }
    PlaceAnchor();
}

void AnchorCreation::Update() {
    // Every second tuned frame, whatever the frame length.
    _SinceCheck += SwingFrames::Steps(Time::deltaTime());
    // The remainder carries over: with maxCircle 2, a count of 5 makes two checks and leaves 1.
    // maxCircle must be above 0 for the loop to end.
    while (_SinceCheck >= static_cast<float>(maxCircle)) {
        _SinceCheck -= static_cast<float>(maxCircle);
        circle = 0;
        GameObject* ship = mTransShip.get();
        if (!ship) {
            break;
        }
        const float gap = lastAnchorsY - ship->transform().position().y;
        if (gap < 0.0f || gap < bornAnchorsLength || gap > bornAnchorsLengthMax) {
            continue;
        }
        InitAnchor();
    }
    circle = static_cast<int>(_SinceCheck);
    CullOutsideView();
}

void AnchorCreation::CullOutsideView() {
    Camera* camera = viewCamera.get();
    if (!camera) {
        return;
    }
    const float middle = camera->transform().position().y;
    // The extra 1.5 keeps an anchor drawn while its centre is just past the edge: a size of 5
    // reaches 6.5 from the middle.
    const float reach = camera->orthographicSize + 1.5f;
    _Drawn = 0;
    for (size_t i = 0; i < _Anchors.size() && i < _Looks.size(); ++i) {
        GameObject* anchor = _Anchors[i].get();
        RenderComponent* look = _Looks[i].get();
        if (!anchor || !look) {
            continue;
        }
        const bool seen = std::fabs(anchor->transform().position().y - middle) <= reach;
        look->SetEnabled(seen);
        _Drawn += seen ? 1 : 0;
    }
}
