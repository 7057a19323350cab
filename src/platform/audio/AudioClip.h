#pragma once

// A sound, decoded into memory: 16-bit samples, interleaved by channel. Clips are our own
// WAV files in assets/audio/ (PCM, 8 or 16 bits, mono or stereo), shared read-only by every
// source that plays them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;              // the file's name without folder and extension ("rain_loop")
    int sampleRate = 22050;        // frames per second
    int channels = 1;              // 1 mono, 2 stereo
    std::vector<int16_t> samples;  // frames * channels, interleaved

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// The largest sound file read: a loop of a few seconds is some 100 kB; 16 MiB is over a
// minute and a half of CD-quality stereo.
inline constexpr size_t kMaxWavBytes = size_t{16} << 20;

// Decodes a WAV file (at most kMaxWavBytes; a FIFO or a folder refused unread). nullptr and `error` filled ("assets/audio/x.wav: expected ..., found
// ...") when the file cannot be read or is not a WAV file this game plays.
std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file, std::string& error);
// The same from bytes already read; `fileName` names it in messages and gives the clip's name.
std::shared_ptr<const AudioClip> ParseWav(std::span<const uint8_t> bytes, const std::string& fileName,
                                          std::string& error);

}  // namespace platform
