/*
 * Checks how consequences are registered, picked by configured priority, shown one after another
 * and built from an asset bundle. Most tests share a fixture in which a fake configuration feeds a
 * reader, the gatherer ranks the registered consequences with that reader, and the presenter hands
 * the picks to a view as a fiber is stepped. The presenter waits for a dismissal between picks, so
 * the tests alternate steps and dismissals. The later tests leave the fixture and load widgets
 * from the shipped bundle or from one written to a temporary folder.
 */
#include "liveops/consequences/Consequences.h"

#include "BuildPaths.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "liveops/consequences/ConsequenceAnalytics.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/consequences/win_streak/WinStreakConsequence.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/economy/EconomyWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace ConsequencesTest {

using namespace KorvaneModules::Consequences;
using Client::Consequences::ConsequencesAssets;
using Client::Consequences::ShippedConsequencesFeatureAssets;
using KorvaneModules::AssetDelivery::AssetIdentifier;

// The root is a macro fixed at build time, so these tests read the bundles in the resource tree
// whatever the working directory is.
std::filesystem::path ShippedBundles() {
    return std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Bundles";
}

// A consequence whose widget is a bare object, with or without the marker.
class TestConsequence final : public IConsequence {
public:
    TestConsequence(std::string id, bool relevant, bool marked = true)
        : id_(std::move(id)), relevant_(relevant), marked_(marked) {}
    std::string Identifier() const override { return id_; }
    bool IsRelevant() override { return relevant_; }
    Engine::GameObject* GetConsequenceWidget() override {
        // Each call makes a new object and notes it in `made`. The list lets a test count how
        // often a widget was requested and look at one the gatherer has rejected.
        Engine::GameObject* widget = Engine::GameObject::Create(id_ + "Widget");
        if (marked_) widget->AddComponent<ConsequenceWidget>();
        made.push_back(widget);
        return widget;
    }
    std::vector<Engine::GameObject*> made;

private:
    std::string id_;
    bool relevant_;
    bool marked_;
};

class ConsequencesTest : public ::testing::Test {
protected:
    // The entry "winstreak" is in lower case while tests register "WinStreak", so the ranking
    // tests also depend on identifiers being compared without case.
    ConsequencesTest() { Configure(2, {"Lives", "winstreak", "LevelRush"}, ""); }
    void Configure(std::int32_t maxDisplay, std::vector<std::string> priorities, std::string fallback) {
        // A new config object replaces the old one instead of being edited in place. Reader, state
        // and gatherer were built earlier and pick the new values up on their next read, so a test
        // may call this midway.
        auto config = std::make_shared<ConsequencesConfig>();
        config->MaxDisplay = maxDisplay;
        std::vector<ConsequenceId> ids;
        for (auto& id : priorities)
            ids.push_back({id});
        config->Priorities = ids;
        config->Fallback = fallback;
        configuration->Set(config);
    }
    // Registering a taken identifier throws from here. The returned pointer is needed only by
    // tests that look at the widgets made.
    std::shared_ptr<TestConsequence> Add(std::string id, bool relevant, bool marked = true) {
        auto consequence = std::make_shared<TestConsequence>(std::move(id), relevant, marked);
        composer.consequenceRegistry->Register(consequence);
        return consequence;
    }
    std::vector<std::string> Picked() {
        std::vector<std::string> ids;
        for (const auto& pick : gatherer.GetPickedConsequences())
            ids.push_back(pick.Identifier + (pick.Widget != nullptr ? "" : "(no widget)"));
        return ids;
    }

    // Members are built in this order and destroyed in reverse. The composer needs the
    // configuration, while the view composer, the reader and the gatherer need the composer's
    // parts, so moving a line up would pass on something not yet built.
    Engine::Player player;
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    ConsequencesSystemComposer composer{configuration};
    ConsequencesViewSystemComposer view{composer.consequencesConfigGetter, composer.consequenceRegistry};
    std::shared_ptr<ConsequencesConfigReader> reader =
        std::make_shared<ConsequencesConfigReader>(composer.consequencesConfigGetter);
    ConsequenceViewDataGatherer gatherer{composer.consequenceRegistry, reader};
};

TEST_F(ConsequencesTest, ASecondRegistrationOfAnIdentifierIsRefusedIgnoringCase) {
    Add("WinStreak", true);
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared. It quotes
    // the spelling of the refused registration, not that of the first one.
    try {
        Add("WINSTREAK", true);
        FAIL() << "registered twice";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Consequence 'WINSTREAK' is already registered.");
    }
    EXPECT_EQ(composer.consequenceRegistry->RegisteredConsequences().size(), 1u);
}

TEST_F(ConsequencesTest, PrioritiesAreListPositionsIgnoringCaseAndTheStateFollowsMaxDisplay) {
    EXPECT_EQ(reader->GetPriority("LIVES"), 0);
    EXPECT_EQ(reader->GetPriority("WinStreak"), 1);
    // An identifier missing from the list gets the largest 32-bit value, which sorts it behind
    // every listed one without a special case.
    EXPECT_EQ(reader->GetPriority("TeamCollection"), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(view.consequenceState->ShouldShowInteractiveConsequences());
    Configure(0, {}, "");
    EXPECT_FALSE(view.consequenceState->ShouldShowInteractiveConsequences());
    // Removing the records differs from configuring zero: no config object is found at all, and
    // the reader still answers with an empty fallback and nothing to show.
    configuration->records.clear();
    EXPECT_FALSE(view.consequenceState->ShouldShowInteractiveConsequences()) << "no module: the defaults";
    EXPECT_EQ(reader->Fallback(), "");
    EXPECT_FALSE(view.consequenceState->HasShownConsequences());
}

TEST_F(ConsequencesTest, PicksAtMostMaxDisplayRelevantOnesByPriority) {
    Add("Unlisted", true);
    Add("LevelRush", true);
    Add("Lives", false);
    Add("WinStreak", true);
    // The priorities are Lives 0, WinStreak 1, LevelRush 2, and the maximum for Unlisted. Lives is
    // irrelevant and does not use up a slot, so the two slots go to WinStreak and LevelRush
    // although Unlisted was registered first. With three slots Unlisted comes in last.
    EXPECT_EQ(Picked(), (std::vector<std::string>{"WinStreak", "LevelRush"}));
    Configure(3, {"Lives", "winstreak", "LevelRush"}, "");
    EXPECT_EQ(Picked(), (std::vector<std::string>{"WinStreak", "LevelRush", "Unlisted"}));
}

TEST_F(ConsequencesTest, TheFallbackIsPickedOnlyWhenNothingElseIsAndItIsRelevant) {
    Add("Lives", true);
    Add("WinStreak", false);
    Configure(2, {"WinStreak"}, "lives");
    // Lives has no priority entry but is still walked: it is picked in the walk, not as fallback.
    EXPECT_EQ(Picked(), std::vector<std::string>{"Lives"});
    // A limit of 0 stops the walk from picking anything, yet the fallback is still returned. The
    // limit therefore does not bind the fallback, whereas relevance does, as the next
    // configuration shows.
    Configure(0, {}, "Lives");
    EXPECT_EQ(Picked(), std::vector<std::string>{"Lives"}) << "nothing picked: the fallback";
    Configure(0, {}, "WinStreak");
    EXPECT_EQ(Picked(), std::vector<std::string>{}) << "an irrelevant fallback";
}

TEST_F(ConsequencesTest, AWidgetWithoutTheMarkerIsDestroyedAndReported) {
    // The third argument leaves the marker component off, which is the mistake the gatherer has to
    // notice after the widget already exists.
    auto bare = Add("Lives", true, false);
    try {
        gatherer.GetPickedConsequences();
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "LivesWidget is missing a ConsequenceWidget component.");
    }
    ASSERT_EQ(bare->made.size(), 1u);
    // The rejected object is marked for destruction and not yet freed, so reading it through the
    // kept pointer is still valid here.
    EXPECT_TRUE(bare->made[0]->IsDestroyPending());
}

// ---- the presentation ------------------------------------------------------------------------

// Records every refresh by the identifier of the widget it hosts ("-" when inactive).
class RecordingView final : public IConsequenceView {
public:
    void Refresh(const ConsequenceViewData& data) override {
        // A hosted widget is recorded by its object name, such as "LivesWidget" for the identifier
        // "Lives". An active view with no widget gets a text of its own, so it cannot pass for a
        // hidden one.
        shapes.push_back(data.IsActive && data.ConsequenceWidget != nullptr
                             ? data.ConsequenceWidget->gameObject()->name()
                             : std::string(data.IsActive ? "active, empty" : "-"));
    }
    std::vector<std::string> shapes;
};

TEST_F(ConsequencesTest, ThePresenterShowsEachPickInOrderWaitingForItsDismissal) {
    Add("LevelRush", true);
    Add("Lives", true);
    Add("Unlisted", true);
    auto presenter = view.consequencePresenter;
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    // Nothing calls this object again: building it connects the presenter's events to the
    // analytics, and it has to exist before the first showing for all four events to be recorded.
    ConsequenceAnalyticsSystemComposer logging(presenter, analytics);
    std::vector<std::string> heard;
    auto shown =
        presenter->ConsequenceShown().Subscribe([&](const std::string& id) { heard.push_back("+" + id); });
    auto gone = presenter->ConsequenceDismissed().Subscribe(
        [&](const std::string& id) { heard.push_back("-" + id); });

    auto recording = std::make_shared<RecordingView>();
    Fibers::Fiber fiber(presenter->ShowConsequences(recording));
    // The first step shows Lives. The second finds no dismissal and must change nothing, so a
    // single shape is recorded after both.
    fiber.Step();
    fiber.Step();
    EXPECT_EQ(recording->shapes, std::vector<std::string>{"LivesWidget"}) << "waits for the dismissal";
    EXPECT_EQ(view.consequenceState->HighestPriorityIdentifier(), "Lives");
    // The dismissal only lets the routine go on; the next step does the work. Within that one step
    // the view is hidden, giving "-", and the next pick is shown.
    presenter->DismissCurrentConsequence();
    fiber.Step();
    EXPECT_EQ(recording->shapes, (std::vector<std::string>{"LivesWidget", "-", "LevelRushWidget"}));
    presenter->DismissCurrentConsequence();
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated()) << "md 2: the unlisted one is never shown";
    EXPECT_EQ(heard, (std::vector<std::string>{"+Lives", "-Lives", "+LevelRush", "-LevelRush"}));
    // Two picks with a shown and a dismissed event each make four. Index 2 is therefore the second
    // showing, whose identifier must be that of LevelRush.
    ASSERT_EQ(analytics->events.size(), 4u);
    EXPECT_EQ(analytics->events[0]->EventName(), "consequenceWidgetShown");
    EXPECT_EQ(analytics->events[1]->EventName(), "consequenceWidgetDismissed");
    EXPECT_EQ(
        std::dynamic_pointer_cast<const ConsequenceWidgetShownEvent>(analytics->events[2])->ConsequenceId,
        "LevelRush");

    // A handler that dismisses at once lets the routine go on without a frame.
    auto instant = presenter->ConsequenceShown().Subscribe(
        [&](const std::string&) { presenter->DismissCurrentConsequence(); });
    auto again = std::make_shared<RecordingView>();
    Fibers::Fiber quick(presenter->ShowConsequences(again));
    quick.Step();
    EXPECT_TRUE(quick.IsTerminated());
    // The same picks as before, in one step. The trailing "-" shows that the view is also hidden
    // after the last widget.
    EXPECT_EQ(again->shapes, (std::vector<std::string>{"LivesWidget", "-", "LevelRushWidget", "-"}));
}

TEST_F(ConsequencesTest, AnEmptyPickEndsAtOnceAndTheStaticPathChecksNeitherRelevanceNorMarker) {
    auto lives = Add("Lives", false, false);
    Add("WinStreak", false);
    Configure(2, {"Lives", "WinStreak"}, "WinStreak");
    auto recording = std::make_shared<RecordingView>();
    Fibers::Fiber fiber(view.consequencePresenter->ShowConsequences(recording));
    // With no relevant pick and an irrelevant fallback the routine ends in its first step. The
    // view gets no refresh, not even an inactive one, and no showing is noted in the state.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(recording->shapes.empty());
    EXPECT_FALSE(view.consequenceState->HasShownConsequences());
    // Resolving an identifier differs from picking: the fallback comes back although it is
    // irrelevant, where the pick above left it out.
    EXPECT_EQ(gatherer.ResolveHighestPriorityIdentifier(), "WinStreak") << "none relevant: the fallback";

    // Nothing shown: the resolved identifier, even an irrelevant one, widget made regardless.
    RecordingView staticView;
    view.consequencePresenter->ShowStaticConsequence(staticView);
    EXPECT_EQ(staticView.shapes, std::vector<std::string>{"WinStreakWidget"});
    // After a showing: the identifier shown first, marker or not.
    auto state = std::dynamic_pointer_cast<ConsequenceState>(view.consequenceState);
    // Setting the identifier on the concrete state stands in for an earlier showing. The capitals
    // show that the static path also finds a consequence whatever the case.
    state->SetHighestPriorityIdentifier("LIVES");
    view.consequencePresenter->ShowStaticConsequence(staticView);
    EXPECT_EQ(staticView.shapes, (std::vector<std::string>{"WinStreakWidget", "LivesWidget"}));
    // Exactly one widget: the routine, the resolving and the first static showing made none for
    // Lives, so the one here comes from the static showing just before.
    EXPECT_EQ(lives->made.size(), 1u);
    // An identifier that matches nothing leaves the view as it was. The count stays at 2, so there
    // is not even an inactive refresh.
    state->SetHighestPriorityIdentifier("Nobody");
    view.consequencePresenter->ShowStaticConsequence(staticView);
    EXPECT_EQ(staticView.shapes.size(), 2u) << "no such consequence";
    EXPECT_EQ(gatherer.TryFindConsequenceByIdentifier("winstreak")->Identifier(), "WinStreak");
    EXPECT_EQ(gatherer.TryFindConsequenceByIdentifier("TeamCollection"), nullptr);
}

TEST_F(ConsequencesTest, TheViewHostsOneWidgetUnderItsPivotAndDestroysAReplacedOne) {
    Engine::GameObject* root = Engine::GameObject::Create("ConsequenceView");
    auto* hosted = root->AddComponent<ConsequenceView>();
    hosted->consequenceWidgetPivot = Engine::GameObject::Create("Pivot")->transform();
    hosted->consequenceWidgetPivot->SetParent(root->transform());
    Engine::GameObject* first = Engine::GameObject::Create("First");
    // The offset is set before hosting, so the check on x can tell whether moving the widget under
    // the pivot keeps its local position or resets it.
    first->transform()->SetLocalPosition({3, 4, 0});
    hosted->Refresh(ConsequenceViewDataGatherer::GetActive(first->transform()));
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(first->transform()->parent(), hosted->consequenceWidgetPivot);
    EXPECT_EQ(first->transform()->localPosition().x, 3) << "keeps its local placement";
    // Refreshing with the widget already hosted must be recognised as no replacement. Otherwise
    // the view would destroy the very object it goes on showing.
    hosted->Refresh(ConsequenceViewDataGatherer::GetActive(first->transform()));
    EXPECT_FALSE(first->IsDestroyPending()) << "the same widget twice";
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    hosted->Refresh(ConsequenceViewDataGatherer::GetActive(second->transform()));
    EXPECT_TRUE(first->IsDestroyPending());
    // An inactive refresh carries no widget, so it counts as a replacement by nothing: the second
    // widget is destroyed, the root is switched off and the current pointer is cleared.
    hosted->Refresh(ConsequenceViewDataGatherer::GetInactive());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_EQ(hosted->CurrentConsequence(), nullptr);
}

// ---- the consequences bundle -------------------------------------------------------------------

class CountingStreak final : public KorvaneModules::StreakCore::IStreakStateRetriever {
public:
    KorvaneModules::StreakCore::StreakState GetStreakState() override { return state; }
    KorvaneModules::StreakCore::StreakState state;
};

TEST(ConsequencesAssets, TheShippedBundleMakesANewWidgetEachTimeFromOneModel) {
    Engine::Player player;
    auto feature = std::make_shared<ShippedConsequencesFeatureAssets>(ShippedBundles(),
                                                                      AssetIdentifier("ConsequencesDefault"));
    ConsequencesAssets assets(feature);
    ASSERT_TRUE(assets.AreAssetsAvailable());
    Engine::GameObject* first = assets.CreateLosingLifeWidget();
    Engine::GameObject* second = assets.CreateLosingLifeWidget();
    ASSERT_NE(first, nullptr);
    // Two requests for the same widget give two objects, so destroying one leaves the other
    // usable. The model behind them is shared, as the next check shows.
    EXPECT_NE(first, second);
    EXPECT_EQ(assets.AssetModel(), assets.AssetModel()) << "the model is made once";
    for (Engine::GameObject* widget : {first, assets.CreateLosingLastLifeWidget(),
                                       assets.CreateInfiniteLifeWidget(), assets.CreateWinStreakLossWidget()})
        EXPECT_NE(widget->GetComponent<ConsequenceWidget>(), nullptr) << widget->name();
    auto* message = first->GetComponent<Client::Consequences::ConsequenceLossMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->FirstAndOnlyMessage(), "You will lose a life!");
    // The text for the two-message case has to contain "{0}", as a number or word is filled in
    // later. The single message is complete as it stands.
    EXPECT_NE(message->FirstOfTwoMessages().find("{0}"), std::string::npos);
}

TEST(ConsequencesAssets, AMissingBundleIsUnavailableAndAMissingWidgetRaises) {
    Engine::Player player;
    TestSupport::TempFolder folder;
    ConsequencesAssets missing(std::make_shared<ShippedConsequencesFeatureAssets>(
        folder.Path(), AssetIdentifier("ConsequencesDefault")));
    EXPECT_FALSE(missing.AreAssetsAvailable());
    // A missing bundle raises when a widget is requested instead of returning null, so callers
    // have to ask AreAssetsAvailable first.
    EXPECT_THROW(missing.CreateInfiniteLifeWidget(), System::InvalidOperationException);

    // One entry is valid, one is not JSON, and the win-streak widget is left out. A single bundle
    // thus covers success and both kinds of failure.
    const auto bytes = Engine::AssetBundle::Write(
        {{"LosingLifeWidget", "{\"title\": \"x\"}"}, {"InfiniteLifeWidget", "not json"}});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the assets open the file.
    std::ofstream(folder.Path() / "Partial.assetbundle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ConsequencesAssets partial(
        std::make_shared<ShippedConsequencesFeatureAssets>(folder.Path(), AssetIdentifier("Partial")));
    // Availability speaks for the bundle as a whole. It holds although one template is broken and
    // others are absent, so creating a widget can still throw.
    ASSERT_TRUE(partial.AreAssetsAvailable());
    EXPECT_NE(partial.CreateLosingLifeWidget(), nullptr);
    try {
        partial.CreateWinStreakLossWidget();
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Null object loaded from asset bundle : WinStreakLossWidget");
    }
    // The capture starts after the missing-widget case, so the exact comparison below covers just
    // what the broken template logs.
    TestSupport::LogCapture logs;
    EXPECT_THROW(partial.CreateInfiniteLifeWidget(), System::InvalidOperationException)
        << "not a JSON object";
    EXPECT_EQ(logs.Errors(),
              std::vector<std::string>{"The widget template InfiniteLifeWidget is no JSON object"});
}

TEST(ConsequencesAssets, TheBundleIsOnePrerequisiteWithNoTags) {
    auto prerequisites = Client::Consequences::ConsequencesPrerequisitesProvider().GetAllPrerequisites();
    ASSERT_EQ(prerequisites.size(), 1u);
    auto bundle = std::dynamic_pointer_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite>(
        prerequisites[0]);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->AssetId().Id(), "ConsequencesDefault");
    EXPECT_TRUE(bundle->AssetId().Tags().empty());
}

TEST(WinStreakConsequence, RelevantWithTheBundleAndATierAboveZeroAndShowsTheStreakLength) {
    Engine::Player player;
    TestSupport::TempFolder folder;
    auto streak = std::make_shared<CountingStreak>();
    auto shipped = std::make_shared<ConsequencesAssets>(std::make_shared<ShippedConsequencesFeatureAssets>(
        ShippedBundles(), AssetIdentifier("ConsequencesDefault")));
    auto absent = std::make_shared<ConsequencesAssets>(std::make_shared<ShippedConsequencesFeatureAssets>(
        folder.Path(), AssetIdentifier("ConsequencesDefault")));
    // Both consequences read the same streak and differ only in their bundle. When one is relevant
    // and the other is not, the bundle must be the reason.
    WinStreakConsequence withBundle(shipped, streak);
    WinStreakConsequence withoutBundle(absent, streak);
    EXPECT_EQ(withBundle.Identifier(), "WinStreak");
    streak->state.StreakLength = 4;
    EXPECT_FALSE(withBundle.IsRelevant()) << "tier 0: nothing to lose, whatever the length";
    streak->state.CurrentTier = 2;
    EXPECT_TRUE(withBundle.IsRelevant());
    EXPECT_FALSE(withoutBundle.IsRelevant()) << "no bundle";
    Engine::GameObject* widget = withBundle.GetConsequenceWidget();
    Engine::Transform* label = widget->transform()->Find(WinStreakConsequence::TotalStreakLabelPath);
    ASSERT_NE(label, nullptr);
    // The length is 4 and the tier is 2, so the label text proves which of the two numbers is
    // shown.
    EXPECT_EQ(label->gameObject()->GetComponent<Engine::UI::Text>()->text(), "4");
}

} // namespace ConsequencesTest
