// i18n: puts the text of one key of the XML table (ConfigFileMgr) into the text element
// of its object, once, when the object is created. The designer places it on single
// labels that the language table of ApplicationLanguage does not cover.
//
// On a device whose language is not English the label switches to the font "arabicfont".
// That name is a family resolved per run of script, not one font file: an Arabic label is
// shaped right to left by an Arabic face, while the Chinese and Japanese labels of the same
// devices come from the CJK face, so no device gets boxes for its own letters.
//
// Arabic letters are joined and ordered when the label is laid out, so the table's text
// is set as written; m_arabicLineWrapping lets a long Arabic label wrap onto more lines.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class UIText;

class i18n : public Component {  // NOLINT(readability-identifier-naming): the designers' name
public:
    std::string m_tag;     // the key in the table; empty: only the font changes
    std::string m_editor;  // the English text the label shows when the key is missing
    bool m_arabicLineWrapping = false;
    Ref<UIText> m_text;  // found on the object at creation

protected:
    void Awake() override;
};
