#pragma once

#include <string>
#include <utility>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/core/game_state.hpp"

// A shared value: reads give the authored default until the first write after the asset was
// enabled, then the written value.
template <class T>
class GenericVariable : public engine::SharedAsset {
public:
    explicit GenericVariable(T defaultValue = T{}) : _defaultValue(std::move(defaultValue)) {}

    // Reading while still on the default also copies it into the run-time value.
    T Value() {
        if (isDefault) {
            _originalValue = _defaultValue;
            return _defaultValue;
        }
        return _originalValue;
    }
    void SetValue(T value) {
        isDefault = false;
        _originalValue = std::move(value);
    }

    // Authored values.
    void SetDefaultValue(T value) { _defaultValue = std::move(value); }
    void SetDeveloperDescription(std::string text) { DeveloperDescription = std::move(text); }

    void OnEnabled() override { isDefault = true; }

private:
    std::string DeveloperDescription;
    T _defaultValue;
    T _originalValue{};
    bool isDefault = true;
};

class BoolVariable : public GenericVariable<bool> {
public:
    using GenericVariable::GenericVariable;
};

class FloatVariable : public GenericVariable<float> {
public:
    using GenericVariable::GenericVariable;
};

// Refers to a node; does not own it.
class SceneNodeVariable : public GenericVariable<engine::Ref<engine::SceneNode>> {
public:
    using GenericVariable::GenericVariable;
};

// The most recently announced game state.
class GameStateVariable : public GenericVariable<GameState> {
public:
    using GenericVariable::GenericVariable;
};

class IntVariable : public GenericVariable<int> {
public:
    using GenericVariable::GenericVariable;
};

class QuaternionVariable : public GenericVariable<engine::Quat> {
public:
    using GenericVariable::GenericVariable;
};

// Refers to a node's placement (the node carries it); does not own it.
class NodePlacementVariable : public GenericVariable<engine::Ref<engine::SceneNode>> {
public:
    using GenericVariable::GenericVariable;
};

class Vector2Variable : public GenericVariable<engine::Vec2> {
public:
    using GenericVariable::GenericVariable;
};

class Vector3Variable : public GenericVariable<engine::Vec3> {
public:
    using GenericVariable::GenericVariable;
};
