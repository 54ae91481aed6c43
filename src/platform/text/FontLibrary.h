// FontLibrary: owns the font rasteriser runtime, the font files and every open font
// object, and answers which face shows which characters.
//
// Script and direction are settings of a font object, not of a call, so one face opened
// at one size exists once per (script, direction, weight). Open fonts are kept in a
// bounded cache; a font handed out stays valid for as long as its holder keeps it, even
// after the cache or the library let go of it.
//
// Missing files are logged once each and skipped: the next candidate file is tried, and
// a family with no loadable file draws nothing (its characters count as missing) instead
// of stopping the game.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Log.h"
#include "platform/text/FontCatalog.h"
#include "platform/text/FontFace.h"
#include "platform/text/TtfRuntime.h"
#include "platform/text/Unicode.h"

using FontHandle = std::shared_ptr<TTF_Font>;

// One face in one weight. Emboldened: the file has no bold face for this script, so the
// regular one is drawn thicker.
struct FaceChoice {
    std::shared_ptr<const FontFace> face;
    bool emboldened = false;

    explicit operator bool() const { return face != nullptr; }
    bool operator==(const FaceChoice& other) const {
        return face == other.face && emboldened == other.emboldened;
    }
};

class FontLibrary {
public:
    static constexpr size_t DefaultMaxOpenFonts = 96;
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    explicit FontLibrary(FontCatalog catalog = FontCatalog::SystemDefaults(),
                         size_t maxOpenFonts = DefaultMaxOpenFonts);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return _Runtime->Ready(); }

    // The faces of a logical font that may show a character of this script, best first:
    // the script's own face, then the Latin one, then the rest of the family. "<name>-bold"
    // is the bold weight of "<name>"; an unknown name is logged once and served by
    // "default". Empty when none of the family's files could be loaded.
    const std::vector<FaceChoice>& FacesFor(std::string_view font, bool bold, TextScript script);
    bool Provides(const FaceChoice& face, char32_t cp);

    // The face at a pixel size (clamped to MinPixelSize..MaxPixelSize), shaped for a
    // script and direction. Nullptr when the library is not ready or the face fails.
    FontHandle Font(const FaceChoice& face, int pixelSize, TextScript script, bool rightToLeft);

    size_t OpenFontCount() const { return _Fonts.size(); }

private:
    using FontKey = std::tuple<const FontFace*, int, TextScript, bool, bool>;
    struct CachedFont {
        FontHandle font;
        std::uint64_t lastUse = 0;
    };

    const FontFamily* ResolveFamily(std::string_view font, bool& bold);
    FaceChoice LoadFirst(const FontFamilyFace& entry, bool bold);
    std::shared_ptr<const FontFace> LoadFace(const FaceSource& source);
    FontHandle OpenFont(const FaceChoice& face, int pixelSize, TextScript script, bool rightToLeft);
    void EvictOldFonts();
    // Logs a line the first time it is reported; a missing file shows up once per run,
    // not once per text.
    void ReportOnce(LogLevel level, const std::string& line);

    std::shared_ptr<TtfRuntime> _Runtime;
    FontCatalog _Catalog;
    size_t _MaxOpenFonts;
    std::map<std::string, std::shared_ptr<const FontFace>> _Faces;  // null: failed to load
    std::map<std::string, std::vector<FaceChoice>> _Chains;
    std::map<FontKey, CachedFont> _Fonts;
    std::uint64_t _UseCounter = 0;
    std::set<std::string> _Reported;
};
