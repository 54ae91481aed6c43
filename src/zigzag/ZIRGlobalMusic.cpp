/*
 * Keeps the first tagged music object across reloads of the scene it woke in, and removes it once
 * another scene is active.
 */
#include "zigzag/ZIRGlobalMusic.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

void ZIRGlobalMusic::Awake() {
    // The search counts this object too, so more than one means another was already there.
    if (engine().FindGameObjectsWithTag(musicTag).size() > 1) {
        engine().Destroy(gameObject());
        return;
    }
    _HomeScene = engine().scenes().GetActiveScene().name;
    engine().DontDestroyOnLoad(gameObject());
}

void ZIRGlobalMusic::Update() {
    if (engine().scenes().GetActiveScene().name != _HomeScene) {
        engine().Destroy(gameObject());
    }
}
