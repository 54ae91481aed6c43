/*
 * Sets up a label at creation: the font comes first, so that it changes even without a key, then
 * the wrapping, then the text.
 */
#include "app/i18n.h"

#include "app/ConfigFileMgr.h"
#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/UIText.h"
#include "platform/text/FontCatalog.h"

void i18n::Awake() {
    m_text = GetComponent<UIText>();
    UIText* text = m_text.get();
    if (!text) {
        Log::Error("content missing " + m_tag);
        return;
    }
    if (!ConfigFileMgr::IsDeviceEnglish()) {
        text->font = std::string(FontCatalog::ArabicFont);
    }
    if (m_tag.empty()) {
        return;
    }
    if (ConfigFileMgr::DeviceSection() == ConfigFileMgr::Section::Arabic && m_arabicLineWrapping) {
        text->wrap = true;
    }
    if (ConfigFileMgr::SetUIText(*text, m_tag)) {
        return;
    }
    Log::Error("content missing " + m_tag);
    // Without a fallback, nothing more is written to the element here.
    if (!m_editor.empty()) {
        text->text = m_editor;
    }
}
