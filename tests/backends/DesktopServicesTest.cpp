// The desktop's services: analytics lines appended to a private file in the cache folder,
// and the browser and the share dialog started with an argument vector, never through a shell.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "backends/services/DesktopAnalytics.h"
#include "backends/services/XdgShareService.h"
#include "backends/services/XdgUrlOpener.h"
#include "platform/ConsoleCapture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A fresh folder of the test's own, removed afterwards.
class DesktopServicesTest : public ::testing::Test {
protected:
    // Runs before each test. The process id and the test's name together make the folder's name,
    // so cases running at the same time in separate processes don't share files.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("coffee-services-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder of the same name can be left by a process that ended before TearDown. Removing
        // a path that doesn't exist is no error here.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The file's lines without their newlines. A file that can't be opened gives an empty list, so
    // a program that never ran shows up as a failed comparison instead of a crash.
    std::vector<std::string> Lines(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
};

TEST_F(DesktopServicesTest, AnalyticsAppendsOneJsonLinePerEventAndEchoesIt) {
    const char* previous = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards `previous`
    // serves only to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    platform::ConsoleCapture console;
    {
        // The sink lives in a block of its own, so it is destroyed before the file is read below.
        backends::DesktopAnalytics sink;
        sink.Send({"app_reset_btn", {{"secret_id", 13}, {"time_elapsed", 61.5f}}});
        // A quote and a line break inside a value: unescaped, the break would split the event in
        // two and the line count below would be 3, not 2.
        sink.Send({"app_reset_btn", {{"secret_id", 13}, {"note", std::string("a \"b\"\nc")}}});
    }
    // Put back before the first ASSERT, which returns from the test on failure and would leave
    // later tests in this process with the changed variable.
    if (previous) {
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
    const fs::path file = folder / "coffee-ar" / "analytics.jsonl";
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so key order and spacing count. 61.5 is exact in binary, so the
    // float prints without stray digits.
    EXPECT_EQ(lines[0], R"({"event":"app_reset_btn","values":{"secret_id":13,"time_elapsed":61.5}})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["values"]["note"], "a \"b\"\nc");
    EXPECT_TRUE(console.Contains(std::string("Analytics: ") + lines[0]));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "private to the player";
}

TEST_F(DesktopServicesTest, AnalyticsNeverWritesThroughASymlinkOrIntoAFolder) {
    const fs::path target = folder / "elsewhere.txt";
    std::ofstream(target) << "keep\n";
    // The link points to an existing, writable file, so a plain open for appending would succeed
    // and change elsewhere.txt. The last check, that it still holds only "keep", would then fail.
    fs::create_symlink(target, folder / "link.jsonl");
    fs::create_directory(folder / "dir.jsonl");
    for (const char* name : {"link.jsonl", "dir.jsonl"}) {
        std::string error;
        EXPECT_FALSE(backends::DesktopAnalytics::AppendLine(folder / name, "{}", error)) << name;
        EXPECT_THAT(error, ::testing::HasSubstr(name));
    }
    EXPECT_THAT(Lines(target), ElementsAre("keep"));
}

// A stand-in for xdg-open that writes how many arguments it got and the first one.
fs::path WriteProbeProgram(const fs::path& folder) {
    const fs::path program = folder / "fake-xdg-open";
    // The script prints the argument count and the first argument on a line each. The temporary
    // stream closes at the end of the statement, so the script is complete on disk before anything
    // runs it.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (folder / "args.txt").string()
                           << "\"\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

TEST_F(DesktopServicesTest, UrlOpenerPassesTheAddressAsOneArgumentAndRunsNoShell) {
    // args.txt is read right after Open returns, so the opener has to wait for the script to end.
    backends::XdgUrlOpener opener({.program = WriteProbeProgram(folder).string(), .waitForExit = true});
    // A shell given this text would run touch and create `ran` in the test's folder. ${IFS} stands
    // for the blank, so the address itself contains none.
    const std::string url =
        "https://coffee.example/m.pdf?$(touch${IFS}" + (folder / "ran").string() + ")&a=`id`;|";
    std::string error;
    ASSERT_TRUE(opener.Open(url, error)) << error;
    EXPECT_THAT(Lines(folder / "args.txt"), ElementsAre("1", url)) << "the whole address, untouched, alone";
    EXPECT_FALSE(fs::exists(folder / "ran")) << "nothing in the address ran";
}

TEST_F(DesktopServicesTest, UrlOpenerRefusesOtherAddressesBeforeStartingAnything) {
    backends::XdgUrlOpener opener({.program = WriteProbeProgram(folder).string(), .waitForExit = true});
    for (const char* url :
         {"javascript:alert(1)", "ftp://coffee.example/m.pdf", "/etc/passwd", "-https://x", "--help"}) {
        std::string error;
        EXPECT_FALSE(opener.Open(url, error)) << url;
        EXPECT_FALSE(fs::exists(folder / "args.txt")) << url << " started the program";
    }
}

TEST_F(DesktopServicesTest, UrlOpenerReportsAProgramThatIsMissingOrFails) {
    std::string error;
    // Two different failures: this path doesn't exist, so nothing starts, while `false` below
    // starts and ends with status 1. The messages must tell them apart.
    backends::XdgUrlOpener missing({.program = (folder / "no-such-program").string(), .waitForExit = true});
    EXPECT_FALSE(missing.Open("https://coffee.example", error));
    EXPECT_THAT(error, ::testing::HasSubstr("could not start"));
    backends::XdgUrlOpener failing({.program = "false", .waitForExit = true});
    EXPECT_FALSE(failing.Open("https://coffee.example", error));
    EXPECT_THAT(error, ::testing::HasSubstr("false failed (exit status 1)"));
}

// A stand-in for xdg-email or xdg-open that writes each of its arguments on a line of `log`.
fs::path WriteArgumentProbe(const fs::path& folder, const std::string& name, const fs::path& log) {
    const fs::path program = folder / name;
    // "$@" in quotes keeps each argument whole even with blanks in it, and printf repeats its
    // format for each one, giving one line per argument.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << log.string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

class ShareServiceTest : public DesktopServicesTest {
protected:
    void SetUp() override {
        // The base class goes first: it creates the folder the picture is written to.
        DesktopServicesTest::SetUp();
        // A file name a shell would act on: blanks, a command substitution, a separator.
        picture = folder / "shared img $(touch ran);x.png";
        std::ofstream(picture) << "png";
        content = {{picture.string()}, "Subject goes here", "Hello world! `touch ran`", {}};
    }
    // Each call writes the script and returns its path. The two scripts log to different files, so
    // a test can tell which program was started.
    fs::path Email() { return WriteArgumentProbe(folder, "fake-xdg-email", folder / "email.txt"); }
    fs::path Open() { return WriteArgumentProbe(folder, "fake-xdg-open", folder / "open.txt"); }

    fs::path picture;
    platform::ShareContent content;
};

TEST_F(ShareServiceTest, MailsSubjectAndTextWithTheFileAttachedAndRunsNoShell) {
    backends::XdgShareService service(
        {.emailProgram = Email().string(), .openProgram = Open().string(), .waitForExit = true});
    std::string error;
    ASSERT_TRUE(service.Share(content, error)) << error;
    // Six arguments, with subject, text and path each arriving whole: a shell would have split
    // them at the blanks and replaced the parts in $( ) and backticks.
    EXPECT_THAT(Lines(folder / "email.txt"),
                ElementsAre("--subject", "Subject goes here", "--body", "Hello world! `touch ran`",
                            "--attach", picture.string()));
    EXPECT_FALSE(fs::exists(folder / "open.txt")) << "the mail program was there";
    EXPECT_FALSE(fs::exists(folder / "ran")) << "nothing in the name or the text ran";
}

TEST_F(ShareServiceTest, OpensTheFileWhenThereIsNoMailProgram) {
    // The mail program's path leads nowhere, so the service must fall back to the opener, which
    // gets the path alone, without subject or text.
    backends::XdgShareService service({.emailProgram = (folder / "no-xdg-email").string(),
                                       .openProgram = Open().string(),
                                       .waitForExit = true});
    std::string error;
    ASSERT_TRUE(service.Share(content, error)) << error;
    EXPECT_THAT(Lines(folder / "open.txt"), ElementsAre(picture.string()));
    EXPECT_FALSE(fs::exists(folder / "ran"));
}

TEST_F(ShareServiceTest, RefusesWhatCannotBeSharedBeforeStartingAnything) {
    backends::XdgShareService service(
        {.emailProgram = Email().string(), .openProgram = Open().string(), .waitForExit = true});
    // One case per rule: a leading dash, a relative path, an absolute path with no file behind it,
    // and a path that exists but is a folder.
    for (const std::string& file : {std::string("-x.png"), std::string("relative.png"),
                                    (folder / "missing.png").string(), folder.string()}) {
        std::string error;
        EXPECT_FALSE(service.Share({{file}, "s", "t", {}}, error)) << file;
        EXPECT_THAT(error, ::testing::HasSubstr(file));
    }
    EXPECT_FALSE(fs::exists(folder / "email.txt"));

    // The content is valid this time, so the refusal can only come from both programs being
    // absent.
    backends::XdgShareService nothing({.emailProgram = (folder / "no-xdg-email").string(),
                                       .openProgram = (folder / "no-xdg-open").string(),
                                       .waitForExit = true});
    std::string error;
    EXPECT_FALSE(nothing.Share(content, error));
    EXPECT_THAT(error, ::testing::HasSubstr("is installed"));
}

}  // namespace
