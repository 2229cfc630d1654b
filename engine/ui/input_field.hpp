#pragma once

#include <string>
#include <string_view>

#include "engine/math/vec.hpp"
#include "engine/scene/signal.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/text.hpp"

namespace engine {

enum class InputContent {
    Standard,       // any printable text
    IntegerNumber,  // digits, with a minus sign allowed in front
};

// A one-line text field over its node's UiRect. A press on it takes the keyboard; typed text
// goes in at the end, Backspace removes the last character, Return or a press elsewhere ends
// the edit. The field draws its text (or the placeholder while empty) and a caret while
// focused; its background is a UiImage on the same node.
class UiInputField : public UiControl {
public:
    ResponseList<const std::string&> onValueChanged;
    ResponseList<const std::string&> onEndEdit;
    int characterLimit = 0;  // characters (code points); 0 means no limit
    InputContent contentType = InputContent::Standard;
    std::string placeholder;
    float fontSize = 48;  // canvas units
    float padding = 16;   // canvas units between the rectangle's sides and the text
    Rgba textColor = Rgba::Black();
    Rgba placeholderColor{0, 0, 0, 0.4f};
    TextAlign alignment = TextAlign::Left;

    const std::string& text() const { return text_; }
    // Sets the text (cut to `characterLimit`); notifies `onValueChanged` when it changed.
    void SetText(std::string_view value) { Store(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Store(value, false); }
    bool focused() const { return focused_; }

    // Keyboard input while focused: `typed` is this frame's typed text.
    void Type(std::string_view typed);
    void Backspace();
    // Ends the edit: drops the focus and reports the text through `onEndEdit`.
    void EndEdit();

protected:
    void PointerUp(const PointerEvent& event) override;

private:
    friend class UiInput;
    bool Accepts(char32_t cp, std::string_view current) const;
    void Store(std::string_view value, bool notify);

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
