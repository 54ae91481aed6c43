/*
 * Moves only z along with the target; without one it stays put.
 */
#include "racing/RacingGround.h"

void RacingGround::LateUpdate() {
    if (const GameObject* t = target.get()) {
        Vec3 p = transform().position();
        p.z = t->transform().position().z + ahead;
        transform().SetPosition(p);
    }
}
