// The default tag of a record names the calling class.

#include <gtest/gtest.h>

#include "LogTestSupport.h"
#include "diagnostics/CallerTag.h"
#include "diagnostics/Log.h"

using diagnostics_test::LogCapture;
using diagnostics_test::SplitRecords;
using diagnostics_test::TagsText;
using Quarnwell::DebugUtils::CallerTagFromSignature;
using Quarnwell::DebugUtils::Log;

namespace Quarnwell::Orvanta {

// Stands in for the game's plant: only its place in the namespaces matters here.
class CoffeePlant {
public:
    // No tag is given here or in the two methods below, so the logger has to work it out from
    // where the call stands. Moving a call out of the class would change its expected tag.
    void Grow() { Log::Debug("growing"); }
    static void ResetAll() { Log::Warn("reset"); }
    // A call inside a lambda has the lambda's own signature, nested in the method's; the tag must
    // still be the class around both.
    void GrowLater() {
        auto later = [] { Log::Error("later"); };
        later();
    }
};

}  // namespace Quarnwell::Orvanta

TEST(LogCallerTag, MethodsOfCoffeePlantTagTheirClass) {
    // Only this test depends on what the build's source locations hold. The table of signatures
    // below passes its strings in directly and runs on every build.
    if (!platform::SourceLocation::kFullSignature) {
        GTEST_SKIP() << "this build's source locations name the function only, not its class "
                        "(platform/compat/SourceLocation.h)";
    }
    // Set up before the first call, since the records of all three are read back from it
    // afterwards.
    LogCapture capture;
    Quarnwell::Orvanta::CoffeePlant plant;
    plant.Grow();
    Quarnwell::Orvanta::CoffeePlant::ResetAll();
    plant.GrowLater();

    const std::vector<std::string> records = SplitRecords(capture.Output());
    // One record for each of the three calls. Without this check an empty capture would pass, as
    // the loop would have nothing to compare.
    ASSERT_EQ(records.size(), 3u);
    for (const std::string& record : records) {
        // The quotes are part of the compared text, so a second tag beside the class would fail.
        EXPECT_EQ(TagsText(record), "\"Quarnwell-Orvanta-CoffeePlant\"");
    }
}

// A signature and the tag it must give, with "-" in place of "::".
struct SignatureCase {
    const char* signature;
    const char* tag;
};

class CallerTagFromSignatures : public testing::TestWithParam<SignatureCase> {};

// The return type, the parameters and the function's own name are dropped: "void
// Quarnwell::Utils::Helper(int)" leaves "Quarnwell-Utils". A function outside any scope keeps its
// own name, as "int main()" gives "main", so the tag is not empty. A class declared inside a
// function keeps that function as a part without its parentheses: "void ns::Run()::Local::Step()"
// gives "ns-Run-Local".
TEST_P(CallerTagFromSignatures, GivesTheDeclaringScope) {
    EXPECT_EQ(CallerTagFromSignature(GetParam().signature), GetParam().tag);
}

// Signatures as the compiler writes them for std::source_location.
INSTANTIATE_TEST_SUITE_P(
    CompilerSignatures, CallerTagFromSignatures,
    testing::Values(
        SignatureCase{"void Quarnwell::Orvanta::CoffeePlant::Grow(float, float)",
                      "Quarnwell-Orvanta-CoffeePlant"},
        SignatureCase{"Quarnwell::Orvanta::CoffeePlant::CoffeePlant()", "Quarnwell-Orvanta-CoffeePlant"},
        SignatureCase{"Quarnwell::Orvanta::CoffeePlant::Grow(float, float)::<lambda(int)>",
                      "Quarnwell-Orvanta-CoffeePlant"},
        SignatureCase{"std::vector<std::pair<int, int> > ns::Builder::Make(const std::map<int, int>&) const",
                      "ns-Builder"},
        SignatureCase{"bool ns::Value::operator<(const ns::Value&) const", "ns-Value"},
        // A class whose name merely begins with "operator" is no operator.
        SignatureCase{"void ns::operatorPanel::Show()", "ns-operatorPanel"},
        SignatureCase{"ns::operatorPanel::operator bool() const", "ns-operatorPanel"},
        SignatureCase{"void ns::Value::operator()(int)", "ns-Value"},
        // Methods that return a function pointer: their own name sits inside the first group.
        SignatureCase{"int (* ns::Table::Lookup(int))(float)", "ns-Table"},
        SignatureCase{"void (* Quarnwell::Orvanta::CoffeePlant::Callback() const)()",
                      "Quarnwell-Orvanta-CoffeePlant"},
        SignatureCase{"static T ns::Pool<T>::Take() [with T = int]", "ns-Pool<T>"},
        SignatureCase{"void TimeController::Update()", "TimeController"},
        SignatureCase{"void Quarnwell::Utils::Helper(int)", "Quarnwell-Utils"},
        SignatureCase{"void ns::Outer::Inner::Run()", "ns-Outer-Inner"},
        SignatureCase{"void ns::Run()::Local::Step()", "ns-Run-Local"}, SignatureCase{"int main()", "main"},
        SignatureCase{"main()::<lambda()>", "main"}));
