// The configuration editor and its writer: edits through the editor's own operations, the
// loader as the judge of every edit, saving in the file's own layout, and a saved file that
// grows the same plant as the edited configuration.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/TreeConfigFields.h"
#include "app/data/TreeConfigWriter.h"
#include "app/tools/PlantLab.h"
#include "app/tools/TreeConfigEditor.h"
#include "plant/CoffeeLeaf.h"
#include "plant/CoffeeTrunk.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

namespace app {
namespace {

// Drives the configuration editor, its writer and the plant lab on scratch copies of the shipped
// file. EditorFixture gives each test that uses it a folder, a copy already loaded into an editor,
// and the shipped bytes to compare with. The earlier tests follow an edit from a setter through
// the applied configuration to the saved text, and check that a refused edit gets no further than
// its error. The later ones hand the file to PlantLab, run frames and compare fingerprints of the
// grown plants, which only means something when seed and number of growing frames agree.
std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on platforms that translate them; the byte-for-byte
    // comparisons rest on that. A file that cannot be opened reads as "".
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Line ends are dropped, so "a\nb" and "a\nb\n" both give two lines; a change in the final line
// end shows only when whole texts are compared.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A scratch copy of the shipped configuration, removed afterwards.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("coffee-editor-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes the parents as well: in a parameterised test name() ends in "/0", "/1" and so on,
        // which puts the folder one level deeper.
        std::filesystem::create_directories(dir);
        file = (dir / "tree.json").string();
        // Overwriting matters when an earlier run stopped before TearDown: copy_file would
        // otherwise throw on the file left behind.
        std::filesystem::copy_file(DefaultTreeConfigPath(), file,
                                   std::filesystem::copy_options::overwrite_existing);
        shipped = ReadAll(DefaultTreeConfigPath());
        // Save writes back to the path loaded here, so the tests that save change the copy and not
        // the shipped file.
        editor.Load(file);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string file;
    std::string shipped;
    TreeConfigEditor editor;
};

TEST_F(EditorFixture, SavingTheUneditedConfigurationGivesBackTheShippedFileByteForByte) {
    std::string error;
    ASSERT_TRUE(editor.SaveAs((dir / "again.json").string(), error)) << error;
    EXPECT_EQ(ReadAll(dir / "again.json"), shipped);
    // Writing every field of the table with the values it was read with changes nothing either.
    const LoadedTreeConfig loaded = LoadTreeConfig(DefaultTreeConfigPath());
    // The writer gets the old text along with the values, and here every value equals what the
    // text already says, so numbers and layout must both come back unchanged.
    EXPECT_EQ(WriteTreeConfig(shipped, *loaded.config, loaded.templates), shipped);
}

TEST_F(EditorFixture, AnEditedAndSavedFileDiffersOnlyInTheEditedLines) {
    ASSERT_TRUE(editor.SetNumber("attachedGrowthScale", 0.4f));
    ASSERT_TRUE(editor.SetRange("trunk1BranchAngleOffset", {20.0f, 100.0f}));  // beyond the slider's 90: kept
    std::string error;
    ASSERT_TRUE(editor.Save(error)) << error;

    const std::vector<std::string> before = Lines(shipped), after = Lines(ReadAll(file));
    // Has to stop the test when it fails: the loop below indexes `after` by the size of `before`
    // and would run past the end of a shorter file.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) changed.push_back(after[i]);
    }
    // Changed lines are gathered from top to bottom, so they are listed in file order and not in
    // the order of the edits.
    EXPECT_EQ(changed, (std::vector<std::string>{"    \"attachedGrowthScale\": 0.4,",
                                                 "    \"trunk1BranchAngleOffset\": [20.0, 100.0],"}));
    const LoadedTreeConfig reread = LoadTreeConfig(file);
    EXPECT_FLOAT_EQ(reread.config->trunk1BranchAngleOffset.y, 100.0f);
}

TEST_F(EditorFixture, ACurveWithAnAddedKeyIsWrittenInTheHouseLayoutAndReadsBack) {
    platform::Curve curve = editor.Draft().twigGrowth;
    // The numbers are time, value, inTangent and outTangent. Time 0.5 keeps the keys in rising
    // order after the last one at 0.3, and the two tangents differ so that swapping them would
    // show.
    curve.keys.push_back({0.5f, 0.8f, 0.25f, 0.0f});
    ASSERT_TRUE(editor.SetCurve("twigGrowth", curve));
    const std::string text = editor.AppliedText();
    EXPECT_NE(text.find("    \"twigGrowth\": {\n"
                        "      \"keys\": [\n"
                        "        {\"time\": 0.0, \"value\": 0.0, \"inTangent\": 2.5, \"outTangent\": 2.5},\n"
                        "        {\"time\": 0.3, \"value\": 0.55, \"inTangent\": 0.0, \"outTangent\": 0.0},\n"
                        "        {\"time\": 0.5, \"value\": 0.8, \"inTangent\": 0.25, \"outTangent\": 0.0}\n"
                        "      ]\n"
                        "    },\n"),
              std::string::npos)
        << text;
    // Parses the applied text directly; nothing is saved in this test.
    const LoadedTreeConfig read = ParseTreeConfig(text, "edited");
    ASSERT_EQ(read.config->twigGrowth.keys.size(), 3u);
    EXPECT_FLOAT_EQ(read.config->twigGrowth.keys[2].inTangent, 0.25f);
}

// An edit the loader refuses: shown beside its field, never applied.
struct BadEdit {
    const char* field;
    // Passes on the setter's result, which is false for a refused edit.
    std::function<bool(TreeConfigEditor&)> edit;
    const char* message;  // part of the loader's message shown for the field
};

// Adds the parameter through WithParamInterface because EditorFixture already derives from
// ::testing::Test; TestWithParam would bring in a second copy of that base.
class EditorBadEditTest : public EditorFixture, public ::testing::WithParamInterface<BadEdit> {};

TEST_P(EditorBadEditTest, IsShownBesideItsFieldAndNeverReachesTheConfiguration) {
    const BadEdit& bad = GetParam();
    // Taken before the edit, so that an equal number afterwards shows nothing was applied.
    const int revision = editor.Revision();
    EXPECT_FALSE(bad.edit(editor));
    const auto error = editor.FieldError(bad.field);
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(bad.message), std::string::npos) << *error;
    EXPECT_EQ(editor.Revision(), revision);
    EXPECT_EQ(editor.AppliedText(), shipped);

    // Nothing is saved while it stands; the file stays as it was.
    std::string saveError;
    EXPECT_FALSE(editor.Save(saveError));
    EXPECT_NE(saveError.find(bad.field), std::string::npos) << saveError;
    EXPECT_EQ(ReadAll(file), shipped);
}

// Each row breaks one rule on an otherwise good configuration. The last names a template that
// exists but is modelled along another trunk's path, so a known name alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditorBadEditTest,
    ::testing::Values(
        BadEdit{"leafColorTime", [](TreeConfigEditor& e) { return e.SetNumber("leafColorTime", 0.0f); },
                "a number above 0"},
        BadEdit{"leafScale",
                [](TreeConfigEditor& e) {
                    return e.SetRange("leafScale", {1.5f, 0.5f});
                },
                "minimum is not above its maximum"},
        BadEdit{"trunkGrowth",
                [](TreeConfigEditor& e) {
                    platform::Curve curve = e.Draft().trunkGrowth;
                    // Equal times are enough to be refused: a key has to come after the one before
                    // it, not merely no earlier.
                    curve.keys[1].time = curve.keys[0].time;
                    return e.SetCurve("trunkGrowth", curve);
                },
                "a time after the previous key's"},
        BadEdit{"branchGrowth",
                [](TreeConfigEditor& e) { return e.SetCurve("branchGrowth", platform::Curve{}); },
                "at least one key"},
        BadEdit{"fruitColors",
                [](TreeConfigEditor& e) {
                    platform::Gradient gradient = e.Draft().fruitColors;
                    // Starts from the draft's own gradient, so the red of 1.5, above the limit of
                    // 1, is the only thing wrong with it.
                    gradient.colorKeys[0].color.r = 1.5f;
                    return e.SetGradient("fruitColors", gradient);
                },
                "a colour channel from 0 to 1"},
        BadEdit{"trunk2", [](TreeConfigEditor& e) { return e.SetTemplate("trunk2", "Trunk3"); },
                "the path this trunk grows along"}));

TEST_F(EditorFixture, AFieldPutRightAgainClearsItsError) {
    EXPECT_FALSE(editor.SetNumber("fruitGrowthTime", -1.0f));
    ASSERT_TRUE(editor.FieldError("fruitGrowthTime"));
    EXPECT_TRUE(editor.SetNumber("fruitGrowthTime", 0.25f));
    EXPECT_FALSE(editor.FieldError("fruitGrowthTime"));
    EXPECT_FALSE(editor.HasErrors());
    // Reads the applied configuration and not the draft, so the good value has gone all the way
    // through.
    EXPECT_FLOAT_EQ(editor.Applied().config->fruitGrowthTime, 0.25f);
}

TEST(ConfigFieldTable, ListsEveryFieldTheFileHoldsOnceWithItsGroupAndBounds) {
    // The shipped file's groups, field by field, against the table.
    const nlohmann::json file = nlohmann::json::parse(ReadAll(DefaultTreeConfigPath()));
    size_t inFile = 0;
    // Equal totals, together with the checks below that each table entry is in the file and is
    // found under its own name, leave no field of these groups out of the table.
    for (const char* group : ConfigGroups()) inFile += file.at(group).size();
    EXPECT_EQ(ConfigFields().size(), inFile);
    for (const ConfigField& field : ConfigFields()) {
        EXPECT_TRUE(file.at(field.group).contains(field.name)) << field.Path();
        // Compares addresses: if two entries shared a name, the lookup would return one of them
        // and the other would fail here.
        EXPECT_EQ(FindConfigField(field.name), &field);
        if (field.kind == ConfigFieldKind::Range) {
            EXPECT_TRUE(field.minMax.has_value()) << field.name;
        }
    }
    // A path that goes on into a curve's keys still leads to its field. In the next check "trunk2"
    // is also the start of "trunk2BranchDirection", so matching on a bare prefix could pick the
    // wrong field.
    EXPECT_EQ(ConfigFieldOfPath("/Trunk/trunkGrowth/keys/2/time"), FindConfigField("trunkGrowth"));
    EXPECT_EQ(ConfigFieldOfPath("/Trunk/trunk2BranchDirection"), FindConfigField("trunk2BranchDirection"));
    const ConfigField* twigDelay = FindConfigField("twigDelay");
    EXPECT_FLOAT_EQ(twigDelay->minMax->max, 0.05f);
    EXPECT_FLOAT_EQ(FindConfigField("trunkLeafDestroyTime")->slider->min, 0.2f);
}

TEST(ConfigNumberText, ShortestExactFormWithAPointOnWholeNumbers) {
    // The float nearest 0.35 is about 0.34999999404; the text wanted is the fewest digits that
    // read back as that same float.
    EXPECT_EQ(ConfigNumberText(0.35f), "0.35");
    EXPECT_EQ(ConfigNumberText(200.0f), "200.0");
    EXPECT_EQ(ConfigNumberText(-3.0f), "-3.0");
    EXPECT_EQ(ConfigNumberText(0.0035f), "0.0035");
}

// ---- Edit, regrow, save, reload: the same plant ------------------------------------------------

// Where every object below the plant stands, and how many there are.
std::vector<float> Fingerprint(const Quarnwell::Orvanta::CoffeePlant& plant) {
    std::vector<float> values;
    // A std::function, so that the lambda can call itself by name.
    std::function<void(const platform::Transform&)> walk = [&](const platform::Transform& t) {
        const platform::Vector3 p = t.Position();
        // Four numbers an object, a parent before its children. Two plants match only if their
        // objects also come in the same order.
        values.insert(values.end(), {p.x, p.y, p.z, t.LocalScale().x});
        for (size_t i = 0; i < t.ChildCount(); ++i) walk(*t.GetChild(i));
    };
    walk(plant.GetTransform());
    return values;
}

LabOptions LabOn(const std::string& file, int seed) {
    LabOptions options;
    options.configFile = file;
    options.seed = seed;
    return options;
}

// Grows the lab's plant for `frames` frames at 30 times speed after it started.
void GrowInLab(PlantLab& lab, int frames) {
    lab.Frame({});
    lab.Panel().gui->StartGrow(30);
    for (int i = 0; i < frames; ++i) lab.Frame({});
}

TEST_F(EditorFixture, EditsRegrowThePlantAndTheSavedFileGrowsTheSamePlant) {
    std::vector<float> edited, reloaded, unedited;
    {
        // Engine and lab live in a block of their own and are gone before the next pair is built.
        // The engine is declared first and so outlives its lab.
        platform::Engine engine;
        PlantLab lab(LabOn(file, 7));
        lab.Frame({});
        const float unchangedScale = lab.Plant().config->attachedGrowthScale;
        ASSERT_TRUE(lab.Editor().SetNumber("attachedGrowthScale", 0.6f));
        ASSERT_TRUE(lab.Editor().SetRange("leafScale", {0.3f, 1.4f}));
        const int regrowths = lab.Regrowths();
        lab.Frame({});  // the edits reach the plant once the frame is over
        // Two edits in one frame make one regrowth, not two.
        EXPECT_EQ(lab.Regrowths(), regrowths + 1);
        EXPECT_FLOAT_EQ(lab.Plant().config->attachedGrowthScale, 0.6f);
        EXPECT_NE(unchangedScale, 0.6f);
        EXPECT_FLOAT_EQ(lab.Plant().config->leafScale.y, 1.4f);
        std::string error;
        // Has to come before the next block, whose lab reads the same file.
        ASSERT_TRUE(lab.Editor().Save(error)) << error;
        GrowInLab(lab, 60);
        edited = Fingerprint(lab.Plant());
    }
    {
        platform::Engine engine;
        PlantLab lab(LabOn(file, 7));
        EXPECT_FLOAT_EQ(lab.Editor().Draft().attachedGrowthScale, 0.6f);
        GrowInLab(lab, 60);
        reloaded = Fingerprint(lab.Plant());
    }
    {
        platform::Engine engine;
        PlantLab lab(LabOn("", 7));
        GrowInLab(lab, 60);
        unedited = Fingerprint(lab.Plant());
    }
    // At four numbers an object, this asks for more than 100 objects, so two bare plants cannot
    // pass as equal.
    ASSERT_GT(edited.size(), 400u) << "the plant should have grown";
    // The edited lab ran two frames more before it started growing; equality means that frames
    // before the start leave no trace in the plant.
    EXPECT_EQ(edited, reloaded);
    // Shows that the fingerprint does notice the edits, without which the equality above would
    // prove little.
    EXPECT_NE(edited, unedited);
}

TEST_F(EditorFixture, ARegrowthKeepsThePlantTimeAndTheSeedPicksThePlant) {
    platform::Engine engine;
    PlantLab lab(LabOn(file, 7));
    GrowInLab(lab, 40);
    const float plantTime = lab.Plant().PlantTime();
    const std::vector<float> before = Fingerprint(lab.Plant());
    lab.Regrow();
    // Checks that the plant is no younger than before: the left side is plantTime itself if the
    // regrown plant has reached it, and otherwise -1, which cannot match.
    EXPECT_FLOAT_EQ(lab.Plant().PlantTime() >= plantTime ? plantTime : -1.0f, plantTime);
    // It may overshoot by one step of 1/14400, about 0.00007, and a little rounding.
    EXPECT_NEAR(lab.Plant().PlantTime(), plantTime, 1.0f / 14400.0f + 1e-6f);
    EXPECT_EQ(lab.Panel().gui->growthFactor, 30);
    lab.SetSeed(8);
    // No frame runs in between, so SetSeed itself has to regrow the plant.
    EXPECT_NE(Fingerprint(lab.Plant()), before);
    EXPECT_EQ(lab.Seed(), 8);
}

// A plant grown with bad health regrows with bad health: its leaves stay as sick as they were.
TEST_F(EditorFixture, ARegrowthKeepsTheHealthThePlantWasGrownWith) {
    const auto meanLeafHealth = [](const PlantLab& lab) {
        const auto leaves =
            lab.Plant().Object().GetComponentsInChildren<Quarnwell::Orvanta::CoffeeLeaf>(true);
        double sum = 0.0;
        for (const auto* leaf : leaves) sum += leaf->leafHealth;
        // -1 marks a plant without leaves, which a mean of 0 could not be told from.
        return leaves.empty() ? -1.0 : sum / static_cast<double>(leaves.size());
    };
    platform::Engine engine;
    PlantLab lab(LabOn(file, 7));
    lab.Frame({});
    lab.Panel().gui->StartBadGrow(30);
    for (int i = 0; i < 40; ++i) lab.Frame({});
    const double before = meanLeafHealth(lab);
    ASSERT_GE(before, 0.0) << "the plant should have leaves";
    // Guards the last check: a plant that never fell ill would pass it without showing anything.
    ASSERT_LT(before, 0.9) << "bad health should have reached the leaves";
    lab.Regrow();
    EXPECT_EQ(lab.Panel().gui->health, 0);
    // If the leaves came back at a mean of 1 this would fail, as `before` is under 0.9 and so more
    // than 0.1 away.
    EXPECT_NEAR(meanLeafHealth(lab), before, 0.1);
}

}  // namespace
}  // namespace app
