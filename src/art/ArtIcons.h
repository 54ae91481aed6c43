// ArtIcons: the small round-cornered pictures of the interface: currencies, the buttons
// of the heads-up display, reward and ability icons, and the language flags.
//
// Icons are designed on a 100-unit square and keep a margin for their ink outline, so
// they can sit on any panel or button. Flags fill their canvas, whatever its shape.
#pragma once

#include "base/PixelCanvas.h"
#include "foundation/LanguageEnums.h"

class ArtIcons {
public:
    // Currencies.
    static void PaintCoin(PixelCanvas& canvas);
    static void PaintDiamond(PixelCanvas& canvas);
    static void PaintCoca(PixelCanvas& canvas);
    static void PaintCash(PixelCanvas& canvas);  // a stack of coins

    // Heads-up display buttons.
    static void PaintSpeedUp(PixelCanvas& canvas);
    static void PaintShop(PixelCanvas& canvas);
    static void PaintWheel(PixelCanvas& canvas);
    static void PaintMissions(PixelCanvas& canvas);
    static void PaintSettings(PixelCanvas& canvas);
    static void PaintEquipment(PixelCanvas& canvas);
    static void PaintAd(PixelCanvas& canvas);
    static void PaintLock(PixelCanvas& canvas);
    static void PaintExp(PixelCanvas& canvas);
    static void PaintTouchBox(PixelCanvas& canvas);
    static void PaintGift(PixelCanvas& canvas);
    static void PaintChallenge(PixelCanvas& canvas);
    static void PaintClose(PixelCanvas& canvas);
    static void PaintCheck(PixelCanvas& canvas);
    static void PaintPlus(PixelCanvas& canvas);
    static void PaintTimer(PixelCanvas& canvas);
    static void PaintSound(PixelCanvas& canvas, bool on);
    static void PaintMusic(PixelCanvas& canvas, bool on);
    static void PaintLanguage(PixelCanvas& canvas);

    // Rewards and abilities.
    static void PaintMultiplyCoins(PixelCanvas& canvas);  // coins with "x5"
    static void PaintEarnCoins(PixelCanvas& canvas);      // coin with a rising arrow
    static void PaintDiscount(PixelCanvas& canvas);       // price tag with "%"
    static void PaintFlight(PixelCanvas& canvas);         // wing
    static void PaintMerge(PixelCanvas& canvas);          // two arrows joining
    static void PaintOwnCar(PixelCanvas& canvas);         // a car with a tick

    static void PaintFlag(PixelCanvas& canvas, LanguageEnums::LanguageId id);
};
