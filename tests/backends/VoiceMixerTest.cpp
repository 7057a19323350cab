// The desktop's mixing: clips summed into stereo frames at the device's rate, looping,
// stopping, and the oldest voice giving way when all are busy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/desktop/VoiceMixer.h"

namespace {

using ::testing::ElementsAre;

// Samples are interleaved by channel, so {1, -1, 2, -2} with two channels is two frames: left 1
// and right -1, then left 2 and right -2.
std::shared_ptr<const platform::AudioClip> Clip(std::vector<int16_t> samples, int rate = 44100,
                                                int channels = 1) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = "test";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

std::vector<int16_t> Mix(backends::VoiceMixer& mixer, int frames) {
    // Two samples per stereo frame. The buffer starts out filled with 12345 so that any sample the
    // mixer fails to write shows up in the expectations, even where silence is due.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixerTest, PlaysAClipOnceOnBothChannelsThenFallsSilent) {
    backends::VoiceMixer mixer(44100);
    const platform::VoiceId voice = mixer.Start(Clip({100, -200, 300}), {});
    // Three samples into four frames: the last frame is silence, and the voice has ended by the
    // time the call returns.
    EXPECT_THAT(Mix(mixer, 4), ElementsAre(100, 100, -200, -200, 300, 300, 0, 0));
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(0, 0));
}

TEST(VoiceMixerTest, LoopsStopsScalesAndConvertsTheRate) {
    backends::VoiceMixer mixer(44100);
    const platform::VoiceId loop = mixer.Start(Clip({1000, 2000}), {.loop = true, .volume = 0.5f});
    // At half volume 1000 and 2000 become 500 and 1000, and the third frame wraps round to the
    // first sample.
    EXPECT_THAT(Mix(mixer, 3), ElementsAre(500, 500, 1000, 1000, 500, 500));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(0, 0));

    mixer.Start(Clip({10, 20}, 22050), {});  // half the device's rate: each sample twice
    mixer.Start(Clip({1, -1, 2, -2}, 44100, 2), {});
    // The mono clip gives 10, 10, 20, 20 on both sides and the stereo clip adds 1/-1 and 2/-2 to
    // the first two frames: 11/9, 12/8, then 20/20 twice once the stereo clip has run out.
    EXPECT_THAT(Mix(mixer, 4), ElementsAre(11, 9, 12, 8, 20, 20, 20, 20));
}

TEST(VoiceMixerTest, SumsClampAndTheOldestVoiceGivesWay) {
    backends::VoiceMixer mixer(44100);
    mixer.Start(Clip({30000}), {});
    mixer.Start(Clip({30000}), {});
    // The sum of 60000 is held at the 16-bit maximum; wrapped round it would come out as -5536.
    EXPECT_THAT(Mix(mixer, 1), ElementsAre(32767, 32767));

    std::vector<platform::VoiceId> voices;
    // The two short clips above have already ended, and nothing is mixed during the loop, so these
    // voices alone fill the mixer and the one extra start has to displace the first of them.
    for (int i = 0; i < backends::VoiceMixer::kVoices + 1; ++i) {
        voices.push_back(mixer.Start(Clip(std::vector<int16_t>(100, 1)), {}));
    }
    EXPECT_FALSE(mixer.IsPlaying(voices.front())) << "the oldest made room";
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
    EXPECT_TRUE(mixer.IsPlaying(voices.back()));
    // A null clip starts nothing and yields id 0, here even with every voice busy.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}

}  // namespace
