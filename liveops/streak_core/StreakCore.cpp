/*
 * Implements the streak: a tier that climbs with each success, falls to 0 on a reset and can be
 * bought back to the top. Small classes each own one part of the work and share the user's state
 * access and definition retriever, so a change by one is seen by the next call of another. Signals
 * from the progressor and resetter enter through StreakProgressionDriver, which calls
 * StreakProgression. Refill and reward granting move items through the items service.
 * StreakFactory wires the parts, and the resulting Streak keeps them alive.
 */
#include "liveops/streak_core/StreakCore.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/progressor/IProgressor.h"

#include <algorithm>
#include <string>

namespace KorvaneModules::StreakCore {

namespace {

// Held by the caller for the whole operation, also when the retriever makes a new one each time.
std::shared_ptr<const StreakDefinition> DefinitionOf(IStreakDefinitionRetriever& retriever) {
    // A missing definition becomes an empty one with no tiers and a cost of 0, so callers can use
    // the result without a null test.
    std::shared_ptr<const StreakDefinition> definition = retriever.Get();
    return definition ? definition : std::make_shared<const StreakDefinition>();
}

// A missing record becomes a fresh one with all zeros. That one is known only to the caller, so a
// change to it reaches the user only through HandleStateUpdated.
std::shared_ptr<StreakPersistableState> StateOf(IStreakStateAccess& access) {
    std::shared_ptr<StreakPersistableState> state = access.GetCurrentState();
    return state ? state : std::make_shared<StreakPersistableState>();
}

Items::ItemContext ItemContextOf(const StreakContext& context, std::int32_t milestone) {
    Items::ItemContext itemContext;
    itemContext.SourceCategory = context.SourceCategory;
    itemContext.SourceDetails = context.SourceDetails;
    itemContext.Location = context.Location;
    itemContext.FeatureInstanceId = context.FeatureInstanceId;
    // The milestone is a tier number written as text: the current tier for a grant, the top tier
    // for a refill.
    itemContext.Milestone = std::to_string(milestone);
    return itemContext;
}

class StreakStateRetriever final : public IStreakStateRetriever {
public:
    StreakStateRetriever(std::shared_ptr<IStreakStateAccess> stateAccess,
                         std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                         std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider)
        : stateAccess_(std::move(stateAccess)), definitionRetriever_(std::move(definitionRetriever)),
          availabilityProvider_(std::move(availabilityProvider)) {}

    StreakState GetStreakState() override {
        const auto record = StateOf(*stateAccess_);
        // The temporary definition lives to the end of this statement, and the count is copied
        // out, so nothing needs to hold it longer.
        const std::int32_t maxTier = DefinitionOf(*definitionRetriever_)->TierCount();
        // Filled by position: the order must match the fields of StreakState. Five of the six are
        // integers of the same type, so a swapped pair would still compile.
        return StreakState{record->CurrentTier,  record->LastTier,        maxTier,
                           record->StreakLength, record->StreakTopLength, availabilityProvider_->Get()};
    }

private:
    std::shared_ptr<IStreakStateAccess> stateAccess_;
    std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever_;
    std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider_;
};

class StreakProgression final : public IStreakProgression {
public:
    StreakProgression(std::shared_ptr<IStreakStateAccess> stateAccess,
                      std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                      std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider)
        : stateAccess_(std::move(stateAccess)), definitionRetriever_(std::move(definitionRetriever)),
          availabilityProvider_(std::move(availabilityProvider)) {}

    void IncrementStreakProgress() override {
        // While the streak is disabled or locked a success is dropped: the record stays as it is
        // and the user gets no update.
        if (availabilityProvider_->Get() != StreakAvailabilityState::Available) return;
        auto record = StateOf(*stateAccess_);
        // Must come before CurrentTier changes, or the tier left behind would be lost.
        record->LastTier = record->CurrentTier;
        // The length goes on counting at the top tier. With 3 tiers, five successes from zero end
        // at tier 3 and length 5.
        record->StreakLength += 1;
        record->StreakTopLength = std::max(record->StreakTopLength, record->StreakLength);
        // Capped by the definition as it is now. A stored tier 5 with only 3 tiers left becomes
        // min(6, 3) = 3, and with no tiers at all the result stays 0.
        record->CurrentTier =
            std::min(record->CurrentTier + 1, DefinitionOf(*definitionRetriever_)->TierCount());
        // Handed back once, with all the fields settled, so the user does not store a half-made
        // change.
        stateAccess_->HandleStateUpdated(record);
    }

    void ResetStreakProgress() override {
        // A reset is dropped too unless the streak is available, so a loss during a lock leaves
        // the tier standing.
        if (availabilityProvider_->Get() != StreakAvailabilityState::Available) return;
        auto record = StateOf(*stateAccess_);
        // Keeps the tier that was lost: from tier 3 this leaves LastTier 3 and CurrentTier 0. A
        // second reset in a row overwrites it with 0. StreakTopLength is left alone, as it is the
        // record over all streaks.
        record->LastTier = record->CurrentTier;
        record->StreakLength = 0;
        record->CurrentTier = 0;
        stateAccess_->HandleStateUpdated(record);
    }

private:
    std::shared_ptr<IStreakStateAccess> stateAccess_;
    std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever_;
    std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider_;
};

class StreakMaxTierApplier final : public IStreakMaxTierApplier {
public:
    StreakMaxTierApplier(std::shared_ptr<IStreakStateAccess> stateAccess,
                         std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever)
        : stateAccess_(std::move(stateAccess)), definitionRetriever_(std::move(definitionRetriever)) {}

    // Jumps straight to the last tier without touching either length, so after a refill the length
    // still counts from the reset. With an empty definition the top tier is 0.
    void SetStreakTierToMax() override {
        auto record = StateOf(*stateAccess_);
        record->LastTier = record->CurrentTier;
        record->CurrentTier = DefinitionOf(*definitionRetriever_)->TierCount();
        stateAccess_->HandleStateUpdated(record);
    }

private:
    std::shared_ptr<IStreakStateAccess> stateAccess_;
    std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever_;
};

class StreakTierRewardsRetriever final : public IStreakTierRewardsRetriever {
public:
    StreakTierRewardsRetriever(std::shared_ptr<IStreakStateAccess> stateAccess,
                               std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever)
        : stateAccess_(std::move(stateAccess)), definitionRetriever_(std::move(definitionRetriever)) {}

    StreakReward GetCurrentStreakTierRewards() override {
        const auto definition = DefinitionOf(*definitionRetriever_);
        // The stored tier may exceed a definition that has since become shorter, so the smaller of
        // the two keeps the index below inside the list. At tier 0 the loop does not run and the
        // reward is empty.
        const std::int32_t reached = std::min(StateOf(*stateAccess_)->CurrentTier, definition->TierCount());
        std::vector<GameItems::GameItemAmount> result;
        // Tiers count from 1 and the list from 0, hence the tier - 1.
        for (std::int32_t tier = 1; tier <= reached; ++tier) {
            for (const GameItems::GameItemAmount& amount :
                 definition->Tiers()[static_cast<std::size_t>(tier - 1)].Items) {
                // A linear search keeps the items in order of first appearance. If tier 1 gives 10
                // of A and tier 2 gives 5 of B and 20 of A, the result is 30 of A, then 5 of B.
                auto same =
                    std::find_if(result.begin(), result.end(),
                                 [&](const GameItems::GameItemAmount& a) { return a.Id == amount.Id; });
                if (same != result.end())
                    *same = GameItems::GameItemAmount(same->Id, same->Amount + amount.Amount);
                else
                    result.push_back(amount);
            }
        }
        return StreakReward(std::move(result));
    }

    StreakReward GetStreakTierRewards(std::int32_t tier) override {
        const auto definition = DefinitionOf(*definitionRetriever_);
        // Tier 0 means no streak and has no reward of its own, so it is turned away along with
        // numbers past the top.
        if (tier < 1 || tier > definition->TierCount()) return StreakReward();
        // Returned by value, so the reward outlives the definition held here.
        return definition->Tiers()[static_cast<std::size_t>(tier - 1)];
    }

private:
    std::shared_ptr<IStreakStateAccess> stateAccess_;
    std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever_;
};

// Moves the streak on the user's two signals, for as long as it lives.
class StreakProgressionDriver final {
public:
    // Uses the progressor and resetter only to subscribe and keeps no handle to them.
    StreakProgressionDriver(Progressor::IProgressor& progressor, IStreakResetter& resetter,
                            std::shared_ptr<IStreakProgression> progression)
        : progression_(std::move(progression)) {
        // The callbacks capture this, so the driver must stay at one address; the factory keeps it
        // behind a shared pointer. The value sent is ignored: a signal counts as one success,
        // however far the progress jumped.
        progressed_ = progressor.ProgressChanged().Subscribe(
            [this](std::int32_t) { progression_->IncrementStreakProgress(); });
        reset_ = resetter.StreakReset().Subscribe([this] { progression_->ResetStreakProgress(); });
    }

private:
    // Declared before the subscriptions. Members are destroyed in reverse order, so both
    // subscriptions go before the object their callbacks use.
    std::shared_ptr<IStreakProgression> progression_;
    Engine::Subscription progressed_;
    Engine::Subscription reset_;
};

// Sells a lost streak back: it reads the tier through the state retriever, takes the price from
// the items service and leaves the tier change to the max tier applier.
class StreakRefill final : public IStreakRefill {
public:
    StreakRefill(std::shared_ptr<IStreakStateRetriever> stateRetriever,
                 std::shared_ptr<IStreakMaxTierApplier> maxTierApplier, std::shared_ptr<Items::IItems> items,
                 std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever)
        : stateRetriever_(std::move(stateRetriever)), maxTierApplier_(std::move(maxTierApplier)),
          items_(std::move(items)), definitionRetriever_(std::move(definitionRetriever)) {}

    std::int32_t GetStreakRefillCost() override { return DefinitionOf(*definitionRetriever_)->RefillCost(); }

    // Only a question, with no effect on items or state. A balance equal to the cost is enough:
    // 100 held covers a price of 100.
    bool CanRefillStreak() override {
        const StreakState state = stateRetriever_->GetStreakState();
        if (state.AvailabilityState != StreakAvailabilityState::Available) return false;
        if (state.CurrentTier != 0) return false;
        const auto definition = DefinitionOf(*definitionRetriever_);
        return items_->GetAmount(definition->RefillCurrency()) >= definition->RefillCost();
    }

    StreakRefillResult TryRefillStreak(const StreakContext& context) override {
        // Comes before the charge, so a streak that is still running costs nothing.
        if (stateRetriever_->GetStreakState().CurrentTier != 0) return StreakRefillResult::AlreadyProgressed;
        const auto definition = DefinitionOf(*definitionRetriever_);
        // The balance before the charge, kept for the comparison after it. With 150 held and a
        // cost of 100, at most 50 may remain; if 150 are still there, the price was not taken.
        const std::int32_t held = items_->GetAmount(definition->RefillCurrency());
        if (held < definition->RefillCost()) return StreakRefillResult::LackOfFunds;
        // Carries the top tier as its milestone, the tier this purchase leads to, since the
        // current one is 0 at this point.
        items_->Spend(GameItems::GameItemAmount(definition->RefillCurrency(), definition->RefillCost()),
                      ItemContextOf(context, definition->TierCount()));
        // The streak is bought back only when the price was taken: the items service reports
        // nothing of its own, so the balance tells.
        if (definition->RefillCost() > 0 &&
            items_->GetAmount(definition->RefillCurrency()) > held - definition->RefillCost())
            return StreakRefillResult::LackOfFunds;
        // Reached only after the payment check, so a refused charge leaves the tier at 0. A refill
        // that costs nothing skips that check and gets here as well.
        maxTierApplier_->SetStreakTierToMax();
        return StreakRefillResult::Succeeded;
    }

private:
    std::shared_ptr<IStreakStateRetriever> stateRetriever_;
    std::shared_ptr<IStreakMaxTierApplier> maxTierApplier_;
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever_;
};

class StreakRewardGranter final : public IStreakRewardGranter {
public:
    StreakRewardGranter(std::shared_ptr<IStreakStateRetriever> stateRetriever,
                        std::shared_ptr<IStreakTierRewardsRetriever> tierRewardsRetriever,
                        std::shared_ptr<Items::IItems> items)
        : stateRetriever_(std::move(stateRetriever)), tierRewardsRetriever_(std::move(tierRewardsRetriever)),
          items_(std::move(items)) {}

    void GrantCurrentStreakTierRewards(const StreakContext& context) override {
        // The sum over all tiers reached, not just the latest, so granting after each success
        // would hand out the lower tiers again.
        GrantRewardsForStreak(tierRewardsRetriever_->GetCurrentStreakTierRewards().Items, context);
    }

    void GrantRewardsForStreak(const std::vector<GameItems::GameItemAmount>& rewardItems,
                               const StreakContext& context) override {
        if (rewardItems.empty()) return;
        // Reads the tier at the moment of the grant. Grant before a reset: afterwards the
        // milestone would be "0" and the current tier rewards empty.
        items_->Give(rewardItems, ItemContextOf(context, stateRetriever_->GetStreakState().CurrentTier));
    }

private:
    std::shared_ptr<IStreakStateRetriever> stateRetriever_;
    std::shared_ptr<IStreakTierRewardsRetriever> tierRewardsRetriever_;
    std::shared_ptr<Items::IItems> items_;
};

} // namespace

// The driver arrives as shared_ptr<void> because its class is local to this source file. A shared
// pointer remembers how to delete the original type, so its destructor still runs.
Streak::Streak(std::shared_ptr<IStreakStateRetriever> stateRetriever,
               std::shared_ptr<IStreakProgression> progression,
               std::shared_ptr<IStreakTierRewardsRetriever> tierRewardsRetriever,
               std::shared_ptr<IStreakMaxTierApplier> maxTierApplier, std::shared_ptr<IStreakRefill> refill,
               std::shared_ptr<IStreakRewardGranter> rewardGranter, std::shared_ptr<void> driver)
    : stateRetriever_(std::move(stateRetriever)), progression_(std::move(progression)),
      tierRewardsRetriever_(std::move(tierRewardsRetriever)), maxTierApplier_(std::move(maxTierApplier)),
      refill_(std::move(refill)), rewardGranter_(std::move(rewardGranter)), driver_(std::move(driver)) {}

std::shared_ptr<IStreak>
StreakFactory::CreateStreak(std::shared_ptr<IStreakStateAccess> stateAccess,
                            std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                            std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider,
                            std::shared_ptr<Progressor::IProgressor> progressor,
                            std::shared_ptr<IStreakResetter> resetter) {
    // Shared by the refill and the granter, which read the tier through it.
    auto stateRetriever =
        std::make_shared<StreakStateRetriever>(stateAccess, definitionRetriever, availabilityProvider);
    auto progression =
        std::make_shared<StreakProgression>(stateAccess, definitionRetriever, availabilityProvider);
    auto maxTierApplier = std::make_shared<StreakMaxTierApplier>(stateAccess, definitionRetriever);
    auto tierRewardsRetriever =
        std::make_shared<StreakTierRewardsRetriever>(stateAccess, definitionRetriever);
    std::shared_ptr<StreakProgressionDriver> driver;
    // Needs both: with only one of them, neither signal is connected. The driver may then be null,
    // which Streak accepts because it only holds it.
    if (progressor && resetter)
        driver = std::make_shared<StreakProgressionDriver>(*progressor, *resetter, progression);
    // Gets the same applier that the streak exposes, so a refill and a direct SetStreakTierToMax()
    // change the record in the same way.
    auto refill = std::make_shared<StreakRefill>(stateRetriever, maxTierApplier, items_, definitionRetriever);
    auto rewardGranter = std::make_shared<StreakRewardGranter>(stateRetriever, tierRewardsRetriever, items_);
    return std::make_shared<Streak>(stateRetriever, progression, tierRewardsRetriever, maxTierApplier, refill,
                                    rewardGranter, std::move(driver));
}

// One factory, and so one items service, stands behind all the streaks made through this facade.
StreakCoreSystemComposer::StreakCoreSystemComposer(std::shared_ptr<Items::IItems> items)
    : streakCore(std::make_shared<StreakCoreFacade>(std::make_shared<StreakFactory>(std::move(items)))) {}

void RegisterStreakCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The names here are strings that must be kept in step with the classes by hand. The
    // constructor takes one parameter, listed as "items", and streakCore is registered through a
    // member pointer.
    auto package = registry.Assembly("com.zarozudidado.streakcore");
    package.Interface<IStreakCore>("KorvaneModules.StreakCore.IStreakCore");
    package.Interface<IStreakAvailabilityProvider>("KorvaneModules.StreakCore.IStreakAvailabilityProvider");
    package.Class<StreakCoreSystemComposer>("KorvaneModules.StreakCore.StreakCoreSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Items::IItems>>({.Parameters = {"items"}})
        .Field("streakCore", &StreakCoreSystemComposer::streakCore);
}

} // namespace KorvaneModules::StreakCore
