#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/scene/component.hpp"

// Renames every child of its node from a numbered pattern: "%d" marks where the number (from 1)
// goes, padded with zeros as `zeros` says.
class ChildRename : public engine::SceneComponent {
public:
    enum class Zeros : std::int32_t { Non_Zero = 0, One_Zero = 1, Two_Zero = 2 };

    std::string Name = "Level %d";
    Zeros zeros = Zeros::Non_Zero;
    std::string s;

    void RenameAll();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&ChildRename::RenameAll>("RenameAll"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
