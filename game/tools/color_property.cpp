/*
 * Both creation and edits lead to Apply, which settles the colour and then writes it as a property
 * override on the renderer.
 */
#include "game/tools/color_property.hpp"

#include <string>

#include "engine/object/errors.hpp"
#include "engine/scene/node.hpp"

namespace {

// Compares by squared distance, so tiny rounding errors still count as black.
bool IsOpaqueBlack(engine::Rgba c) {
    float dr = c.r, dg = c.g, db = c.b, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < engine::kZeroSqrLength;
}

}  // namespace

void ColorProperty::ChangeColor(engine::Rgba newColor) {
    color = newColor;
    Apply();
}

void ColorProperty::Apply() {
    if (!renderer) renderer = node().GetComponent<engine::MeshRenderer>();
    if (IsOpaqueBlack(color)) {
        const auto& materials = renderer->sharedMaterials;
        // The negative test comes first, since the cast would turn -1 into a huge index.
        if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size())
            throw engine::IndexError("Material index " + std::to_string(materialIndex) +
                                     " is out of range for '" + node().name + "' with " +
                                     std::to_string(materials.size()) + " materials");
        // The material's colour is kept in `color`, so a later Apply reuses it instead of reading
        // the material again, unless it is black too.
        color = materials[static_cast<std::size_t>(materialIndex)]->color;
    }
    engine::PropertyOverride values;
    values.SetColor(baseColorId, color);
    renderer->SetPropertyOverride(values);
}
