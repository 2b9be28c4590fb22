/*
 * Runs the win-streak system that LevelWinStreakSystemComposer builds against in-memory fakes and
 * checks what it saves, pays and shows. Final results go in through Registerer::Tell and attempt
 * starts through the shared LevelSessionEvents. What comes out is read from StateAccess, Boosters
 * and RecordingItems. The fixture and the composed system hold the same fakes, so a test can
 * change a fake after composing and the next signal meets the new value. Each test calls Define
 * before Compose, then sends its signals.
 */
#include "liveops/level_win_streak/LevelWinStreak.h"

#include "BuildPaths.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/consequences/win_streak/WinStreakConsequence.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/streak_core/StreakCore.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/streak_core/StreakFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace LevelWinStreakTest {

namespace Core = KorvaneModules::StreakCore;
namespace GI = KorvaneModules::GameItems;

using namespace StreakTesting;
using namespace KorvaneModules;
using namespace KorvaneModules::LevelWinStreak;
namespace Tracking = KorvaneModules::LevelStreakTracking;

struct Registerer final : Tracking::ILevelStreakTrackingFinalResultObserverRegisterer {
    // Keeps the observer instead of answering it, so the test itself can play the source of final
    // results.
    void Register(std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver> observer) override {
        observers.push_back(std::move(observer));
    }
    // Fills in only CurrentWinStreak and leaves the rest of the tracking state at its defaults.
    // With nobody registered the call does nothing, which is why the first test checks the number
    // of observers before it tells anything.
    void Tell(std::int32_t currentWinStreak) {
        Tracking::LevelStreakTrackingState state;
        state.CurrentWinStreak = currentWinStreak;
        for (const auto& observer : observers)
            observer->HandleFinalResult(state);
    }
    std::vector<std::shared_ptr<Tracking::ILevelStreakTrackingFinalResultObserver>> observers;
};

struct DefinitionRetriever final : ILevelWinStreakDefinitionRetriever {
    // Null until Define has run. Each call returns whatever pointer is set at that moment, so a
    // later Define swaps the tiers.
    std::shared_ptr<LevelWinStreakDefinition> Get() override { return definition; }
    std::shared_ptr<LevelWinStreakDefinition> definition;
};

// Keeps the game side's record as its own object, as the saved settings would.
struct StateAccess final : ILevelWinStreakStateAccess {
    // Builds a fresh copy of the record on each call. A change made to that copy reaches `stored`
    // only if it comes back through HandleStateUpdated, so the checks on `stored` prove that the
    // streak was really saved.
    std::shared_ptr<LevelWinStreakState> GetCurrentState() override {
        return std::make_shared<LevelWinStreakState>(std::make_shared<Core::StreakPersistableState>(stored));
    }
    void HandleStateUpdated(std::shared_ptr<LevelWinStreakState> updated) override {
        stored = *updated->Core;
        ++saves;
    }
    Core::StreakPersistableState stored;
    int saves = 0;
};

// One object plays both booster roles, which is why Compose passes it twice: first to tell
// boosters from other items, then to put them on the board.
struct Boosters final : IBoosterTypeChecker, ILevelWinStreakBoosterApplier {
    // The name's beginning decides: "BoosterRocket" is a booster, "Coins" is not. Test items must
    // keep to this naming to land on the intended side of the split.
    bool IsBooster(const GI::GameItemId& id) override { return id.ItemName().starts_with("Booster"); }
    // Stores one list per call, so one call with two boosters looks different from two calls with
    // one each.
    void Apply(const std::vector<GI::GameItemId>& ids) override { applied.push_back(ids); }
    std::vector<std::vector<GI::GameItemId>> applied;
};

class Session final : public LevelAbstractions::ILevelSessionData {
public:
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return false; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        // Null for whatever type is asked: this session carries no custom data.
        return nullptr;
    }

private:
    std::string id_ = "s";
    LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

class LevelWinStreakTest : public ::testing::Test {
protected:
    // Each inner list becomes the reward of one tier, the first list being tier 1. The tiers are
    // taken by value so that their contents can be moved into the rewards; a caller with a const
    // table, such as the booster test, hands over a copy. The refill price is fixed at 40 Coins,
    // which the refill tests rely on.
    void Define(std::vector<std::vector<GI::GameItemAmount>> tiers) {
        std::vector<Core::StreakReward> rewards;
        for (auto& tier : tiers)
            rewards.emplace_back(std::move(tier));
        definitions->definition = std::make_shared<LevelWinStreakDefinition>(
            std::make_shared<const Core::StreakDefinition>(std::move(rewards), 40, Item("Coins")));
    }
    LevelWinStreakSystemComposer Compose() {
        return LevelWinStreakSystemComposer(core.streakCore, definitions, state, availability, registerer,
                                            events, boosters, boosters);
    }
    void StartAttempt() { events->InvokeAttemptStarted(std::make_shared<Session>()); }

    // Must stay above `core`: members are initialised in the order of declaration, and `core` is
    // built from this pointer.
    std::shared_ptr<RecordingItems> items = std::make_shared<RecordingItems>();
    Core::StreakCoreSystemComposer core{items};
    std::shared_ptr<DefinitionRetriever> definitions = std::make_shared<DefinitionRetriever>();
    std::shared_ptr<StateAccess> state = std::make_shared<StateAccess>();
    std::shared_ptr<Availability> availability = std::make_shared<Availability>();
    std::shared_ptr<Registerer> registerer = std::make_shared<Registerer>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> events =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<Boosters> boosters = std::make_shared<Boosters>();
};

// The number in the result only matters as being at least 1 or not. Results 7 and 8 lift the tier
// to 1 and 2, then 0 drops it to 0, and -1 finds it at 0 already.
TEST_F(LevelWinStreakTest, WinsLiftTheStreakOneTierEachAndAnyOtherResultResetsIt) {
    Define({{Amount("Coins", 10)}, {Amount("Coins", 20)}, {Amount("Coins", 30)}});
    auto composer = Compose();
    ASSERT_EQ(registerer->observers.size(), 1u) << "the signal source registers itself";
    registerer->Tell(7); // a streak of 7 still lifts by one tier
    EXPECT_EQ(composer.levelWinStreak->GetStreakState().CurrentTier, 1);
    registerer->Tell(8);
    EXPECT_EQ(composer.levelWinStreak->GetStreakState().CurrentTier, 2);
    EXPECT_EQ(state->stored.StreakLength, 2);
    registerer->Tell(0);
    EXPECT_EQ(composer.levelWinStreak->GetStreakState().CurrentTier, 0);
    // LastTier holds the tier the streak stood on just before the result, here the 2 that was
    // lost.
    EXPECT_EQ(state->stored.LastTier, 2);
    // A second loss in a row starts from tier 0, so it overwrites the remembered 2 with 0.
    registerer->Tell(-1);
    EXPECT_EQ(state->stored.LastTier, 0) << "below 1 resets too";
    // Four results, four saves: the last loss is saved too, although the tier was already 0.
    EXPECT_EQ(state->saves, 4);
}

// The rewards of all tiers up to the current one are added up first, then one of each booster goes
// to the board and the remainder is granted. In the third case BoosterBomb adds up to 1 + 2 = 3,
// so one is applied and 2 are granted with the 5 Coins. The single BoosterRocket is used up on the
// board and is missing from the grant.
TEST_F(LevelWinStreakTest, EachAttemptStartPutsOneOfEachBoosterOnTheBoardAndGrantsTheRest) {
    struct Case {
        const char* name;
        std::vector<std::vector<GI::GameItemAmount>> tiers;
        std::int32_t tier;
        std::vector<GI::GameItemId> applied;
        std::vector<GI::GameItemAmount> granted;
    };
    const Case cases[] = {
        {"two of a booster and 100 of an item that is none",
         {{Amount("BoosterRocket", 2), Amount("Coins", 100)}},
         1,
         {Item("BoosterRocket")},
         {Amount("BoosterRocket", 1), Amount("Coins", 100)}},
        {"exactly one booster", {{Amount("BoosterBomb", 1)}}, 1, {Item("BoosterBomb")}, {}},
        {"tiers summed before the split",
         {{Amount("BoosterBomb", 1)},
          {Amount("Coins", 5), Amount("BoosterBomb", 2)},
          {Amount("BoosterRocket", 1)}},
         3,
         {Item("BoosterBomb"), Item("BoosterRocket")},
         {Amount("BoosterBomb", 2), Amount("Coins", 5)}},
        {"tier 0", {{Amount("BoosterBomb", 3)}}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Define(c.tiers);
        state->stored = Core::StreakPersistableState{c.tier, 0, c.tier, c.tier};
        // All cases share one fixture, so what the previous case recorded has to go before the
        // next attempt starts.
        boosters->applied.clear();
        items->given.clear();
        auto composer = Compose();
        StartAttempt();
        // Nothing to apply means that Apply is not called at all, not that it is called with an
        // empty list.
        if (c.applied.empty())
            EXPECT_TRUE(boosters->applied.empty());
        else
            EXPECT_EQ(boosters->applied, std::vector<std::vector<GI::GameItemId>>{c.applied});
        if (c.granted.empty()) {
            EXPECT_TRUE(items->given.empty());
        } else {
            // The remainder arrives as a single grant. The assertion ends the test before the
            // lines below index an empty list.
            ASSERT_EQ(items->given.size(), 1u);
            EXPECT_EQ(items->given[0].items, c.granted);
            EXPECT_EQ(items->given[0].context.SourceCategory, "levelWinStreak");
            EXPECT_EQ(items->given[0].context.SourceDetails, "tierReward");
            // The milestone is the current tier as text, "3" for the summed case, even though the
            // grant covers the lower tiers as well.
            EXPECT_EQ(items->given[0].context.Milestone, std::to_string(c.tier));
            EXPECT_EQ(items->given[0].context.Location, "");
        }
    }
}

TEST_F(LevelWinStreakTest, ALockedOrDisabledStreakPaysNothingAndIgnoresResults) {
    Define({{Amount("BoosterBomb", 2), Amount("Coins", 100)}});
    // A tier with a waiting reward, so that an empty result below comes from the availability and
    // not from having nothing to pay.
    state->stored.CurrentTier = 1;
    auto composer = Compose();
    for (Core::StreakAvailabilityState off :
         {Core::StreakAvailabilityState::Locked, Core::StreakAvailabilityState::Disabled}) {
        availability->state = off;
        StartAttempt();
        // A 0 would reset the tier if it were heard; the tier staying at 1 shows that it was not.
        registerer->Tell(0);
        EXPECT_TRUE(boosters->applied.empty());
        EXPECT_TRUE(items->given.empty());
        EXPECT_EQ(state->stored.CurrentTier, 1);
    }
}

TEST_F(LevelWinStreakTest, TheScreensRefillALostStreakThroughTheCore) {
    Define({{Amount("Coins", 1)}, {Amount("Coins", 2)}});
    auto composer = Compose();
    // Exactly the price, so this also covers the lowest balance that can pay.
    items->held[Item("Coins").SerializedId()] = 40;
    EXPECT_TRUE(composer.levelWinStreak->CanRefillStreak());
    EXPECT_EQ(composer.levelWinStreak->GetStreakRefillCost(), 40);
    EXPECT_EQ(composer.levelWinStreak->TryRefillStreak({"winStreak", "refill", "levelEnd", ""}),
              Core::StreakRefillResult::Succeeded);
    EXPECT_EQ(composer.levelWinStreak->GetStreakState().CurrentTier, 2);
    // Tiers count from 1, and the answer is that tier's own reward: 2 Coins, not the 3 that both
    // tiers add up to.
    EXPECT_EQ(composer.levelWinStreak->GetStreakTierRewards(2).Items,
              std::vector<GI::GameItemAmount>{Amount("Coins", 2)});
}

// The quit and out-of-moves dialogs show what a loss would take: after a buy-back, the streak bought.
TEST_F(LevelWinStreakTest, ABoughtBackStreakIsTheOneTheLossDialogsShow) {
    // Declared first and therefore destroyed last, after the consequence and the assets created
    // below.
    Engine::Player player;
    Define({{Amount("Coins", 1)}, {Amount("Coins", 2)}, {Amount("Coins", 3)}});
    auto composer = Compose();
    auto assets = std::make_shared<Client::Consequences::ConsequencesAssets>(
        std::make_shared<Client::Consequences::ShippedConsequencesFeatureAssets>(
            std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Bundles",
            AssetDelivery::AssetIdentifier("ConsequencesDefault")));
    Consequences::WinStreakConsequence consequence(assets, composer.levelWinStreak);
    // Looks the widget and its label up again on each call, so the text is the current one. If the
    // path finds nothing, "no label" makes the comparison fail with a readable message.
    const auto shownLength = [&consequence] {
        Engine::GameObject* widget = consequence.GetConsequenceWidget();
        Engine::Transform* label =
            widget->transform()->Find(Consequences::WinStreakConsequence::TotalStreakLabelPath);
        return label != nullptr ? label->gameObject()->GetComponent<Engine::UI::Text>()->text() : "no label";
    };
    // One win more than there are tiers. A refill that gave back the number of wins would show 4,
    // while the checks below expect 3.
    for (std::int32_t won = 1; won <= 4; ++won)
        registerer->Tell(won);
    registerer->Tell(0);
    EXPECT_FALSE(consequence.IsRelevant()) << "the loss took the streak";
    items->held[Item("Coins").SerializedId()] = 40;
    ASSERT_EQ(composer.levelWinStreak->TryRefillStreak({"winStreak", "refill", "levelEnd", ""}),
              Core::StreakRefillResult::Succeeded);
    const Core::StreakState bought = composer.levelWinStreak->GetStreakState();
    EXPECT_EQ(bought.CurrentTier, 3);
    EXPECT_EQ(bought.StreakLength, 3) << "the wins that reach the top tier";
    EXPECT_EQ(state->stored.StreakLength, 3) << "kept in the saved record";
    ASSERT_TRUE(consequence.IsRelevant());
    EXPECT_EQ(shownLength(), "3");
    // The result says 1, yet the length goes from 3 to 4: the streak keeps its own count and does
    // not copy the reported number.
    registerer->Tell(1);
    EXPECT_EQ(composer.levelWinStreak->GetStreakState().StreakLength, 4) << "the next win goes on from it";
    EXPECT_EQ(shownLength(), "4");
}

} // namespace LevelWinStreakTest
