// FontCatalog: which font files back each logical font name the game uses.
//
// A logical font is a family of faces, one per script, each with a list of candidate
// files (the first that loads wins) for the regular and the bold weight. Texts pick a
// face per run of script, so one logical font can show Latin, Arabic and Chinese in the
// same string even though no single file covers them all.
//
// The game's names:
//   "default"      the interface face (Latin and Cyrillic first; other scripts fall back
//                  to the faces that cover them, so a label never comes out blank)
//   "default-bold" the same family in bold
//   "arabicfont"   the font localised texts switch to on non-English devices; it is
//                  resolved per string to a face that covers that string's script
//                  (Arabic shaped right to left, Chinese and Japanese in the CJK face)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Unicode.h"

struct FaceSource {
    std::string path;
    long index = 0;  // face inside a collection (.ttc)
};

struct FontFamilyFace {
    TextScript script = TextScript::Latin;
    std::vector<FaceSource> regular;
    // Empty when the script has no bold face: the regular one is emboldened.
    std::vector<FaceSource> bold;
};

struct FontFamily {
    // Fallback order for characters the preferred script's face lacks: Latin first, then
    // the order given here.
    std::vector<FontFamilyFace> faces;
};

class FontCatalog {
public:
    static constexpr std::string_view DefaultFont = "default";
    static constexpr std::string_view ArabicFont = "arabicfont";

    // The desktop (Debian) font files: DejaVu Sans for Latin, Greek, Cyrillic, Hebrew and
    // Arabic, Droid Sans Fallback and WenQuanYi Micro Hei for Chinese and Japanese, Noto
    // Sans faces as second choices.
    static FontCatalog SystemDefaults();

    void SetFamily(std::string name, FontFamily family);
    // Nullptr when no family has this name.
    const FontFamily* Find(std::string_view name) const;

private:
    std::vector<std::pair<std::string, FontFamily>> _Families;
};
