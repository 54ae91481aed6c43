/*
 * Reads the live UIGameManager and returns what it shows as one JSON object. Each widget is
 * fetched through a Ref that may be empty: an unset text or bar becomes JSON null, and an unset
 * object counts as not shown, so a partly wired HUD can still be dumped.
 */
#include "meta/HudDump.h"

#include "engine/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "meta/UIGameManager.h"

namespace {
// A template because the HUD mixes TextMesh and UIText, which share only the `text` member. Null
// marks a label that is not set, apart from one that shows an empty string.
template <class T>
nlohmann::json TextOf(const Ref<T>& text) {
    const T* shown = text.get();
    if (!shown) {
        return nullptr;
    }
    return shown->text;
}

bool Shown(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}
}  // namespace

nlohmann::json HudDump::Dump() {
    UIGameManager* hud = UIGameManager::Instance();
    if (!hud) {
        return nullptr;
    }
    nlohmann::json texts = {
        {"coins", TextOf(hud->_TextCoins)},
        {"coinsHub", TextOf(hud->_TextCoinsHub)},
        {"diamonds", TextOf(hud->_TextDiamonds)},
        {"coca", TextOf(hud->_TextCoca)},
        {"level", TextOf(hud->_TextLevel)},
        {"exp", TextOf(hud->_TextExp)},
        {"profitPerSec", TextOf(hud->_TextProfitPerSec)},
        {"challenge", TextOf(hud->_Text_Challenge)},
        {"challengeLevel", TextOf(hud->_text_Level)},
        {"mode1", TextOf(hud->_text_Mode1)},
        {"buyPrice", TextOf(hud->_TextPriceMainBuyCar)},
    };
    const UIImage* bar = hud->_LevelProcess.get();
    nlohmann::json out;
    out["texts"] = std::move(texts);
    // Both branches are wrapped in json, since a float and nullptr have no common type for the
    // conditional.
    out["expFill"] = bar ? nlohmann::json(bar->fillAmount) : nlohmann::json(nullptr);
    out["hub"] = hud->_IsEnableHubCoins ? "coins" : "level";
    out["coinHubShown"] = Shown(hud->_TransformHubCoin);
    out["levelHubShown"] = Shown(hud->_TransformHubLevel);
    out["challengeShown"] = Shown(hud->ChallengeBtn);
    out["buyFreeOffer"] = Shown(hud->_MarkerFreeMainBuyCar);
    out["touchBoxWait"] = hud->_CurrentProcessTimeGetReward;
    out["ready"] = hud->_IsReady;
    out["interactReady"] = hud->_IsInteractReady;
    out["randomOfferPending"] = hud->IsInvoking(UIGameManager::RandomOpenName);
    return out;
}
