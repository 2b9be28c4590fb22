/*
 * Checks how progression features are put together by their two factories and by the
 * configuration-driven activation. Wire builds one set of services around the fixture's feature
 * manager and hands it to both factories, so a test can create a feature and then look into the
 * registries it should have reached. The tests then set the player's progress, the listed
 * instances and the client's answers, call Run on the activator and read the result from the
 * activator and the client's recorded calls. Wire has to come first in a test, because the
 * factories and the configuration are null until then.
 */
#include "liveops/progression_features/ProgressionFeatureFactories.h"

#include "boot/placements/Placements.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace ProgressionFeatureFactoriesTest {

namespace FM = KorvaneModules::FeatureManager;

using namespace FeatureManagerTesting;
using ProgressionFeatureTests::Entry;
namespace PF = FeaturesCommon::ProgressionFeature;
namespace PL = KorvaneModules::Placements;

// Keeps the registered runnables for the tests to inspect. The two lookups return empty lists, so
// nothing registered here can be run through the registry.
struct Placements final : PL::IPlacementRunnableRegistry {
    void RegisterRunnable(std::shared_ptr<PL::IPlacementRunnable> runnable) override {
        runnables.push_back(runnable);
    }
    PL::RunnableList GetAllRunnables(const std::string&) override { return {}; }
    PL::RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
    std::vector<std::shared_ptr<PL::IPlacementRunnable>> runnables;
};

// Satisfies the factory's need for an animator registry and ignores what it is given; no test here
// looks at animators.
struct Animators final : KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry {
    void Register(
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>) override {}
    void Unregister(
        const std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>&)
        override {}
};

class ProgressionFeatureFactoriesTest : public FeatureManagerFixture {
protected:
    void Wire(std::vector<PF::ProgressionFeatureConfigEntry> entries) {
        // The manager belongs to the fixture, so this pointer gets a deleter that does nothing.
        // With the default deleter, the last service to go would delete an object it does not own.
        auto managerRef = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        // The entries are moved into the getter, and the model and the services below all read
        // this same getter. Other settings therefore need another getter, as the
        // configuration-driven test makes.
        configGetter = ProgressionFeatureTests::ConfigGetterOf(std::move(entries));
        timers = std::make_shared<Client::FeatureTimer::FeatureTimerRegistry>(managerRef);
        internal = std::make_shared<PF::ProgressionFeatureFactoryInternal>(
            PF::ProgressionFeatureFactoryInternal::Services{
                managerRef, progression, configGetter,
                std::make_shared<PF::ProgressionFeaturesModel>(store, configGetter), activators, sideButtons,
                std::make_shared<Animators>(), recorded,
                std::make_shared<TestSupport::RecordingViewPresenter>(),
                std::make_shared<PF::ProgressionFeatureButtonEvents>(),
                std::make_shared<PF::ProgressionFeatureInfoButtonLifecycleHandler>(), features, placements,
                sessionEvents,
                std::make_shared<PF::ProgressionFeatureCloudDataDistributionChecker>(
                    Manager().OnFeatureListUpdated()),
                timers});
        // Both factories stand on the same internal one, so whichever creates a feature registers
        // it in the registries held by this fixture.
        factory = std::make_shared<PF::ProgressionFeatureFactory>(internal);
        managed = std::make_shared<PF::ManagedProgressionFeatureFactory>(internal);
    }
    bool HandlerRegistered() {
        auto handlers = Manager().GetAllFeatureHandlers();
        // The handler is wrapped in the manager's own handler type so that it can be compared with
        // the entries the manager returns.
        return std::find(handlers.begin(), handlers.end(), FM::FeatureHandler(handler)) != handlers.end();
    }

    std::shared_ptr<ProgressionFeatureTests::FakeAssets> assets =
        std::make_shared<ProgressionFeatureTests::FakeAssets>();
    std::shared_ptr<ProgressionFeatureTests::FakeClient> client =
        std::make_shared<ProgressionFeatureTests::FakeClient>();
    std::shared_ptr<ProgressionFeatureTests::FakeProgression> progression =
        std::make_shared<ProgressionFeatureTests::FakeProgression>();
    std::shared_ptr<ProgressionFeatureTests::FlagsStore> store =
        std::make_shared<ProgressionFeatureTests::FlagsStore>();
    std::shared_ptr<KorvaneModules::FeatureActivation::FeatureActivatorRegistry> activators =
        std::make_shared<KorvaneModules::FeatureActivation::FeatureActivatorRegistry>();
    std::shared_ptr<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry> sideButtons =
        std::make_shared<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry>();
    std::shared_ptr<PF::ProgressionFeaturesRegistry> features =
        std::make_shared<PF::ProgressionFeaturesRegistry>();
    // Held as the concrete test type, not the interface, so the tests can read the recorded
    // runnables directly.
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    std::shared_ptr<KorvaneModules::LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<PF::ProgressionFeatureConfigGetter> configGetter;
    std::shared_ptr<Client::FeatureTimer::FeatureTimerRegistry> timers;
    std::shared_ptr<PF::ProgressionFeatureFactoryInternal> internal;
    std::shared_ptr<PF::ProgressionFeatureFactory> factory;
    std::shared_ptr<PF::ManagedProgressionFeatureFactory> managed;
};

TEST_F(ProgressionFeatureFactoriesTest, AFeatureIsWiredIntoEveryRegistryAndActivatesByLevel) {
    Wire({Entry("Feat", true, 3)});
    auto feature = factory->CreateFeature<TestMetaData>(
        "Feat", handler, assets, client, std::make_shared<PF::ProgressionFeatureButtonController>());
    EXPECT_TRUE(HandlerRegistered());
    ASSERT_EQ(activators->Activators().size(), 1u);
    // Compares the pointers: the registry must hold the very activator that the returned feature
    // carries, or running one would not affect the other.
    EXPECT_EQ(activators->Activators()[0], feature->ProgressionFeatureActivator);
    ASSERT_EQ(sideButtons->Factories().size(), 1u);
    EXPECT_EQ(sideButtons->Factories()[0]->Id(), "Feat");
    ASSERT_EQ(placements->runnables.size(), 1u);
    EXPECT_EQ(placements->runnables[0]->ID(), "Feat");
    // The timer is looked up as "test", not by the feature id "Feat" that the other registries
    // use.
    EXPECT_NE(timers->GetFeatureTimer("test"), nullptr);
    EXPECT_EQ(features->IterateAllFeatureIds(), std::vector<std::string>{"Feat"});
    // An id can be used once. The second call passes the same handler, assets and client with a
    // new button controller, and must throw because "Feat" is already taken.
    EXPECT_THROW(
        factory->CreateFeature<TestMetaData>("Feat", handler, assets, client,
                                             std::make_shared<PF::ProgressionFeatureButtonController>()),
        std::exception);

    const std::int32_t now = clock->now;
    // The instance's window runs from 10 before the current time to 1000 after it and stays listed
    // for the rest of the test, so the player's level is the one thing that changes between the
    // two runs.
    List("f1", now - 10, now + 1000);
    progression->progress = 1; // level 2: locked
    feature->ProgressionFeatureActivator->Run();
    EXPECT_FALSE(feature->ProgressionFeatureActivator->IsActive());
    // Progress 2 is level 3, equal to the unlock level of 3, so the limit is inclusive. The new
    // level takes effect at the next Run.
    progression->progress = 2;
    feature->ProgressionFeatureActivator->Run();
    EXPECT_TRUE(feature->ProgressionFeatureActivator->IsActive());
    EXPECT_EQ(feature->ProgressionFeatureActivator->FeatureInstanceId(), "f1");
    // The client hears of the activation once, and the earlier run at level 2 left no call behind.
    EXPECT_EQ(client->calls, std::vector<std::string>{"OnFeatureActivated"});

    // Level results now reach the client.
    struct Won final : KorvaneModules::LevelAbstractions::ILevelSessionData {
        const std::string& SessionId() const override { return id; }
        bool CompletedLevel() const override { return true; }
        const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const override {
            return context;
        }
        std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
        FindCustomData(std::type_index) const override {
            return nullptr;
        }
        std::string id = "s";
        KorvaneModules::LevelAbstractions::LevelPlayingContext context{"main", "level", "normal"};
    };
    // Raised on the shared session events without touching the feature, so the win can reach the
    // client only through the subscription made when the feature was created.
    sessionEvents->InvokeFinalResult(std::make_shared<Won>());
    EXPECT_EQ(client->calls.back(), "OnLevelWon");
}

TEST_F(ProgressionFeatureFactoriesTest,
       TheConfigurationDrivenActivationNeverStartsLocalInstancesAndNeedsItsEntry) {
    Wire({});
    auto managerRef = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
    // No factory creates a feature in this test, so the handler has to be registered by hand
    // before the manager can offer instances of its type.
    Manager().RegisterFeatureHandler(handler);
    PF::ProgressionFeatureActivation<TestMetaData> activation("Feat", managerRef, handler, configGetter,
                                                              client);
    // Drops what the set-up logged, so that the message found below comes from FeatureEnabled.
    console.clear();
    EXPECT_FALSE(activation.FeatureEnabled());
    EXPECT_TRUE(ConsoleHas("Feat is disabled because the configuration to enable it is missing"));
    EXPECT_FALSE(activation.ShouldActivateLocalFeature(1000));

    // This entry exists, is enabled and unlocks at level 0. The refusal to start a local instance
    // that follows is thus not caused by a missing or locked configuration.
    auto enabledGetter = ProgressionFeatureTests::ConfigGetterOf({Entry("Feat", true, 0)});
    PF::ProgressionFeatureActivation<TestMetaData> enabled("Feat", managerRef, handler, enabledGetter,
                                                           client);
    EXPECT_FALSE(enabled.ShouldActivateLocalFeature(1000));
    const std::int32_t now = clock->now;
    List("f1", now - 10, now + 1000);
    EXPECT_TRUE(enabled.ShouldActivateFeature());
    // The listed instance has not changed, so the different answer comes from the client alone: an
    // enabled entry with a running instance still needs the client's consent.
    client->canActivate = false;
    EXPECT_FALSE(enabled.ShouldActivateFeature());
}

// A managed feature's own activation decides alone; the framework does not register its handler.
TEST_F(ProgressionFeatureFactoriesTest,
       AManagedFeatureStartsWhenItsOwnActivationAllowsWhateverTheClientSays) {
    Wire({Entry("Feat", true, 0)});
    // The client refuses below while this activation allows, so the start shows which of the two
    // is asked for a managed feature.
    auto own = std::make_shared<ProgressionFeatureTests::FakeActivation>();
    client->canActivate = false;
    auto feature = managed->CreateFeature<TestMetaData>(
        "Feat", own, handler, assets, client, std::make_shared<PF::ProgressionFeatureButtonController>());
    EXPECT_FALSE(HandlerRegistered());
    // Counted because the check inside the callback would pass unnoticed if the event were never
    // raised.
    int activatedEvents = 0;
    auto sub = feature->ProgressionFeatureActivator->FeatureActivated().Subscribe(
        [&](const FM::ActivatedFeatureInstanceData* data) {
            ++activatedEvents;
            // The event must pass on the address of the activation's own instance data, not of a
            // copy.
            EXPECT_EQ(data, &own->instance);
        });
    feature->ProgressionFeatureActivator->Run();
    EXPECT_EQ(own->activations, 1);
    EXPECT_EQ(activatedEvents, 1);
    EXPECT_EQ(feature->ProgressionFeatureActivator->FeatureInstanceId(), "instance-1");
}

} // namespace ProgressionFeatureFactoriesTest
