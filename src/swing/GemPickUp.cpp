/*
 * Counts a gem and hides its whole object tree from the root; the activeInHierarchy test keeps a
 * gem that is already hidden from counting twice.
 */
#include "swing/GemPickUp.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "swing/GameVariables.h"
#include "swing/UIManagerSwing.h"

void GemPickUp::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !gameObject().activeInHierarchy()) {
        return;
    }
    GameVariables::playerGemScore += 1;
    if (UIManagerSwing* ui = UIManagerSwing::Instance()) {
        ui->PlayCoinSound();
    }
    transform().root()->gameObject().SetActive(false);
}
