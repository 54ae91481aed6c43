/*
 * A repeating timer prunes the detection area's list, sorts it by distance from this object and
 * publishes the front entry as selectedTarget, which PlayerControllerSwing reads for its swing,
 * rope and marker. While that controller reports anchored the timer returns early, so the pivot
 * cannot change in mid-swing.
 */
#include "swing/AnchorSeeking.h"

#include <algorithm>
#include <vector>

#include "swing/AnchorDetectionArea.h"
#include "swing/PlayerControllerSwing.h"

void AnchorSeeking::Start() {
    selectedTarget = nullptr;
    if (!pc) {
        pc = GetComponent<PlayerControllerSwing>();
    }
    RegisterInvokable("SlowUpdate", [this] { SlowUpdate(); });
    InvokeRepeating("SlowUpdate", slowUpdateInterval, slowUpdateInterval);
}

void AnchorSeeking::SlowUpdate() {
    if (pc && pc->anchored) {
        return;
    }
    AnchorDetectionArea* area = anchorDetectScript.get();
    if (!area) {
        selectedTarget = nullptr;
        return;
    }
    // Gone anchors leave the list before sorting: a comparison that called them equal to
    // everything would not be an ordering at all.
    std::erase_if(area->anchorsToTarget, [](const Ref<GameObject>& r) { return !r; });
    if (area->anchorsToTarget.empty()) {
        selectedTarget = nullptr;
        return;
    }
    const Vec3 here = transform().position();
    // This reorders the area's own list, and the comparison dereferences both entries, so the
    // pruning above has to come first.
    std::stable_sort(area->anchorsToTarget.begin(), area->anchorsToTarget.end(),
                     [&](const Ref<GameObject>& a, const Ref<GameObject>& b) {
                         return Vec3::Distance(a->transform().position(), here) <
                                Vec3::Distance(b->transform().position(), here);
                     });
    selectedTarget = area->anchorsToTarget.front();
}
