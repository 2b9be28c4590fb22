/*
 * Checks the invokers that stand between callers holding feature state by its base class and
 * handlers that work on a concrete state class, and at the end how local features get their ids.
 * The handlers here throw or replace objects on demand; the tests then look at the result, the
 * captured console lines and the recorded analytics events. A throwing hook does not reach the
 * caller: a failed merge leaves its target alone, and a failed creation yields null.
 */
#include "liveops/feature_manager/FeatureHandlerInvokers.h"

#include "platform/engine/core/Debug.h"

#include <gtest/gtest.h>

namespace FeatureHandlerInvokersTest {

namespace {

namespace FM = KorvaneModules::FeatureManager;
using FM::FeatureHandlerInvokers;

struct CountState : FM::FeatureInstanceCustomData {
    int Count = 0;
};
// Gives CountState its own JSON name, stores Count under the key "c" and takes in the description
// of the base class.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<CountState>& r) {
    r.Name("FeatureHandlerInvokersTest.CountState")
        .Field("c", &CountState::Count)
        .Base<FM::FeatureInstanceCustomData>();
}

// A typed handler whose state class is CountState. Each flag makes one hook throw, so the same
// class serves the normal and the failing cases.
struct SummingHandler final
    : FM::IFeatureTypeHandlerOf<CountState, FM::FeatureMetaData, FM::FeatureTypeCustomData> {
    std::string FeatureType() const override { return "sum"; }
    bool failNew = false;
    bool failMerge = false;
    std::shared_ptr<CountState> NewFeatureInstanceCustomData(const FM::FeatureData&) override {
        if (failNew) throw std::runtime_error("no state");
        return std::make_shared<CountState>();
    }
    // Replaces the target, so the hook must hand back the new object.
    void MergeFeatureInstanceStates(std::shared_ptr<CountState>& toMerge,
                                    const std::shared_ptr<CountState>& current,
                                    const std::shared_ptr<CountState>& cloud) override {
        toMerge = std::make_shared<CountState>();
        toMerge->Count = current->Count + cloud->Count;
        // Throws after the target has been replaced and filled, so a caller that passed its own
        // pointer straight through would be left with the half-done object.
        if (failMerge) throw std::runtime_error("half merged");
    }
};

// Implements the base interface directly and so names no state classes, which is what the lookup
// by type has to cope with.
struct UntypedHandler final : FM::IFeatureTypeHandler {
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return "untyped"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable> UpgradeMetaData(const KorvaneModules::JSON::Hashtable&,
                                                                     std::int32_t, std::int32_t) override {
        return nullptr;
    }
};

struct FeatureHandlerInvokersTest : ::testing::Test {
    FeatureHandlerInvokersTest() {
        // The sink captures `this`, so the destructor must put the previous one back; otherwise
        // later log lines would be written into a destroyed `console`. Captured lines are not
        // forwarded.
        previousSink =
            Engine::Debug::SetSink([this](Engine::LogType, const std::string& m) { console.push_back(m); });
    }
    ~FeatureHandlerInvokersTest() override { Engine::Debug::SetSink(previousSink); }
    Engine::Debug::Sink previousSink;
    std::vector<std::string> console;
    SummingHandler handler;
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    // Built from `recorded`, which must therefore stay declared above it.
    FM::Analytics::FeatureManagerAnalytics analytics{recorded, nullptr};

    // Returns the base type, as the invokers take it, so they have to find their way to CountState
    // themselves.
    static std::shared_ptr<FM::FeatureInstanceCustomData> State(int count) {
        auto state = std::make_shared<CountState>();
        state->Count = count;
        return state;
    }
};

TEST_F(FeatureHandlerInvokersTest, AMergeThatReplacesItsTargetDeliversTheNewObject) {
    std::shared_ptr<FM::FeatureInstanceCustomData> target = State(0);
    // Holding the old object also keeps its address in use, so the new one cannot happen to
    // compare equal.
    const auto original = target;
    FeatureHandlerInvokers::MergeFeatureInstanceStates(handler, target, State(2), State(3));
    ASSERT_NE(target, original);
    // 2 + 3 from the two inputs; the target's own 0 is not part of the sum.
    EXPECT_EQ(std::dynamic_pointer_cast<CountState>(target)->Count, 5);
}

TEST_F(FeatureHandlerInvokersTest, AFailingMergeLeavesTheTargetAsItWas) {
    handler.failMerge = true;
    std::shared_ptr<FM::FeatureInstanceCustomData> target = State(7);
    const auto original = target;
    FeatureHandlerInvokers::MergeFeatureInstanceStates(handler, target, State(2), State(3));
    // The hook had already swapped in an object holding 5 when it threw. The same pointer and the
    // 7 show that its result is handed back on success only.
    EXPECT_EQ(target, original);
    EXPECT_EQ(std::dynamic_pointer_cast<CountState>(target)->Count, 7);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("MergeFeatureInstanceStates invocation failed"), std::string::npos);
}

TEST_F(FeatureHandlerInvokersTest, AFailingStateHookGivesNoStateAndAClientError) {
    handler.failNew = true;
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureInstanceCustomData(handler, nullptr, analytics), nullptr);
    ASSERT_EQ(recorded->events.size(), 1u);
    const auto parameters = recorded->events[0]->Parameters();
    EXPECT_EQ(parameters[0].value, KorvaneModules::JSON::Value("NewFeatureInstanceCustomDataError"));
    bool sawNullFeature = false;
    // The null feature goes out as the text "null" in the "data2" field instead of being left out.
    for (const auto& p : parameters)
        sawNullFeature |= p.name == "data2" && p.value == KorvaneModules::JSON::Value("null");
    EXPECT_TRUE(sawNullFeature);
}

TEST_F(FeatureHandlerInvokersTest, StateClassesComeFromTheTypedFormOnly) {
    using KorvaneModules::JSON::TypeOf;
    // Compares addresses: TypeOf yields one description object per class, so identity is enough.
    EXPECT_EQ(&FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(
                  handler, TypeOf<FM::FeatureInstanceCustomData>()),
              &TypeOf<CountState>());
    EXPECT_EQ(
        &FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(handler, TypeOf<FM::FeatureTypeCustomData>()),
        &TypeOf<FM::FeatureTypeCustomData>());
    UntypedHandler untyped;
    // With no state class to report, the lookup throws, whereas creating type state for the same
    // handler just gives null.
    EXPECT_THROW(FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(
                     untyped, TypeOf<FM::FeatureInstanceCustomData>()),
                 System::InvalidOperationException);
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureTypeCustomData(untyped), nullptr);
}

TEST(LocalFeatureTest, LocalIdsAreTheServerTimeAndTheirMetaDataSaysLocal) {
    const auto local = FM::LocalFeature::CreateFromServerTime(1700000000, FM::FeatureMetaData());
    EXPECT_EQ(local.Id, "local-1700000000");
    ASSERT_NE(local.MetaData, nullptr);
    EXPECT_EQ(*local.MetaData->Find("isLocal"), KorvaneModules::JSON::Value(true));
    EXPECT_TRUE(FM::LocalFeature::IsLocalFeature(local.Id));
    // The "local-" prefix counts only at the start of the id, not further inside it.
    EXPECT_FALSE(FM::LocalFeature::IsLocalFeature("cloud-local-1"));
}

} // namespace

} // namespace FeatureHandlerInvokersTest
