// The engine reads sprites through the decoder the program installed: none installed is a
// refusal naming the file, never a sprite the renderer cannot draw.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/SpriteDecoder.h"

namespace {

// Decodes every file into a 10 x 20 sprite named after it, or refuses "broken.svg".
class FakeDecoder final : public platform::SpriteDecoder {
public:
    std::shared_ptr<platform::Sprite> Decode(const std::string& file, std::string& error) const override {
        ++calls;
        if (file == "broken.svg") {
            error = "broken.svg: not a picture";
            return nullptr;
        }
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->file = file;
        sprite->size = {10.0f, 20.0f};
        return sprite;
    }
    mutable int calls = 0;
};

// Installs a decoder for one test and puts back the one before.
struct DecoderInstalled {
    explicit DecoderInstalled(const platform::SpriteDecoder* decoder)
        : before(platform::Sprites::SetDecoder(decoder)) {}
    ~DecoderInstalled() { platform::Sprites::SetDecoder(before); }
    const platform::SpriteDecoder* before;
};

TEST(SpriteDecoder, WithoutADecoderLoadingIsRefusedNamingTheFile) {
    DecoderInstalled none(nullptr);
    std::string error;
    EXPECT_EQ(platform::Sprites::Load("assets/ui/star.svg", error), nullptr);
    EXPECT_EQ(error,
              "sprite file 'assets/ui/star.svg' not read: this program has no sprite decoder installed "
              "(the renderer backend's, InstallSvgSpriteDecoder)");
}

TEST(SpriteDecoder, TheInstalledDecoderReadsEveryFileAndItsRefusalsComeThrough) {
    FakeDecoder decoder;
    DecoderInstalled installed(&decoder);
    EXPECT_EQ(platform::Sprites::Decoder(), &decoder);
    std::string error;
    const auto star = platform::Sprites::Load("star.svg", error);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->file, "star.svg");
    EXPECT_EQ(star->size.y, 20.0f);
    EXPECT_EQ(platform::Sprites::Load("broken.svg", error), nullptr);
    EXPECT_EQ(error, "broken.svg: not a picture");
    EXPECT_EQ(decoder.calls, 2);
    // Installing another hands back this one.
    FakeDecoder other;
    EXPECT_EQ(platform::Sprites::SetDecoder(&other), &decoder);
    EXPECT_EQ(platform::Sprites::SetDecoder(&decoder), &other);
}

}  // namespace
