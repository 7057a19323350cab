#pragma once

// A sound on a scene object: the rain's patter, the click of a button.
//
// Play() starts the clip from its beginning on the current mixer (platform/audio/AudioMixer.h),
// stopping what this source played before, so playing twice in a row restarts one sound.
// Stop() ends it. A source that becomes active plays at once when `playOnAwake` (and it has a
// clip); one that stops being active, or is destroyed, stops.

#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // settings only: a clone is silent until played
    ~AudioSource() override;

    void OnBecameActive() override;
    void OnBecameInactive() override;

    void Play();
    void Stop();
    bool IsPlaying() const;

    std::shared_ptr<const AudioClip> clip;  // set by the scene or the game; none plays nothing
    bool loop = false;                      // starts over at the clip's end until stopped
    bool playOnAwake = true;                // plays when it becomes active
    float volume = 1.0f;                    // 0..1, read at Play

private:
    AudioMixer* mixer_ = nullptr;  // the mixer the voice plays on
    VoiceId voice_ = 0;            // 0 = nothing played
};

}  // namespace platform
