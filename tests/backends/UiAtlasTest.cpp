// The UI's texture atlas: its packing, the one-texel gap around each rect that repeats the
// rect's edge (so a filtered sample at a sprite's edge never takes a neighbour's colour or one
// left from before a Clear), and what it hands on: an atlas that keeps its texels marks the
// rows it changed for upload; one with a sink keeps nothing and hands each rect on, with its
// gap, as it is written.

#include "backends/render/UiAtlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using backends::render::AtlasRect;
using backends::render::UiAtlas;

TEST(UiAtlasTest, AnAtlasWithASinkHandsEachRectOnWithItsGapAndKeepsNothing) {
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
    AtlasRect a, b;
    for (UiAtlas* atlas : {&sunk, &kept}) {
        ASSERT_TRUE(atlas->Allocate(3, 2, a));
        ASSERT_TRUE(atlas->Allocate(1, 2, b));
        atlas->Write(a, first.data());
        atlas->Write(b, second.data());
    }
    ASSERT_EQ(written.size(), 2u);
    const AtlasRect rects[] = {a, b};
    for (int i = 0; i < 2; ++i) {
        const AtlasRect& w = written[i].rect;
        EXPECT_EQ(w.x, rects[i].x - 1);
        EXPECT_EQ(w.y, rects[i].y - 1);
        EXPECT_EQ(w.width, rects[i].width + 2) << "the sink gets the gap too";
        EXPECT_EQ(w.height, rects[i].height + 2);
    }
    // The sink gets the same texels, gap included, that the kept atlas holds there.
    for (const Written& w : written) {
        for (int y = 0; y < w.rect.height; ++y)
            for (int x = 0; x < w.rect.width * 2; ++x)
                EXPECT_EQ(kept.Texels()[((w.rect.y + y) * 64 + w.rect.x) * 2 + x],
                          w.pixels[y * w.rect.width * 2 + x])
                    << "rect at " << w.rect.x << ", " << w.rect.y;
    }
    EXPECT_FALSE(sunk.Dirty());
    EXPECT_TRUE(kept.Dirty());
    EXPECT_EQ(kept.DirtyTop(), 0);
    EXPECT_EQ(kept.DirtyBottom(), 4);
}

uint8_t At(const UiAtlas& atlas, int x, int y) {
    return atlas.Texels()[static_cast<size_t>(y) * atlas.Size() + x];
}

TEST(UiAtlas, TheGapAroundARectRepeatsItsEdgeAndTheDirtyRowsCoverIt) {
    UiAtlas atlas(16, 1);
    AtlasRect full, next;
    ASSERT_TRUE(atlas.Allocate(4, 4, full));
    atlas.Write(full, std::vector<uint8_t>(16, 200).data());
    atlas.MarkUploaded();
    atlas.Clear();  // the texels stay: the next sprite lands where the full one was
    ASSERT_TRUE(atlas.Allocate(3, 2, next));
    ASSERT_EQ(next.x, full.x);
    // A sprite transparent at its left and top, opaque at its right and bottom.
    const std::vector<uint8_t> pixels = {0, 0, 0,  //
                                         0, 9, 90};
    atlas.Write(next, pixels.data());
    const int x = next.x, y = next.y;
    struct Case {
        int x, y;
        uint8_t expected;
        const char* where;
    };
    const Case cases[] = {
        {x - 1, y, 0, "left of the top row"},          {x + 3, y, 0, "right of the top row"},
        {x + 3, y + 1, 90, "right of the bottom row"}, {x + 1, y - 1, 0, "above"},
        {x + 2, y + 2, 90, "below the bottom right"},  {x + 1, y + 2, 9, "below"},
        {x - 1, y + 2, 0, "the corner below left"},    {x + 3, y + 2, 90, "the corner below right"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(atlas, c.x, c.y), c.expected) << c.where;
    EXPECT_LE(atlas.DirtyTop(), y - 1);
    EXPECT_GE(atlas.DirtyBottom(), y + 3) << "the gap's rows are uploaded too";
}

}  // namespace
