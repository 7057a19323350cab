// The UI atlas's packing and what it hands on: an atlas that keeps its texels marks the rows it
// changed for upload; one with a sink keeps nothing and hands each rect on as it is written.

#include "backends/render/UiAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using backends::render::AtlasRect;
using backends::render::UiAtlas;

TEST(UiAtlasTest, AnAtlasWithASinkHandsEachRectOnAndKeepsNothing) {
    struct Written {
        AtlasRect rect;
        std::vector<uint8_t> pixels;
    };
    std::vector<Written> written;
    UiAtlas sunk(64, 2, [&](const AtlasRect& rect, const uint8_t* pixels) {
        written.push_back({rect, std::vector<uint8_t>(pixels, pixels + rect.width * rect.height * 2)});
    });
    UiAtlas kept(64, 2);
    EXPECT_EQ(sunk.Texels(), nullptr);
    EXPECT_FALSE(sunk.Dirty()) << "nothing waits for an upload";
    ASSERT_NE(kept.Texels(), nullptr);
    EXPECT_TRUE(kept.Dirty()) << "a kept atlas uploads its cleared texels first";
    kept.MarkUploaded();

    const std::vector<uint8_t> first{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // 3 x 2 texels
    const std::vector<uint8_t> second{20, 21, 22, 23};                        // 1 x 2 texels
    for (UiAtlas* atlas : {&sunk, &kept}) {
        AtlasRect a, b;
        ASSERT_TRUE(atlas->Allocate(3, 2, a));
        ASSERT_TRUE(atlas->Allocate(1, 2, b));
        atlas->Write(a, first.data());
        atlas->Write(b, second.data());
    }
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].pixels, first);
    EXPECT_EQ(written[1].pixels, second);
    EXPECT_FALSE(sunk.Dirty());
    // The sink gets the same places the kept atlas fills.
    for (const Written& w : written) {
        for (int y = 0; y < w.rect.height; ++y)
            for (int x = 0; x < w.rect.width * 2; ++x)
                EXPECT_EQ(kept.Texels()[((w.rect.y + y) * 64 + w.rect.x) * 2 + x],
                          w.pixels[y * w.rect.width * 2 + x])
                    << "rect at " << w.rect.x << ", " << w.rect.y;
    }
    EXPECT_TRUE(kept.Dirty());
    EXPECT_EQ(kept.DirtyTop(), 1);
    EXPECT_EQ(kept.DirtyBottom(), 3);
}

}  // namespace
