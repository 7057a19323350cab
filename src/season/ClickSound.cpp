/*
 * Prepares a looping audio source before the first frame, then starts and stops it through
 * operations registered by name.
 */
#include "season/ClickSound.h"

#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

void ClickSound::OnBeforeFirstFrame() {
    Object().AddComponent<platform::AudioSource>();
    // Looked up again so that the source configured is the one PlaySound and StopSound will find.
    auto* source = Object().GetComponent<platform::AudioSource>();
    source->clip = sound;
    source->playOnAwake = false;
    source->loop = true;
}

void ClickSound::PlaySound() { Object().GetComponent<platform::AudioSource>()->Play(); }

void ClickSound::StopSound() { Object().GetComponent<platform::AudioSource>()->Stop(); }

void ClickSound::RegisterOperations() {
    platform::RegisterOperation<ClickSound>("PlaySound", &ClickSound::PlaySound);
    platform::RegisterOperation<ClickSound>("StopSound", &ClickSound::StopSound);
}
