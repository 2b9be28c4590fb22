/*
 * Drives the activation base class over a real feature manager, with a small test feature that
 * logs the questions it is asked and the instances it sets up. A test lists features, asks whether
 * one should start, activates it and then compares the logs, the reported events and the seconds
 * left. Setting the fixture's clock moves time, so nothing waits. The last test covers the
 * deprecated static helpers, which look up the same manager by themselves.
 */
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_activation/FeatureManagerExtensionMethods.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace FeatureActivationBaseTest {

namespace FM = KorvaneModules::FeatureManager;

using namespace FeatureManagerTesting;

// A feature of the tests' own: enabled by a flag, qualified by its goal, unlocked from level 5.
class TestActivation final : public FM::FeatureActivationBase<TestMetaData> {
public:
    using FeatureActivationBase::FeatureActivationBase;
    using FeatureActivationBase::GetFeatureInstanceData;

    // A plain switch for the tests; while it is false, neither of the internal checks below may be
    // reached.
    bool FeatureEnabled() override { return enabled; }

    bool enabled = true;
    int goalNeeded = 3;
    // Records each question put to the internal checks, in order. An empty log proves that the
    // base class decided without asking the feature.
    std::vector<std::string> calls;
    // Ids of the instances handed over for setup, with "none" standing for a null instance.
    std::vector<std::string> setups;

protected:
    std::int32_t LocalFeatureDuration() override { return 600; }
    // Null meta data counts as qualifying; otherwise the goal must reach goalNeeded. With
    // goalNeeded at 4, a goal of 3 is turned down.
    bool ShouldActivateFeatureInternal(const TestMetaData* metaData) override {
        calls.push_back(metaData ? "goal " + std::to_string(metaData->Goal) : "no meta data");
        return metaData == nullptr || metaData->Goal >= goalNeeded;
    }
    bool ShouldActivateLocalFeatureInternal(std::int32_t unlockedLevelIndex) override {
        calls.push_back("level " + std::to_string(unlockedLevelIndex));
        return unlockedLevelIndex >= 5;
    }
    // Must accept null, because a refused activation still leads to this call.
    void SetupFeatureInstance(const FM::ActivatedFeature& instance) override {
        setups.push_back(instance ? instance->Id() : "none");
    }
};

// An instance state that no test attaches, used to show that asking for the wrong class yields
// null.
struct OtherState : FM::FeatureInstanceCustomData {};

class FeatureActivationBaseTest : public FeatureManagerFixture {
protected:
    // Builds the feature under test and starts logging its events. The handler is registered with
    // the manager first, so the activation can be used as soon as it is returned.
    std::shared_ptr<TestActivation> Activation() {
        Manager().RegisterFeatureHandler(handler);
        // The fixture owns the manager, so this shared pointer gets a deleter that does nothing;
        // the default one would delete an object that the fixture still uses.
        auto activation = std::make_shared<TestActivation>(
            std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {}), handler);
        subscriptions.push_back(
            activation->FeatureActivated().Subscribe([this](const FM::ActivatedFeatureInstanceData* i) {
                // An activation may be reported with a null instance, hence the check. The
                // deactivation callback below reads the id without one.
                events.push_back("on " + (i ? i->Id() : "none"));
            }));
        subscriptions.push_back(activation->FeatureDeactivated().Subscribe(
            [this](const FM::ActivatedFeatureInstanceData* i) { events.push_back("off " + i->Id()); }));
        return activation;
    }

    std::vector<std::string> events;
    // Declared after events, so it is destroyed first, before the vector that the callbacks write
    // to.
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(FeatureActivationBaseTest, AQualifyingListedFeatureIsActivatedSetUpReportedAndEnded) {
    auto activation = Activation();
    const std::int32_t now = clock->now;
    // The window opened 10 seconds ago and ends 1000 from now. The time left is counted from the
    // clock, so it is 1000 and not the window's full length of 1010.
    List("f1", now - 10, now + 1000);
    // With no active instance the queries answer with an empty id, -1 seconds and null data, and
    // do not throw.
    EXPECT_EQ(activation->FeatureID(), "");
    EXPECT_EQ(activation->GetSecondsLeft(), -1);
    EXPECT_EQ(activation->GetFeatureInstanceData<TestInstanceState>(), nullptr);
    ASSERT_TRUE(activation->ShouldActivateFeature());
    // The goal of 3 equals goalNeeded, which is enough, and one query asks the feature exactly
    // once.
    EXPECT_EQ(activation->calls, std::vector<std::string>{"goal 3"});

    activation->ActivateFeature();
    EXPECT_EQ(activation->setups, std::vector<std::string>{"f1"});
    EXPECT_EQ(events, std::vector<std::string>{"on f1"});
    EXPECT_EQ(activation->FeatureID(), "f1");
    EXPECT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(activation->GetSecondsLeft(), 1000);
    EXPECT_NE(activation->GetFeatureInstanceData<TestInstanceState>(), nullptr);
    EXPECT_EQ(activation->GetFeatureInstanceData<OtherState>(), nullptr) << "state of another class";
    EXPECT_FALSE(activation->ShouldDeactivateFeature());

    // The end second already counts as over: at now + 1000 the feature is due to stop.
    clock->now = now + 1000;
    EXPECT_TRUE(activation->ShouldDeactivateFeature());
    activation->DeactivateFeature();
    EXPECT_EQ(events, (std::vector<std::string>{"on f1", "off f1"}));
    EXPECT_EQ(activation->FeatureID(), "");
    EXPECT_EQ(activation->GetSecondsLeft(), -1);
}

TEST_F(FeatureActivationBaseTest, TheFeaturesOwnTestIsAskedOnlyWhenEnabledAndTheManagerAgrees) {
    struct Case {
        const char* name;
        bool enabled;
        bool listed;
        bool withMetaData;
        int goalNeeded;
        bool expected;
        // The questions the feature should have been asked; an empty list means that the decision
        // fell before its own check.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"qualifies", true, true, true, 3, true, {"goal 3"}},
        {"the meta data falls short", true, true, true, 4, false, {"goal 3"}},
        {"disabled", false, true, true, 3, false, {}},
        {"nothing listed: the manager refuses", true, false, true, 3, false, {}},
        {"no meta data", true, true, false, 3, true, {"no meta data"}},
    };
    // One activation serves every case. This works because the loop only asks and never activates;
    // it must still reset the listing, both settings and the log each time, or one case would leak
    // into the next.
    auto activation = Activation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider->available.clear();
        if (c.listed) {
            FM::Feature feature = List("f", clock->now - 10, clock->now + 1000);
            // List returns the object that the provider holds, so clearing the meta data here also
            // changes what the manager sees.
            if (!c.withMetaData) feature->MetaData = nullptr;
        }
        activation->enabled = c.enabled;
        activation->goalNeeded = c.goalNeeded;
        activation->calls.clear();
        EXPECT_EQ(activation->ShouldActivateFeature(), c.expected);
        EXPECT_EQ(activation->calls, c.calls);
    }
}

TEST_F(FeatureActivationBaseTest, ALocalInstanceRunsForTheFeaturesDurationAndOnlyWhileNoneIsActive) {
    auto activation = Activation();
    activation->enabled = false;
    // Turned down by the flag before the level is looked at, which is why the log below has no
    // "level 9".
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(9));
    activation->enabled = true;
    // Level 4 is one short of the feature's limit of 5, the first level that passes.
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(4));
    ASSERT_TRUE(activation->ShouldActivateLocalFeature(5));
    EXPECT_EQ(activation->calls, (std::vector<std::string>{"level 4", "level 5"}));

    activation->ActivateLocalFeature();
    // The id of a local instance is built from the clock's second at its activation.
    const std::string id = "local-" + std::to_string(clock->now);
    EXPECT_EQ(activation->setups, std::vector<std::string>{id});
    EXPECT_EQ(events, std::vector<std::string>{"on " + id});
    EXPECT_EQ(activation->GetSecondsLeft(), 600);
    activation->calls.clear();
    // Five seconds on, a second local instance would have another id, so a clash of ids cannot be
    // the reason for the refusal.
    clock->now += 5;
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(9));
    // The active instance alone settles the answer; the feature is not asked about level 9.
    EXPECT_TRUE(activation->calls.empty());
}

TEST_F(FeatureActivationBaseTest, EvenAMultiInstanceTypeGetsNoLocalInstanceWhileOneIsActive) {
    handler->multiple = true;
    auto activation = Activation();
    activation->ActivateLocalFeature();
    clock->now += 5;
    // Shows that the refusal on the next line comes from the activation base and not from the
    // manager.
    ASSERT_TRUE(Manager().CanActivateLocalFeature(handler)) << "the manager would take a second one";
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(9));
    // The base serves one instance at a time: the manager's single-instance queries refuse.
    EXPECT_THROW(activation->FeatureID(), System::InvalidOperationException);
    EXPECT_THROW(activation->GetSecondsLeft(), System::InvalidOperationException);
}

TEST_F(FeatureActivationBaseTest, ARefusedActivationStillSetsUpAndReportsNoInstance) {
    auto activation = Activation();
    // Nothing is listed, and ShouldActivateFeature was not asked first. The manager returns no
    // instance, yet setup and the event both still run with null, so subscribers have to allow for
    // it.
    activation->ActivateFeature();
    EXPECT_TRUE(ConsoleHas("No feature can be started"));
    EXPECT_EQ(activation->setups, std::vector<std::string>{"none"});
    EXPECT_EQ(events, std::vector<std::string>{"on none"});
}

TEST_F(FeatureActivationBaseTest, AnotherTypesDeactivationIsNotReported) {
    auto activation = Activation();
    auto other = std::make_shared<TestHandler>("other");
    Manager().RegisterFeatureHandler(other);
    // Both types share one manager, so its deactivation notice reaches this activation too, which
    // must filter by its own type.
    ASSERT_NE(Manager().ActivateFeature(other, *List("o1", clock->now - 10, clock->now + 1000, 1, "other")),
              nullptr);
    Manager().DeactivateFeature(other);
    EXPECT_TRUE(events.empty());
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

TEST_F(FeatureActivationBaseTest, TheOlderHelpersReachTheOneManager) {
    using Helpers = FM::ExtensionMethods;
    const FM::FeatureData unknown = [] {
        FM::FeatureData d;
        d.Type = "nobody";
        return d;
    }();
    // Has to come before this test's first call of Manager(), as the helpers find no manager until
    // then.
    EXPECT_THROW(Helpers::FeatureHandler(unknown), System::NullReferenceException) << "no manager yet";

    Manager().RegisterFeatureHandler(handler);
    FM::Feature feature = List("f1", clock->now - 10, clock->now + 1000);
    EXPECT_EQ(Helpers::FeatureHandler(*feature), handler);
    // Uses try and catch instead of EXPECT_THROW so that the message can be compared; it ends with
    // the type of the data asked about.
    try {
        Helpers::FeatureHandler(unknown);
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Featurehandler not found for feature data nobody");
    }
    // A feature that is listed but not activated is available and has no instance, so instance
    // meta data is null until the activation below.
    EXPECT_FALSE(Helpers::HasActiveFeature(handler));
    EXPECT_EQ(Helpers::GetFeatureInstanceMetaData<TestMetaData>(handler), nullptr);
    EXPECT_EQ(Helpers::GetAvailableFeature(handler), feature);

    FM::ActivatedFeature instance = Manager().ActivateFeature(handler);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Helpers::FeatureHandler(*instance), handler);
    EXPECT_EQ(Helpers::GetActivatedFeature(handler), instance);
    ASSERT_NE(Helpers::GetFeatureInstanceMetaData<TestMetaData>(handler), nullptr);
    EXPECT_EQ(Helpers::GetFeatureInstanceMetaData<TestMetaData>(handler)->Goal, 3);
    EXPECT_NE(Helpers::GetFeatureInstanceCustomData<TestInstanceState>(handler), nullptr);
    EXPECT_NE(Helpers::GetFeatureTypeCustomData<TestTypeState>(handler), nullptr);
    EXPECT_EQ(Helpers::GetMetaData(*feature, handler)->Goal, 3);

    FM::ActivatedFeatureInstanceData stranger;
    try {
        Helpers::FeatureHandler(stranger);
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Featurehandler not found for feature instance ");
    }
}

#pragma GCC diagnostic pop

} // namespace FeatureActivationBaseTest
