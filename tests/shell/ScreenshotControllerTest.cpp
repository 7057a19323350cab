// The screenshot to share, with a frame source of the test's own: the picture of the finished
// frame becomes "shared img.png" in the cache folder and goes to the share service with the
// game's subject and text; every failure on the way is a console error and shares nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ConsoleCapture.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/input/Screen.h"
#include "platform/io/Files.h"
#include "platform/io/Png.h"
#include "platform/io/ScreenCapture.h"
#include "platform/services/Share.h"
#include "shell/ScreenshotController.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Drives ScreenshotController from a frame source the test controls through to a share service
// that only records, and checks the file in between. A capture is requested by TakeScreenshot and
// carried out in the following engine.Step, so the tests look for results only after that Step.
// SetUp redirects the cache folder, the service and the frame source, all of which are shared by
// the whole process, and TearDown puts them back. The small picture size is also the screen size,
// because a mismatch between the two is one of the tested failures.
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// A picture whose every pixel differs, so a flipped or shifted copy shows.
platform::Image Pattern(uint8_t seed) {
    platform::Image image{kWidth, kHeight, {}};
    // The 6 * 4 * 3 = 72 bytes step by 7 and wrap at 256: with seed 10, byte 35 is 255 and byte 36
    // is 6. As 7 shares no factor with 256, no value repeats within the 72.
    for (int i = 0; i < kWidth * kHeight * 3; ++i) image.rgb.push_back(static_cast<uint8_t>(seed + 7 * i));
    return image;
}

// A private cache folder (XDG_CACHE_HOME), a recording share service and a frame source that
// serves `frame` and notes the frame count of each read.
class ScreenshotControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        home = fs::temp_directory_path() / ("coffee-shot-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        // A parameterised test's name contains a slash, which makes home more than one level deep,
        // so the parent has to be created as well.
        fs::create_directories(home);
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadCacheHome = previous != nullptr;
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv. hadCacheHome is kept apart so that an unset variable is not restored as an empty
        // one.
        if (previous) savedCacheHome = previous;
        ::setenv("XDG_CACHE_HOME", home.c_str(), 1);
        platform::ShareRequest::SetService(&share);
        platform::Screen::SetSize(kWidth, kHeight);
        // Reads `frame` at the moment of the capture, so a test can swap the picture between two
        // shots.
        platform::ScreenCapture::SetFrameSource([this](platform::Image& image, std::string&) {
            readInFrames.push_back(platform::Time::FrameCount());
            image = frame;
            return true;
        });
        controller = platform::CreateObject("Share button")->AddComponent<ScreenshotController>();
    }
    void TearDown() override {
        // The source captures this and the service points at a member, so both must be detached
        // before the fixture is destroyed.
        platform::ScreenCapture::SetFrameSource({});
        platform::ShareRequest::SetService(nullptr);
        if (hadCacheHome) {
            ::setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
        fs::remove_all(home);
    }

public:
    // Public, like the helpers below, because the failure cases call Folder and File from lambdas
    // outside the class.
    fs::path Folder() const { return home / "coffee-ar"; }
    fs::path File() const { return Folder() / "shared img.png"; }

    platform::Image ReadBack() const {
        std::vector<uint8_t> bytes;
        platform::Image image;
        std::string error;
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void;
        // after a failure the caller gets whatever the image holds by then.
        EXPECT_TRUE(platform::ReadFile(File(), bytes, error)) << error;
        EXPECT_TRUE(platform::DecodePng(bytes, image, error)) << error;
        return image;
    }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        // The iterator throws if the folder does not exist, so call this only after a capture has
        // written there.
        for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename());
        return names;
    }

protected:
    fs::path home;
    bool hadCacheHome = false;
    std::string savedCacheHome;
    platform::RecordingShareService share;
    platform::Image frame = Pattern(10);
    std::vector<int64_t> readInFrames;
    platform::Engine engine;
    ScreenshotController* controller = nullptr;
};

TEST_F(ScreenshotControllerTest, SharesThePngOfTheFinishedFrameWithSubjectAndText) {
    // Uses up frame 1, so the frame count of 2 expected below can only come from the Step after
    // the request.
    engine.Step();
    controller->CallOperation("TakeScreenshot");  // as the share control calls it
    EXPECT_THAT(readInFrames, IsEmpty()) << "nothing is read before the frame is drawn";
    engine.Step();
    EXPECT_THAT(readInFrames, ElementsAre(2)) << "read once, at the end of the next frame";

    const platform::Image written = ReadBack();
    EXPECT_EQ(written.width, kWidth);
    EXPECT_EQ(written.height, kHeight);
    EXPECT_EQ(written.rgb, frame.rgb);
    EXPECT_THAT(FolderEntries(), ElementsAre("shared img.png")) << "no temporary file left";
    ASSERT_EQ(share.shared.size(), 1u);
    const platform::ShareContent& shared = share.shared[0];
    EXPECT_EQ(shared.files, std::vector<std::string>{File().string()});
    EXPECT_EQ(shared.subject, "Subject goes here");
    EXPECT_EQ(shared.text, "Hello world!");
    // The picture goes along with its name: another copy of the game may put its own picture
    // at that name before the share is read.
    std::vector<uint8_t> onDisk;
    std::string error;
    ASSERT_TRUE(platform::ReadFile(File(), onDisk, error)) << error;
    ASSERT_EQ(shared.fileBytes.size(), 1u);
    EXPECT_EQ(shared.fileBytes[0], onDisk);
}

TEST_F(ScreenshotControllerTest, ASecondCaptureOverwritesTheSameFile) {
    controller->TakeScreenshot();
    engine.Step();
    // Every byte differs from the first picture's byte at the same place, by 89, so a file left
    // over from the first capture cannot pass.
    frame = Pattern(99);
    controller->TakeScreenshot();
    engine.Step();
    EXPECT_EQ(ReadBack().rgb, Pattern(99).rgb);
    ASSERT_EQ(share.shared.size(), 2u);
    EXPECT_EQ(share.shared[1].files, share.shared[0].files);
}

TEST_F(ScreenshotControllerTest, WithoutAShareServiceThePictureIsStillSavedAndTheLackReported) {
    // Replaces the recording service from SetUp; the picture is saved before the share is tried,
    // so the file must exist even though sharing fails.
    platform::ShareRequest::SetService(nullptr);
    platform::ConsoleCapture console;
    controller->TakeScreenshot();
    engine.Step();
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_TRUE(console.Contains("no share service"));
}

struct FailureCase {
    const char* name;
    // Takes the fixture as an argument because the cases are created before any fixture exists; it
    // runs after SetUp, when home is already there.
    std::function<void(ScreenshotControllerTest&)> breakIt;
    const char* reported;  // part of the console error
};

class ScreenshotFailures : public ScreenshotControllerTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScreenshotFailures, ReportOnTheConsoleAndShareNothing) {
    GetParam().breakIt(*this);
    // Begins after breakIt, so the single error counted below comes from the capture and not from
    // the preparation.
    platform::ConsoleCapture console;
    controller->TakeScreenshot();
    engine.Step();
    EXPECT_THAT(share.shared, IsEmpty());
    const std::vector<std::string> errors = console.Texts(platform::LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(GetParam().reported));
    EXPECT_THAT(errors[0], HasSubstr("nothing was shared"));
}

// Each case breaks a different stage. A non-empty directory in place of "shared img.png" cannot be
// replaced by a file, and a plain file in place of the cache folder keeps the folder from being
// made. An empty frame source leaves nothing to read, and a screen widened to 7 no longer matches
// the frame's 6 x 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotFailures,
    ::testing::Values(
        FailureCase{"TheFileCannotBeWritten",
                    [](ScreenshotControllerTest& t) { fs::create_directories(t.File() / "in the way"); },
                    "the picture could not be saved"},
        FailureCase{"TheCacheFolderCannotBeMade",
                    [](ScreenshotControllerTest& t) { std::ofstream(t.Folder()) << "a file, not a folder"; },
                    "coffee-ar"},
        FailureCase{"NothingDrawsFrames",
                    [](ScreenshotControllerTest&) { platform::ScreenCapture::SetFrameSource({}); },
                    "the screen could not be read"},
        FailureCase{"TheFrameIsNotTheScreensSize",
                    [](ScreenshotControllerTest&) { platform::Screen::SetSize(kWidth + 1, kHeight); },
                    "the finished frame is 6 x 4 pixels but the screen is 7 x 4"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
