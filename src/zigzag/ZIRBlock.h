// ZIRBlock: how an object lying on the zig-zag road reacts when the car touches it. Each
// touch sends the block's messages (an operation's name and a number, to the first object
// with a tag), then, for a block that wears out, counts one touch off and removes the
// block when none are left.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"

class ZIRBlock : public Component {
public:
    struct TouchFunction {
        std::string functionName = "ChangeScore";
        std::string targetTag = "GameController";
        float functionParameter = 100.0f;
    };

    std::string touchTargetTag = "Player";
    std::vector<TouchFunction> touchFunctions{TouchFunction{}};
    int removeAfterTouches = 0;  // above 0: the block goes after that many touches
    AudioClip soundHit;
    std::string soundSourceTag = "GameController";
    Template deathEffect;

    // What a touch by the car does (also the trigger's response).
    void Touch();
    int touches() const { return _Touches; }

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool _Removable = false;
    bool _Removed = false;
    int _Touches = 0;
};
