#pragma once
// The desktop's sound: an SDL2 audio device (44.1 kHz, 16-bit stereo) that plays the voices of
// a VoiceMixer. Install it with platform::ScopedAudioMixer while the window is open.
//
// Can: up to VoiceMixer::kVoices clips at once, looping, volume, clips of any sample rate
// (nearest-sample rate conversion). Cannot: pitch, panning, streaming from disk.

#include <memory>
#include <string>

#include "backends/desktop/VoiceMixer.h"
#include "platform/audio/AudioMixer.h"

namespace backends {

class SdlAudioMixer final : public platform::AudioMixer {
public:
    SdlAudioMixer() = default;
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    // Opens the default audio device. false and Error() when there is none (the game then
    // runs silent).
    bool Init();
    void Shutdown();
    const std::string& Error() const { return error_; }

    platform::VoiceId Play(std::shared_ptr<const platform::AudioClip> clip,
                           const platform::VoiceSettings& settings) override;
    void Stop(platform::VoiceId voice) override;
    bool IsPlaying(platform::VoiceId voice) const override;

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    std::unique_ptr<VoiceMixer> voices_;  // shared with the audio thread under the device lock
    unsigned device_ = 0;                 // SDL_AudioDeviceID; 0 = not open
    std::string error_;
};

}  // namespace backends
