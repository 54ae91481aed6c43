/*
 * Builds the standard font families from fixed file paths and stores families by name. The order
 * of the lists matters: within a face the first file that loads is used, and the order of the
 * faces decides the later fallbacks.
 */
#include "platform/text/FontCatalog.h"

#include <algorithm>
#include <utility>

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const std::string kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Latin, Cyrillic and Greek share these files. The last regular candidate has no bold partner, so
// when neither bold file loads, bold text uses an emboldened regular face.
FontFamilyFace UiFace(TextScript script) {
    return FontFamilyFace{
        script,
        {{kDejaVu + "DejaVuSans.ttf"}, {kNoto + "NotoSans-Regular.ttf"}, {kWenQuanYi}},
        {{kDejaVu + "DejaVuSans-Bold.ttf"}, {kNoto + "NotoSans-Bold.ttf"}},
    };
}

FontFamilyFace ArabicFace() {
    // DejaVu first: its line metrics match the Latin face, so mixed lines keep one height.
    return FontFamilyFace{
        TextScript::Arabic,
        {{kDejaVu + "DejaVuSans.ttf"},
         {kNoto + "NotoSansArabic-Regular.ttf"},
         {kNoto + "NotoNaskhArabic-Regular.ttf"}},
        {{kDejaVu + "DejaVuSans-Bold.ttf"},
         {kNoto + "NotoSansArabic-Bold.ttf"},
         {kNoto + "NotoNaskhArabic-Bold.ttf"}},
    };
}

FontFamilyFace HebrewFace() {
    return FontFamilyFace{
        TextScript::Hebrew,
        {{kDejaVu + "DejaVuSans.ttf"}, {kNoto + "NotoSansHebrew-Regular.ttf"}},
        {{kDejaVu + "DejaVuSans-Bold.ttf"}, {kNoto + "NotoSansHebrew-Bold.ttf"}},
    };
}

// The bold list is empty on purpose: bold text here takes the regular file and is emboldened.
FontFamilyFace CjkFace() {
    return FontFamilyFace{TextScript::Cjk, {{kDroid}, {kWenQuanYi}}, {}};
}

FontFamily StandardFamily() {
    FontFamily family;
    family.faces = {UiFace(TextScript::Latin),
                    UiFace(TextScript::Cyrillic),
                    UiFace(TextScript::Greek),
                    ArabicFace(),
                    HebrewFace(),
                    CjkFace()};
    return family;
}

}  // namespace

FontCatalog FontCatalog::SystemDefaults() {
    FontCatalog catalog;
    // Each name gets its own copy of the family, so replacing one later leaves the other alone.
    catalog.SetFamily(std::string(DefaultFont), StandardFamily());
    catalog.SetFamily(std::string(ArabicFont), StandardFamily());
    return catalog;
}

// Replacing a family keeps its place in the list. Adding one may move the stored families, so
// pointers obtained from Find must not be kept across this call.
void FontCatalog::SetFamily(std::string name, FontFamily family) {
    auto it = std::find_if(_Families.begin(), _Families.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it != _Families.end()) {
        it->second = std::move(family);
        return;
    }
    _Families.emplace_back(std::move(name), std::move(family));
}

const FontFamily* FontCatalog::Find(std::string_view name) const {
    // A linear search is enough for a handful of names; names match exactly, including case.
    for (const auto& [familyName, family] : _Families) {
        if (familyName == name) {
            return &family;
        }
    }
    return nullptr;
}
