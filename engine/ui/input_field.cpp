/*
 * Edits a one-line UTF-8 string in which limits and deletion count code points, not bytes. Type
 * builds a longer candidate and Backspace a shorter one, and both hand it to Store, which cuts it
 * to the limit, saves it and notifies on a change. Focus is gained in PointerUp and given up in
 * EndEdit.
 */
#include "engine/ui/input_field.hpp"

#include "engine/ui/font.hpp"

namespace engine {

namespace {

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n)
        Font::NextCodePoint(s, i);
    return n;
}

// The byte length of the first `count` code points of `s`.
std::size_t PrefixBytes(std::string_view s, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < s.size(); ++n)
        Font::NextCodePoint(s, i);
    return i;
}

}  // namespace

bool UiInputField::Accepts(char32_t cp, std::string_view current) const {
    // A malformed byte decodes to U+FFFD and is refused here along with control characters.
    if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;
    if (contentType == InputContent::IntegerNumber)
        return (cp >= '0' && cp <= '9') || (cp == '-' && current.empty());
    return true;
}

void UiInputField::Store(std::string_view value, bool notify) {
    if (characterLimit > 0)
        value = value.substr(0, PrefixBytes(value, static_cast<std::size_t>(characterLimit)));
    if (value == text_) return;
    text_.assign(value);
    if (notify) onValueChanged.Invoke(text_);
}

void UiInputField::Type(std::string_view typed) {
    if (typed.empty()) return;
    std::string next = text_;
    std::size_t count = CodePoints(next);
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t start = i;
        char32_t cp = Font::NextCodePoint(typed, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        // Checked against `next`, not `text_`, so "--5" typed into an empty integer field in one
        // call becomes "-5".
        if (!Accepts(cp, next)) continue;
        next.append(typed.substr(start, i - start));
        ++count;
    }
    Store(next, true);
}

void UiInputField::Backspace() {
    if (text_.empty()) return;
    std::size_t keep = PrefixBytes(text_, CodePoints(text_) - 1);
    Store(std::string_view(text_).substr(0, keep), true);
}

void UiInputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the callback, so a handler that calls EndEdit again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void UiInputField::PointerUp(const PointerEvent& event) {
    if (event.over) focused_ = true;
}

}  // namespace engine
