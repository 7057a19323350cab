// The UI's engine side: rect layout at two screen sizes, world position = screen pixels, the
// image fill's range, label markup (unknown tags shown as written) and wrapping.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Screen.h"
#include "platform/ui/Ui.h"

namespace {

using platform::Vector2;

// Each test gets a new fixture, and with it a new engine that holds the objects the helpers
// create. The usual order is a canvas first, then elements under it, then reads of rects or
// positions. The screen size is static, not part of the engine, so it has to be put back
// separately.
class UiLayoutTest : public ::testing::Test {
protected:
    // Some tests leave the screen at 540 x 1170 or 720 x 1600. Setting the size before and after
    // each test keeps the expected pixel values independent of the order in which tests run.
    void SetUp() override { platform::Screen::SetSize(1080, 2340); }
    void TearDown() override { platform::Screen::SetSize(1080, 2340); }

    // Builds a canvas root that is already laid out: the explicit UpdateLayout gives it its size
    // and scale for the current screen, so elements added next have a parent rect to be placed
    // against. Set the screen size before calling this, or call UpdateLayout again afterwards.
    platform::RectTransform* MakeCanvas() {
        platform::SceneObject* root = platform::CreateObject("Canvas");
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>()->UpdateLayout();
        return root->GetComponent<platform::RectTransform>();
    }

    // Position and size are in the canvas's reference pixels, not screen pixels: on a 540 x 1170
    // screen a size of 200 covers 100 pixels. The object is created under its parent before Set
    // runs, and tests read the rect straight afterwards without another canvas layout.
    platform::RectTransform* MakeElement(platform::RectTransform* parent, Vector2 anchorMin,
                                         Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        platform::SceneObject* object = platform::CreateObject("Element", &parent->GetTransform());
        auto* rect = object->AddComponent<platform::RectTransform>();
        rect->Set(anchorMin, anchorMax, pivot, position, size);
        return rect;
    }

    platform::Engine engine;
};

// The tolerance is a hundredth of a pixel, enough for float rounding in the anchor and scale
// arithmetic but far below a visible shift.
void ExpectRect(const platform::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceTheRectOnScreenAtTwoScreenSizes) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        platform::Rect full, half;  // screen rects on 1080 x 2340 and on 540 x 1170
    };
    // Along each axis the size is the anchor span times the parent's size plus the given size, and
    // the pivot sits at the anchor plus the position. Top-right: the anchor (1080, 2340) plus
    // (-40, -60) puts the pivot at (1040, 2280); taking off 300 x 120 gives the corner (740,
    // 2160). Stretched: the width is 1080 - 100 = 980, and x is 540 - 490 = 50. The second rect is
    // the first one halved.
    const Case cases[] = {
        {"bottom-left corner, pivot at its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {200, 100},
         {20, 30, 200, 100},
         {10, 15, 100, 50}},
        {"top-right corner, pivot at its own top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-40, -60},
         {300, 120},
         {740, 2160, 300, 120},
         {370, 1080, 150, 60}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {400, 200},
         {340, 1170, 400, 200},
         {170, 585, 200, 100}},
        {"stretched across the bottom, 50 in from each side",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-100, 80},
         {50, 10, 980, 80},
         {25, 5, 490, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ended on the half-size screen, so the full size must be back before
        // the new canvas is laid out.
        platform::Screen::SetSize(1080, 2340);
        platform::RectTransform* canvas = MakeCanvas();
        platform::RectTransform* rect =
            MakeElement(canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(rect->ScreenRect(), c.full.x, c.full.y, c.full.width, c.full.height);
        // The pivot's screen point is the element's world position.
        const platform::Vector3 world = rect->GetTransform().Position();
        // For the top-right case this is 740 + 1 * 300 = 1040, the right edge, because the pivot
        // and not the rect's corner defines the position.
        EXPECT_NEAR(world.x, c.full.x + c.pivot.x * c.full.width, 0.01f);
        EXPECT_NEAR(world.y, c.full.y + c.pivot.y * c.full.height, 0.01f);

        // The screen change reaches the elements through the canvas's UpdateLayout. The element
        // itself is not set again, so its new rect must come from its stored anchors.
        platform::Screen::SetSize(540, 1170);
        canvas->Object().GetComponent<platform::Canvas>()->UpdateLayout();
        ExpectRect(rect->ScreenRect(), c.half.x, c.half.y, c.half.width, c.half.height);
        // Anchored positions are in reference pixels, so -40 stays -40 although it now covers only
        // 20 screen pixels.
        EXPECT_NEAR(rect->AnchoredPosition().x, c.position.x, 0.01f)
            << "a resize keeps the anchored position";
        EXPECT_NEAR(rect->AnchoredPosition().y, c.position.y, 0.01f);
        platform::DestroyImmediate(&canvas->Object());
    }
}

TEST_F(UiLayoutTest, MovingTheWorldPositionMovesTheAnchoredPositionBySameScreenPixels) {
    platform::Screen::SetSize(540, 1170);  // half scale: 70 screen pixels are 140 reference pixels
    platform::RectTransform* canvas = MakeCanvas();
    platform::RectTransform* text =
        MakeElement(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
    platform::Transform& t = text->GetTransform();
    const platform::Vector3 before = t.Position();
    // This goes through the plain transform, not the rect, so the anchored position has to be
    // derived back from the world position: -70 screen pixels / 0.5 = -140. It is checked before
    // any layout runs.
    t.SetPosition(before + platform::Vector3{-70.0f, 0.0f, 0.0f});
    EXPECT_NEAR(text->AnchoredPosition().x, -140.0f, 0.01f);
    // A layout that still used the old anchored position of 0 would pull the element back to the
    // centre here.
    canvas->Object().GetComponent<platform::Canvas>()->UpdateLayout();
    EXPECT_NEAR(t.Position().x, before.x - 70.0f, 0.01f) << "the next layout keeps the move";
}

// The canvas lays out again only what changed since the last frame; what it then gives must be
// what laying out every element gives (the root's Set with unchanged values), bit for bit, for
// each kind of change a frame can bring.
TEST_F(UiLayoutTest, AFrameLaysOutOnlyWhatChangedAndGivesWhatTheWholeLayoutGives) {
    // Two of these trees are built per case with the same values. One takes the canvas's own
    // update, the other a full layout, and their elements are compared pairwise.
    struct Tree {
        platform::RectTransform* canvas;
        platform::RectTransform* panel;   // stretched over the canvas, less a margin
        platform::RectTransform* button;  // in the panel's top-right corner
        platform::RectTransform* label;   // stretched over the button
        platform::RectTransform* box;     // a fixed box at the canvas's bottom
        platform::SceneObject* bare;      // under the panel, without a rect until a case adds one
    };
    // The change is a plain function pointer, so the lambdas capture nothing and act only on the
    // tree they are given or on the screen. That lets the same change be applied to both trees.
    struct Case {
        const char* what;
        void (*change)(Tree&);
    };
    const Case cases[] = {
        {"nothing changed", [](Tree&) {}},
        {"an element moved through its transform by a third of a pixel",
         [](Tree& t) {
             // A third has no exact binary form, so a position that took a different route through
             // the arithmetic would show up in the last bits.
             platform::Transform& moved = t.button->GetTransform();
             moved.SetLocalPosition(moved.LocalPosition() + platform::Vector3{1.0f / 3.0f, -7.1f, 0.0f});
         }},
        {"a branch moved under a parent of another size",
         [](Tree& t) { t.button->GetTransform().SetParent(&t.box->GetTransform()); }},
        {"a rect added with nothing set", [](Tree& t) { t.bare->AddComponent<platform::RectTransform>(); }},
        {"the screen resized", [](Tree&) { platform::Screen::SetSize(720, 1600); }},
        {"the canvas root moved",
         [](Tree& t) {
             // The layout owns the root's position: the full layout below puts it back at half the
             // screen size, so the canvas's update has to notice this move and undo it as well.
             t.canvas->GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
         }},
    };
    auto build = [this] {
        Tree t{};
        t.canvas = MakeCanvas();
        t.panel = MakeElement(t.canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60});
        t.button = MakeElement(t.panel, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 120});
        t.label = MakeElement(t.button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
        t.box = MakeElement(t.canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {500, 200});
        t.bare = platform::CreateObject("Bare", &t.panel->GetTransform());
        return t;
    };
    // The order is fixed, so the index in a failure message names the element: 0 canvas, 1 panel,
    // 2 button, 3 label, 4 box, and 5 the bare object once it has a rect.
    auto positions = [](const Tree& t) {
        std::vector<platform::Vector3> out;
        for (platform::RectTransform* r : {t.canvas, t.panel, t.button, t.label, t.box})
            out.push_back(r->GetTransform().LocalPosition());
        if (auto* bare = t.bare->GetComponent<platform::RectTransform>())
            out.push_back(bare->GetTransform().LocalPosition());
        return out;
    };
    for (const Case& c : cases) {
        platform::Screen::SetSize(1080, 2340);
        Tree laidOut = build();
        Tree whole = build();
        c.change(laidOut);
        // The resize case has just changed the screen. Going back to the starting size lets the
        // second tree meet the same change from the same state, and both are then laid out on the
        // same final screen.
        platform::Screen::SetSize(1080, 2340);
        c.change(whole);
        laidOut.canvas->Object().GetComponent<platform::Canvas>()->UpdateLayout();
        // What every frame did before: the root set again, every element below laid out.
        auto* wholeCanvas = whole.canvas->Object().GetComponent<platform::Canvas>();
        const float scale = wholeCanvas->ScaleFactor();
        const Vector2 screen{static_cast<float>(platform::Screen::Width()),
                             static_cast<float>(platform::Screen::Height())};
        // The scale multiplies the size given to Set, so the size is the screen divided by the
        // scale: at 540 x 1170 and scale 0.5 it is 1080 x 2340, which covers the screen exactly.
        // With anchors at zero and a centred pivot, the position is the middle of the screen.
        whole.canvas->GetTransform().SetLocalScale({scale, scale, 1.0f});
        whole.canvas->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, screen * 0.5f, screen * (1.0f / scale));
        const auto got = positions(laidOut), want = positions(whole);
        // A rect missing from one tree would shift or overrun the indexes, so the test stops here
        // if the counts differ.
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            // Exact comparison is intended; a tolerance would hide an update that takes a slightly
            // different path from the full layout.
            EXPECT_EQ(got[i].x, want[i].x) << c.what << ": element " << i;
            EXPECT_EQ(got[i].y, want[i].y) << c.what << ": element " << i;
        }
        // Local positions alone would not show whether a move made through the transform was also
        // carried into the anchored position.
        EXPECT_EQ(laidOut.button->AnchoredPosition().x, whole.button->AnchoredPosition().x) << c.what;
        EXPECT_EQ(laidOut.button->AnchoredPosition().y, whole.button->AnchoredPosition().y) << c.what;
        platform::DestroyImmediate(&laidOut.canvas->Object());
        platform::DestroyImmediate(&whole.canvas->Object());
    }
}

TEST_F(UiLayoutTest, GroupAlphaMultipliesDownTheTreeAndHiddenBranchesAreSkipped) {
    platform::RectTransform* canvas = MakeCanvas();
    platform::RectTransform* outer = MakeElement(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    outer->Object().AddComponent<platform::CanvasGroup>()->SetAlpha(0.5f);
    platform::RectTransform* inner = MakeElement(outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* innerGroup = inner->Object().AddComponent<platform::CanvasGroup>();
    innerGroup->SetAlpha(0.4f);
    // Set on the inner group only. The checks below expect it to reach the leaf beneath but not
    // the outer element above.
    innerGroup->blocksRaycasts = false;
    platform::RectTransform* leaf = MakeElement(inner, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    platform::RectTransform* hidden = MakeElement(outer, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    hidden->Object().SetActive(false);

    // The state is stored by value, so it can be checked after the walk has gone on to other
    // branches.
    std::vector<std::pair<platform::SceneObject*, platform::UiGroupState>> seen;
    platform::WalkUi([&](platform::SceneObject& o, const platform::UiGroupState& s) {
        seen.push_back({&o, s});
    });
    // Parents come before their children, so index 1 is outer and index 3 is the leaf. The count
    // is asserted first because those indexes are used below.
    ASSERT_EQ(seen.size(), 4u) << "canvas, outer, inner, leaf; not the inactive one";
    EXPECT_EQ(seen[3].first, &leaf->Object());
    // 0.5 from the outer group times 0.4 from the inner one; the leaf has no group of its own.
    EXPECT_FLOAT_EQ(seen[3].second.alpha, 0.2f);
    EXPECT_FALSE(seen[3].second.blocksRaycasts);
    EXPECT_TRUE(seen[1].second.blocksRaycasts);
    innerGroup->SetAlpha(3.0f);
    EXPECT_EQ(innerGroup->Alpha(), 1.0f);
}

TEST_F(UiLayoutTest, FillAmountStaysInsideZeroToOne) {
    platform::UiImage* image = platform::CreateObject("Gauge")->AddComponent<platform::UiImage>();
    // NaN compares false with every number, so a clamp built on comparisons needs a defined result
    // for it; here that is an empty gauge.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f},
                                             {-0.2f, 0.0f},
                                             {1.7f, 1.0f},
                                             {1.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [given, kept] : cases) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->FillAmount(), kept) << "given " << given;
    }
    // A gauge raised past full and lowered again starts from full, not from the overshoot.
    image->SetFillAmount(0.998f);
    // 0.998 + 0.005 would be 1.003 and is kept as 1, so the step down gives 0.995. Had the
    // overshoot been stored, it would come back to 0.998.
    image->SetFillAmount(image->FillAmount() + 0.005f);
    image->SetFillAmount(image->FillAmount() - 0.005f);
    EXPECT_NEAR(image->FillAmount(), 0.995f, 1e-6f);
}

// The plain text of styled characters, with each bold run in [ ] and each coloured one in { }.
std::string Describe(const std::vector<platform::StyledChar>& chars) {
    std::string out;
    bool bold = false, colored = false;
    for (const platform::StyledChar& c : chars) {
        // Only the presence of a colour is compared, so two touching runs of different colours
        // show as one pair of braces. The colour mark is written before the bold one, whichever
        // tag came first in the text.
        if (c.hasColor != colored) out += c.hasColor ? "{" : "}";
        if (c.bold != bold) out += c.bold ? "[" : "]";
        bold = c.bold;
        colored = c.hasColor;
        // Codepoints from 0x80 up do not fit a plain ASCII character, so they show as a question
        // mark.
        if (c.codepoint < 0x80)
            out += static_cast<char>(c.codepoint);
        else
            out += "?";
    }
    // Runs still open at the end are closed here, bold first, which mirrors the opening order:
    // "{[both]}".
    if (bold) out += "]";
    if (colored) out += "}";
    return out;
}

TEST(TextMarkupTest, KnownTagsStyleAndUnknownOnesShowAsWritten) {
    // A tag counts only when it is complete and its value can be read. A colour by name, a size
    // that is no number or a closing tag with nothing open stays in the text, and so does the
    // closing tag of a refused opening one.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a <b>bold</b> word", "a [bold] word"},
        {"<color=#ff0000>red</color> and <color=#00ff0080>half</color>", "{red} and {half}"},
        {"one<br>two", "one\ntwo"},
        {"<i>italic</i>", "<i>italic</i>"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"</b>stray", "</b>stray"},
        {"a < b > c", "a < b > c"},
        {"unclosed <b", "unclosed <b"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<b><color=#000000>both</color></b>", "{[both]}"},
    };
    std::vector<platform::StyledChar> chars;
    for (auto [text, shown] : cases) {
        // The same vector is passed each time, so a parse must replace what the previous one left
        // in it.
        platform::ParseMarkup(text, true, chars);
        EXPECT_EQ(Describe(chars), shown) << text;
    }
    platform::ParseMarkup("<b>x</b>", false, chars);
    EXPECT_EQ(Describe(chars), "<b>x</b>") << "without rich text the tags are text";

    // The letter takes two bytes in UTF-8 but must come out as one character, carrying both the
    // outer colour and the inner size. The fourth pair of hex digits is the alpha: 0xCC / 255 =
    // 0.8.
    platform::ParseMarkup("<color=#336699CC><size=60>Ü</size></color>", true, chars);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].codepoint, U'Ü');
    EXPECT_EQ(chars[0].size, 60.0f);
    EXPECT_NEAR(chars[0].color.b, 0x99 / 255.0f, 1e-6f);
    EXPECT_NEAR(chars[0].color.a, 0xCC / 255.0f, 1e-6f);

    // The literal is split because a hex escape takes every hex digit that follows it: written in
    // one piece, the "b" would become part of the escape.
    platform::ParseMarkup(
        "a\xff"
        "b\xc3",
        true, chars);
    // Each bad byte turns into one replacement character and the text goes on after it: a,
    // replacement, b, replacement.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[1].codepoint, 0xFFFDu) << "a byte that starts no character";
    EXPECT_EQ(chars[3].codepoint, 0xFFFDu) << "a character cut off at the end";
}

// The lines of a layout as text (glyphs only, so spaces at breaks do not show).
std::vector<std::string> LinesOf(const platform::TextLayoutResult& layout) {
    // Sized by the layout's line count and not by its glyphs, so a line without glyphs still
    // appears as an empty string.
    std::vector<std::string> lines(static_cast<size_t>(layout.lineCount));
    for (const platform::LaidGlyph& g : layout.glyphs)
        lines[static_cast<size_t>(g.line)] += static_cast<char>(g.codepoint);
    return lines;
}

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndHonoursLineBreaks) {
    // The built-in metric: every glyph 10 pixels wide at size 20, lines 24 pixels apart.
    platform::FixedFontMetrics metrics;
    std::vector<platform::StyledChar> chars;
    platform::TextLayoutResult layout;
    // Parses and lays out in one step. The result stays in the shared layout variable, which the
    // last checks read directly after calling this only for its effect.
    auto lay = [&](const char* text, float width, bool wrap = true) {
        platform::ParseMarkup(text, true, chars);
        platform::LayoutText(chars, {.width = width, .height = 200.0f, .fontSize = 20.0f, .wrap = wrap},
                             metrics, layout);
        return LinesOf(layout);
    };
    using ::testing::ElementsAre;
    // "grow the" would need 80 pixels, so it breaks at the space; "plant" is exactly 50 wide and
    // still fits.
    EXPECT_THAT(lay("grow the plant", 50.0f), ElementsAre("grow", "the", "plant"));
    EXPECT_THAT(lay("grow the plant", 100.0f), ElementsAre("growthe", "plant")) << "'grow the p' just fits";
    EXPECT_THAT(lay("grow the plant", 140.0f), ElementsAre("growtheplant")) << "exactly as wide as the rect";
    // Six glyphs of 10 pixels fill the 60, and with no space to break at, the word is cut there.
    EXPECT_THAT(lay("harvesting", 60.0f), ElementsAre("harves", "ting")) << "a long word breaks";
    EXPECT_THAT(lay("one\ntwo<br>three", 400.0f), ElementsAre("one", "two", "three"));
    EXPECT_THAT(lay("grow the plant", 50.0f, false), ElementsAre("growtheplant")) << "no wrapping";
    // A line break at the very end opens one more line, although nothing is on it.
    EXPECT_THAT(lay("end\n", 400.0f), ElementsAre("end", ""));
    lay("ab\ncd", 400.0f);
    EXPECT_EQ(layout.height, 48.0f);
    // The line break leaves no glyph, so index 2 is the "c" that starts the second line. The
    // positive difference shows that y grows downward.
    EXPECT_EQ(layout.glyphs[2].y - layout.glyphs[0].y, 24.0f) << "one line height between baselines";
}

TEST(TextLayoutTest, AlignsEachLineInTheRect) {
    platform::FixedFontMetrics metrics;
    std::vector<platform::StyledChar> chars;
    // Parsed once, since the alignment affects only the layout and not the styled characters.
    platform::ParseMarkup("abcd\nab", true, chars);
    platform::TextLayoutResult layout;
    struct Case {
        platform::TextAnchor anchor;
        float firstX, secondX, firstBaseline;
    };
    // Lines 40 and 20 wide in a 100 x 100 rect; two lines are 48 tall, ascender 16.
    const Case cases[] = {{platform::TextAnchor::UpperLeft, 0, 0, 16},
                          {platform::TextAnchor::MiddleCenter, 30, 40, 26 + 16},
                          {platform::TextAnchor::LowerRight, 60, 80, 52 + 16}};
    for (const Case& c : cases) {
        platform::LayoutText(chars, {.width = 100, .height = 100, .fontSize = 20, .alignment = c.anchor},
                             metrics, layout);
        // Four glyphs on the first line and two on the second, so index 4 is where the second line
        // starts.
        ASSERT_EQ(layout.glyphs.size(), 6u);
        EXPECT_EQ(layout.glyphs[0].x, c.firstX);
        EXPECT_EQ(layout.glyphs[4].x, c.secondX);
        EXPECT_EQ(layout.glyphs[0].y, c.firstBaseline);
    }
}

}  // namespace
