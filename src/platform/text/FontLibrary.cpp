/*
 * Finds font faces for a name, weight and script, and hands out opened fonts at a given size.
 * FacesFor builds an ordered chain of faces through ResolveFamily, LoadFirst and LoadFace; a
 * caller can ask Provides whether a face has a character and Font for the opened font. Faces and
 * chains are remembered once worked out, failures included, while opened fonts live in a bounded
 * cache that drops the least recently used. Problems are logged once per distinct message.
 */
#include "platform/text/FontLibrary.h"

#include <algorithm>
#include <utility>

namespace {

// Coverage does not depend on size; one small probe font per face answers it.
constexpr int kProbeSize = 16;

// The index is part of the identity, because one collection file can hold several faces.
std::string FaceId(const FaceSource& source) {
    return source.path + "#" + std::to_string(source.index);
}

// Closes a font and keeps alive what it reads from: the file bytes and the library.
struct FontCloser {
    // These members are destroyed only after the closer has run, so the bytes and the library are
    // still there during TTF_CloseFont.
    std::shared_ptr<const FontFace> face;
    std::shared_ptr<TtfRuntime> runtime;
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

}  // namespace

// The limit is raised to at least 1: with 0, the loop in EvictOldFonts would go on after the cache
// was empty.
FontLibrary::FontLibrary(FontCatalog catalog, size_t maxOpenFonts)
    : _Runtime(TtfRuntime::Start()),
      _Catalog(std::move(catalog)),
      _MaxOpenFonts(std::max<size_t>(maxOpenFonts, 1)) {}

// An exact name wins, so a family registered as "default-bold" would be used as it is. Otherwise
// "default-bold" becomes "default" with bold set to true. bold is never cleared here, and the
// result is null only when the default family is missing too.
const FontFamily* FontLibrary::ResolveFamily(std::string_view font, bool& bold) {
    if (const FontFamily* family = _Catalog.Find(font)) {
        return family;
    }
    constexpr std::string_view kBoldSuffix = "-bold";
    // The length check keeps the bare name "-bold" from being cut down to an empty one.
    if (font.size() > kBoldSuffix.size() && font.ends_with(kBoldSuffix)) {
        const std::string_view base = font.substr(0, font.size() - kBoldSuffix.size());
        if (const FontFamily* family = _Catalog.Find(base)) {
            bold = true;
            return family;
        }
    }
    ReportOnce(LogLevel::Warning, "[Text] Unknown font \"" + std::string(font) + "\", using \"" +
                                      std::string(FontCatalog::DefaultFont) + "\"");
    return _Catalog.Find(FontCatalog::DefaultFont);
}

std::shared_ptr<const FontFace> FontLibrary::LoadFace(const FaceSource& source) {
    const std::string id = FaceId(source);
    if (auto it = _Faces.find(id); it != _Faces.end()) {
        return it->second;
    }
    std::shared_ptr<const FontFace> face = FontFace::Load(source);
    if (face == nullptr) {
        ReportOnce(LogLevel::Error, "[Text] Font file missing or unreadable: " + source.path);
    } else if (Ready()) {
        // A file that reads but does not open (truncated, not a font) is as good as absent.
        TTF_Font* probe = face->Open(kProbeSize);
        if (probe == nullptr) {
            ReportOnce(LogLevel::Error, "[Text] Font file is not a usable font: " + source.path +
                                            " (" + TTF_GetError() + ")");
            face = nullptr;
        } else {
            TTF_CloseFont(probe);
        }
    }
    // A null face is stored as well, so a bad file is not tried again for each text.
    _Faces.emplace(id, face);
    return face;
}

// Real bold files come first. If none loads, the first usable regular file is returned with the
// emboldened flag equal to bold; the CJK face, which lists no bold files, takes this path. An
// empty choice means that nothing loaded.
FaceChoice FontLibrary::LoadFirst(const FontFamilyFace& entry, bool bold) {
    if (bold) {
        for (const FaceSource& source : entry.bold) {
            if (auto face = LoadFace(source)) {
                return FaceChoice{face, false};
            }
        }
    }
    for (const FaceSource& source : entry.regular) {
        if (auto face = LoadFace(source)) {
            return FaceChoice{face, bold};
        }
    }
    return FaceChoice{};
}

const std::vector<FaceChoice>& FontLibrary::FacesFor(std::string_view font, bool bold,
                                                     TextScript script) {
    // Uses bold as the caller passed it; ResolveFamily may change it afterwards.
    const std::string key =
        std::string(font) + (bold ? "\x01b" : "\x01r") + std::to_string(static_cast<int>(script));
    if (auto it = _Chains.find(key); it != _Chains.end()) {
        return it->second;
    }
    std::vector<FaceChoice> chain;
    const FontFamily* family = ResolveFamily(font, bold);
    if (family != nullptr) {
        std::vector<const FontFamilyFace*> order;
        auto addScript = [&](TextScript wanted) {
            for (const FontFamilyFace& entry : family->faces) {
                if (entry.script == wanted) {
                    order.push_back(&entry);
                }
            }
        };
        // The wanted script goes first, then Latin, then the whole family in its own order.
        // Entries repeat in this list, but a choice already in the chain is skipped below: where
        // one DejaVu file serves both Arabic and Latin, it appears once.
        addScript(script);
        addScript(TextScript::Latin);
        for (const FontFamilyFace& entry : family->faces) {
            order.push_back(&entry);
        }
        for (const FontFamilyFace* entry : order) {
            FaceChoice choice = LoadFirst(*entry, bold);
            if (choice && std::find(chain.begin(), chain.end(), choice) == chain.end()) {
                chain.push_back(std::move(choice));
            }
        }
    }
    if (chain.empty()) {
        ReportOnce(LogLevel::Error, "[Text] No font file of \"" + std::string(font) +
                                        "\" could be loaded; its texts are not drawn");
    }
    return _Chains.emplace(key, std::move(chain)).first->second;
}

// The probe goes through the same cache as drawing fonts, so a check can evict one of them when
// the cache is full.
bool FontLibrary::Provides(const FaceChoice& face, char32_t cp) {
    FontHandle probe = Font(face, kProbeSize, TextScript::Common, false);
    return probe != nullptr && TTF_GlyphIsProvided32(probe.get(), cp) != 0;
}

FontHandle FontLibrary::Font(const FaceChoice& face, int pixelSize, TextScript script,
                             bool rightToLeft) {
    if (!face || !Ready()) {
        return nullptr;
    }
    // Clamped before the key is built, so that all sizes beyond a limit share one cached font.
    pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
    // Script, direction and emboldening are set on the font object itself, so each combination
    // needs its own.
    const FontKey key{face.face.get(), pixelSize, script, rightToLeft, face.emboldened};
    if (auto it = _Fonts.find(key); it != _Fonts.end()) {
        it->second.lastUse = ++_UseCounter;
        return it->second.font;
    }
    // Opened before anything is evicted, so a failed open costs no cached font. The failure is not
    // cached; the next call tries again.
    FontHandle font = OpenFont(face, pixelSize, script, rightToLeft);
    if (font == nullptr) {
        return nullptr;
    }
    EvictOldFonts();
    _Fonts.emplace(key, CachedFont{font, ++_UseCounter});
    return font;
}

FontHandle FontLibrary::OpenFont(const FaceChoice& face, int pixelSize, TextScript script,
                                 bool rightToLeft) {
    TTF_Font* raw = face.face->Open(pixelSize);
    if (raw == nullptr) {
        ReportOnce(LogLevel::Error, "[Text] Could not open font " + face.face->Path() + " at " +
                                        std::to_string(pixelSize) + " px: " + TTF_GetError());
        return nullptr;
    }
    // Ownership passes to the handle at once, so the font is closed on every way out from here.
    FontHandle font(raw, FontCloser{face.face, _Runtime});
    // The error text of a failed call here may be stale, so only the return codes count.
    const bool shaped =
        TTF_SetFontScriptName(raw, Unicode::ScriptTag(script)) == 0 &&
        TTF_SetFontDirection(raw, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
    // The font is still returned and can be drawn, only without the requested shaping.
    if (!shaped) {
        ReportOnce(LogLevel::Warning,
                   "[Text] The font library cannot shape scripts; Arabic will not join");
    }
    if (face.emboldened) {
        TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    }
    return font;
}

// Runs before an insertion and leaves room for one more: with a limit of 2 and two fonts open, the
// one with the smaller lastUse goes. Only the cache's handle is dropped; a font that a caller
// still holds stays open until that handle goes too.
void FontLibrary::EvictOldFonts() {
    while (_Fonts.size() >= _MaxOpenFonts) {
        auto oldest = std::min_element(
            _Fonts.begin(), _Fonts.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        _Fonts.erase(oldest);
    }
}

void FontLibrary::ReportOnce(LogLevel level, const std::string& line) {
    // insert reports true only for a new line. The whole text is compared, so the same font
    // failing at two sizes is logged twice.
    if (_Reported.insert(line).second) {
        Log::Write(level, line);
    }
}
