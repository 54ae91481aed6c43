// PanelSlicing: draws the button and panel pictures of every interface canvas of the scene
// sliced, so buttons and panels of any size keep the corners they were painted with.
//
// The panels build their buttons at many sizes from the same few pictures; once they are
// all built (at the first frame), Start switches every simple image of a sliced picture
// to sliced drawing. Images that fill (progress dials) keep their simple drawing.
#pragma once

#include "engine/Component.h"

class GameObject;

class PanelSlicing : public Component {
public:
    // Slices the pictures under `root`; the number of images switched.
    static int SliceUnder(const GameObject& root);

protected:
    void Start() override;
};
