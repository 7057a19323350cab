/*
 * Holds the process's current mixer and the silent one that stands in when none is installed. The
 * silent mixer makes no sound but keeps a voice list, which answers whether a voice still plays,
 * and a separate log of requests.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <utility>

#include "platform/Time.h"

namespace platform {
namespace {

AudioMixer* g_installed = nullptr;  // see SetAudioMixer

SilentAudioMixer& ProcessSilentMixer() {
    static SilentAudioMixer mixer;
    return mixer;
}

}  // namespace

// A null clip still gets an id and a log entry, with an empty name and length 0, so unless looping
// it counts as finished at once.
VoiceId SilentAudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    const VoiceId id = next_++;
    const std::string name = clip ? clip->name : std::string();
    voices_.push_back({id, name, clip ? clip->Length() : 0.0f, settings.loop, Time::UnscaledTimeExact()});
    log_.push_back({Entry::Kind::Play, name, settings.loop, id});
    return id;
}

// A voice that has run out stays listed until stopped, so its first Stop is still logged; a second
// one finds nothing.
void SilentAudioMixer::Stop(VoiceId voice) {
    auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (found == voices_.end()) return;
    log_.push_back({Entry::Kind::Stop, found->clip, false, voice});
    voices_.erase(found);
}

bool SilentAudioMixer::IsPlaying(VoiceId voice) const {
    auto found = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    if (found == voices_.end()) return false;
    return found->loop || Time::UnscaledTimeExact() - found->startedAt < static_cast<double>(found->length);
}

AudioMixer& CurrentAudioMixer() { return g_installed ? *g_installed : ProcessSilentMixer(); }

AudioMixer* SetAudioMixer(AudioMixer* mixer) { return std::exchange(g_installed, mixer); }

}  // namespace platform
