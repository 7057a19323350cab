#include "platform/MaterialPropertyBlock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Material.h"

namespace {

using platform::Color;
using platform::Material;
using platform::MaterialPropertyBlock;

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(MaterialPropertyBlockTest, ValuesAreSetReadAndReplacedByName) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", Color{1.0f, 0.5f, 0.25f, 1.0f});
    block.SetFloat("_AddMul", 0.3f);
    block.SetFloat("_HealthFactor", 0.9f);
    block.SetFloat("_AddMul", 0.7f);  // replaces, does not add
    EXPECT_TRUE(SameColor(block.GetColor("_Color"), Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(block.GetFloat("_AddMul"), 0.7f);
    EXPECT_EQ(block.GetFloat("_HealthFactor"), 0.9f);
    EXPECT_EQ(block.Floats().size(), 2u);
    // A colour and a float of the same name are different parameters.
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_FALSE(block.HasFloat("_Color"));
}

TEST(MaterialPropertyBlockTest, UnsetParametersReadAsZeroAndClearEmpties) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(SameColor(block.GetColor("_Never"), Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(block.GetFloat("_Never"), 0.0f);
    block.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 1.0f});
    block.SetFloat("_AddMul", 1.0f);
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
    EXPECT_FALSE(block.HasColor("_Color"));
    EXPECT_FALSE(block.HasFloat("_AddMul"));
}

TEST(MaterialPropertyBlockTest, NamesInternToStableIds) {
    const int id = MaterialPropertyBlock::PropertyToId("_HealthFactor");
    EXPECT_GT(id, 0);
    EXPECT_EQ(MaterialPropertyBlock::PropertyToId("_HealthFactor"), id);
    EXPECT_NE(MaterialPropertyBlock::PropertyToId("_healthFactor"), id);  // names are case-sensitive
    EXPECT_EQ(MaterialPropertyBlock::PropertyName(id), "_HealthFactor");
    EXPECT_EQ(MaterialPropertyBlock::PropertyName(-1), "");
    MaterialPropertyBlock block;
    block.SetFloat(id, 0.5f);
    EXPECT_EQ(block.GetFloat("_HealthFactor"), 0.5f);
}

// The first few values live inside the block, the rest move to the heap: reading, replacing and
// copying must not care where they are, and a copy is exact whatever the two layouts were.
TEST(MaterialPropertyBlockTest, ManyParametersAndCopiesBetweenLayouts) {
    MaterialPropertyBlock many;
    for (int i = 0; i < 7; ++i) {
        many.SetFloat("_F" + std::to_string(i), static_cast<float>(i));
        many.SetColor("_C" + std::to_string(i), Color{static_cast<float>(i), 0.0f, 0.0f, 1.0f});
    }
    many.SetFloat("_F2", 20.0f);  // replaced in place, after the move to the heap
    ASSERT_EQ(many.Floats().size(), 7u);
    ASSERT_EQ(many.Colors().size(), 7u);
    EXPECT_EQ(many.GetFloat("_F2"), 20.0f);
    EXPECT_EQ(many.GetFloat("_F6"), 6.0f);
    EXPECT_TRUE(SameColor(many.GetColor("_C5"), Color{5.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(many.Floats()[0].id, MaterialPropertyBlock::PropertyToId("_F0"));  // order first set

    MaterialPropertyBlock few;
    few.SetFloat("_AddMul", 0.5f);
    few.SetColor("_Color", Color{0.1f, 0.2f, 0.3f, 1.0f});

    MaterialPropertyBlock target = few;  // same layout: values only
    few.SetFloat("_AddMul", 0.75f);
    target = few;
    EXPECT_EQ(target, few);
    target = many;  // few in place to many on the heap
    EXPECT_EQ(target, many);
    EXPECT_EQ(target.GetFloat("_F2"), 20.0f);
    target = few;  // and back
    EXPECT_EQ(target, few);
    EXPECT_FALSE(target.HasFloat("_F0"));
    EXPECT_EQ(target.GetFloat("_AddMul"), 0.75f);
    target.Clear();
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_NE(target, few);
}

TEST(MaterialTest, ParametersAndVersions) {
    Material leaf("Leaf", "LeafMaterial");
    const uint64_t fresh = leaf.Version();
    leaf.SetColor("_Color", Color{0.2f, 0.8f, 0.2f, 1.0f});
    EXPECT_NE(leaf.Version(), fresh);
    leaf.SetFloat("_AddMul", 0.0f);
    leaf.SetTexture("_MainTex", "leaf_albedo.png");
    EXPECT_EQ(leaf.ShaderName(), "Leaf");
    EXPECT_TRUE(leaf.HasColor("_Color"));
    EXPECT_TRUE(leaf.HasFloat("_AddMul"));
    EXPECT_EQ(leaf.GetTexture("_MainTex"), "leaf_albedo.png");
    EXPECT_EQ(leaf.GetTexture("_BumpMap"), "");
    EXPECT_FALSE(leaf.HasTexture("_BumpMap"));

    // A copy is independent and has a version of its own.
    Material copy(leaf);
    EXPECT_NE(copy.Version(), leaf.Version());
    copy.SetColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(SameColor(leaf.GetColor("_Color"), Color{0.2f, 0.8f, 0.2f, 1.0f}));
}

}  // namespace
