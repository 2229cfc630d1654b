/*
 * Loads a camera's saved offsets at start, or stores the authored ones, then binds five sliders
 * whose changes go to both the camera state and the save store. The panel name prefixes both keys,
 * so panels with different names keep separate values. Reset sends the authored values through the
 * same slider callbacks, so OnStart must have run before it.
 */
#include "game/settings/camera_setting.hpp"

#include "game/save/save_load.hpp"

using engine::Vec3;

namespace {

bool IsZero(Vec3 v) {
    return v.SqrLength() < 1e-10f;
}

}  // namespace

void CameraSetting::OnStart() {
    std::string id = PanelName(_panelIDs);
    _defaultOffset.emplace(id + "_defaultOffset", Vec3::Zero());
    _defaultRotation.emplace(id + "_defaultRotation", Vec3::Zero());
    // Copied before saved values replace the defaults below; taken later, reset would return to
    // the last saved position instead of the authored one.
    resetOffset = defaultOffset;
    resetRotation = defaultRotation;
    // Zero is the key's default, so an offset shorter than 0.00001 counts as nothing saved and the
    // authored pair is stored.
    if (IsZero(SaveLoad::Fetch(*_defaultOffset))) {
        SaveLoad::Save(_defaultOffset->Key, defaultOffset);
        SaveLoad::Save(_defaultRotation->Key, defaultRotation);
        SaveLoad::SaveProgress();
    } else {
        defaultOffset = SaveLoad::Fetch(*_defaultOffset);
        defaultRotation = SaveLoad::Fetch(*_defaultRotation);
    }
    InitializingSlidersWithCallbacks();
}

void CameraSetting::InitializingSlidersWithCallbacks() {
    // Each row sets one component of an offset and saves the whole offset at once.
    auto row = [this](CameraSlider& slider, const char* rowName, float start, bool position,
                      float Vec3::*component) {
        slider.Init(rowName, start, [this, position, component](float v) {
            BaseCameraState& state = *cameraState;
            // Starts from the state's current offset, so the components set by the other sliders
            // are kept.
            Vec3 offset = position ? state.PosOffset() : state.LookOffset();
            offset.*component = v;
            if (position)
                state.SetPosOffset(offset);
            else
                state.SetLookOffset(offset);
            SaveLoad::Save((position ? _defaultOffset : _defaultRotation)->Key, offset);
            SaveLoad::SaveProgress();
        });
    };
    row(PositionX, "Pos X", defaultOffset.x, true, &Vec3::x);
    row(PositionY, "Pos Y", defaultOffset.y, true, &Vec3::y);
    row(PositionZ, "Pos Z", defaultOffset.z, true, &Vec3::z);
    row(RotationX, "Rot X", defaultRotation.x, false, &Vec3::x);
    row(RotationY, "Rot Y", defaultRotation.y, false, &Vec3::y);
}

void CameraSetting::ResetValues() {
    PositionX.slider->UpdateGivenValue(resetOffset.x);
    PositionY.slider->UpdateGivenValue(resetOffset.y);
    PositionZ.slider->UpdateGivenValue(resetOffset.z);
    RotationX.slider->UpdateGivenValue(resetRotation.x);
    RotationY.slider->UpdateGivenValue(resetRotation.y);
}
