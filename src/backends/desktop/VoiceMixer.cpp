/*
 * Mixes a fixed set of clip voices into 16-bit stereo. Start claims a slot and gives it a fresh
 * id, Mix moves each sounding voice forward by its step, and Stop or the end of an unlooped clip
 * clears the sounding flag, which frees the slot for the next Start. The class takes no lock
 * itself, so callers must serialise these calls.
 */
#include "backends/desktop/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace backends {

platform::VoiceId VoiceMixer::Start(std::shared_ptr<const platform::AudioClip> clip,
                                    const platform::VoiceSettings& settings) {
    if (!clip || clip->Frames() == 0) return 0;
    auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding; });
    if (slot == voices_.end()) {
        // With every slot busy, the lowest startedAt loses its place; its old id then matches no
        // voice.
        slot = std::min_element(voices_.begin(), voices_.end(),
                                [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
    }
    Voice& voice = *slot;
    voice.clip = std::move(clip);
    voice.id = next_++;
    // 0 means "no voice", so the counter skips it when it wraps.
    if (next_ == 0) next_ = 1;
    voice.position = 0.0;
    // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so each clip frame is heard twice.
    voice.step = static_cast<double>(voice.clip->sampleRate) / static_cast<double>(deviceRate_);
    voice.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    voice.loop = settings.loop;
    voice.sounding = true;
    voice.startedAt = ++starts_;
    return voice.id;
}

void VoiceMixer::Stop(platform::VoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice && voice != 0) v.sounding = false;
    }
}

bool VoiceMixer::IsPlaying(platform::VoiceId voice) const {
    return voice != 0 && std::any_of(voices_.begin(), voices_.end(),
                                     [&](const Voice& v) { return v.id == voice && v.sounding; });
}

void VoiceMixer::Mix(int16_t* out, int frames) {
    // Mixing in chunks keeps the sum on the stack whatever the request: 600 frames go as 256, 256
    // and 88.
    constexpr int kChunk = 256;
    float sum[kChunk * 2];
    for (int done = 0; done < frames; done += kChunk) {
        const int count = std::min(kChunk, frames - done);
        std::fill(sum, sum + count * 2, 0.0f);
        for (Voice& voice : voices_) {
            if (!voice.sounding) continue;
            const platform::AudioClip& clip = *voice.clip;
            const auto length = static_cast<double>(clip.Frames());
            const int16_t* samples = clip.samples.data();
            const bool stereo = clip.channels == 2;
            for (int f = 0; f < count; ++f) {
                const auto at = static_cast<int64_t>(voice.position);
                const float left = samples[stereo ? at * 2 : at] * voice.volume;
                const float right = stereo ? samples[at * 2 + 1] * voice.volume : left;
                sum[f * 2] += left;
                sum[f * 2 + 1] += right;
                voice.position += voice.step;
                if (voice.position >= length) {
                    if (!voice.loop) {
                        voice.sounding = false;
                        break;
                    }
                    // Keeps the fraction past the end, and copes with steps longer than the clip:
                    // 7.5 in a clip of 3 frames becomes 1.5.
                    voice.position = std::fmod(voice.position, length);
                }
            }
        }
        for (int i = 0; i < count * 2; ++i) {
            // Loud sums saturate instead of wrapping: 40000 becomes 32767.
            out[done * 2 + i] = static_cast<int16_t>(std::clamp(sum[i], -32768.0f, 32767.0f));
        }
    }
}

}  // namespace backends
