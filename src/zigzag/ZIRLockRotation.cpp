/*
 * The rotation is world-space and is written back in LateUpdate, after the frame's Update calls
 * have turned the parent.
 */
#include "zigzag/ZIRLockRotation.h"

#include "engine/GameObject.h"

void ZIRLockRotation::Start() {
    _Rotation = transform().rotation();
}

void ZIRLockRotation::LateUpdate() {
    transform().SetRotation(_Rotation);
}
