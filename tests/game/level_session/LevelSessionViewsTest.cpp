/*
 * Tests what is shown and recorded around a level session: the info describing the level, the
 * choice of a title, the view for when no levels are left and the level label. The info is
 * gathered from four fakes, for progression, database, streaks and loop, whose public fields a
 * test changes between calls to move from case to case. The attacher test sends the same info
 * through the session events, which store it with the session's data. The view test steps a player
 * to advance its fiber, while the label test works through the progression's callback alone.
 */
#include "game/level_session/LevelSessionViews.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/EocLoopConfiguration.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace LevelSessionViewsTest {

using namespace Client::LevelSessionClient;
using namespace KorvaneModules;
using Fibers::Routine;

class Progression final : public MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    std::int32_t CurrentLevelIndex() override { return index; }
    std::int32_t CurrentLevelNumber() override { return index + 1; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 3; }
    std::int32_t index = 0;
    // Handed out by reference, so the object under test can install its callback here and a test
    // can then call it directly. Calling it while it is empty would throw.
    std::function<void()> changed;
};

class Proxy final : public LevelAbstractions::ILevelProxy {
public:
    std::string ContentHash() const override { return {}; }
    std::int32_t Index() const override { return index; }
    std::int32_t HumanNumber() const override { return index + 1; }
    // Built from the number counting from one, so index 1 gives "level_2".
    std::string LevelAssetName() const override { return "level_" + std::to_string(index + 1); }
    std::string LevelType() const override { return {}; }
    std::string Difficulty() const override { return {}; }
    std::string TrackId() const override { return trackId; }
    std::string DisplayName() const override { return {}; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<LevelAbstractions::ILevelLocationData> LocationData() const override { return location; }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }
    std::int32_t index = 0;
    std::string trackId;
    std::shared_ptr<LevelAbstractions::ILevelLocationData> location;
};

// Three levels; any index answers, as a looping database does.
class Database final : public LevelAbstractions::ILevelDatabase,
                       public LevelAbstractions::IMainLevelsDatabaseGetter {
public:
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailableLevels() const override { return available; }
    // Index 1 is the one level with a track id and location data; the rest have neither, which
    // exercises the fallback values. The index is not checked against available, so index 3 yields
    // a proxy with number 4.
    std::shared_ptr<LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override {
        auto proxy = std::make_shared<Proxy>();
        proxy->index = index;
        proxy->trackId = index == 1 ? "side" : "";
        if (index == 1)
            proxy->location = std::make_shared<LevelAbstractions::LevelLocationData>("id", "name", 7);
        return proxy;
    }
    std::shared_ptr<LevelAbstractions::ILevelDatabase> Get() override {
        // The pointer does not own the database, hence the empty deleter: the fixture keeps it
        // alive and it must not be deleted through this copy.
        return present ? std::shared_ptr<LevelAbstractions::ILevelDatabase>(this, [](auto*) {}) : nullptr;
    }
    std::int32_t available = 3;
    bool present = true;
};

class Streaks final : public LevelStreakTracking::ILevelStreakTracking {
public:
    std::int32_t CurrentLevelAttempts() const override { return attempts; }
    std::int32_t CurrentWinStreak() const override { return wins; }
    std::int32_t LongestWinStreak() const override { return wins; }
    std::int32_t TotalFirstAttemptWins() const override { return 0; }
    std::int32_t CurrentFirstAttemptStreak() const override { return 0; }
    std::int32_t LongestFirstAttemptStreak() const override { return 0; }
    std::int32_t attempts = 0;
    std::int32_t wins = 0;
};

class Loop final : public GamesHub::IEocLoopConfiguration {
public:
    bool HasEocLoop() const override { return value; }
    bool value = false;
};

class LevelInfoTest : public ::testing::Test {
protected:
    // Asks the retriever afresh on each call, so changes a test makes to the fakes show in the
    // next result.
    std::shared_ptr<LevelInfo> Info() {
        auto session = std::make_shared<LevelSessionRunner::LevelSessionData>(
            "s", LevelAbstractions::LevelPlayingContext("Main", "regular", "hard"));
        return retriever.GetFromLevelSessionData(session);
    }
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Database> database = std::make_shared<Database>();
    std::shared_ptr<Streaks> streaks = std::make_shared<Streaks>();
    std::shared_ptr<Loop> loop = std::make_shared<Loop>();
    // Built from the four members above it, which must therefore stay declared first.
    MainLevelsLevelInfoRetriever retriever{progression, database, streaks, loop};
};

TEST_F(LevelInfoTest, AKnownLevelIsDescribedFromItsProxyAndTheStreaks) {
    progression->index = 1;
    // The streaks count attempts already made, so the current one is that count plus one: 2 gives
    // attempt 3. The win streak of 4 is passed on unchanged.
    streaks->attempts = 2;
    streaks->wins = 4;
    const auto info = Info();
    EXPECT_EQ(info->HumanLevelNumber(), 2);
    EXPECT_EQ(info->LevelFilename(), "level_2");
    EXPECT_EQ(info->DatabaseRevision(), 7);
    EXPECT_EQ(info->TrackId(), "side");
    EXPECT_EQ(info->AttemptNumber(), 3) << "the third attempt after two failed sessions";
    EXPECT_EQ(info->ConsecutiveWinsAtLevelStart(), 4);
    EXPECT_EQ(info->FlowContext(), "main");
    EXPECT_FALSE(info->IsLooping());
    EXPECT_FLOAT_EQ(info->ExpectedAttempts(), 0.0f) << "no level asset";

    // Index 0 has an empty track id and no location data, so both values come from the fallbacks.
    progression->index = 0;
    EXPECT_EQ(Info()->TrackId(), "main") << "an empty track id reads as main";
    EXPECT_EQ(Info()->DatabaseRevision(), 0) << "no location data";
}

TEST_F(LevelInfoTest, BeyondTheLastLevelOnlyTheLoopFindsALevel) {
    // The three levels have indexes 0 to 2, so 3 is the first index past the end. Without the loop
    // no level is found: the number is -1 and the attempt is 0, not the streak count plus one.
    progression->index = 3;
    streaks->wins = 1;
    auto info = Info();
    EXPECT_EQ(info->HumanLevelNumber(), -1);
    EXPECT_EQ(info->TrackId(), "main");
    EXPECT_EQ(info->AttemptNumber(), 0);
    EXPECT_EQ(info->ConsecutiveWinsAtLevelStart(), 1) << "the streak is told in both cases";

    // The same index now reaches the database, whose proxy for index 3 has the number 4.
    loop->value = true;
    info = Info();
    EXPECT_TRUE(info->IsLooping());
    EXPECT_EQ(info->HumanLevelNumber(), 4);

    // A false IsLooping does not prove that the level lies within the available range: the loop is
    // still on and the number is still 4.
    database->available = 0;
    info = Info();
    EXPECT_FALSE(info->IsLooping());
    EXPECT_EQ(info->HumanLevelNumber(), 4) << "a database without available levels still answers";

    // A missing database reads the same as a missing level, even with the loop on.
    database->present = false;
    EXPECT_EQ(Info()->HumanLevelNumber(), -1);
}

TEST_F(LevelInfoTest, EverySessionStartGetsItsOwnLevelInfo) {
    LevelAbstractions::LevelSessionEvents events;
    // The attacher must exist before the events are sent. It is not called directly here; sending
    // the start event is enough to attach the info.
    LevelInfoSessionDataAttacher attacher(
        events, std::make_shared<MainLevelsLevelInfoRetriever>(progression, database, streaks, loop));
    auto first = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "a", LevelAbstractions::LevelPlayingContext("", "", ""));
    auto second = std::make_shared<LevelSessionRunner::LevelSessionData>(
        "b", LevelAbstractions::LevelPlayingContext("", "", ""));
    events.InvokeSessionStarted(first);
    // Changed between the two starts and before either info is read. The first session still
    // reports attempt 1, so its info was fixed at its own start; the second reports 1 + 1 = 2.
    streaks->attempts = 1;
    events.InvokeSessionStarted(second);
    EXPECT_EQ(first->GetCustomData<LevelInfo>()->AttemptNumber(), 1);
    EXPECT_EQ(second->GetCustomData<LevelInfo>()->AttemptNumber(), 2);
}

class Title final : public ILevelTitleProvider {
public:
    Title(bool can, std::optional<std::string> title) : can_(can), title_(std::move(title)) {}
    bool CanProvide() override { return can_; }
    std::optional<std::string> GetTitle() override {
        // Counts requests for the title but not CanProvide, so a provider that was passed over as
        // unable still shows 0.
        ++asked;
        return title_;
    }
    int asked = 0;

private:
    bool can_;
    std::optional<std::string> title_;
};

TEST(LevelTitleProviderRegistryTest, TheFirstProviderThatCanProvideAnswersAlone) {
    LevelTitleProviderRegistry registry;
    // Starts with a value so the test can tell that a failed lookup empties the caller's title and
    // does not leave the old text in it.
    std::optional<std::string> title = "stale";
    EXPECT_FALSE(registry.TryGetTitle(title));
    EXPECT_FALSE(title.has_value());
    auto cannot = std::make_shared<Title>(false, "never");
    // Says it can provide but has no title. The search stops here all the same, so the later
    // provider's "Tournament" is not used and the lookup fails.
    auto none = std::make_shared<Title>(true, std::nullopt);
    auto later = std::make_shared<Title>(true, "Tournament");
    registry.Register(cannot);
    registry.Register(none);
    registry.Register(later);
    EXPECT_FALSE(registry.TryGetTitle(title)) << "the first that can provide gave no title";
    EXPECT_EQ(later->asked, 0);
    EXPECT_EQ(cannot->asked, 0);
}

class Presenter final : public CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView>) override {}
    void HideInstantly(std::shared_ptr<ViewFramework::IView>) override {}
    // Finishes without waiting, so the time a view stays up is decided by its controller and not
    // by a show animation. The view is kept in last so the test can reach its objects.
    Routine Show(std::shared_ptr<ViewFramework::IView> view) override {
        ++shows;
        last = std::move(view);
        co_return;
    }
    Routine Hide(std::shared_ptr<ViewFramework::IView>) override {
        ++hides;
        co_return;
    }
    int shows = 0;
    int hides = 0;
    std::shared_ptr<ViewFramework::IView> last;

private:
    // Handed out for subscribers but not raised by Show or Hide.
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() { Fibers::FiberCtrl::AttachTo(player); }
    // Runs before the player member is destroyed, so the fiber control is detached while the
    // player still exists.
    ~ViewsTest() override { Fibers::FiberCtrl::Detach(); }
    Engine::Player player;
};

TEST_F(ViewsTest, TheNoMoreLevelsViewStaysUntilItsCloseButtonAndIsThenDestroyed) {
    auto presenter = std::make_shared<Presenter>();
    NoMoreLevelsViewController controller(presenter, std::make_shared<RaviZezuAssets>());
    Fibers::Fiber fiber;
    fiber.Start(controller.ShowView());
    player.Step(0.02);
    EXPECT_TRUE(controller.IsShowing());
    EXPECT_EQ(presenter->shows, 1);
    // A fatal check, because the next line dereferences the view.
    ASSERT_NE(presenter->last, nullptr);
    Engine::GameObject* view = presenter->last->ViewGameObject();
    // A tap beside the panel reaches nothing beneath (the home screen's buttons stay drawn there).
    Engine::Transform* backdrop = view->transform()->Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->GetComponent<Engine::UI::Image>()->raycastTarget());
    // Presses the first button found below the view's root, which has to be the close button for
    // the controller to finish.
    view->GetComponentInChildren<Engine::UI::Button>()->onClick().Invoke();
    // Two steps are allowed for the closing: by the end of them the view has been hidden once and
    // the fiber has ended.
    player.Step(0.02);
    player.Step(0.02);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(controller.IsShowing());
    EXPECT_EQ(presenter->hides, 1);
}

TEST_F(ViewsTest, TheLabelCreatedLastIsTendedOnEveryProgressionChange) {
    auto progression = std::make_shared<Progression>();
    // Created before the labels, since a new label is expected to show its text without any
    // progression change.
    CurrentLevelLabelHandler handler(progression);
    const auto makeLabel = [] {
        Engine::GameObject* object = Engine::GameObject::Create("Label");
        // The text component is added before the label, and "Level 1" is checked right after both
        // exist, with no player step in between.
        auto* text = object->AddComponent<Engine::UI::Text>();
        auto* label = object->AddComponent<CurrentLevelLabel>();
        return std::make_pair(label, text);
    };
    auto [first, firstText] = makeLabel();
    EXPECT_EQ(firstText->text(), "Level 1");
    auto [second, secondText] = makeLabel();
    // Index 4 is shown as level 5. The first label keeps "Level 1" because the handler follows a
    // single label, and creating the second took its place.
    progression->index = 4;
    progression->changed();
    EXPECT_EQ(secondText->text(), "Level 5");
    EXPECT_EQ(firstText->text(), "Level 1") << "only the label created last is tended";
    // The handler has to compare the label that ends with the one it follows; forgetting its label
    // on just any ending would lose the second one here.
    Engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(handler.Label(), second) << "another label's end changes nothing";
    Engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(handler.Label(), nullptr);
    // The callback is still installed although both labels are gone, so the handler has to cope
    // with a change when it has no label to write to.
    progression->changed();
}

} // namespace LevelSessionViewsTest
