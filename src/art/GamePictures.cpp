/*
 * Keeps the catalogue of the game's pictures, each a name, a usual size and a painter function,
 * and hands it to a TextureLibrary. The Add helpers append groups of entries to one list, which
 * All builds once; Aliases holds second names that point at entries by name. RegisterAll joins
 * both with car levels beyond the designed ones, registers the pictures first and then resolves
 * each alias against them. Listing a picture paints nothing: the entries only store functions that
 * take a canvas.
 */
#include "art/GamePictures.h"

#include <algorithm>
#include <unordered_map>

#include "art/ArtBoard.h"
#include "art/ArtCars.h"
#include "art/ArtEffects.h"
#include "art/ArtEquipment.h"
#include "art/ArtIcons.h"
#include "art/ArtPanels.h"
#include "art/ArtSwing.h"
#include "art/ArtTutorial.h"
#include "art/ArtZigzag.h"
#include "base/Log.h"
#include "foundation/BoxEnums.h"
#include "foundation/LanguageEnums.h"

namespace {

// Sizes the pictures are usually drawn at on the 1080×1920 reference screen.
constexpr int kCarSide = 160;
constexpr int kCarSmallSide = 96;
constexpr int kCarTrackSide = 128;
constexpr int kCellSide = 180;
constexpr int kIconSide = 128;
constexpr int kWheelSlots = 8;

using Painter = TextureLibrary::Painter;

// One level yields three entries. The plain and small pictures share a painter and differ in size,
// 160 against 96 pixels, while the track picture has a painter of its own. The lambdas capture
// `level` by value because they outlive this call.
void AddCar(std::vector<GamePicture>& out, int level) {
    out.push_back({GamePictures::CarName(level), kCarSide, kCarSide,
                   [level](PixelCanvas& c) { ArtCars::Paint(level, c); }});
    out.push_back({GamePictures::CarSmallName(level), kCarSmallSide, kCarSmallSide,
                   [level](PixelCanvas& c) { ArtCars::Paint(level, c); }});
    out.push_back({GamePictures::CarTrackName(level), kCarTrackSide, kCarTrackSide,
                   [level](PixelCanvas& c) { ArtCars::PaintTrack(level, c); }});
}

void AddCars(std::vector<GamePicture>& out) {
    // Levels count from 1, and the last designed level is included.
    for (int level = 1; level <= ArtCars::DesignedLevels; ++level) {
        AddCar(out, level);
    }
}

// The targets come from the same name functions AddCar uses, so the two cannot drift apart. For
// level 7, Car-Grid-7 stands for car-7, Car-Display-7 for car-7-small and Car-Moving-7 for
// car-7-track.
void AddCarAliases(std::vector<std::pair<std::string, std::string>>& out, int level) {
    std::string n = std::to_string(level);
    out.push_back({"Car-Grid-" + n, GamePictures::CarName(level)});
    out.push_back({"Car-Display-" + n, GamePictures::CarSmallName(level)});
    out.push_back({"Car-Moving-" + n, GamePictures::CarTrackName(level)});
}

void AddBoard(std::vector<GamePicture>& out) {
    out.push_back({"cell", kCellSide, kCellSide, ArtBoard::PaintCell});
    out.push_back({"cell-highlight", kCellSide, kCellSide, ArtBoard::PaintCellHighlight});
    out.push_back({"cell-locked", kCellSide, kCellSide, ArtBoard::PaintCellLocked});
    // A Painter receives nothing but the canvas, so a painter with a further argument is wrapped
    // in a lambda that fixes it. The closed and open states thus become two pictures under two
    // names.
    out.push_back(
        {"trash-can", 160, 160, [](PixelCanvas& c) { ArtBoard::PaintTrashCan(c, false); }});
    out.push_back(
        {"trash-can-open", 160, 160, [](PixelCanvas& c) { ArtBoard::PaintTrashCan(c, true); }});
    out.push_back({"track", 1000, 560, ArtBoard::PaintTrack});
    out.push_back({"track-tile", 64, 64, ArtBoard::PaintTrackTile});
    out.push_back({"track-kerb", 64, 16, ArtBoard::PaintTrackKerb});
    out.push_back({"start-marker", 128, 128, ArtBoard::PaintStartMarker});
    out.push_back({"finish-marker", 192, 48, ArtBoard::PaintFinishMarker});
    out.push_back(
        {"slot-marker", 96, 48, [](PixelCanvas& c) { ArtBoard::PaintSlotMarker(c, false); }});
    out.push_back(
        {"slot-marker-active", 96, 48, [](PixelCanvas& c) { ArtBoard::PaintSlotMarker(c, true); }});
    out.push_back({"back-marker", 128, 128, ArtBoard::PaintBackMarker});
    // The box ids are taken as the consecutive numbers from 0 to BoxCount − 1, and the number
    // becomes part of the name. BuildAliases refers to box-0, box-1 and box-2, so renumbering the
    // enum changes which box those aliases show.
    for (int id = 0; id < BoxEnums::BoxCount; ++id) {
        auto box = static_cast<BoxEnums::BoxId>(id);
        out.push_back({"box-" + std::to_string(id), 160, 160,
                       [box](PixelCanvas& c) { ArtBoard::PaintBox(c, box); }});
    }
    out.push_back({"box-open", 160, 160, ArtBoard::PaintBoxOpen});
    out.push_back({"bonus-car", 160, 160, ArtBoard::PaintBonusCar});
}

void AddIcons(std::vector<GamePicture>& out) {
    // Icons that share the kIconSide square belong in this table, where a row is just a name and a
    // painter. A picture of another size needs its own push_back, as touch-box has below.
    const std::vector<std::pair<std::string, Painter>> icons = {
        {"icon-coin", ArtIcons::PaintCoin},
        {"icon-diamond", ArtIcons::PaintDiamond},
        {"icon-coca", ArtIcons::PaintCoca},
        {"icon-cash", ArtIcons::PaintCash},
        {"icon-speedup", ArtIcons::PaintSpeedUp},
        {"icon-shop", ArtIcons::PaintShop},
        {"icon-wheel", ArtIcons::PaintWheel},
        {"icon-missions", ArtIcons::PaintMissions},
        {"icon-settings", ArtIcons::PaintSettings},
        {"icon-equipment", ArtIcons::PaintEquipment},
        {"icon-ad", ArtIcons::PaintAd},
        {"icon-lock", ArtIcons::PaintLock},
        {"icon-exp", ArtIcons::PaintExp},
        {"icon-gift", ArtIcons::PaintGift},
        {"icon-challenge", ArtIcons::PaintChallenge},
        {"icon-close", ArtIcons::PaintClose},
        {"icon-check", ArtIcons::PaintCheck},
        {"icon-plus", ArtIcons::PaintPlus},
        {"icon-timer", ArtIcons::PaintTimer},
        {"icon-sound-on", [](PixelCanvas& c) { ArtIcons::PaintSound(c, true); }},
        {"icon-sound-off", [](PixelCanvas& c) { ArtIcons::PaintSound(c, false); }},
        {"icon-music-on", [](PixelCanvas& c) { ArtIcons::PaintMusic(c, true); }},
        {"icon-music-off", [](PixelCanvas& c) { ArtIcons::PaintMusic(c, false); }},
        {"icon-language", ArtIcons::PaintLanguage},
        {"icon-x5coins", ArtIcons::PaintMultiplyCoins},
        {"icon-earn-coins", ArtIcons::PaintEarnCoins},
        {"icon-discount", ArtIcons::PaintDiscount},
        {"icon-flight", ArtIcons::PaintFlight},
        {"icon-zigzag", ArtZigzag::PaintIcon},
        {"icon-merge", ArtIcons::PaintMerge},
        {"icon-own-car", ArtIcons::PaintOwnCar},
    };
    for (const auto& [name, painter] : icons) {
        out.push_back({name, kIconSide, kIconSide, painter});
    }
    out.push_back({"touch-box", 160, 160, ArtIcons::PaintTouchBox});
    // The name ends in the language's key, for example flag-en. The Flag- aliases spell these keys
    // out by hand, so a changed key leaves its alias without a target, which RegisterAll reports.
    for (int id = 0; id < LanguageEnums::LanguageCount; ++id) {
        auto language = static_cast<LanguageEnums::LanguageId>(id);
        out.push_back({"flag-" + LanguageEnums::GetLanguageKey(language), 150, 100,
                       [language](PixelCanvas& c) { ArtIcons::PaintFlag(c, language); }});
    }
}

void AddPanels(std::vector<GamePicture>& out) {
    out.push_back({"panel", 720, 960, ArtPanels::PaintPanel});
    out.push_back({"panel-title", 600, 140, ArtPanels::PaintTitleRibbon});
    // This one table feeds two families, the wide buttons and the round ones, so a new colour
    // added here appears in both.
    const std::vector<std::pair<std::string, std::uint32_t>> buttons = {
        {"button-green", 0x3CCB6A}, {"button-blue", 0x3A86FF}, {"button-orange", 0xFF8C1A},
        {"button-grey", 0x9AA5B8},  {"button-red", 0xF2385A},  {"button-purple", 0x8E5CF7},
    };
    for (const auto& [name, hex] : buttons) {
        Color color = Color::FromHex(hex);
        out.push_back(
            {name, 360, 140, [color](PixelCanvas& c) { ArtPanels::PaintButton(c, color); }});
    }
    for (const auto& [name, hex] : buttons) {
        Color color = Color::FromHex(hex);
        // Cuts the leading "button-" by length alone, without checking for it: button-green
        // becomes button-round-green. Names in the table therefore have to start with exactly that
        // prefix.
        std::string round = "button-round-" + name.substr(std::string("button-").size());
        out.push_back(
            {round, 140, 140, [color](PixelCanvas& c) { ArtPanels::PaintRoundButton(c, color); }});
    }
    // The back and both fills share the size 480×48, so a fill laid over the back matches it in
    // proportion.
    out.push_back({"bar-bg", 480, 48, ArtPanels::PaintBarBack});
    out.push_back({"bar-fill", 480, 48,
                   [](PixelCanvas& c) { ArtPanels::PaintBarFill(c, Color::FromHex(0x3CCB6A)); }});
    out.push_back({"bar-fill-gold", 480, 48,
                   [](PixelCanvas& c) { ArtPanels::PaintBarFill(c, Color::FromHex(0xFFB800)); }});
    out.push_back({"popup-message", 720, 160, ArtPanels::PaintPopupMessage});
    out.push_back({"list-row", 900, 200, ArtPanels::PaintListRow});
    out.push_back({"hud-pill", 320, 90, ArtPanels::PaintHudPill});
    out.push_back(
        {"switch-on", 220, 110, [](PixelCanvas& c) { ArtPanels::PaintSwitchTrack(c, true); }});
    out.push_back(
        {"switch-off", 220, 110, [](PixelCanvas& c) { ArtPanels::PaintSwitchTrack(c, false); }});
    out.push_back({"switch-knob", 100, 100, ArtPanels::PaintSwitchKnob});
    out.push_back({"wheel-disc", 720, 720,
                   [](PixelCanvas& c) { ArtPanels::PaintWheelDisc(c, kWheelSlots); }});
    out.push_back({"wheel-pointer", 128, 128, ArtPanels::PaintWheelPointer});
}

// The hand and arrow are square because their painters fit a 100-unit square into the canvas; at
// 200 pixels one unit of the hand is 2 pixels. The board and bubble derive their layout from width
// and height, so their sizes here set their proportions.
void AddTutorial(std::vector<GamePicture>& out) {
    out.push_back({"tutorial-hand", 200, 200, ArtTutorial::PaintHand});
    out.push_back({"tutorial-board", 900, 760, ArtTutorial::PaintBoard});
    out.push_back({"tutorial-bubble", 800, 300, ArtTutorial::PaintBubble});
    out.push_back({"tutorial-arrow", 120, 120, ArtTutorial::PaintArrow});
}

void AddEffects(std::vector<GamePicture>& out) {
    out.push_back({"spark", 64, 64, ArtEffects::PaintSpark});
    out.push_back({"star", 96, 96, ArtEffects::PaintStar});
    out.push_back({"firework-dot", 32, 32, ArtEffects::PaintFireworkDot});
    out.push_back({"merge-flash", 256, 256, ArtEffects::PaintMergeFlash});
    out.push_back({"coin-fly", 64, 64, ArtEffects::PaintCoinFly});
    // These two reuse icon painters at 64 pixels, half the icons' usual side, so a change to the
    // diamond or exp icon shows here too.
    out.push_back({"diamond-fly", 64, 64, ArtIcons::PaintDiamond});
    out.push_back({"star-fly", 64, 64, ArtIcons::PaintExp});
    out.push_back({"ring", 128, 128, ArtEffects::PaintRing});
    out.push_back({"shine", 256, 256, ArtEffects::PaintShine});
    out.push_back({"level-up", 256, 256, ArtEffects::PaintLevelUp});
    out.push_back({"speed-trail", 48, 160, ArtEffects::PaintSpeedTrail});
}

// The ability tiles of the shop, per level, and the HUD's ability icons.
void AddEquipment(std::vector<GamePicture>& out) {
    using AbilityId = EquipmentEnums::AbilityId;
    // The text is the middle part of the picture's name: EarnCoins at level 2 becomes
    // Equipment-EarnCoins-2. Each ability listed here gets one tile per designed level.
    const std::pair<AbilityId, const char*> tiles[] = {{AbilityId::IncreaseEarnCoins, "EarnCoins"},
                                                       {AbilityId::DiscountBuy, "Discount"}};
    for (const auto& [id, name] : tiles) {
        for (int level = 1; level <= ArtEquipment::DesignedLevels; ++level) {
            // Both values are copied into the lambda, since the loop variables are gone by the
            // time the painter runs. `id` is a structured binding, which older language standards
            // do not allow a lambda to capture.
            out.push_back(
                {std::string("Equipment-") + name + "-" + std::to_string(level), 160, 160,
                 [id, level](PixelCanvas& c) { ArtEquipment::PaintAbility(c, id, level); }});
        }
    }
    // HUD icons carry no level, so each ability has a single picture. The first two abilities
    // repeat the texts of the tile table, and the Icon- part of the name keeps the two sets apart.
    const std::pair<AbilityId, const char*> icons[] = {
        {AbilityId::IncreaseEarnCoins, "EarnCoins"},
        {AbilityId::DiscountBuy, "Discount"},
        {AbilityId::MultiRewardCoins, "X5Coins"},
        {AbilityId::FlightMultiRewardCoins, "Flight"}};
    for (const auto& [id, name] : icons) {
        out.push_back({std::string("Equipment-Icon-") + name, 64, 64,
                       [id](PixelCanvas& c) { ArtEquipment::PaintHudIcon(c, id); }});
    }
}

// Each pair is the alias first and the existing picture's name second. Only designed car levels
// are covered here; RegisterAll appends the pairs for higher levels to its own copy.
std::vector<std::pair<std::string, std::string>> BuildAliases() {
    std::vector<std::pair<std::string, std::string>> out;
    for (int level = 1; level <= ArtCars::DesignedLevels; ++level) {
        AddCarAliases(out, level);
    }
    out.push_back({"Box-Random", "box-0"});
    out.push_back({"Box-Reward", "box-1"});
    out.push_back({"Box-Shop", "box-2"});
    out.push_back({"Flag-Chinese", "flag-zh-CHS"});
    out.push_back({"Flag-English", "flag-en"});
    out.push_back({"Flag-French", "flag-fr"});
    out.push_back({"Flag-German", "flag-de"});
    out.push_back({"Flag-Russian", "flag-ru"});
    out.push_back({"Flag-Japanese", "flag-ja"});
    out.push_back({"Reward-X5Coins", "icon-x5coins"});
    out.push_back({"Reward-Diamonds", "icon-diamond"});
    out.push_back({"Reward-SpeedUp", "icon-speedup"});
    out.push_back({"Reward-Box", "icon-gift"});
    out.push_back({"Reward-Cash", "icon-cash"});
    return out;
}

// The swing challenge's pictures.
void AddSwing(std::vector<GamePicture>& out) {
    for (int look = 0; look < ArtSwing::LookCount; ++look) {
        out.push_back({"swing-look-" + std::to_string(look), 96, 96,
                       [look](PixelCanvas& c) { ArtSwing::PaintLook(c, look); }});
    }
    // The three kinds match the cases in PaintAnchor, where a number other than 1 or 2 draws the
    // plain ball. A fourth kind would need a case there as well as a higher limit here.
    for (int kind = 0; kind < 3; ++kind) {
        out.push_back({"swing-anchor-" + std::to_string(kind), 64, 64,
                       [kind](PixelCanvas& c) { ArtSwing::PaintAnchor(c, kind); }});
    }
    out.push_back({"swing-gem", 64, 64, ArtSwing::PaintGem});
    // At 16 pixels the dot's 40-unit radius comes to 6.4 pixels.
    out.push_back({"swing-dot", 16, 16, ArtSwing::PaintDot});
    out.push_back({"swing-wall", 32, 256, ArtSwing::PaintWall});
    // A quarter of the 1080×1920 reference screen along each side, which keeps its 9:16 shape.
    out.push_back({"swing-sky", 270, 480, ArtSwing::PaintSky});
    out.push_back({"swing-lock", 96, 96, [](PixelCanvas& c) { ArtSwing::PaintLock(c, false); }});
    out.push_back({"swing-unlock", 96, 96, [](PixelCanvas& c) { ArtSwing::PaintLock(c, true); }});
    for (int frame = 0; frame < 2; ++frame) {
        out.push_back({"swing-tutorial-" + std::to_string(frame), 400, 400,
                       [frame](PixelCanvas& c) { ArtSwing::PaintTutorial(c, frame); }});
    }
}

}  // namespace

// The list is built on the first call and not changed afterwards, so the reference and the
// addresses of its entries stay valid while the program runs. RegisterAll relies on this when it
// keeps pointers to them.
const std::vector<GamePicture>& GamePictures::All() {
    static const std::vector<GamePicture> all = [] {
        std::vector<GamePicture> out;
        AddCars(out);
        AddBoard(out);
        AddIcons(out);
        AddEquipment(out);
        AddPanels(out);
        AddEffects(out);
        AddSwing(out);
        AddTutorial(out);
        return out;
    }();
    return all;
}

const std::vector<std::pair<std::string, std::string>>& GamePictures::Aliases() {
    static const std::vector<std::pair<std::string, std::string>> aliases = BuildAliases();
    return aliases;
}

// Levels up to this number are in All; higher ones exist only as entries that RegisterAll makes
// for its library.
int GamePictures::DesignedCarLevels() {
    return ArtCars::DesignedLevels;
}

// Goes on after a failure and returns true only if every registration succeeded and every alias
// found its picture. A `carLevels` at or below the designed count adds no cars but still registers
// all designed ones; 1200 is cut to 999.
bool GamePictures::RegisterAll(TextureLibrary& library, int carLevels) {
    // Beyond this the level number no longer fits the badge.
    constexpr int kMostCarLevels = 999;
    std::vector<GamePicture> extraCars;
    // A copy, because the loop below appends pairs that must not end up in the shared static list.
    std::vector<std::pair<std::string, std::string>> aliases = Aliases();
    for (int level = ArtCars::DesignedLevels + 1; level <= std::min(carLevels, kMostCarLevels);
         ++level) {
        AddCar(extraCars, level);
        AddCarAliases(aliases, level);
    }
    bool ok = true;
    // Holds pointers into All's static list and into extraCars. The extra cars must therefore be
    // complete before this is filled, as another push_back could move the vector's entries and
    // leave the pointers dangling.
    std::unordered_map<std::string, const GamePicture*> byName;
    const std::vector<GamePicture>* lists[] = {&All(), &extraCars};
    for (const std::vector<GamePicture>* list : lists) {
        for (const GamePicture& p : *list) {
            // Register stands to the left of && on purpose: with `ok` first, one failure would
            // short-circuit the rest and leave the later pictures unregistered.
            ok = library.Register(p.name, p.painter, p.width, p.height) && ok;
            // Should a name occur twice, the later entry replaces the earlier one as the target
            // for aliases.
            byName[p.name] = &p;
        }
    }
    // The lookup knows pictures only, so an alias cannot point at another alias.
    for (const auto& [alias, target] : aliases) {
        auto it = byName.find(target);
        if (it == byName.end()) {
            Log::Error("[Pictures] Alias \"" + alias + "\" names no picture \"" + target + "\"");
            ok = false;
            continue;
        }
        const GamePicture& p = *it->second;
        // The alias is registered as a full entry with its target's painter and size: Car-Grid-3
        // gets the painter of car-3 at 160×160.
        ok = library.Register(alias, p.painter, p.width, p.height) && ok;
    }
    return ok;
}

// The three car names differ only in their suffix, and the pictures and the alias targets both
// take them from these functions. Code that needs a car picture should call them too and not spell
// the name out.
std::string GamePictures::CarName(int level) {
    return "car-" + std::to_string(level);
}

std::string GamePictures::CarSmallName(int level) {
    return "car-" + std::to_string(level) + "-small";
}

std::string GamePictures::CarTrackName(int level) {
    return "car-" + std::to_string(level) + "-track";
}
