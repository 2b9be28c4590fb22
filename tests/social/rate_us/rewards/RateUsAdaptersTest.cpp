// The rate-us prompt's slots filled with the game's button, reward widget and level.

#include "social/rate_us/rewards/RateUsAdapters.h"

#include "economy/rewards/widgets/RewardWidget.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/buttons/GrayableButton.h"

#include <gtest/gtest.h>

namespace RateUsAdaptersTest {

using Client::RateUs::RateUsGrayableRateButton;
using Client::RateUs::RateUsRewardDisplayWidget;
using KorvaneModules::GameItems::GameItemId;

// Owns the objects a test makes. The destructor's body runs before the members are destroyed, so
// the objects go while the player still exists.
class RateUsAdaptersTest : public ::testing::Test {
protected:
    ~RateUsAdaptersTest() override {
        for (Engine::GameObject* object : made)
            Engine::Object::DestroyImmediate(object);
    }
    // The object starts inactive so that a test can add components and fill their slots before
    // SetActive(true) starts them. Components that hook up to their slots on waking would
    // otherwise find them empty.
    Engine::GameObject* Inactive(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        made.push_back(object);
        return object;
    }

    Engine::Player player;
    std::vector<Engine::GameObject*> made;
};

TEST_F(RateUsAdaptersTest, TheRateButtonClicksOnlyWhileInteractable) {
    Engine::GameObject* object = Inactive("RateButton");
    auto* plain = object->AddComponent<Engine::UI::Button>();
    auto* grayable = object->AddComponent<Code::UI::GrayableButton>();
    grayable->button = plain;
    auto* rate = object->AddComponent<RateUsGrayableRateButton>();
    // Just the grayable slot is filled; the base's own button slot stays unset, so clicks have to
    // arrive through the grayable button.
    rate->grayableButton = grayable;
    object->SetActive(true);
    int clicks = 0;
    Engine::Subscription clicked = rate->Clicked().Subscribe([&] { ++clicks; });

    plain->onClick().Invoke();
    EXPECT_EQ(clicks, 1);
    // Refreshing with false grays the button without touching the plain one underneath, which can
    // still be invoked. The press must then be swallowed on the way, so the count stays at 1 until
    // Refresh(true) lets the next one through.
    rate->Refresh(false);
    EXPECT_FALSE(grayable->IsButtonEnabled());
    plain->onClick().Invoke();
    EXPECT_EQ(clicks, 1);
    rate->Refresh(true);
    plain->onClick().Invoke();
    EXPECT_EQ(clicks, 2);
    // The base's own plain button is left as it is.
    EXPECT_TRUE(plain->interactable());

    // Destroyed, it no longer listens.
    Engine::Object::DestroyImmediate(rate);
    // Just the rate component was destroyed, so the grayable button is still there to be asked how
    // many listeners it has left.
    EXPECT_EQ(grayable->ButtonPressed().Count(), 0u);
}

TEST_F(RateUsAdaptersTest, TheBaseRateButtonListensToItsPlainButton) {
    Engine::GameObject* object = Inactive("PlainRateButton");
    auto* plain = object->AddComponent<Engine::UI::Button>();
    auto* rate = object->AddComponent<KorvaneModules::RateUs::RateUsRateButton>();
    rate->button = plain;
    object->SetActive(true);
    int clicks = 0;
    Engine::Subscription clicked = rate->Clicked().Subscribe([&] { ++clicks; });
    plain->onClick().Invoke();
    // Without a grayable button, Refresh works on the plain button's own interactable flag, the
    // very flag the derived button above must leave alone.
    rate->Refresh(false);
    EXPECT_FALSE(plain->interactable());
    EXPECT_EQ(clicks, 1);
}

// Makes a widget per call and remembers what it was asked for.
class RecordingWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    // Logs the request before making the widget. The widget comes from the registered templates,
    // so RegisterRewardWidgetTemplates has to run before the first call.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GameItemId& id,
                                                             std::int32_t amount) override {
        asked.emplace_back(id, amount);
        return Client::Rewards::RewardWidgetAssets().GetRewardWidget();
    }
    std::vector<std::pair<GameItemId, std::int32_t>> asked;
};

TEST_F(RateUsAdaptersTest, RefreshingTheRewardWidgetTwiceShowsOnlyTheSecondReward) {
    Client::Rewards::RegisterRewardWidgetTemplates();
    Engine::GameObject* object = Inactive("RateReward");
    auto* display = object->AddComponent<Client::Rewards::RewardDisplayWidget>();
    // Shared ownership lets the test read the log after the display has been given the factory.
    auto widgets = std::make_shared<RecordingWidgets>();
    display->rewardWidgetFactory = widgets;
    auto* reward = object->AddComponent<RateUsRewardDisplayWidget>();
    reward->rewardDisplayWidget = display;
    object->SetActive(true);

    // The id travels as one string and is split at the bar: "Inventory|Life" must reach the
    // factory as the pair Inventory and Life.
    reward->Refresh("Inventory|Coin", 100);
    // Kept for comparing addresses only; the second refresh may destroy this widget, so it must
    // not be dereferenced afterwards.
    Client::Rewards::RewardWidget* first = display->CurrentWidget();
    reward->Refresh("Inventory|Life", 2);
    ASSERT_EQ(widgets->asked.size(), 2u);
    EXPECT_EQ(widgets->asked[1].first, GameItemId("Inventory", "Life"));
    EXPECT_EQ(widgets->asked[1].second, 2);
    EXPECT_NE(display->CurrentWidget(), first);
    // Let a frame pass before counting, so that a removal put off until the frame's end has taken
    // effect.
    player.Step(1.0 / 60);
    int shown = 0;
    // The search includes inactive children, so a first reward that was merely hidden would still
    // be counted and give 2.
    for (auto* widget : object->GetComponentsInChildren<Client::Rewards::RewardWidget>(true))
        shown += widget->IsAlive() && widget->gameObject()->IsAlive() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// A progression whose level the test can change at will. The index is derived from the number and
// is one lower, so number 4 means index 3.
class CountingProgression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    std::int32_t CurrentLevelIndex() override { return number - 1; }
    std::int32_t CurrentLevelNumber() override { return number; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }
    std::int32_t number = 4;

private:
    std::function<void()> changed_;
};

TEST(RateUsProgressionTest, TheProviderReadsTheCurrentLevelOnEveryCall) {
    auto progression = std::make_shared<CountingProgression>();
    // The second argument, the level events, is null here: reading the level number must work
    // without them.
    Client::RateUs::RateUsProgressionSystemComposer composer(progression, nullptr);
    EXPECT_EQ(composer.progression->CurrentLevelNumber(), 4);
    // Changing the number after the composer is built shows that the provider keeps no copy: a
    // cached value would still read 4 instead of 31.
    progression->number = 31;
    EXPECT_EQ(composer.progression->CurrentLevelNumber(), 31);
}

// The prompt runs after every attempt's end flow: after a loss it stood between the player and the retry.
TEST(RateUsProgressionTest, TheProviderTellsWhetherTheLastLevelWasWon) {
    auto events = std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    // The composer is built before any result is raised, since it can learn of a win only from
    // events that come after it.
    Client::RateUs::RateUsProgressionSystemComposer composer(std::make_shared<CountingProgression>(), events);
    EXPECT_FALSE(composer.progression->LastLevelWon()) << "nothing won yet in this run";
    auto session = std::make_shared<KorvaneModules::LevelSessionRunner::LevelSessionData>(
        "s", KorvaneModules::LevelAbstractions::LevelPlayingContext{"g", "regular", "normal"});
    // A win, a loss and a win again: the loss must clear the earlier win, so a flag that is only
    // ever set would fail at the second step.
    for (const bool won : {true, false, true}) {
        // The status has to be on the session before the event goes out, because the event carries
        // the session and not the result itself.
        session->SetCompletedStatus(won);
        events->InvokeFinalResult(session);
        EXPECT_EQ(composer.progression->LastLevelWon(), won);
    }
}

} // namespace RateUsAdaptersTest
