#pragma once

#include <string_view>

namespace engine {

class SceneComponent;

// One public operation a component type offers by name (to the message by operation name).
struct Operation {
    std::string_view name;
    void (*call)(SceneComponent& component);
};

namespace detail {
template <class Member>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)()> {
    using Type = C;
};
template <auto Member>
void CallOperation(SceneComponent& component) {
    (static_cast<typename MemberClass<decltype(Member)>::Type&>(component).*Member)();
}
}  // namespace detail

// An entry of a component type's table: `engine::Offer<&MainMenuUI::OnTapToPlay>("OnTapToPlay")`.
template <auto Member>
constexpr Operation Offer(std::string_view name) {
    return {name, &detail::CallOperation<Member>};
}

}  // namespace engine
