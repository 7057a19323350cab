// The UI's texture atlas: each rect's one-texel gap repeats the rect's edge, so a filtered
// sample at a sprite's edge never takes a neighbour's colour or one left from before a Clear.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/render/UiAtlas.h"

namespace {

using backends::render::AtlasRect;
using backends::render::UiAtlas;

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
