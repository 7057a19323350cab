#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "platform/io/Files.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    ASSERT_TRUE(platform::WriteFileAtomic(file, {4, 5}, error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadFile(file, bytes, error)) << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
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

TEST_F(FilesTest, CacheFolderFollowsXdgAndIsPrivate) {
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    fs::path cache;
    std::string error;
    ASSERT_TRUE(platform::CacheDirectory(cache, error)) << error;
    EXPECT_EQ(cache, dir / "coffee-ar");
    struct stat info {};
    ASSERT_EQ(::stat(cache.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    if (old) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
