#pragma once
// The sums behind the desktop's sound: a fixed set of voices, each a clip played from its
// beginning at its own pace (its rate over the device's), summed into 16-bit stereo frames.
// No SDL here, so the mixing is tested without a sound card; SdlAudioMixer calls Mix from
// SDL's audio thread and guards every call with SDL's device lock.
//
// Mix allocates nothing and never releases a clip (which would free memory on the audio
// thread): a finished voice keeps its clip until Start reuses the slot on the main thread.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioMixer.h"

namespace backends {

class VoiceMixer {
public:
    static constexpr int kVoices = 16;  // sounds at once; a 17th takes the oldest voice's place

    explicit VoiceMixer(int deviceRate = 44100) : deviceRate_(deviceRate) {}

    platform::VoiceId Start(std::shared_ptr<const platform::AudioClip> clip,
                            const platform::VoiceSettings& settings);
    void Stop(platform::VoiceId voice);
    bool IsPlaying(platform::VoiceId voice) const;

    // Writes `frames` stereo frames (left, right interleaved): the sum of every sounding voice.
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const platform::AudioClip> clip;  // kept until the slot is reused
        platform::VoiceId id = 0;                         // 0 = free
        double position = 0.0;                            // clip frames played
        double step = 1.0;                                // clip frames per device frame
        float volume = 1.0f;
        bool loop = false;
        bool sounding = false;
        uint64_t startedAt = 0;  // Start count, to find the oldest
    };

    std::array<Voice, kVoices> voices_;
    int deviceRate_;
    platform::VoiceId next_ = 1;
    uint64_t starts_ = 0;
};

}  // namespace backends
