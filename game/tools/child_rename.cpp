/*
 * Fills the same pattern for each child in sibling order, so the number follows the child's place
 * and not its former name.
 */
#include "game/tools/child_rename.hpp"

#include "engine/scene/node.hpp"

namespace {

// Pads on the left only: 7 with Two_Zero becomes 007, and 1234 stays whole.
std::string NumberText(int n, ChildRename::Zeros zeros) {
    std::string text = std::to_string(n);
    std::size_t width = zeros == ChildRename::Zeros::Two_Zero   ? 3
                        : zeros == ChildRename::Zeros::One_Zero ? 2
                                                                : 1;
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement containing `from` cannot loop
    // forever.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

void ChildRename::RenameAll() {
    engine::SceneNode& parent = node();
    for (int i = 0; i < parent.childCount(); ++i) {
        s = ReplaceAll(Name, "%d", NumberText(i + 1, zeros));
        parent.GetChild(i).name = s;
    }
}
