#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.hpp"
#include "engine/scene/shared_asset.hpp"

namespace engine {

class AudioMixer;

// A bus of a mixer: an attenuation in decibels on top of its parent's.
class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string groupName);

    AudioMixer& audioMixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // "Master/SFX": the names from the top group down.
    std::string path() const;
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db) { volumeDb_ = db; }
    // The linear factor of this group and every group above it.
    float Gain() const;

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

// The lowest attenuation a mixer takes: this and anything below it is silence.
inline constexpr float kSilentDb = -80;
float DecibelsToGain(float db);

// A mixer asset: a tree of groups under "Master", and exposed parameters that each set one
// group's attenuation in decibels. An unknown group or parameter is an authoring fault, logged
// once per name.
class AudioMixer final : public SharedAsset {
public:
    AudioMixer();

    AudioMixerGroup& master() const { return *groups_.front(); }
    AudioMixerGroup& AddGroup(std::string groupName, AudioMixerGroup& parent);
    // Makes `parameter` set the attenuation of `group`.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);

    // The first group, in the order they were added, whose path contains `subPath`; logs once
    // and returns null when there is none.
    AudioMixerGroup* FindGroup(std::string_view subPath) const;

    // False (logged once) when no parameter has that name.
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* FindParameter(std::string_view parameter) const;
    void ReportMissing(std::string_view kind, std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> parameters_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
