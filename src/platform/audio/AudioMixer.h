#pragma once

// Audio: what audio sources (platform/audio/AudioSource.h) play through.
//
// The contract:
//   - A mixer plays clips as voices: Play returns a voice id (never 0), Stop ends that voice
//     (an unknown or finished id is ignored), IsPlaying tells whether it still sounds. A
//     looping voice sounds until stopped; any other until its clip's end.
//   - Sound runs on wall-clock (unscaled) time: pausing the game does not stretch it.
//   - One mixer is current for the process: the desktop installs its SDL2 mixer
//     (backends/desktop/SdlAudioMixer.h); otherwise, headless and in tests, a silent mixer
//     plays nothing and records what it was asked to play.
//   - Main thread only; a backend that mixes on an audio thread guards its own voices.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

using VoiceId = uint32_t;  // 0 = none

struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f;  // 0..1
};

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

// Plays nothing; remembers every Play and Stop. A voice sounds (for IsPlaying) while looping,
// or until its clip's length of unscaled engine time has passed.
class SilentAudioMixer final : public AudioMixer {
public:
    struct Entry {
        enum class Kind { Play, Stop } kind;
        std::string clip;   // the clip's name
        bool loop = false;  // Play only
        VoiceId voice = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Entry>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    struct Voice {
        VoiceId id;
        std::string clip;
        float length;  // seconds
        bool loop;
        double startedAt;  // unscaled engine seconds
    };
    std::vector<Voice> voices_;  // sounding or finished, until stopped
    std::vector<Entry> log_;
    VoiceId next_ = 1;
};

// The current mixer: the one installed, else the process's silent mixer.
AudioMixer& CurrentAudioMixer();
// Installs `mixer` (nullptr: back to the silent one); the caller keeps it alive while it is
// current. Returns the one installed before (nullptr when that was the silent one).
AudioMixer* SetAudioMixer(AudioMixer* mixer);

// Installs a mixer for a scope (a test, a window's lifetime) and puts the previous one back.
class ScopedAudioMixer {
public:
    explicit ScopedAudioMixer(AudioMixer& mixer) : previous_(SetAudioMixer(&mixer)) {}
    ~ScopedAudioMixer() { SetAudioMixer(previous_); }
    ScopedAudioMixer(const ScopedAudioMixer&) = delete;
    ScopedAudioMixer& operator=(const ScopedAudioMixer&) = delete;

private:
    AudioMixer* previous_;
};

}  // namespace platform
