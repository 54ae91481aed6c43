/*
 * Turns a trigger contact or a direct Touch call into messages, wear and a hit sound. Both paths
 * end in Touch, and _Removed keeps a worn-out block from reacting again.
 */
#include "zigzag/ZIRBlock.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "zigzag/ZIRMessages.h"

void ZIRBlock::Start() {
    // Decided once, because the count itself later runs down; a block that starts at zero does not
    // wear out.
    _Removable = removeAfterTouches > 0;
}

void ZIRBlock::OnTriggerEnter(Collider& other) {
    GameObject& toucher = other.gameObject();
    if (toucher.IsDestroyed() || _Removed) {
        return;
    }
    // The root's tag counts too, so a child collider of the tagged car is accepted.
    if (!toucher.CompareTag(touchTargetTag) &&
        !toucher.transform().root()->gameObject().CompareTag(touchTargetTag)) {
        return;
    }
    Touch();
}

void ZIRBlock::Touch() {
    if (_Removed) {
        return;
    }
    ++_Touches;
    for (const TouchFunction& f : touchFunctions) {
        if (!f.targetTag.empty() && !f.functionName.empty()) {
            ZIRMessages::SendMessage(engine(), f.targetTag, f.functionName, f.functionParameter);
        }
    }
    if (_Removable) {
        removeAfterTouches -= 1;
        if (removeAfterTouches <= 0) {
            _Removed = true;
            if (GameObject* effect = deathEffect.Instantiate(engine())) {
                effect->transform().SetPosition(transform().position());
            }
            engine().Destroy(gameObject());
        }
    }
    if (!soundHit) {
        return;
    }
    GameObject* source = engine().FindWithTag(soundSourceTag);
    if (AudioSource* audio = source ? source->GetComponent<AudioSource>() : nullptr) {
        audio->PlayOneShot(soundHit);
    }
}
