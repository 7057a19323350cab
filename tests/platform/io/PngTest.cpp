/*
 * Encodes a synthetic RGB picture in memory, decodes it again and compares every byte, then gives
 * both directions input they must refuse by returning false.
 */
#include <gtest/gtest.h>

#include "platform/io/Png.h"

namespace {

platform::Image Checkerboard(int width, int height) {
    platform::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Red depends on x alone and green on y alone, so swapped axes or shifted rows change
            // the bytes. Up to 16 columns and 9 rows nothing wraps past 255.
            p[0] = static_cast<uint8_t>(x * 17);
            p[1] = static_cast<uint8_t>(y * 29);
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
        }
    return image;
}

TEST(Png, EncodedPictureDecodesToTheSamePixels) {
    const platform::Image image = Checkerboard(13, 7);  // odd sizes: no row padding assumed
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(platform::EncodePng(image, png, error)) << error;
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // ASSERT stops the test on a short buffer, because std::equal below reads eight bytes from it.
    ASSERT_GE(png.size(), sizeof signature);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));

    platform::Image decoded;
    ASSERT_TRUE(platform::DecodePng(png, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 13);
    EXPECT_EQ(decoded.height, 7);
    EXPECT_EQ(decoded.rgb, image.rgb);
}

TEST(Png, RefusesBadInput) {
    std::vector<uint8_t> png;
    std::string error;
    EXPECT_FALSE(platform::EncodePng(platform::Image{}, png, error));
    // A 4 by 4 picture needs 4 * 4 * 3 = 48 bytes, so a buffer of five must be refused.
    EXPECT_FALSE(platform::EncodePng(platform::Image{4, 4, std::vector<uint8_t>(5)}, png, error));

    platform::Image decoded;
    EXPECT_FALSE(platform::DecodePng({1, 2, 3}, decoded, error));
    EXPECT_NE(error.find("signature"), std::string::npos);

    // A real PNG cut short fails with libpng's complaint, not a crash.
    ASSERT_TRUE(platform::EncodePng(Checkerboard(8, 8), png, error));
    png.resize(png.size() / 2);
    // Drops text left by the refusals above, which could otherwise satisfy the last check.
    error.clear();
    EXPECT_FALSE(platform::DecodePng(png, decoded, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
