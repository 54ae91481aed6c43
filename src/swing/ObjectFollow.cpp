/*
 * Moves the object in LateUpdate to the target's position plus the offset measured at start, at
 * once or by a share.
 */
#include "swing/ObjectFollow.h"

#include "base/Log.h"
#include "engine/Time.h"

void ObjectFollow::Start() {
    if (GameObject* t = target.get()) {
        offset = transform().position() - t->transform().position();
    }
}

void ObjectFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) {
        return;
    }
    const Vec3 goal = t->transform().position() + offset;
    const Vec3 now = transform().position();
    // The share of the remaining gap closed this frame: smoothing 5 at 0.02 s gives 0.1, so a gap
    // of 10 shrinks to 9.
    const float blend = smoothing * Time::deltaTime();
    if (!axisOnlyFollowing) {
        transform().SetPosition(useSmoothing ? Vec3::Lerp(now, goal, blend) : goal);
        return;
    }
    if ((followX ? 1 : 0) + (followY ? 1 : 0) + (followZ ? 1 : 0) > 1) {
        Log::Warning(
            "this option is only for single axis following.  More than one axis was Selected.  "
            "Pausing Game... Please Fix!");
    }
    auto follow = [&](float from, float to) {
        return useSmoothing ? Mathf::Lerp(from, to, blend) : to;
    };
    // With several axes set, the first in x, y, z order is followed; with none set the object does
    // not move.
    if (followX) {
        transform().SetPosition({follow(now.x, goal.x), 0, 0});
    } else if (followY) {
        transform().SetPosition({0, follow(now.y, goal.y), 0});
    } else if (followZ) {
        transform().SetPosition({0, 0, follow(now.z, goal.z)});
    }
}
