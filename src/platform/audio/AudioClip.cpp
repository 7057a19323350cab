/*
 * Turns the bytes of a RIFF WAVE file into 16-bit samples. LoadWavFile reads the file under a size
 * cap, gives each failed outcome its own message and hands the bytes to ParseWav. That walks the
 * chunks in file order: the format chunk sets how samples are read, and the first data chunk after
 * it is decoded and ends the walk. A failure returns nullptr with `error` set; success leaves
 * `error` untouched.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>

#include "platform/io/CappedRead.h"
#include "platform/io/JsonText.h"

namespace platform {
namespace {

// Little-endian, with no bounds check: the caller makes sure that at + 4 bytes exist.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    return b.size() >= at + 4 && b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] &&
           b[at + 3] == tag[3];
}

}  // namespace

std::shared_ptr<const AudioClip> ParseWav(std::span<const uint8_t> bytes, const std::string& fileName,
                                          std::string& error) {
    auto fail = [&](const std::string& message) {
        error = fileName + ": " + message;
        return nullptr;
    };
    if (!TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) return fail("expected a RIFF WAVE file");

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(fileName).stem().string();
    int bits = 0;
    bool haveFormat = false;
    size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so they end the walk. `at` may also
    // stand one past the end, after the padding of an odd last chunk.
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // Subtracting cannot wrap, as the loop condition keeps body within the file; body + size
        // could where size_t has 32 bits.
        if (size > bytes.size() - body) return fail("a chunk runs past the end of the file (truncated?)");
        if (TagIs(bytes, at, "fmt ")) {
            if (size < 16) return fail("expected a 16-byte format chunk");
            const uint16_t format = Read16(bytes, body);
            clip->channels = Read16(bytes, body + 2);
            // A rate too large for int turns negative here and fails the range check below.
            clip->sampleRate = static_cast<int>(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            if (format != 1)
                return fail("expected PCM samples (format 1), found format " + std::to_string(format));
            if (clip->channels != 1 && clip->channels != 2)
                return fail("expected 1 or 2 channels, found " + std::to_string(clip->channels));
            if (bits != 8 && bits != 16)
                return fail("expected 8 or 16 bits a sample, found " + std::to_string(bits));
            if (clip->sampleRate < 8000 || clip->sampleRate > 192000)
                return fail("expected a sample rate from 8000 to 192000, found " +
                            std::to_string(clip->sampleRate));
            haveFormat = true;
        } else if (TagIs(bytes, at, "data")) {
            if (!haveFormat) return fail("expected the format chunk before the data chunk");
            // The format checks leave bits at 8 or 16, so the divisor is 1 or 2. An odd byte at
            // the end of 16-bit data is dropped: 7 bytes give 3 samples.
            const size_t count = size / static_cast<size_t>(bits / 8);
            clip->samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
                // becomes 32512.
                clip->samples[i] = bits == 16 ? static_cast<int16_t>(Read16(bytes, body + i * 2))
                                              : static_cast<int16_t>((bytes[body + i] - 128) << 8);
            }
            // Drops an incomplete last frame: 5 stereo samples become 4.
            clip->samples.resize(count - count % static_cast<size_t>(clip->channels));
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(haveFormat ? "expected a data chunk" : "expected a format chunk");
}

std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file, std::string& error) {
    std::string text;
    const CappedRead read = ReadCappedFile(file, kMaxWavBytes, text);
    const std::string name = ShortenForMessage(file.string(), 200);
    switch (read.outcome) {
        case CappedRead::Outcome::Read:
            break;
        case CappedRead::Outcome::TooLarge:
            error = name + ": is larger than " + std::to_string(kMaxWavBytes >> 20) +
                    " MiB; expected a sound of the game, a WAV file of a few seconds";
            return nullptr;
        case CappedRead::Outcome::Folder:
            error = name + ": is a folder; expected a sound of the game (a WAV file)";
            return nullptr;
        case CappedRead::Outcome::NotAFile:
            error = name + ": is " + read.kind + ", not a file; expected a sound of the game (a WAV file)";
            return nullptr;
        case CappedRead::Outcome::CannotOpen:
        case CappedRead::Outcome::CannotRead:
            error = name + ": cannot be read (" + std::strerror(read.systemError) + ")";
            return nullptr;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // Swapping with an empty string releases the buffer before decoding, which clear() need not
    // do.
    std::string().swap(text);
    return ParseWav(bytes, file.string(), error);
}

}  // namespace platform
