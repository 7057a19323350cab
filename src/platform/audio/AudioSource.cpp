#include "platform/audio/AudioSource.h"

namespace platform {

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume(other.volume) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnBecameActive() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnBecameInactive() { Stop(); }

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    mixer_ = &CurrentAudioMixer();
    voice_ = mixer_->Play(clip, {.loop = loop, .volume = volume});
}

void AudioSource::Stop() {
    // A mixer that is no longer current may be gone (a closed window took it along).
    if (voice_ != 0 && mixer_ == &CurrentAudioMixer()) mixer_->Stop(voice_);
    voice_ = 0;
    mixer_ = nullptr;
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && mixer_ == &CurrentAudioMixer() && mixer_->IsPlaying(voice_);
}

}  // namespace platform
