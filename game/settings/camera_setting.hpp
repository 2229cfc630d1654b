#pragma once

#include <optional>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "game/camera/base_camera_state.hpp"
#include "game/save/save_keys.hpp"
#include "game/settings/base_setting_panel.hpp"
#include "game/settings/camera_slider.hpp"

// Moves one camera state's offsets with five sliders, saving every change; reset puts them back
// to the values authored here.
class CameraSetting : public BaseSettingPanel {
public:
    engine::Ref<BaseCameraState> cameraState;
    // Default Values
    engine::Vec3 defaultOffset;
    engine::Vec3 defaultRotation;
    // Positions
    CameraSlider PositionX;
    CameraSlider PositionY;
    CameraSlider PositionZ;
    // Rotation
    CameraSlider RotationX;
    CameraSlider RotationY;

    engine::Vec3 resetOffset;
    engine::Vec3 resetRotation;
    std::optional<SaveKeys::Keys<engine::Vec3>> _defaultOffset;
    std::optional<SaveKeys::Keys<engine::Vec3>> _defaultRotation;

    void OnStart() override;

protected:
    void ResetValues() override;

private:
    void InitializingSlidersWithCallbacks();
};
