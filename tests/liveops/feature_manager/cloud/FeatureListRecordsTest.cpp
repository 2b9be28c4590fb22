/*
 * Checks how JSON from the back end becomes feature data: first single records through
 * FeatureFromRecord, then a whole answer through ReadFeatureLists. A bad field drops its whole
 * record and leaves a reason in the problem text, while the answer around it keeps its good
 * records and logs what was lost. The single-record tests start from one valid record or from
 * short JSON texts that are wrong in one respect.
 */
#include "liveops/feature_manager/cloud/FeatureListRecords.h"

#include "core/json/JsonText.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace FeatureListRecordsTest {

namespace {

using namespace KorvaneModules::FeatureManager;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// The object belongs to the temporary that Read returns, so it is copied out before that temporary
// ends. Callers get a table of their own and can change a key without affecting the next case.
Hashtable Record() {
    return *JsonText::Read(R"({"id":"f1","type":"TestFeature","name":"Shown nowhere","startAt":1700000000,)"
                           R"("endAt":1700086400,"maxDuration":3600,"minDuration":60,"meta":{"title":"T"},)"
                           R"("metaVersion":2})")
                ->AsObject();
}

// Every number differs from the others, so two swapped fields would show. The record has a name
// but no source, and Source must stay unset rather than become some default.
TEST(FeatureListRecordsTest, ARecordConvertsFieldByFieldWithoutNameOrSource) {
    std::string problem;
    const auto feature = FeatureFromRecord(Value(Record()), problem);
    ASSERT_NE(feature, nullptr) << problem;
    EXPECT_EQ(feature->Id, "f1");
    EXPECT_EQ(feature->Type, "TestFeature");
    EXPECT_EQ(feature->Source, std::nullopt);
    EXPECT_EQ(feature->StartUnixTime, 1'700'000'000);
    EXPECT_EQ(feature->EndUnixTime, 1'700'086'400);
    EXPECT_EQ(feature->MaxDuration, 3600);
    EXPECT_EQ(feature->MinDuration, 60);
    EXPECT_EQ(feature->MetaVersion, 2);
    ASSERT_NE(feature->MetaData, nullptr);
    EXPECT_EQ(JsonText::Write(Value(*feature->MetaData)), R"({"title":"T"})");
}

// Each case changes one key of the valid record. The limits of a double matter here: 2^63 is
// exactly representable and is the first value too large for 64 bits, while -2^63 is the lowest
// value that fits. INT64_MAX has no exact double, so it is passed as an integer.
TEST(FeatureListRecordsTest, ValuesAtTheEdgesOfTheirWidthConvertAndOneBeyondIsDropped) {
    struct Case {
        const char* name;
        const char* key;
        Value value;
        std::optional<std::int64_t> expected; // none: dropped
    };
    // NaN compares false with everything, so a check written as "below the minimum or above the
    // maximum" would let it through to the integer conversion.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases{
        {"a 64-bit start", "startAt", Value(std::int64_t{9'223'372'036'854'775'807}),
         9'223'372'036'854'775'807},
        {"a start beyond 64 bits", "startAt", Value(1e20), std::nullopt},
        {"a start of 2^63", "startAt", Value(9223372036854775808.0), std::nullopt},
        {"the lowest 64-bit end", "endAt", Value(-9223372036854775808.0), INT64_MIN},
        {"a NaN end", "endAt", Value(nan), std::nullopt},
        {"an infinite end", "endAt", Value(std::numeric_limits<double>::infinity()), std::nullopt},
        {"a start as text", "startAt", Value("1700000000"), std::nullopt},
        {"the largest 32-bit duration", "maxDuration", Value(2147483647.0), 2'147'483'647},
        {"a duration beyond 32 bits", "maxDuration", Value(2147483648.0), std::nullopt},
        {"a 64-bit integer duration", "maxDuration", Value(std::int64_t{1} << 40), std::nullopt},
        {"a minimum below 32 bits", "minDuration", Value(-2147483649.0), std::nullopt},
        {"a NaN version", "metaVersion", Value(nan), std::nullopt},
        {"an absent start reads as 0", "startAt", Value(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hashtable record = Record();
        // A null value in the table means that the key is taken out of the record, not that it is
        // set to null.
        if (c.value.IsNull()) {
            record.Remove(c.key);
        } else {
            record.Set(c.key, c.value);
        }
        std::string problem;
        const auto feature = FeatureFromRecord(Value(record), problem);
        if (!c.expected) {
            EXPECT_EQ(feature, nullptr);
            // The reason has to name the offending key; otherwise a record dropped for some
            // unrelated fault would pass as well.
            EXPECT_NE(problem.find(c.key), std::string::npos) << problem;
            continue;
        }
        ASSERT_NE(feature, nullptr) << problem;
        const std::string key = c.key;
        // The fields are widened to 64 bits for one common comparison, so a narrow field that had
        // wrapped would still differ from the expected value.
        const std::int64_t got = key == "startAt"       ? feature->StartUnixTime
                                 : key == "endAt"       ? feature->EndUnixTime
                                 : key == "maxDuration" ? feature->MaxDuration
                                 : key == "minDuration" ? feature->MinDuration
                                                        : feature->MetaVersion;
        EXPECT_EQ(got, *c.expected);
    }
}

// An array is not accepted as meta, even an empty one, and neither is a top-level value that is
// not an object. These must return null with a reason. A meta of null is different: it reads as
// absent and the record is kept.
TEST(FeatureListRecordsTest, MetaThatIsNoObjectAndAMissingIdOrTypeDropTheRecord) {
    for (const char* json : {R"({"id":"a","type":"T","meta":5})", R"({"id":"a","type":"T","meta":"x"})",
                             R"({"id":"a","type":"T","meta":[]})", R"({"type":"T"})", R"({"id":"a"})",
                             R"({"id":"","type":"T"})", R"([1])", R"("text")"}) {
        SCOPED_TRACE(json);
        std::string problem;
        EXPECT_EQ(FeatureFromRecord(*JsonText::Read(json), problem), nullptr);
        EXPECT_FALSE(problem.empty());
    }
    std::string problem;
    const auto noMeta = FeatureFromRecord(*JsonText::Read(R"({"id":"a","type":"T","meta":null})"), problem);
    ASSERT_NE(noMeta, nullptr);
    EXPECT_EQ(noMeta->MetaData, nullptr) << "no meta data, not an empty table";
}

// One answer mixes the faults: a start out of range, a meta of the wrong kind, a list that is text
// and a number among the ended ids. The good record and both text ids survive in their order, and
// the missing unavailable list is no error.
TEST(FeatureListRecordsTest, AnAnswerKeepsItsGoodRecordsAndLogsEachDroppedOne) {
    TestSupport::LogCapture capture;
    const Value answer = *JsonText::Read(R"({"available":[{"id":"good","type":"T","startAt":5},)"
                                         R"({"id":"huge","type":"T","startAt":1e30},)"
                                         R"({"id":"meta","type":"T","meta":true}],)"
                                         R"("upcoming":"not a list","ended":["e1",7,"e2"]})");
    FeaturesCloudResponse response;
    ReadFeatureLists(*answer.AsObject(), response);
    ASSERT_EQ(response.Available.size(), 1u);
    EXPECT_EQ(response.Available[0]->Id, "good");
    EXPECT_TRUE(response.Upcoming.empty());
    EXPECT_TRUE(response.Unavailable.empty()) << "missing reads as empty";
    EXPECT_EQ(response.Ended, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_TRUE(capture.Logged("FeatureManager: Dropped the feature record \"huge\" of the list "
                               "\"available\": \"startAt\" is out of range"));
    EXPECT_TRUE(capture.Logged("FeatureManager: Dropped the feature record \"meta\" of the list "
                               "\"available\": \"meta\" is not an object"));
    EXPECT_TRUE(
        capture.Logged("FeatureManager: The feature list \"upcoming\" is not a list and reads as empty"));
    // Two dropped records, one list that is not a list and the 7 in "ended" make 4. The count
    // covers that last message, whose text is not checked, and shows that the missing list logged
    // nothing.
    EXPECT_EQ(capture.Count(TestSupport::LogCapture::Level::Error), 4);
}

} // namespace

} // namespace FeatureListRecordsTest
