/*
 * Keeps each bus's level in decibels and turns it into a linear factor only when asked. Gain walks
 * from a group up to the root, so a change on a parent reaches its whole subtree at the next
 * query, with no cached value to refresh. Named parameters are a second way in: they find a group
 * and set or read its decibels. A failed lookup by path or parameter goes through one shared set
 * that keeps repeats out of the log.
 */
#include "engine/audio/audio_mixer.hpp"

#include <cmath>

#include "engine/io/log.hpp"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string groupName)
    : mixer_(&mixer), parent_(parent) {
    name = std::move(groupName);
}

std::string AudioMixerGroup::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

float AudioMixerGroup::Gain() const {
    float gain = DecibelsToGain(volumeDb_);
    // Decibels add where factors multiply: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    // A product of 0 cannot rise again, so the walk ends there.
    for (const AudioMixerGroup* g = parent_; g && gain > 0; g = g->parent_)
        gain *= DecibelsToGain(g->volumeDb_);
    return gain;
}

float DecibelsToGain(float db) {
    // 0 dB gives 1 and -20 dB gives 0.1; positive values amplify. At -80 dB the formula would
    // leave 0.0001, so the cut makes silence an exact 0.
    return db <= kSilentDb ? 0.0f : std::pow(10.0f, db / 20.0f);
}

AudioMixer::AudioMixer() {
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, nullptr, "Master"));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string groupName, AudioMixerGroup& parent) {
    // Groups are held by pointer, so references and parent links stay valid when the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, &parent, std::move(groupName)));
    return *groups_.back();
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    parameters_.push_back({std::move(parameter), &group});
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view subPath) const {
    // A plain substring test: "SFX" also fits "Master/SFX/Steps", but a parent is added before its
    // children and so wins. An empty `subPath` gives the master group.
    for (const auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) return g.get();
    ReportMissing("group", subPath);
    return nullptr;
}

const AudioMixer::Exposed* AudioMixer::FindParameter(std::string_view parameter) const {
    for (const Exposed& p : parameters_)
        if (p.name == parameter) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    const Exposed* p = FindParameter(parameter);
    if (!p) {
        ReportMissing("exposed parameter", parameter);
        return false;
    }
    p->group->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    const Exposed* p = FindParameter(parameter);
    if (!p) {
        ReportMissing("exposed parameter", parameter);
        return false;
    }
    db = p->group->volumeDb();
    return true;
}

void AudioMixer::ReportMissing(std::string_view kind, std::string_view missing) const {
    // The kind is part of the key, so a group and a parameter of the same name are each reported.
    std::string key = std::string(kind) + ":" + std::string(missing);
    if (!reported_.insert(key).second) return;
    Log::Error("Audio: the mixer '" + name + "' has no " + std::string(kind) + " '" +
               std::string(missing) + "'");
}

}  // namespace engine
