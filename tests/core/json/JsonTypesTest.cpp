#include "core/json/JsonTypes.h"

#include "core/json/JsonSerializer.h"
#include "tests/support/EngineRestart.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace JsonTypesTest {

namespace KeptTypes {

using namespace KorvaneModules::JSON;

struct Step {
    virtual ~Step() = default;
};
struct Wait : Step {
    double seconds = 0;
};
void DescribeJson(RecordBuilder<Step>& r) {
    r.Name("Tests.Kept.Step");
}
void DescribeJson(RecordBuilder<Wait>& r) {
    r.Name("Tests.Kept.Wait").JsonType("kept-wait").Base<Step>().Field("seconds", &Wait::seconds);
}

} // namespace KeptTypes

namespace {

using namespace KorvaneModules::JSON;
using namespace KeptTypes;

// The record-type table is the program's, not a run's: a record with a type id joins it once, on
// its first use, and a restarted engine (or the next test) still decodes it behind its base.
TEST(JsonTypesTest, ARecordThatJoinedOnItsFirstUseIsStillKnownAfterARestart) {
    const RecordInfo* wait = TypeOf<Wait>().record(); // its first use
    const auto known = [wait] {
        const auto all = JsonTypes::All();
        return std::ranges::find(all, wait) != all.end();
    };
    ASSERT_TRUE(known());
    const auto version = JsonTypes::Version();

    TestSupport::RestartEngine();
    EXPECT_TRUE(known());
    EXPECT_EQ(JsonTypes::Version(), version);
    const auto decoded = JsonSerializer::Decode<Step>(R"({"_type_":"kept-wait","seconds":2})");
    const auto* decodedWait = dynamic_cast<const Wait*>(decoded.get());
    ASSERT_NE(decodedWait, nullptr);
    EXPECT_EQ(decodedWait->seconds, 2);
}

} // namespace

} // namespace JsonTypesTest
