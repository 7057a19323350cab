#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/io/CappedRead.h"
#include "platform/io/Files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Ids are reused, so a
        // folder left by an earlier run is removed first.
        dir = fs::temp_directory_path() / ("coffee-files-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const fs::path file = dir / "shared img.png";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(file, {1, 2, 3}, error)) << error;
    // Shorter than the first content, so a write that did not replace the whole file would leave
    // the old third byte behind.
    ASSERT_TRUE(platform::WriteFileAtomic(file, {4, 5}, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadFile(file, bytes, error)) << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
    // A default-made iterator is the end, so this counts the entries in the folder: the written
    // file and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndNamesThePath) {
    const fs::path missing = dir / "no such folder" / "out.png";
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic(missing, {1}, error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(platform::ReadFile(missing, bytes, error));
}

// Follows symbolic links, and gives an empty string when the file cannot be opened.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only a missing or regular file is written: whatever else stands at the path is left as it
// was, and the message names the path and what is there.
TEST_F(FilesTest, WritesOnlyWhereNothingOrARegularFileIs) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;  // makes the target, returns its path
        const char* says;
    };
    const Case cases[] = {
        {"symbolic link to a file",
         [](const fs::path& d) {
             // The temporary stream closes at the end of this statement, so the text is on disk
             // before the link is used.
             std::ofstream(d / "victim") << "keep";
             fs::create_symlink(d / "victim", d / "link.png");
             return d / "link.png";
         },
         "it is a symbolic link"},
        {"dangling symbolic link",
         [](const fs::path& d) {
             // A check that follows links would see nothing here and take the path for a free
             // name, so the link itself has to be examined.
             fs::create_symlink(d / "nowhere", d / "dangling.png");
             return d / "dangling.png";
         },
         "it is a symbolic link"},
        {"FIFO",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe.png").c_str(), 0600);
             // Opening a FIFO for writing normally waits for a reader, so a write that opened this
             // path would hang the test rather than fail.
             return d / "pipe.png";
         },
         "it is a FIFO"},
        {"folder",
         [](const fs::path& d) {
             fs::create_directory(d / "folder.png");
             return d / "folder.png";
         },
         "it is a folder"},
        {"device", [](const fs::path&) { return fs::path("/dev/null"); }, "it is a device"},
        {"name ending in a slash", [](const fs::path& d) { return d / "sub/"; }, "it names a folder"},
        {"empty name", [](const fs::path&) { return fs::path(); }, "no file name given"},
    };
    for (const Case& c : cases) {
        const fs::path target = c.make(dir);
        std::string error;
        EXPECT_FALSE(platform::CheckWriteTarget(target, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // Searching for an empty string always succeeds, so the check would mean nothing for the
        // empty name.
        if (!target.empty()) {
            EXPECT_NE(error.find(target.string()), std::string::npos) << error;
        }
        error.clear();
        // The write must refuse by itself with the same reason, without relying on the caller to
        // have checked the target first.
        EXPECT_FALSE(platform::WriteFileAtomic(target, {1, 2, 3}, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    // Nothing was replaced or written through, and no temporary was left.
    EXPECT_EQ(Contents(dir / "victim"), "keep");
    // is_symlink looks at the link, not its target. Renaming a temporary onto it would have left a
    // regular file here.
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.png"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(FilesTest, TemporaryNameIsNeverWrittenThrough) {
    const fs::path file = dir / "picture.png";
    // Must match the name WriteFileAtomic builds: the target's name, ".tmp-" and the process id.
    // Otherwise the planted link would not be in its way.
    const fs::path temporary = dir / ("picture.png.tmp-" + std::to_string(::getpid()));
    std::ofstream(dir / "victim") << "keep";
    fs::create_symlink(dir / "victim", temporary);
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomic(file, {1, 2, 3}, error));
    EXPECT_NE(error.find(temporary.string()), std::string::npos) << error;
    EXPECT_EQ(Contents(dir / "victim"), "keep");
    EXPECT_FALSE(fs::exists(file));

    // A regular file left at the temporary name by an earlier run is simply replaced.
    fs::remove(temporary);
    // The link had to be removed first, as this stream would have followed it and overwritten the
    // victim.
    std::ofstream(temporary) << "stale";
    ASSERT_TRUE(platform::WriteFileAtomic(file, {'o', 'k'}, error)) << error;
    EXPECT_EQ(Contents(file), "ok");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(FilesTest, CacheFolderFollowsXdgAndIsPrivate) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    fs::path cache;
    std::string error;
    ASSERT_TRUE(platform::CacheDirectory(cache, error)) << error;
    EXPECT_EQ(cache, dir / "coffee-ar");
    struct stat info {};
    ASSERT_EQ(::stat(cache.c_str(), &info), 0);
    // The mask drops the file type bits; 0700 leaves access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The environment is shared by the whole process, so the old value is put back, and a variable
    // that was unset is unset again rather than left empty.
    if (old)
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

// A file given from outside is read without waiting and never past its cap: a FIFO without a
// writer, a folder or an oversized file are refused unread; a device is read up to the cap.
TEST_F(FilesTest, CappedReadNeverBlocksNorReadsPastItsCap) {
    using Outcome = platform::CappedRead::Outcome;
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path& dir)> make;
        Outcome outcome;
        std::string kind;
        size_t bytes;
    };
    const Case cases[] = {
        {"a small file",
         [](const fs::path& d) {
             std::ofstream(d / "small.json") << "{}";
             return d / "small.json";
         },
         Outcome::Read, "", 2},
        {"a FIFO with no writer",
         [](const fs::path& d) {
             ::mkfifo((d / "fifo").c_str(), 0600);
             return d / "fifo";
         },
         Outcome::NotAFile, "a FIFO", 0},
        {"a folder", [](const fs::path& d) { return d; }, Outcome::Folder, "", 0},
        {"a sparse file of 600 MB, told by its size",
         [](const fs::path& d) {
             std::ofstream(d / "huge.json").close();
             fs::resize_file(d / "huge.json", 600u << 20);
             return d / "huge.json";
         },
         Outcome::TooLarge, "", 0},
        {"a device without end", [](const fs::path&) { return fs::path("/dev/zero"); }, Outcome::TooLarge, "",
         0},
        {"nothing there", [](const fs::path& d) { return d / "missing.json"; }, Outcome::CannotOpen, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "left over";
        const platform::CappedRead read = platform::ReadCappedFile(c.make(dir), 1024, bytes);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(bytes.size(), c.bytes);
    }
}

// Several files land together or not at all: when one of them cannot be written, none of
// them is, the old ones stay as they were, and no temporary is left.
TEST_F(FilesTest, FilesWrittenTogetherLandAllOrNone) {
    std::ofstream(dir / "report.png") << "old report";
    const std::vector<uint8_t> one{1}, two{2};
    const fs::path folder = dir / "folder.png";
    fs::create_directories(folder);  // no file is written over a folder: the third is refused
    std::string error;
    EXPECT_FALSE(platform::WriteFilesAtomic(
        {{dir / "report.png", &one}, {dir / "shot.png", &two}, {folder, &one}}, error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
    EXPECT_EQ(Contents(dir / "report.png"), "old report");
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

    ASSERT_TRUE(platform::WriteFilesAtomic({{dir / "report.png", &one}, {dir / "shot.png", &two}}, error))
        << error;
    EXPECT_EQ(Contents(dir / "report.png"), "\x01");
    EXPECT_EQ(Contents(dir / "shot.png"), "\x02");
}

// What a killed writer left is removed by the next write of that file, unless its process
// still runs (another copy of the game writing now).
TEST_F(FilesTest, OnlyADeadProcesssTemporaryIsCleanedUp) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);  // its pid now names no process
    const fs::path dead = dir / ("out.png.tmp-" + std::to_string(child));
    const fs::path alive = dir / ("out.png.tmp-" + std::to_string(::getppid()));
    std::ofstream(dead) << "half";
    std::ofstream(alive) << "being written";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "out.png", {7}, error)) << error;
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_EQ(Contents(alive), "being written");
}

}  // namespace
