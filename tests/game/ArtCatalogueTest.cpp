/*
 * Checks the picture catalogue that GamePictures registers in a TextureLibrary: which names exist,
 * what size each picture has and how it paints. Each test starts from its own freshly filled
 * library, so nothing registered or painted in one test reaches another. Some tests walk the
 * catalogue itself, others start from names used outside it, in literal lists or in the designer
 * tables under data/, and look those up in the library. The painting tests ask the library for a
 * canvas and then sample its size and alpha.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "../platform/LogCapture.h"
#include "ArtTestSupport.h"
#include "art/ArtCars.h"
#include "art/ArtStyle.h"
#include "art/GamePictures.h"
#include "foundation/BoxEnums.h"
#include "foundation/LanguageEnums.h"

namespace {

class ArtCatalogueTest : public ::testing::Test {
protected:
    // The result is kept rather than asserted because ASSERT macros cannot be used in a
    // constructor. The assignment runs in the body, after the member's default of false, so that
    // default does not overwrite it.
    ArtCatalogueTest() { registered = GamePictures::RegisterAll(library); }

    TextureLibrary library;
    bool registered = false;
};

// Every picture name a designer table of `file` refers to under `field`. A table that
// cannot be read, or a row without the name, is a failure of its own: a check that finds
// nothing to check must not pass.
std::vector<std::string> NamesInTable(const std::string& file, const std::string& list,
                                      const std::string& field) {
    // Problems are recorded with ADD_FAILURE, which marks the test as failed but lets it go on, so
    // the caller still gets the names that could be read.
    std::vector<std::string> names;
    std::ifstream in(std::string(LAPYARD_SOURCE_DIR) + "/data/" + file);
    if (!in) {
        ADD_FAILURE() << "cannot open data/" << file;
        return names;
    }
    // With exceptions switched off, broken JSON gives a discarded value. That is not an object, so
    // the next check reports it.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    // The order matters: contains must come before the index, since indexing a non-const object
    // with a missing key would insert a null entry.
    if (!json.is_object() || !json.contains(list) || !json[list].is_array()) {
        ADD_FAILURE() << file << " has no list " << list;
        return names;
    }
    for (std::size_t row = 0; row < json[list].size(); ++row) {
        const nlohmann::json& entry = json[list][row];
        // Here the row is const, and looking up a missing key with [] on a const object is
        // undefined, so contains has to be tested first.
        if (!entry.is_object() || !entry.contains(field) || !entry[field].is_string()) {
            ADD_FAILURE() << file << " row " << row << " has no text " << field;
            // A bad row is already a failure; going on lets one run report all the bad rows of the
            // table.
            continue;
        }
        names.push_back(entry[field].get<std::string>());
    }
    return names;
}

}  // namespace

TEST_F(ArtCatalogueTest, EveryPictureAndAliasIsRegisteredUnderOneName) {
    EXPECT_TRUE(registered);
    // One set serves both loops, so an alias that repeats a picture's name is caught as well as a
    // name listed twice.
    std::set<std::string> seen;
    for (const GamePicture& p : GamePictures::All()) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(seen.insert(p.name).second) << "listed twice";
        EXPECT_TRUE(library.Has(p.name));
        EXPECT_EQ(library.NaturalWidth(p.name), p.width);
        EXPECT_EQ(library.NaturalHeight(p.name), p.height);
    }
    for (const auto& [alias, target] : GamePictures::Aliases()) {
        SCOPED_TRACE(alias);
        EXPECT_TRUE(seen.insert(alias).second) << "alias hides a picture";
        // Stops the test when the alias is absent, so the size checks below only run on a
        // registered name.
        ASSERT_TRUE(library.Has(alias));
        EXPECT_EQ(library.NaturalWidth(alias), library.NaturalWidth(target));
        EXPECT_EQ(library.NaturalHeight(alias), library.NaturalHeight(target));
    }
}

TEST_F(ArtCatalogueTest, TheNamesOtherPartsOfTheGameAskForExist) {
    for (int level : {1, 2, 39, 40, ArtCars::DesignedLevels}) {
        EXPECT_TRUE(library.Has(GamePictures::CarName(level)));
        EXPECT_TRUE(library.Has(GamePictures::CarSmallName(level)));
        EXPECT_TRUE(library.Has(GamePictures::CarTrackName(level)));
    }
    // The exact spelling matters because names are also written out as plain text, as in "car-70"
    // further down.
    EXPECT_EQ(GamePictures::CarName(7), "car-7");
    EXPECT_EQ(GamePictures::CarSmallName(7), "car-7-small");
    EXPECT_EQ(GamePictures::CarTrackName(7), "car-7-track");
    // Ids run from 0 to BoxCount - 1, so a new box id without a picture fails here, and the
    // language loop does the same for flags.
    for (int id = 0; id < BoxEnums::BoxCount; ++id) {
        EXPECT_TRUE(library.Has("box-" + std::to_string(id)));
    }
    for (int id = 0; id < LanguageEnums::LanguageCount; ++id) {
        auto language = static_cast<LanguageEnums::LanguageId>(id);
        EXPECT_TRUE(library.Has("flag-" + LanguageEnums::GetLanguageKey(language)));
    }
    const char* named[] = {
        "cell",         "cell-highlight", "cell-locked",   "trash-can",     "trash-can-open",
        "track",        "start-marker",   "finish-marker", "slot-marker",   "back-marker",
        "box-open",     "icon-coin",      "icon-diamond",  "icon-coca",     "icon-speedup",
        "icon-shop",    "icon-wheel",     "icon-missions", "icon-settings", "icon-equipment",
        "icon-ad",      "icon-lock",      "icon-exp",      "touch-box",     "icon-gift",
        "panel",        "button-green",   "button-blue",   "button-orange", "button-grey",
        "bar-bg",       "bar-fill",       "popup-message", "spark",         "star",
        "firework-dot", "merge-flash",    "coin-fly",      "ring"};
    for (const char* name : named) {
        EXPECT_TRUE(library.Has(name)) << name;
    }
}

TEST_F(ArtCatalogueTest, EveryPictureIsPaintedAtItsSizeAndIsNotBlank) {
    // Capturing starts before the first paint, so a line logged while painting any picture makes
    // the check after the loop fail.
    LogCapture log;
    for (const GamePicture& p : GamePictures::All()) {
        SCOPED_TRACE(p.name);
        PixelCanvas c = library.Paint(p.name, p.width, p.height);
        ASSERT_EQ(c.width(), p.width);
        ASSERT_EQ(c.height(), p.height);
        EXPECT_GT(OpaqueShare(c), 0.01f);
    }
    EXPECT_TRUE(log.Lines().empty());  // no placeholder was needed
}

TEST_F(ArtCatalogueTest, EveryPictureSurvivesOddSizes) {
    // A sprite squeezed by a tween or a tiny window asks for sizes nobody designed for.
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{1, 1}, {5, 3}, {40, 7}, {7, 40}};
    for (const GamePicture& p : GamePictures::All()) {
        for (Size size : sizes) {
            SCOPED_TRACE(p.name + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            // Only the canvas size is checked, not what is on it; the 1x1 case leaves a painter a
            // single pixel to work with.
            PixelCanvas c = library.Paint(p.name, size.width, size.height);
            EXPECT_EQ(c.width(), size.width);
            EXPECT_EQ(c.height(), size.height);
        }
    }
}

TEST_F(ArtCatalogueTest, PicturesFillTheSizeTheyAreDrawnAt) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool cornersClear;  // rounded or framed pictures leave their corners empty
    };
    const Case cases[] = {
        {"panel", 300, 200, true},        {"panel", 200, 600, true},
        {"button-green", 120, 48, true},  {"button-grey", 600, 90, true},
        {"bar-bg", 200, 24, true},        {"bar-fill", 200, 24, true},
        {"popup-message", 300, 90, true}, {"list-row", 500, 120, true},
        {"flag-fr", 60, 40, true},        {"flag-zh-CHS", 300, 200, true},
        {"track", 400, 400, false},       {"track", 900, 300, false},
        {"finish-marker", 300, 40, true}, {"slot-marker-active", 60, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        PixelCanvas p = library.Paint(c.name, c.width, c.height);
        EXPECT_GT(p.GetPixel(c.width / 2, c.height / 2).a, 0.9f);
        // The picture reaches the far edges of the canvas it was given, not of its
        // natural size.
        int inset = static_cast<int>(std::ceil(ArtStyle::InkWidth(p))) + 2;
        // The inset steps over the outline: its width rounded up, plus 2 pixels. If the ink were
        // 2.4 wide on a 300 wide canvas, the inset would be 3 + 2 = 5 and the sample would be
        // taken at x = 295. A picture painted at its smaller natural size would leave that pixel
        // empty.
        EXPECT_GT(p.GetPixel(c.width - inset, c.height / 2).a, 0.9f);
        EXPECT_GT(p.GetPixel(c.width / 2, c.height - inset).a, 0.9f);
        // Compares two truths, so it works both ways: a framed picture must leave the top left
        // pixel almost clear, and the track must have paint there.
        EXPECT_EQ(p.GetPixel(0, 0).a < 0.05f, c.cornersClear);
    }
}

TEST_F(ArtCatalogueTest, LongerCarTablesGetTheirCarsToo) {
    // Without a count, registration stops at the designed levels, so the next car is unknown to
    // the fixture's library.
    EXPECT_FALSE(library.Has(GamePictures::CarName(ArtCars::DesignedLevels + 1)));
    TextureLibrary longer;
    // The second argument is the last level to register, inclusive: car-70 must exist and car-71
    // must not.
    ASSERT_TRUE(GamePictures::RegisterAll(longer, 70));
    EXPECT_TRUE(longer.Has("car-70"));
    EXPECT_TRUE(longer.Has("car-70-small"));
    EXPECT_TRUE(longer.Has("car-70-track"));
    EXPECT_TRUE(longer.Has("Car-Grid-70"));
    EXPECT_FALSE(longer.Has("car-71"));
    EXPECT_GT(OpaqueShare(longer.Paint("car-70", 96, 96)), 0.2f);
    // A shorter table never removes the designed cars.
    TextureLibrary shorter;
    // 10 is below the designed count, yet the last designed car must still be there: the count can
    // extend the range but not cut it.
    ASSERT_TRUE(GamePictures::RegisterAll(shorter, 10));
    EXPECT_TRUE(shorter.Has(GamePictures::CarName(ArtCars::DesignedLevels)));
}

TEST_F(ArtCatalogueTest, DesignerTablesNameOnlyPicturesThatExist) {
    struct Table {
        const char* file;
        const char* list;
        const char* field;
    };
    // Each row gives the file, the key of its top-level array and the text field in each entry
    // that holds a picture name.
    const Table tables[] = {
        {"ItemNodeImageGrid.json", "_Item", "Texture"},
        {"ItemNodeImageMoving.json", "_Item", "Texture"},
        {"ItemNodeImageDisplay.json", "_Item", "Texture"},
        {"BoxData.json", "_BoxProperties", "Icon"},
        {"LanguageIcon.json", "_LanguageProperties", "Icon"},
        {"RewardIcon.json", "_RewardIconProperties", "Icon"},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.file);
        const std::vector<std::string> names = NamesInTable(t.file, t.list, t.field);
        // The loop below would pass on an empty list without checking anything.
        EXPECT_FALSE(names.empty()) << "no picture name to check";
        for (const std::string& name : names) {
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(library.Has(name)) << name;
        }
    }
}
