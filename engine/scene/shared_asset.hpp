#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.hpp"

namespace engine {

// An authored data object that lives outside any scene and survives scene loads.
class SharedAsset : public Object {
public:
    using Object::Object;
    // Called when the asset is loaded (registered).
    virtual void OnEnabled() {}
};

// Owns every shared asset of the process, findable by name.
class Assets {
public:
    template <class T, class... Args>
    static T& Create(std::string assetName, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->name = std::move(assetName);
        T& ref = *asset;
        Add(std::move(asset));
        return ref;
    }
    // The first asset of type T named `assetName`, or null.
    template <class T>
    static T* Find(std::string_view assetName) {
        for (const auto& a : assets())
            if (auto* t = dynamic_cast<T*>(a.get()); t && t->name == assetName) return t;
        return nullptr;
    }
    // The asset of type T named `assetName`, made with `args` when there is none yet; an asset
    // found keeps whatever values it has now.
    template <class T, class... Args>
    static T& FindOrCreate(const std::string& assetName, Args&&... args) {
        if (T* found = Find<T>(assetName)) return *found;
        return Create<T>(assetName, std::forward<Args>(args)...);
    }
    static void Reset() { assets().clear(); }

private:
    static void Add(std::unique_ptr<SharedAsset> asset) {
        SharedAsset& ref = *asset;
        assets().push_back(std::move(asset));
        ref.OnEnabled();
    }
    // Never destroyed: what is loaded lives until the process ends, which takes it all at once.
    static std::vector<std::unique_ptr<SharedAsset>>& assets() {
        static auto* all = new std::vector<std::unique_ptr<SharedAsset>>();
        return *all;
    }
};

// Loads a shared asset by name, as the resource loader of the platform does.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view assetName) {
        return Assets::Find<T>(assetName);
    }
};

}  // namespace engine
