/*
 * Real activators, flag models, configuration getters and session listeners are run here against
 * hand-set doubles. A test sets the doubles' answers, drives the code with Run, Reset, a merge or
 * a raised event, and then checks counters, recorded calls and stored flags. The activator and the
 * model read the same configuration getter, and resetting the flags is part of activation, so
 * several tests check the order of these steps as well as the end state.
 */
#include "levels/abstractions/LevelSession.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace ProgressionFeatureTests {

namespace FM = KorvaneModules::FeatureManager;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace ProgressionFeaturesTest {
namespace {

using PF::AutoShowViewBehaviour;
namespace LA = KorvaneModules::LevelAbstractions;

// One complete feature named "Feat" with its doubles. The pointers are shared with the activator,
// so changing a double's field affects the activator's next call, while replacing a pointer here
// does not reach an activator already built.
struct Feature {
    explicit Feature(std::vector<PF::ProgressionFeatureConfigEntry> entries)
        : configGetter(ConfigGetterOf(std::move(entries))),
          model(std::make_shared<PF::ProgressionFeaturesModel>(store, configGetter)),
          activator(std::make_shared<PF::ProgressionFeatureActivator>("Feat", activation, assets, progression,
                                                                      configGetter, model, client)) {}

    // Members are initialised in the order they are declared. The doubles and the store must stay
    // above configGetter, model and activator, whose initialisers read them.
    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>();
    std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
    std::shared_ptr<FlagsStore> store = std::make_shared<FlagsStore>();
    std::shared_ptr<PF::ProgressionFeatureConfigGetter> configGetter;
    std::shared_ptr<PF::ProgressionFeaturesModel> model;
    std::shared_ptr<PF::ProgressionFeatureActivator> activator;
};

// The level about to be played is progress plus one, and it is compared with both configured
// levels. Unlocked means the level has reached a non-negative unlock level; preview covers the
// levels from the preview level up to the unlock.
TEST(ProgressionFeatureUnlock, LevelNumberIsProgressPlusOneAgainstUnlockAndPreviewLevels) {
    struct Case {
        std::int32_t unlocksAt, previewAt, progress;
        bool available, unlocked, preview;
    };
    // For {20, 10, 9} the level is 9 + 1 = 10: it reaches the preview at 10 but not the unlock at
    // 20, so preview is true and unlocked false. A negative unlock level stays locked even at
    // progress 1000. In the last row, adding one to INT32_MAX in 32 bits would overflow, and the
    // feature must still count as unlocked.
    const Case cases[] = {
        {1, -1, 0, true, true, false},  // level 1 is the first level
        {0, -1, 0, true, true, false},  // unlocked from the start
        {-1, 0, 50, true, false, true}, // never unlocks, may still preview
        {-5, -1, 1000, true, false, false},   {20, -1, 18, true, false, false}, // about to play level 19
        {20, -1, 19, true, true, false},                                        // about to play level 20
        {20, 10, 8, true, false, false},                                        // level 9: before the preview
        {20, 10, 9, true, false, true},                                         // level 10: preview
        {20, 10, 9, false, false, false},     // nothing scheduled: no preview
        {20, 30, 15, true, false, false},     // a preview above the unlock level never shows:
        {20, 30, 29, true, true, false},      // by level 30 the feature is unlocked
        {5, 1, INT32_MAX, true, true, false}, // no overflow at the top
    };
    for (const Case& c : cases) {
        Feature f({Entry("Feat", true, c.unlocksAt, c.previewAt)});
        f.progression->progress = c.progress;
        // Preview also needs something to activate: the two {20, 10, 9} rows differ only in this
        // flag and expect opposite previews.
        f.activation->available = c.available;
        // All rows share the same two checks, so the trace is what tells which row failed.
        SCOPED_TRACE(::testing::Message()
                     << c.unlocksAt << "/" << c.previewAt << " at progress " << c.progress);
        EXPECT_EQ(f.activator->IsUnlocked(), c.unlocked);
        EXPECT_EQ(f.activator->ShouldPreview(), c.preview);
    }
}

// The list holds "A" twice, first disabled at level 3 and then enabled at level 7. The getter must
// answer with the second entry whole, not a mix of the two.
TEST(ProgressionFeatureConfigGetter, LaterEntryWinsEntriesWithoutIdAreSkippedAndMissingAnswersNull) {
    // This entry stands between the two for "A", so finding the later one also shows that skipping
    // an entry does not end the reading of the list.
    PF::ProgressionFeatureConfigEntry noId;
    noId.FeatureEnabled = true;
    auto getter = ConfigGetterOf({Entry("A", false, 3), noId, Entry("A", true, 7), Entry("B", true, 1)});
    // A fatal check, because the lines below dereference the same lookup.
    ASSERT_NE(getter->TryGetConfig("A"), nullptr);
    EXPECT_TRUE(getter->TryGetConfig("A")->FeatureEnabled);
    EXPECT_EQ(getter->TryGetConfig("A")->UnlocksAtLevel, 7);
    EXPECT_EQ(getter->TryGetConfig(""), nullptr);
    EXPECT_EQ(getter->TryGetConfig("C"), nullptr);

    // With no configuration at all a lookup answers null instead of failing.
    PF::ProgressionFeatureConfigGetter fromNull(std::make_shared<StaticConfig>(nullptr));
    EXPECT_EQ(fromNull.TryGetConfig("A"), nullptr);

    // A feature without an entry reports -1 for both levels, and that keeps it locked even at
    // level 101.
    Feature unconfigured({});
    unconfigured.progression->progress = 100;
    EXPECT_EQ(unconfigured.activator->UnlockLevel(), -1);
    EXPECT_EQ(unconfigured.activator->PreviewLevel(), -1);
    EXPECT_FALSE(unconfigured.activator->IsUnlocked());
    unconfigured.activator->Run();
    EXPECT_EQ(unconfigured.activation->activations, 0);
}

TEST(ProgressionFeatureActivator, ActivatesOnceUnlockedResettingFlagsAndRaisingEventsInOrder) {
    auto entry = Entry("Feat", true, 3);
    // A per-instance behaviour is needed here: with the others Reset keeps the seen flag, and the
    // check in the first subscriber would fail.
    entry.IntroViewBehaviour = AutoShowViewBehaviour::PlacementFirstTimePerFeatureInstance;
    Feature f({entry});
    // Both flags start as true, so finding them false later proves that activation reset them.
    f.model->SetIntroViewHasBeenSeen("Feat", true);
    f.model->SetIntroButtonHasBeenClicked("Feat", true);
    std::vector<std::string> order;
    auto willActivate = f.activator->FeatureWillActivate().Subscribe([&] {
        order.push_back("WillActivate");
        // At this moment the flags are already cleared but the activation has not been called.
        // Subscribers can therefore prepare for the new instance before it exists.
        EXPECT_FALSE(f.model->HasIntroViewBeenSeen("Feat"));
        EXPECT_EQ(f.activation->activations, 0);
    });
    auto activated =
        f.activator->FeatureActivated().Subscribe([&](const FM::ActivatedFeatureInstanceData* data) {
            order.push_back("Activated");
            // The activation's own pointer is passed on, and the client has been told before
            // outside subscribers are.
            EXPECT_EQ(data, &f.activation->instance);
            EXPECT_EQ(f.client->calls, std::vector<std::string>{"OnFeatureActivated"});
        });

    f.progression->progress = 1; // level 2
    f.activator->Run();
    EXPECT_EQ(f.activation->activations, 0);

    // Progress 2 makes level 3, which equals the unlock level; reaching it is enough. The run
    // before, at level 2, had to do nothing.
    f.progression->progress = 2; // level 3
    f.activator->Run();
    EXPECT_EQ(order, (std::vector<std::string>{"WillActivate", "Activated"}));
    EXPECT_TRUE(f.activator->IsActive());
    EXPECT_EQ(f.activator->FeatureInstanceId(), "instance-1");
    EXPECT_FALSE(f.model->HasIntroButtonBeenClicked("Feat"));

    f.activator->Run(); // already active: nothing more
    EXPECT_EQ(f.activation->activations, 1);
}

// Starts from a feature that would activate and breaks one condition per row, so each condition is
// shown to be enough on its own to stop activation.
TEST(ProgressionFeatureActivator, ActivationTestNeedsEveryCondition) {
    struct Case {
        const char* name;
        std::function<void(Feature&)> spoil;
    };
    // The locked row works because progress stays 0: level 1 is below the unlock level 9. The
    // other rows leave the level condition met.
    const Case cases[] = {
        {"entry disabled", [](Feature& f) { f.configGetter = ConfigGetterOf({Entry("Feat", false, 0)}); }},
        {"activation disabled", [](Feature& f) { f.activation->enabled = false; }},
        {"nothing available", [](Feature& f) { f.activation->available = false; }},
        {"locked", [](Feature& f) { f.configGetter = ConfigGetterOf({Entry("Feat", true, 9)}); }},
    };
    for (const Case& c : cases) {
        Feature f({Entry("Feat", true, 0)});
        c.spoil(f);
        // Two of the rows replace configGetter, and the activator made in the constructor still
        // holds the earlier one. Building it again makes it use the replacement.
        f.activator = std::make_shared<PF::ProgressionFeatureActivator>(
            "Feat", f.activation, f.assets, f.progression, f.configGetter, f.model, f.client);
        f.activator->Run();
        EXPECT_EQ(f.activation->activations, 0) << c.name;
    }
}

TEST(ProgressionFeatureActivator, MissingAssetsWarnAndChangeNothing) {
    Feature f({Entry("Feat", true, 0)});
    // The instance is active and past its end, so a run would deactivate it if the assets were
    // there. That leaves the assets as the only thing holding it back.
    f.activation->active = true;
    f.activation->ended = true;
    f.assets->available = false;
    TestSupport::LogCapture log;
    f.activator->Run();
    EXPECT_EQ(f.activation->deactivations, 0);
    EXPECT_EQ(f.activation->activations, 0);
    // The whole list of warnings is compared, so the run must log this one message and no other
    // warning.
    EXPECT_EQ(log.Console(Engine::LogType::Warning),
              std::vector<std::string>{"ProgressionFeatureActivator for Feat skipping assets not available"});
    EXPECT_FALSE(f.activator->IsActiveAndValid());

    // Nothing else changes before the second run, which shows that the deactivation was put off
    // and not lost.
    f.assets->available = true;
    f.activator->Run();
    EXPECT_EQ(f.activation->deactivations, 1);
}

TEST(ProgressionFeatureActivator, DeactivationRules) {
    // Disabled configuration ends the instance whatever the client says.
    {
        Feature f({Entry("Feat", true, 0)});
        f.activation->active = true;
        // The switched-off activation outranks the client: readyToDeactivate is false and the
        // instance still ends.
        f.activation->enabled = false;
        f.client->readyToDeactivate = false;
        f.activator->Run();
        EXPECT_FALSE(f.activator->IsActive());
    }
    // Past its end but not ready: stays, counted as expired.
    {
        Feature f({Entry("Feat", true, 0)});
        f.activation->active = true;
        // ended makes the activation ask for deactivation, while secondsLeft at 0 makes HasExpired
        // true. The client's refusal delays only the deactivation, which a later run carries out.
        f.activation->ended = true;
        f.activation->secondsLeft = 0;
        f.client->readyToDeactivate = false;
        f.activator->Run();
        EXPECT_TRUE(f.activator->IsActive());
        EXPECT_TRUE(f.activator->HasExpired());
        f.client->readyToDeactivate = true;
        f.activator->Run();
        EXPECT_FALSE(f.activator->IsActive());
    }
    // A client that ends early at once: the same run activates and deactivates.
    {
        Feature f({Entry("Feat", true, 0)});
        // Run checks for deactivation after it has activated, so one call gives one activation,
        // one deactivation and one event.
        f.client->deactivateEarly = true;
        int deactivatedEvents = 0;
        auto sub = f.activator->FeatureDeactivated().Subscribe(
            [&](const FM::ActivatedFeatureInstanceData*) { ++deactivatedEvents; });
        f.activator->Run();
        EXPECT_EQ(f.activation->activations, 1);
        EXPECT_EQ(f.activation->deactivations, 1);
        EXPECT_EQ(deactivatedEvents, 1);
    }
}

TEST(ProgressionFeaturesModel, ResetClearsIntroClickedAlwaysAndSeenFlagsOnlyForPerInstanceBehaviours) {
    // Goes through all 49 pairs of behaviour values, since each flag must follow its own behaviour
    // alone. Values 3 and 6 are the per-instance ones: with intro 3 and info 1, Reset clears the
    // intro flag and keeps the info flag.
    for (int intro = 0; intro <= 6; ++intro) {
        for (int info = 0; info <= 6; ++info) {
            auto entry = Entry("Feat", true, 0);
            entry.IntroViewBehaviour = static_cast<AutoShowViewBehaviour>(intro);
            entry.InfoViewBehaviour = static_cast<AutoShowViewBehaviour>(info);
            Feature f({entry});
            f.model->SetIntroViewHasBeenSeen("Feat", true);
            f.model->SetInfoViewHasBeenSeen("Feat", true);
            f.model->SetIntroButtonHasBeenClicked("Feat", true);
            // A flag of another feature, set to show that Reset touches only the id it is given.
            f.model->SetIntroViewHasBeenSeen("Other", true);
            f.model->Reset("Feat");
            SCOPED_TRACE(::testing::Message() << "intro " << intro << " info " << info);
            EXPECT_EQ(f.model->HasIntroViewBeenSeen("Feat"), intro != 3 && intro != 6);
            EXPECT_EQ(f.model->HasInfoViewBeenSeen("Feat"), info != 3 && info != 6);
            EXPECT_FALSE(f.model->HasIntroButtonBeenClicked("Feat"));
            EXPECT_TRUE(f.model->HasIntroViewBeenSeen("Other"));
            EXPECT_EQ(f.store->saves, 0); // the store saves on its own schedule
        }
    }
    // Without an entry there is no per-instance behaviour, so the seen flag survives Reset, while
    // the clicked flag is cleared as always.
    Feature unconfigured({});
    unconfigured.model->SetIntroViewHasBeenSeen("Feat", true);
    unconfigured.model->SetIntroButtonHasBeenClicked("Feat", true);
    unconfigured.model->Reset("Feat");
    EXPECT_TRUE(unconfigured.model->HasIntroViewBeenSeen("Feat"));
    EXPECT_FALSE(unconfigured.model->HasIntroButtonBeenClicked("Feat"));
    // An id that was never written reads as false.
    EXPECT_FALSE(unconfigured.model->HasInfoViewBeenSeen("never-written"));
}

// Each of the three flag maps is merged by key. "a" is true in one source and false in the other
// and becomes true; "b" and "c" exist in one source only and keep their values.
TEST(ProgressionFeaturesPersistableState, MergeIsTheUnionWithTrueWinning) {
    PF::ProgressionFeaturesPersistableState newest, last, state;
    newest.HasIntroViewBeenSeen = PF::ProgressionFeaturesPersistableState::Flags{{"a", true}};
    last.HasIntroViewBeenSeen = PF::ProgressionFeaturesPersistableState::Flags{{"a", false}, {"b", true}};
    last.HasInfoViewBeenSeen = PF::ProgressionFeaturesPersistableState::Flags{{"c", false}};
    // An absent map counts as an empty one: the merged map is present and has no entries.
    newest.HasIntroButtonBeenClicked = std::nullopt;
    state.MergeFromOther(&newest, &last);
    EXPECT_EQ(*state.HasIntroViewBeenSeen,
              (PF::ProgressionFeaturesPersistableState::Flags{{"a", true}, {"b", true}}));
    EXPECT_EQ(*state.HasInfoViewBeenSeen, (PF::ProgressionFeaturesPersistableState::Flags{{"c", false}}));
    EXPECT_TRUE(state.HasIntroButtonBeenClicked->empty());

    PF::ProgressionFeaturesPersistableState onlyOne;
    // A null source is skipped, so the result equals the other one. With both null the state keeps
    // what it had.
    onlyOne.MergeFromOther(nullptr, &last);
    EXPECT_EQ(*onlyOne.HasIntroViewBeenSeen, *last.HasIntroViewBeenSeen);
    PF::ProgressionFeaturesPersistableState untouched;
    untouched.HasInfoViewBeenSeen = PF::ProgressionFeaturesPersistableState::Flags{{"x", true}};
    untouched.MergeFromOther(nullptr, nullptr);
    EXPECT_EQ(untouched.HasInfoViewBeenSeen->size(), 1u);
}

// The least a session needs to be reported as finished; the constructor's flag decides whether the
// listener reports a win or a loss.
class SessionData final : public LA::ILevelSessionData {
public:
    explicit SessionData(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const LA::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LA::ICustomLevelSessionData> FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "s";
    LA::LevelPlayingContext context_{"main", "level", "normal"};
};

TEST(ProgressionFeatureLevelSessionEventsListener, ResultsReachTheClientOnlyWhileActiveValidAndRunning) {
    Feature f({Entry("Feat", true, 0)});
    LA::LevelSessionEvents events;
    // The listener is declared after the events object it was given by reference, so it is
    // destroyed first.
    PF::ProgressionFeatureLevelSessionEventsListener listener(events, f.client, f.activator);
    events.InvokeFinalResult(std::make_shared<SessionData>(true));
    EXPECT_TRUE(f.client->calls.empty()); // inactive

    f.activation->active = true;
    events.InvokeFinalResult(std::make_shared<SessionData>(true));
    events.InvokeFinalResult(std::make_shared<SessionData>(false));
    // The final result always comes before the win or loss call of the same session.
    EXPECT_EQ(f.client->calls, (std::vector<std::string>{"OnLevelSessionFinalResult", "OnLevelWon",
                                                         "OnLevelSessionFinalResult", "OnLevelLost"}));
    f.client->calls.clear();

    // Each of the next three results arrives with just one condition broken, and that condition is
    // restored before the next is broken. The list was emptied above, so the last check covers
    // these three alone.
    f.assets->available = false;
    events.InvokeFinalResult(std::make_shared<SessionData>(true));
    f.assets->available = true;
    f.activation->secondsLeft = 0;
    events.InvokeFinalResult(std::make_shared<SessionData>(true));
    f.activation->secondsLeft = 5;
    f.activation->enabled = false;
    events.InvokeFinalResult(std::make_shared<SessionData>(true));
    EXPECT_TRUE(f.client->calls.empty());
}

// Raising the signal a second time must leave the answer true: the checker latches and does not
// toggle.
TEST(ProgressionFeatureCloudDataDistributionChecker, SetByTheFirstListUpdateAndKept) {
    Engine::Signal<> listUpdated;
    PF::ProgressionFeatureCloudDataDistributionChecker checker(listUpdated);
    EXPECT_FALSE(checker.IsDataDistributed());
    listUpdated.Raise();
    EXPECT_TRUE(checker.IsDataDistributed());
    listUpdated.Raise();
    EXPECT_TRUE(checker.IsDataDistributed());
}

} // namespace
} // namespace ProgressionFeaturesTest

} // namespace ProgressionFeatureTests
