// ArtCars3D: the car of every level as a low-polygon model, made from the same look as its
// picture (ArtCars): the same paint, accents and glass, and the same kind of body, so the
// car the player merged is the car that drives in the 3D challenges.
//
// A model is one mesh with a colour per face (one draw). It stands on the ground at its
// origin (y up) with its nose toward +z; it is about look.length / 50 units long.
// The racing models' holder (CharacterManager) makes each once and shares it.
#pragma once

#include <memory>

#include "base/DrawList.h"

class ArtCars3D {
public:
    static std::shared_ptr<const Mesh> Build(int level);
};
