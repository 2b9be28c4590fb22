/*
 * Checks how the saved feature state is decoded, merged with a cloud copy, repaired and written
 * back. The merge and repair tests build small JSON texts with the fixture's helpers, run
 * MergeFromOther or CleanStateIfInvalid, then compare instance ids and the strings FakeServices
 * recorded. The merging code reaches handlers and hooks through services installed with
 * FeatureManagerStateMerging::Initialize, so the fixture installs them before a test and removes
 * them after it. The two id-list tests call the merging helpers directly, without installed
 * services.
 */
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "liveops/feature_manager/FeatureManagerStateProvider.h"
#include "tests/core/codecs/JsonEquality.h"
#include "tests/liveops/feature_manager/TestFeatureType.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace FeatureManagerStateTest {

namespace {

using namespace KorvaneModules::FeatureManager;
using namespace FeatureStateTest;
using DataClasses::ActivatedFeatureInstanceData;
using DataClasses::FeatureTypeCustomData;
using DataClasses::FeatureTypeData;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::TypeOf;
using Handler = std::shared_ptr<IFeatureTypeHandler>;

// Two JSON texts with the same content, whatever their key order and number widths.
::testing::AssertionResult SameText(const std::string& a, const std::string& b) {
    // Both texts take the same trip of read, write and read again, so a difference that writing
    // levels out is gone before the trees are compared.
    const auto reread = [](const std::string& text) {
        return JsonText::Read(JsonText::Write(JsonText::Read(text).value())).value();
    };
    if (CodecsTest::SameJson(reread(a), reread(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << "\n  differs from\n" << b;
}

using Instance = std::shared_ptr<ActivatedFeatureInstanceData>;
using Instances = std::vector<Instance>;

// Gives "" when the activation data, the feature or its id is missing, so two instances without an
// id count as the same one in MergeMultiple.
std::string IdOf(const ActivatedFeatureInstanceData& instance) {
    return instance.FeatureInstanceActivationData &&
                   instance.FeatureInstanceActivationData->ActivatedFeatureData
               ? instance.FeatureInstanceActivationData->ActivatedFeatureData->Id.value_or("")
               : "";
}

// The merger and hooks, reduced to what the saved state's merge and repair hand them.
class FakeServices final : public IFeatureStateMergeServices {
public:
    std::vector<Handler> GetAllFeatureHandlers() override { return handlers; }
    bool AllowsMultipleInstances(const Handler& handler) override {
        return handler->AllowMultipleFeatureInstances();
    }
    const KorvaneModules::JSON::TypeDescriptor* InstanceStateType(const Handler&) override {
        return &TypeOf<TestInstanceState>();
    }
    const KorvaneModules::JSON::TypeDescriptor* TypeStateType(const Handler&) override {
        return &TypeOf<TestTypeState>();
    }
    // Local instances, then cloud ones the local side lacks.
    Instances MergeMultiple(const Handler&, FeatureTypeData& current, FeatureTypeData& cloud) override {
        ++mergeMultipleCalls;
        // Thrown before anything is read or built, so a failing call leaves both sides as they
        // were. The counter has already gone up, so failed calls are counted too.
        if (mergeMultipleCalls == throwOnCall) throw std::runtime_error("merge failed");
        Instances result = current.ActivatedFeatureInstanceDatas.value_or(Instances());
        for (const auto& instance : cloud.ActivatedFeatureInstanceDatas.value_or(Instances())) {
            bool known = false;
            // Searches the growing result, not just the local list, so an id repeated within the
            // cloud list is added once. Local {t1} with cloud {t1, t2} gives {t1, t2}, where t1 is
            // the local instance.
            for (const auto& own : result)
                known = known || IdOf(*own) == IdOf(*instance);
            if (!known) result.push_back(instance);
        }
        return result;
    }
    Instance MergeSingle(const Handler&, const Instance& current, const Instance& cloud) override {
        // The copy keeps the id and activation data of `current`. The counts are added in a new
        // state object, because the copy still shares its old one with `current`. Both sides must
        // hold a TestInstanceState: "a" with 1 and "b" with 2 give "a" with 3.
        auto merged = std::make_shared<ActivatedFeatureInstanceData>(*current);
        auto state = std::make_shared<TestInstanceState>();
        state->Count = current->GetCustomInstanceData<TestInstanceState>()->Count +
                       cloud->GetCustomInstanceData<TestInstanceState>()->Count;
        merged->CustomData = state;
        return merged;
    }
    std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomData(const Handler&) override {
        return std::make_shared<TestTypeState>();
    }
    void MergeFeatureTypeState(const Handler&, std::shared_ptr<FeatureTypeCustomData>& toMerge,
                               const std::shared_ptr<FeatureTypeCustomData>& current,
                               const std::shared_ptr<FeatureTypeCustomData>& cloud) override {
        // A null state, or one of another class, counts as not seen instead of failing.
        auto seen = [](const std::shared_ptr<FeatureTypeCustomData>& s) {
            const auto typed = std::dynamic_pointer_cast<TestTypeState>(s);
            return typed && typed->Seen;
        };
        // The static_cast relies on toMerge being a TestTypeState, which is what
        // NewFeatureTypeCustomData creates.
        static_cast<TestTypeState&>(*toMerge).Seen = seen(current) || seen(cloud);
    }
    void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData& typeData, const std::string& reason,
                                              const std::string& expected) override {
        // Stored as name|reason|expected class, with "?" for type data that carries no name of its
        // own.
        fixed.push_back(typeData.FeatureTypeName.value_or("?") + "|" + reason + "|" + expected);
    }
    void LogCleanedInvalidFeatureState(const std::string&, const Handler&,
                                       const ActivatedFeatureInstanceData& first,
                                       const ActivatedFeatureInstanceData& second,
                                       const ActivatedFeatureInstanceData* merged) override {
        // Merging "a" and "b" into an instance with id "a" is recorded as "a+b=a"; a null result
        // ends in "=none".
        cleaned.push_back(IdOf(first) + "+" + IdOf(second) + "=" + (merged ? IdOf(*merged) : "none"));
    }

    std::vector<Handler> handlers{std::make_shared<TestHandler>()};
    // The MergeMultiple call (counted from 1) that throws; 0: none.
    int throwOnCall = 0;
    int mergeMultipleCalls = 0;
    std::vector<std::string> fixed;
    std::vector<std::string> cleaned;
};

class FeatureManagerStateTest : public ::testing::Test {
protected:
    // The merging code keeps using this same services object, so a test can still swap handlers or
    // set throwOnCall after the constructor has run. Passing nullptr in the destructor keeps one
    // test's services from reaching the next.
    FeatureManagerStateTest() { FeatureManagerStateMerging::Initialize(services); }
    ~FeatureManagerStateTest() override { FeatureManagerStateMerging::Initialize(nullptr); }

    static std::shared_ptr<FeatureManagerPersistableState> Read(const std::string& text) {
        return JsonSerializer::Decode<FeatureManagerPersistableState>(text);
    }
    // Writes `count` under "n" and the id where IdOf looks for it. The type name inside is fixed
    // to "test-feature" even when the text is placed under another type; the tests find instances
    // by the key in "fid", not by this name. Within the tests this function hides the Instance
    // alias above.
    static std::string Instance(const std::string& id, int count) {
        return R"({"ficd": {"n": )" + std::to_string(count) +
               R"(, "sv": 1}, "cdt": "FeatureStateTest.TestInstanceState",
                  "fiad": {"afd": {"id": ")" +
               id +
               R"(", "type": "test-feature", "startAt": 0, "endAt": 0, "maxDuration": 0, "minDuration": 0},
                           "ast": 10}, "ftn": "test-feature"})";
    }
    // Returns a key with its value and no outer braces, so results can be joined with commas
    // inside "fid". `instances` is a comma-separated list and may be empty.
    static std::string TestType(bool seen, const std::string& instances) {
        return R"("test-feature": {"fhpsb": {"seen": )" + std::string(seen ? "true" : "false") +
               R"(, "sv": 1}, "cdt": "FeatureStateTest.TestTypeState", "afid": [)" + instances +
               R"(], "ftn": "test-feature"})";
    }
    // The type must be present and its instance list set: at() throws for an unknown type, and the
    // list is dereferenced without a check.
    static std::vector<std::string> Ids(const FeatureManagerPersistableState& state,
                                        const std::string& type) {
        std::vector<std::string> ids;
        for (const auto& instance : *state.FeatureTypeDatas->at(type)->ActivatedFeatureInstanceDatas)
            ids.push_back(IdOf(*instance));
        return ids;
    }

    BakedTestType baked;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
};

// A suite name of its own is needed because GoogleTest does not allow TEST and TEST_F in one
// suite.
TEST(FeatureManagerStateIdsTest, DeactivatedIdsInterleaveLocalFirst) {
    using Ids = std::vector<std::string>;
    struct Case {
        Ids local, cloud, merged;
    };
    // Ids are taken in turn, local before cloud at each position, and repeats are skipped. In the
    // first case that gives a, c, b, then the cloud's "a" is dropped, then d. The last case shows
    // that repeats within one side go too.
    const Case cases[] = {
        {{"a", "b"}, {"c", "a", "d"}, {"a", "c", "b", "d"}},
        {{"x"}, {"x", "y"}, {"x", "y"}},
        {{"y"}, {"x"}, {"y", "x"}},
        {{}, {"x"}, {"x"}},
        {{"a", "a"}, {}, {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureManagerStateMerging::Interleave(c.local, c.cloud), c.merged);
}

TEST(FeatureManagerStateIdsTest, ThePermanentListIsFoldedInOnce) {
    FeatureManagerPersistableState state;
    state.DeactivatedFeatures = std::vector<std::string>{"a", "b", "a"};
    state.DeactivatedFeaturesPermanent = std::vector<std::string>{"b", "c"};
    // Folding {b, c} into {a, b, a} appends what is new and drops repeats, giving {a, b, c}. The
    // permanent list ends up empty but still set, so a second fold has nothing to add.
    FeatureManagerStateMerging::FoldPermanentDeactivated(state);
    EXPECT_EQ(*state.DeactivatedFeatures, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(state.DeactivatedFeaturesPermanent->empty());

    // Nothing to fold: "df" is left as it is, repeats and all.
    state.DeactivatedFeatures = std::vector<std::string>{"x", "x"};
    // The first fold emptied the permanent list, so this call shows that repeats are removed as
    // part of a fold and not on their own.
    FeatureManagerStateMerging::FoldPermanentDeactivated(state);
    EXPECT_EQ(*state.DeactivatedFeatures, (std::vector<std::string>{"x", "x"}));
}

TEST_F(FeatureManagerStateTest, MergeTakesUnknownTypesWholeAndMergesKnownOnesThroughTheHooks) {
    services->handlers = {std::make_shared<TestHandler>(kTestType, true)};
    const auto local =
        Read(R"({"sv": 1, "st": 111, "df": ["a", "b"], "dfp": ["p"], "fid": {)" +
             TestType(false, Instance("t1", 1)) + R"(, "local-only": {"afid": [], "ftn": "local-only"}}})");
    const auto cloud = Read(R"({"sv": 1, "st": 222, "df": ["c", "a", "d"], "dfp": [], "fid": {)" +
                            TestType(true, Instance("t1", 5) + "," + Instance("t2", 2)) +
                            R"(, "newer-type": {"fhpsb": {"z": 1}, "cdt": "Future.State, Future", "afid": [],
                                                 "ftn": "newer-type"}}})");
    // "test-feature" has a handler and goes through MergeMultiple; "newer-type" has none and is
    // taken over whole. The permanent list stays {p} because merging does not fold it, and the
    // timestamp stays the local 111. The seen flag becomes true since the cloud had it set.
    local->MergeFromOther(cloud.get(), nullptr);

    EXPECT_EQ(*local->DeactivatedFeatures, (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(*local->DeactivatedFeaturesPermanent, std::vector<std::string>{"p"});
    EXPECT_EQ(local->ServerTimestamp, 111);
    EXPECT_EQ(Ids(*local, kTestType), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(local->FeatureTypeDatas->at(kTestType)->GetFeatureTypeCustomData<TestTypeState>()->Seen);
    ASSERT_TRUE(local->FeatureTypeDatas->contains("local-only"));
    // The type this build does not know comes over as it was stored.
    const std::string written = JsonSerializer::Encode(*local->FeatureTypeDatas->at("newer-type"));
    EXPECT_TRUE(SameText(
        written, R"({"fhpsb": {"z": 1}, "cdt": "Future.State, Future", "afid": [], "ftn": "newer-type"})"));
    // Local types keep their places, and types found just in the cloud are added after them.
    std::vector<std::string> order;
    for (const auto& [name, data] : *local->FeatureTypeDatas)
        order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{kTestType, "local-only", "newer-type"}));
}

TEST_F(FeatureManagerStateTest, AFailingMergeStopsAtItsTypeAndKeepsWhatWasMergedBeforeIt) {
    // Two known types: the first merges, the second's merge throws.
    services->handlers = {std::make_shared<TestHandler>(kTestType, true),
                          std::make_shared<TestHandler>("second", true)};
    // Like TestType, but with the type name as a parameter, so two handled types can appear in one
    // state.
    const auto typed = [](const std::string& type, const std::string& instances) {
        return R"(")" + type +
               R"(": {"fhpsb": {"seen": false, "sv": 1}, "cdt": "FeatureStateTest.TestTypeState",
                   "afid": [)" +
               instances + R"(], "ftn": ")" + type + R"("})";
    };
    const auto local =
        Read(R"({"sv": 1, "st": 0, "df": ["a"], "dfp": [], "fid": {)" + typed(kTestType, Instance("t1", 1)) +
             "," + typed("second", Instance("s1", 1)) + "}}");
    const auto cloud =
        Read(R"({"sv": 1, "st": 0, "df": ["b"], "dfp": [], "fid": {)" + typed(kTestType, Instance("t2", 2)) +
             "," + typed("second", Instance("s2", 2)) + R"(, "other": {"afid": [], "ftn": "other"}}})");
    // Call 1 merges "test-feature" and call 2 fails on "second". The id lists are already merged
    // by then, giving {a, b}, while "other" has not been reached. Callers that catch the exception
    // are therefore left with a partly merged state.
    services->throwOnCall = 2;
    EXPECT_THROW(local->MergeFromOther(cloud.get(), nullptr), std::runtime_error);
    EXPECT_EQ(services->mergeMultipleCalls, 2);
    EXPECT_EQ(*local->DeactivatedFeatures, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Ids(*local, kTestType), (std::vector<std::string>{"t1", "t2"})) << "the type merged first";
    EXPECT_EQ(Ids(*local, "second"), std::vector<std::string>{"s1"}) << "the failed type as it was";
    EXPECT_FALSE(local->FeatureTypeDatas->contains("other")) << "the merge went on past the failure";

    // A failure at the first type keeps only the id lists.
    const auto untouched = Read(R"({"sv": 1, "st": 0, "df": ["a"], "dfp": [], "fid": {)" +
                                typed(kTestType, Instance("t1", 1)) + "}}");
    // The counter stands at 2 after the first half, so without this reset a throwOnCall of 1 would
    // not match and nothing would throw.
    services->mergeMultipleCalls = 0;
    services->throwOnCall = 1;
    EXPECT_THROW(untouched->MergeFromOther(cloud.get(), nullptr), std::runtime_error);
    EXPECT_EQ(Ids(*untouched, kTestType), std::vector<std::string>{"t1"});
    EXPECT_EQ(untouched->FeatureTypeDatas->size(), 1u);
}

TEST_F(FeatureManagerStateTest, TheCloudCopyIsRepairedBeforeTheMerge) {
    const auto local = Read(R"({"fid": {)" + TestType(true, Instance("t1", 1)) + "}}");
    // The other device stored its type data under a state class that no longer exists.
    const auto cloud = Read(R"({"fid": {"test-feature": {"fhpsb": {"old": 1}, "cdt": "Old.TypeState, Old",
                                "afid": [)" +
                            Instance("t9", 9) + R"(]}}})");
    // Repair resets the cloud's type data, instances included, because its state class cannot be
    // read, so t9 does not come across and t1 stays alone. The recorded name is "?" because the
    // cloud text has no "ftn". Repair works on a copy, as the last check confirms.
    local->MergeFromOther(cloud.get(), nullptr);
    EXPECT_EQ(Ids(*local, kTestType), std::vector<std::string>{"t1"});
    ASSERT_EQ(services->fixed.size(), 1u);
    EXPECT_EQ(services->fixed[0], "?|deprecated|FeatureStateTest.TestTypeState");
    // The cloud copy itself is not touched.
    EXPECT_EQ(cloud->FeatureTypeDatas->at(kTestType)->ActivatedFeatureInstanceDatas->size(), 1u);
}

TEST_F(FeatureManagerStateTest, RepairDropsMismatchedStateAndReducesASingleInstanceType) {
    // A type whose stored class is unreadable is reset with its log line; the others stay as they are.
    auto state = Read(R"({"fid": {"test-feature": {"fhpsb": {}, "cdt": "Gone.State, Gone", "afid": [)" +
                      Instance("g1", 1) + R"(]}, "unhandled": {"afid": [], "ftn": "unhandled"}}})");
    // The reset empties the instance list, so g1 goes as well, and puts a fresh TestTypeState in
    // place of the unreadable one. "unhandled" has no handler to check it against and is left
    // alone.
    state->CleanStateIfInvalid(*state);
    ASSERT_EQ(services->fixed.size(), 1u);
    EXPECT_TRUE(Ids(*state, kTestType).empty());
    EXPECT_NE(state->FeatureTypeDatas->at(kTestType)->GetFeatureTypeCustomData<TestTypeState>(), nullptr);
    EXPECT_TRUE(state->FeatureTypeDatas->contains("unhandled"));

    // Three instances of a single-instance type: the merge of the first two stays. An instance whose
    // state class is another goes first, without a log.
    state = Read(R"({"fid": {)" +
                 TestType(false, Instance("a", 1) + "," +
                                     R"({"ficd": {}, "cdt": "Other.State, Other", "fiad": {"ast": 1}})" +
                                     "," + Instance("b", 2) + "," + Instance("c", 4)) +
                 "}}");
    // The recorded lines pile up across states, so the entry from the first half has to go before
    // checking that this repair adds none.
    services->fixed.clear();
    // The foreign instance must go before merging, since MergeSingle reads both sides as
    // TestInstanceState. That leaves a, b and c: a and b merge into "a" with 1 + 2 = 3, and c is
    // dropped without being added, or the count would be 7.
    state->CleanStateIfInvalid(*state);
    EXPECT_TRUE(services->fixed.empty());
    EXPECT_EQ(services->cleaned, std::vector<std::string>{"a+b=a"});
    ASSERT_EQ(Ids(*state, kTestType), std::vector<std::string>{"a"});
    EXPECT_EQ((*state->FeatureTypeDatas->at(kTestType)->ActivatedFeatureInstanceDatas)[0]
                  ->GetCustomInstanceData<TestInstanceState>()
                  ->Count,
              3);

    // A multi-instance type keeps them all.
    services->handlers = {std::make_shared<TestHandler>(kTestType, true)};
    state = Read(R"({"fid": {)" + TestType(false, Instance("a", 1) + "," + Instance("b", 2)) + "}}");
    state->CleanStateIfInvalid(*state);
    EXPECT_EQ(Ids(*state, kTestType), (std::vector<std::string>{"a", "b"}));
}

// A class or feature type this build does not know keeps its stored JSON through a save.
TEST_F(FeatureManagerStateTest, UnknownStateClassesAreWrittenBackUnchanged) {
    // Covers an unknown class with extra fields, a class name that is not a feature state, and an
    // unknown class on an instance of an unknown feature type.
    const char* cases[] = {
        R"({"ficd": {"sv": 3, "extra": [1, 2]}, "cdt": "Future.InstanceState, Future"})",
        R"({"ficd": {"sv": 3}, "cdt": "System.String"})",
        R"({"ficd": {"y": 2}, "cdt": "Future.InstanceState, Future", "fiad": {"afd": {"id": "n1", "type": "newer",
            "startAt": 0, "endAt": 0, "maxDuration": 0, "minDuration": 0}, "ast": 5}, "ftn": "newer"})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto instance = JsonSerializer::Decode<ActivatedFeatureInstanceData>(text);
        // No typed object is created for such a class, so the raw JSON has to travel with the
        // instance for the comparison below to hold.
        EXPECT_EQ(instance->CustomData, nullptr);
        EXPECT_TRUE(SameText(JsonSerializer::Encode(*instance), text));
    }
    // The same rule for type data; the null instance list must also come back as null, not as an
    // empty list.
    const char* type = R"({"fhpsb": {"q": true}, "cdt": "Future.TypeState, Future", "afid": null})";
    EXPECT_TRUE(SameText(JsonSerializer::Encode(*JsonSerializer::Decode<FeatureTypeData>(type)), type));
}

TEST_F(FeatureManagerStateTest, TypedStateReadsNoneForNullAndRefusesAnotherClass) {
    ActivatedFeatureInstanceData instance;
    EXPECT_EQ(instance.GetCustomInstanceData<TestInstanceState>(), nullptr);
    instance.CustomData = std::make_shared<TestInstanceState>();
    EXPECT_NE(instance.GetCustomInstanceData<TestInstanceState>(), nullptr);
    // An object of the plain base class is not a TestInstanceState, so the getter throws rather
    // than returning null. Null is kept for the case of no state at all, and callers can tell the
    // two apart.
    instance.CustomData = std::make_shared<DataClasses::FeatureInstanceCustomData>();
    EXPECT_THROW(instance.GetCustomInstanceData<TestInstanceState>(), System::InvalidCastException);

    // Type data follows the same rule: a base-class state is refused, and after the field is
    // cleared the getter returns null.
    FeatureTypeData typeData(std::make_shared<FeatureTypeCustomData>(), kTestType);
    EXPECT_THROW(typeData.GetFeatureTypeCustomData<TestTypeState>(), System::InvalidCastException);
    typeData.FeatureTypeCustomData = nullptr;
    EXPECT_EQ(typeData.GetFeatureTypeCustomData<TestTypeState>(), nullptr);
}

} // namespace

} // namespace FeatureManagerStateTest
