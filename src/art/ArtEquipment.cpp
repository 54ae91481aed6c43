/*
 * Composes ability pictures from a coloured base and a symbol borrowed from ArtIcons. The shop
 * tile takes its colour from the level, while the HUD disc takes it from the ability. Both go
 * through StampSymbol, which paints the symbol on a separate layer and centres it in a box. The
 * base has to be painted first, since everything later lies on top of it.
 */
#include "art/ArtEquipment.h"

#include <algorithm>
#include <string>

#include "art/ArtIcons.h"
#include "art/ArtStyle.h"

namespace {
using AbilityId = EquipmentEnums::AbilityId;

// The ability's symbol, painted on a layer of its own so it can sit at any size.
void PaintSymbol(PixelCanvas& layer, AbilityId id) {
    switch (id) {
        case AbilityId::IncreaseEarnCoins:
            ArtIcons::PaintEarnCoins(layer);
            return;
        case AbilityId::DiscountBuy:
            ArtIcons::PaintDiscount(layer);
            return;
        case AbilityId::MultiRewardCoins:
            ArtIcons::PaintMultiplyCoins(layer);
            return;
        case AbilityId::FlightMultiRewardCoins:
            ArtIcons::PaintFlight(layer);
            return;
        // The layer stays as it was created, so stamping it adds no symbol.
        case AbilityId::None:
            return;
    }
}

void StampSymbol(PixelCanvas& canvas, AbilityId id, const Rect& box) {
    // The icon painters fit themselves to a whole canvas and outline all of it, so they need a
    // square layer of their own. The side is cut to whole pixels, at least 1; a box of 66.7 gives
    // 66, and the offset below shares out the remaining 0.7.
    const int side = std::max(1, static_cast<int>(std::min(box.width, box.height)));
    PixelCanvas layer(side, side);
    PaintSymbol(layer, id);
    ArtStyle::Stamp(canvas, layer,
                    {box.x + (box.width - static_cast<float>(side)) * 0.5f,
                     box.y + (box.height - static_cast<float>(side)) * 0.5f});
}

// Small sparkles on the frame of the higher levels.
void Sparkles(PixelCanvas& c, const ArtStyle::Frame& f, int count) {
    static const Vec2 spots[] = {{16, 18}, {84, 20}, {82, 80}, {18, 78}, {50, 10}};
    for (int i = 0; i < std::min(count, 5); ++i) {
        c.FillPolygon(ArtStyle::Star(f.P(spots[i]), f.S(6.5f), f.S(2.2f), 4), Color::White());
    }
}
}  // namespace

Color ArtEquipment::LevelColor(int level) {
    static const std::uint32_t colors[DesignedLevels] = {0x9AA5B8, 0x3CCB6A, 0x3A86FF,
                                                         0x8E5CF7, 0xFF8C1A, 0xF2385A};
    // Level 0 or less uses the first colour and level 9 the sixth. Raising DesignedLevels without
    // adding a colour would leave a zero entry in the table.
    const int index = std::clamp(level, 1, DesignedLevels) - 1;
    return Color::FromHex(colors[index]);
}

Color ArtEquipment::AbilityColor(AbilityId id) {
    switch (id) {
        case AbilityId::IncreaseEarnCoins:
            return Color::FromHex(0x3CCB6A);
        case AbilityId::DiscountBuy:
            return Color::FromHex(0xFF8C1A);
        case AbilityId::MultiRewardCoins:
            return Color::FromHex(0xFFB800);
        case AbilityId::FlightMultiRewardCoins:
            return Color::FromHex(0x3A86FF);
        case AbilityId::None:
            break;
    }
    return Color::FromHex(0x9AA5B8);
}

void ArtEquipment::PaintAbility(PixelCanvas& canvas, AbilityId id, int level) {
    const ArtStyle::Frame f = ArtStyle::Fit(canvas);
    const Color color = LevelColor(level);
    const Rect tile = f.R(6, 6, 88, 88);
    ArtStyle::InkRoundedRect(canvas, tile, f.S(18));
    ArtStyle::Block(canvas, tile, f.S(18), color);
    // An inner plate keeps the symbol readable on every level's colour.
    canvas.FillRoundedRect(f.R(16, 14, 68, 66), f.S(14),
                           ArtStyle::WithAlpha(ArtStyle::Darker(color, 0.45f), 0.55f));
    StampSymbol(canvas, id, f.R(17, 13, 66, 66));
    // Level 3 gets one sparkle, level 6 four, and level 7 upwards all five spots.
    Sparkles(canvas, f, std::max(0, level - 2));
    // A negative level is shown as 0; ArtDigits has no minus glyph.
    ArtStyle::LevelBadge(canvas, f.P(76, 76), f.S(15), std::to_string(std::max(level, 0)),
                         ArtStyle::Darker(color, 0.25f));
}

void ArtEquipment::PaintHudIcon(PixelCanvas& canvas, AbilityId id) {
    const ArtStyle::Frame f = ArtStyle::Fit(canvas);
    const Color color = AbilityColor(id);
    // The ink disc is 5 units larger than the ball and shows as its rim.
    canvas.FillCircle(f.P(50, 50), f.S(47), ArtStyle::Ink());
    ArtStyle::Ball(canvas, f.P(50, 50), f.S(42), color);
    StampSymbol(canvas, id, f.R(18, 16, 64, 64));
}
