#pragma once

#include <span>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/input_field.hpp"

namespace engine {

// One key of an on-screen keypad (a phone has no keyboard): pressing it types `typed` into
// `field` as the keyboard would, or removes the last character when `typed` is empty. The field
// need not have the focus, so keys work while a press on them has ended the field's edit.
class UiKeypadKey : public SceneComponent {
public:
    Ref<UiInputField> field;
    std::string typed;

    // Bound to the key's button.
    void Press() {
        if (typed.empty())
            field->Backspace();
        else
            field->Type(typed);
    }

    static constexpr Operation kOperations[] = {
        Offer<&UiKeypadKey::Press>("Press"),
    };
    std::span<const Operation> Operations() const override { return kOperations; }
};

}  // namespace engine
