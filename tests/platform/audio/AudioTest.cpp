// Audio sources on the silent mixer: what plays and stops, play on awake, restart on a second
// Play, how long a voice sounds, and reading our WAV files (and refusing others).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Entry = platform::SilentAudioMixer::Entry;
using Kind = platform::SilentAudioMixer::Entry::Kind;

// Reads a clip from the shipped audio folder. A failed load marks the test failed with the
// loader's own message but still returns the null clip, so callers assert on the result before
// using it.
std::shared_ptr<const platform::AudioClip> LoadShipped(const char* name) {
    std::string error;
    auto clip = platform::LoadWavFile(std::filesystem::path(COFFEE_ASSETS_DIR) / "audio" / name, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

// Member order matters here: `installed` takes `mixer`, so it is declared after it and is
// destroyed first, which means the mixer is still alive while it is being uninstalled.
class AudioTest : public ::testing::Test {
protected:
    // Ten frames a second makes each Step last 0.1 s, longer than the 35 ms click.
    void SetUp() override { platform::Time::SetTargetFrameRate(10); }

    platform::Engine engine;
    platform::SilentAudioMixer mixer;
    platform::ScopedAudioMixer installed{mixer};
};

TEST_F(AudioTest, SilentMixerRecordsWhatSourcesPlayAndStop) {
    auto rain = LoadShipped("rain_loop.wav");
    auto click = LoadShipped("click.wav");
    ASSERT_TRUE(rain && click);

    platform::SceneObject* object = platform::CreateObject("RainButton");
    // The object stays inactive while the sources are set up. Activation is the moment play on
    // awake looks at them, so clip, loop and playOnAwake must hold their values by then.
    object->SetActive(false);
    auto* loop = object->AddComponent<platform::AudioSource>();
    loop->clip = rain;
    loop->loop = true;
    auto* quiet = object->AddComponent<platform::AudioSource>();
    quiet->clip = click;
    quiet->playOnAwake = false;
    object->SetActive(true);
    // An entry holds the kind, the clip name, the loop flag and a voice number that counts up with
    // each Play. The quiet source leaves no entry.
    EXPECT_THAT(mixer.Log(), ElementsAre(Entry{Kind::Play, "rain_loop", true, 1})) << "play on awake, once";

    loop->Play();  // twice in a row: the one looping sound starts over
    quiet->Play();
    quiet->Stop();
    object->SetActive(false);
    // Restarting the loop logs a stop of voice 1 and then a play as voice 2, and the click becomes
    // voice 3. Deactivating stops voice 2 alone, because the click had already been stopped and
    // gets no second entry. Stop entries carry false for the loop flag even when the clip was
    // looping.
    EXPECT_THAT(mixer.Log(),
                ElementsAre(Entry{Kind::Play, "rain_loop", true, 1}, Entry{Kind::Stop, "rain_loop", false, 1},
                            Entry{Kind::Play, "rain_loop", true, 2}, Entry{Kind::Play, "click", false, 3},
                            Entry{Kind::Stop, "click", false, 3}, Entry{Kind::Stop, "rain_loop", false, 2}));
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(AudioTest, AVoiceSoundsForItsClipsLengthOfUnscaledTimeUnlessItLoops) {
    auto click = LoadShipped("click.wav");  // 35 ms
    ASSERT_TRUE(click);
    platform::SceneObject* object = platform::CreateObject("Button");
    auto* once = object->AddComponent<platform::AudioSource>();
    once->clip = click;
    auto* looping = object->AddComponent<platform::AudioSource>();
    looping->clip = click;
    looping->loop = true;
    // The order of these two calls fixes the voice numbers: the single click is voice 1 and the
    // looping one voice 2, which the last check relies on.
    once->Play();
    looping->Play();
    EXPECT_TRUE(once->IsPlaying());
    // At scale 0 the scaled time stands still, so a voice that aged by it would still be sounding
    // after the step.
    platform::Time::SetTimeScale(0.0f);  // a paused game: sound goes on in wall-clock time
    engine.Step();
    EXPECT_FALSE(once->IsPlaying()) << "a 0.1 s frame outlasts the click";
    EXPECT_TRUE(looping->IsPlaying());
    platform::DestroyImmediate(looping);
    EXPECT_EQ(mixer.Log().back(), (Entry{Kind::Stop, "click", false, 2})) << "a destroyed source stops";
}

TEST(WavTest, ShippedClipsAreSmallMonoPcm) {
    struct Case {
        const char* file;
        float minSeconds, maxSeconds;
    };
    for (const Case c : {Case{"rain_loop.wav", 1.0f, 3.0f}, Case{"click.wav", 0.01f, 0.2f}}) {
        SCOPED_TRACE(c.file);
        auto clip = LoadShipped(c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        // Compares by magnitude, so a negative peak counts as much as a positive one. std::abs
        // works on int here, so -32768 gives 32768 without overflow.
        const auto loudest =
            *std::max_element(clip->samples.begin(), clip->samples.end(),
                              [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(loudest), 3000) << "not silence";
    }
}

// A WAV header of 44 bytes plus samples, with fields that a case may spoil.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         std::vector<int16_t> samples, uint32_t dataSizeExtra = 0) {
    std::vector<uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    // Chunk names are exactly four bytes, which is why "fmt " is passed with its trailing space.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is written as
    // 22 56.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Counts two bytes a sample whatever `bits` says. The cases that claim 24 or 32 bits change
    // only the header, not the stored samples.
    const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The 36 bytes are what follows this field before the samples: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header.
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes a second, then bytes a frame: 44100 Hz with 2 channels of 16 bits gives 176400 and 4.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    // Only this size is inflated. With two samples and 1000 extra, the chunk claims 1004 bytes
    // where 4 follow.
    u32(dataSize + dataSizeExtra);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

TEST(WavTest, ReadsPcmAndRefusesWhatItCannotPlay) {
    std::string error;
    // Four interleaved samples in two channels make two frames. The values include both ends of
    // the 16-bit range, and the clip's name is the file name without folder and extension.
    auto clip = platform::ParseWav(Wav(1, 2, 44100, 16, {100, -100, 32767, -32768}), "audio/ok.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "ok");
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_THAT(clip->samples, ElementsAre(100, -100, 32767, -32768));

    struct Case {
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> notRiff = Wav(1, 1, 22050, 16, {1});
    notRiff[0] = 'X';
    // Each case must give its exact message. The format 3 case also claims 32 bits, yet the format
    // is what gets reported. The last one keeps 6 bytes, too few for the 12 that a RIFF WAVE
    // opening takes.
    const Case cases[] = {
        {notRiff, "audio/bad.wav: expected a RIFF WAVE file"},
        {Wav(3, 1, 22050, 32, {1, 2}), "audio/bad.wav: expected PCM samples (format 1), found format 3"},
        {Wav(1, 6, 22050, 16, {1}), "audio/bad.wav: expected 1 or 2 channels, found 6"},
        {Wav(1, 1, 22050, 24, {1}), "audio/bad.wav: expected 8 or 16 bits a sample, found 24"},
        {Wav(1, 1, 22050, 16, {1, 2}, 1000),
         "audio/bad.wav: a chunk runs past the end of the file (truncated?)"},
        {std::vector<uint8_t>(notRiff.begin(), notRiff.begin() + 6),
         "audio/bad.wav: expected a RIFF WAVE file"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(platform::ParseWav(c.bytes, "audio/bad.wav", error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace platform_test
