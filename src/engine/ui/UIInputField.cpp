/*
 * Keeps a field's text as clean UTF-8 and tells listeners about edits. Text that is set or typed
 * passes through Clean before it reaches _Text, and Backspace removes a whole character, so _Text
 * stays valid and can be counted by its lead bytes. Each edit updates the shown text first and
 * calls the listeners afterwards. A click sets the focus, and EndEdit or disabling the field
 * clears it.
 */
#include "engine/ui/UIInputField.h"

#include <utility>

namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, cut-off sequences).
size_t SequenceLength(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length = 0;
    unsigned int codePoint = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // 80 decode to 0, below 0x80, so they are refused as overlong.
    static const unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Counts the bytes that are not continuation bytes, which equals the number of characters only for
// valid UTF-8.
size_t CountCharacters(const std::string& s) {
    size_t count = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string UIInputField::Clean(const std::string& text, int limit) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Skipping a single byte lets a valid character right after a broken one still be
            // found.
            ++i;
            continue;
        }
        bool keep = length > 1 || !IsControl(static_cast<unsigned char>(text[i]));
        if (keep) {
            // Tested only for characters that would be kept, so dropped ones don't use up the
            // limit.
            if (limit > 0 && characters >= static_cast<size_t>(limit)) {
                break;
            }
            out.append(text, i, length);
            ++characters;
        }
        i += length;
    }
    return out;
}

void UIInputField::SetText(const std::string& text) {
    std::string cleaned = Clean(text, characterLimit);
    if (cleaned == _Text) {
        return;
    }
    _Text = std::move(cleaned);
    ShowText();
    Notify(onValueChanged);
}

void UIInputField::SetTextWithoutNotify(const std::string& text) {
    _Text = Clean(text, characterLimit);
    ShowText();
}

void UIInputField::Insert(const std::string& typed) {
    std::string cleaned = Clean(typed, 0);
    if (characterLimit > 0) {
        size_t used = CountCharacters(_Text);
        // A full field must return here, because Clean would read a remaining limit of 0 as no
        // limit. With a limit of 10 and 8 used, 2 more characters fit.
        if (used >= static_cast<size_t>(characterLimit)) {
            return;
        }
        cleaned = Clean(cleaned, characterLimit - static_cast<int>(used));
    }
    if (cleaned.empty()) {
        return;
    }
    _Text += cleaned;
    ShowText();
    Notify(onValueChanged);
}

void UIInputField::Backspace() {
    if (_Text.empty()) {
        return;
    }
    size_t cut = _Text.size() - 1;
    // Steps back over continuation bytes to the lead byte, so a three-byte character goes in one
    // press.
    while (cut > 0 && (static_cast<unsigned char>(_Text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    _Text.erase(cut);
    ShowText();
    Notify(onValueChanged);
}

void UIInputField::EndEdit() {
    if (!_IsFocused) {
        return;
    }
    // Cleared before the listeners run, so one that calls EndEdit again, or disables the field,
    // doesn't trigger a second round.
    _IsFocused = false;
    Notify(onEndEdit);
}

void UIInputField::OnDisable() {
    UISelectable::OnDisable();
    EndEdit();
}

void UIInputField::ShowText() {
    if (UIText* shown = textComponent.get()) {
        shown->text = _Text;
    }
    if (GameObject* hint = placeholder.get()) {
        hint->SetActive(_Text.empty());
    }
}

void UIInputField::Notify(const std::vector<std::function<void(const std::string&)>>& listeners) {
    // Listeners may change the list or the text while it runs; the copies give each of them the
    // same list and value.
    std::vector<std::function<void(const std::string&)>> copy = listeners;
    std::string text = _Text;
    for (const auto& listener : copy) {
        if (listener) {
            listener(text);
        }
    }
}
