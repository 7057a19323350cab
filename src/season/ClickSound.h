#pragma once

// A looping sound that the scene's controls start and stop (PlaySound twice restarts it).

#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

class ClickSound : public platform::ComponentOf<ClickSound> {
public:
    // Adds an audio source; the object's first source gets the clip, looping, not on awake.
    void OnBeforeFirstFrame() override;
    void PlaySound();
    void StopSound();

    static void RegisterOperations();

    std::shared_ptr<const platform::AudioClip> sound;  // designer
};
