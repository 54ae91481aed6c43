// CurrencyScene: adds the diamond shop and the coca exchange to the merge scene — their
// hidden panels on the panel canvas and their managers under the board — and the dump's
// "diamondShop" and "coca" sections.
#pragma once

#include <nlohmann/json.hpp>

class Engine;
class Transform;

class CurrencyScene {
public:
    static void Build(Engine& engine, Transform& boardRoot, Transform& canvas);

    // "diamondShop": open, locked (the free row waits), countdown (the text shown, or
    // null while hidden), secondsLeft (from the stored moment), diamonds.
    static nlohmann::json DiamondShopDump();
    // "coca": open, amount and cost (the texts shown), affordable, colour ("blue" or
    // "red"), coca (the balance's text).
    static nlohmann::json CocaDump();
};
