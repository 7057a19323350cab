// The libraries the backends load on first use: a library or a function that is not there is
// reported by name with the dynamic loader's reason, and cairo's functions are found through
// librsvg, which is all that the SVG sprites load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "backends/detail/SharedLibrary.h"

namespace {

using backends::detail::SharedLibrary;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The message of the std::runtime_error that `load` throws, or "" when it throws none.
template <typename Load>
std::string ErrorOf(Load load) {
    try {
        load();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(SharedLibraryTest, ALibraryThatCannotBeLoadedIsNamedWithTheLoadersReason) {
    const std::string error = ErrorOf([] { SharedLibrary library("libcoffee-ar-not-installed.so.0"); });
    EXPECT_THAT(error, StartsWith("could not load libcoffee-ar-not-installed.so.0: "));
    EXPECT_THAT(error, HasSubstr("cannot open shared object file"));
}

TEST(SharedLibraryTest, AFunctionThatIsNotThereIsNamedWithItsLibrary) {
    const SharedLibrary libc("libc.so.6");
    const std::string error = ErrorOf([&] { libc.Find("coffee_ar_not_a_function"); });
    EXPECT_THAT(error, StartsWith("could not find coffee_ar_not_a_function in libc.so.6: "));
    EXPECT_THAT(error, HasSubstr("undefined symbol: coffee_ar_not_a_function"));
}

TEST(SharedLibraryTest, FindsTheFunctionsOfTheLibrariesItDependsOn) {
    const SharedLibrary rsvg("librsvg-2.so.2");
    const SharedLibrary cairo("libcairo.so.2");
    EXPECT_EQ(rsvg.Find("cairo_create"), cairo.Find("cairo_create"));
    EXPECT_EQ(ErrorOf([&] { rsvg.Find("g_object_unref"); }), "");
}

}  // namespace
