// The intro and info texts filled from the scheduled data as their widgets come to life.

#include "liveops/battle_royale/game/BattleRoyaleViewTexts.h"

#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

namespace BR = KorvaneModules::BattleRoyale;

namespace BattleRoyaleViewTextsTest {

namespace {

using namespace Client::BattleRoyale;
namespace GI = KorvaneModules::GameItems;

// Fixed answers let the expected texts be written out in full: 7 levels and 50 players. The pot is
// the one value a test changes, and at 0 the package holds no item at all instead of an item with
// amount 0.
struct Data final : BR::IBattleRoyaleFeatureDataRetriever {
    std::int32_t GetProgressRequiredForCompletion() override { return 7; }
    std::int32_t GetStartingNumberOfPlayers() override { return 50; }
    bool IsCooldownTimerEnabled() override { return true; }
    std::int32_t GetCooldownTimeDuration() override { return 600; }
    GI::GameItemsPackage GetRewardsPackage() override {
        GI::GameItemsPackage package;
        if (pot > 0) package.Items = {{GI::GameItemId("Inventory", "Coin"), pot}};
        return package;
    }
    BR::EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() override { return {}; }
    std::int32_t pot = 5000;
};

// The flag `cooling` alone decides between the two intro states. The seconds stay constant
// whichever state is set.
struct Time final : BR::IBattleRoyaleTime {
    std::int32_t GetSecondsLeft() override { return 100; }
    bool HasActiveCooldownTimer() override { return cooling; }
    std::int32_t GetCooldownTimeInSeconds() override { return 30; }
    void ResetCooldown() override {}
    bool cooling = false;
};

// The label starts with its raw "{0}" template. The template has to be in place before the parent
// is activated, because that is when the number is put in.
Engine::UI::Text* TextOn(Engine::GameObject* parent, const std::string& name, const std::string& text) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent->transform());
    auto* label = object->AddComponent<Engine::UI::Text>();
    label->SetText(text);
    return label;
}

TEST(BattleRoyaleViewTextsTest, TheInfoTextsTakeThePlayersThePotAndTheLevels) {
    auto data = std::make_shared<Data>();
    // No test calls the handler directly. It has to stay in scope while widgets are activated, and
    // it shares `data` with the test, so a pot changed between passes reaches the next widget.
    BattleRoyaleInfoViewLifecycleHandler handler(data);
    for (const std::int32_t pot : {5000, 0}) {
        data->pot = pot; // an empty pot reads as 0
        Engine::GameObject* root = Engine::GameObject::Create("Info");
        // The root stays inactive while the widget and its labels are wired up. Were it active,
        // the widget would come to life with its text pointers still unset.
        root->SetActive(false);
        auto* widget = root->AddComponent<BattleRoyaleInfoViewWidget>();
        widget->startText = TextOn(root, "Start", "{0} players start");
        widget->endText = TextOn(root, "End", "The last share {0} coins");
        widget->bottomText = TextOn(root, "Bottom", "Survive {0} levels");
        root->SetActive(true);
        EXPECT_EQ(widget->startText->text(), "50 players start");
        EXPECT_EQ(widget->endText->text(), "The last share " + std::to_string(pot) + " coins");
        EXPECT_EQ(widget->bottomText->text(), "Survive 7 levels");
        Engine::Object::DestroyImmediate(root);
    }
}

TEST(BattleRoyaleViewTextsTest, TheIntroShowsItsCooldownStateAndItsGoingTellsTheIntroWasSeen) {
    auto time = std::make_shared<Time>();
    auto hub = std::make_shared<BattleRoyaleEvents>();
    int seen = 0;
    auto subscription = hub->IntroViewShown().Subscribe([&] { ++seen; });
    BattleRoyaleIntroViewLifecycleHandler handler(time, std::make_shared<Data>(), hub);
    for (const bool cooling : {false, true}) {
        SCOPED_TRACE(cooling);
        time->cooling = cooling;
        Engine::GameObject* root = Engine::GameObject::Create("Intro");
        root->SetActive(false);
        auto* widget = root->AddComponent<BattleRoyaleIntroViewWidget>();
        widget->startText = TextOn(root, "Start", "Win {0} levels");
        // The two pivots are opposites: with `cooling` true "Wait" is active and "Play" is not,
        // and with false the reverse. Both are created active, so each pass proves that one of
        // them was switched off.
        Engine::GameObject* wait = Engine::GameObject::Create("Wait", root->transform());
        Engine::GameObject* play = Engine::GameObject::Create("Play", root->transform());
        widget->hasCooldownPivots = {wait};
        widget->canActivatePivots = {play};
        root->SetActive(true);
        EXPECT_EQ(widget->startText->text(), "Win 7 levels");
        EXPECT_EQ(wait->activeSelf(), cooling);
        EXPECT_EQ(play->activeSelf(), !cooling);
        // Showing the intro does not raise the event; destroying it does. The count therefore goes
        // 0 then 1 in the first pass, and 1 then 2 in the second.
        EXPECT_EQ(seen, cooling ? 1 : 0);
        Engine::Object::DestroyImmediate(root);
        EXPECT_EQ(seen, cooling ? 2 : 1);
    }
}

} // namespace

} // namespace BattleRoyaleViewTextsTest
