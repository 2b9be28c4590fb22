/*
 * Declares the parts that stand between the streak core and the game, and who owns them. The
 * composer publishes the streak facade and privately keeps the booster payoff, which shares that
 * facade. Both hold the same core streak, the facade for queries and refills and the payoff for
 * granting. The adapters and the signal source are what the core is given to work with, so that it
 * needs no knowledge of the win streak's own types.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/progressor/IProgressor.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/level_streak/ILevelStreakTracking.h"
#include "liveops/level_win_streak/ILevelWinStreak.h"

#include <memory>
#include <string>

namespace KorvaneModules::LevelWinStreak {

// A refill buys the streak back to the top tier, and with it the wins in a row that reach that
// tier: the streak a quit or a loss would take again is the one bought, not the 0 the loss left.
class LevelWinStreak final : public ILevelWinStreak {
public:
    // Without state access a refill restores the tier alone.
    explicit LevelWinStreak(std::shared_ptr<StreakCore::IStreak> streak,
                            std::shared_ptr<StreakCore::IStreakStateAccess> stateAccess = nullptr)
        : streak_(std::move(streak)), stateAccess_(std::move(stateAccess)) {}
    // This and the other queries go straight to the core streak, which must be non-null. The
    // refill is the one call with work added on top.
    StreakCore::StreakState GetStreakState() override { return streak_->GetStreakState(); }
    StreakCore::StreakReward GetCurrentStreakTierRewards() override {
        return streak_->GetCurrentStreakTierRewards();
    }
    StreakCore::StreakReward GetStreakTierRewards(std::int32_t tier) override {
        return streak_->GetStreakTierRewards(tier);
    }
    std::int32_t GetStreakRefillCost() override { return streak_->GetStreakRefillCost(); }
    bool CanRefillStreak() override { return streak_->CanRefillStreak(); }
    StreakCore::StreakRefillResult TryRefillStreak(const StreakCore::StreakContext& context) override;

private:
    // Raises the saved run length to the number of the current tier. Without state access or a
    // record it does nothing.
    void RestoreLengthToTier();

    std::shared_ptr<StreakCore::IStreak> streak_;
    std::shared_ptr<StreakCore::IStreakStateAccess> stateAccess_;
};

// Lets the core ask for its own definition type while the game supplies the wrapper. Nothing is
// cached: each Get asks the retriever again, so a changed definition is picked up on the next
// call. The retriever must be non-null.
class StreakDefinitionRetrieverAdapter final : public StreakCore::IStreakDefinitionRetriever {
public:
    explicit StreakDefinitionRetrieverAdapter(std::shared_ptr<ILevelWinStreakDefinitionRetriever> retriever)
        : retriever_(std::move(retriever)) {}
    std::shared_ptr<const StreakCore::StreakDefinition> Get() override;

private:
    std::shared_ptr<ILevelWinStreakDefinitionRetriever> retriever_;
};

// Gives the core the record inside the game's wrapper. Reads and updates both go to access_, which
// must be non-null, and no state is kept in between.
class StreakStateAccessAdapter final : public StreakCore::IStreakStateAccess {
public:
    explicit StreakStateAccessAdapter(std::shared_ptr<ILevelWinStreakStateAccess> access)
        : access_(std::move(access)) {}
    std::shared_ptr<StreakCore::StreakPersistableState> GetCurrentState() override;
    void HandleStateUpdated(std::shared_ptr<StreakCore::StreakPersistableState> updatedState) override;

private:
    std::shared_ptr<ILevelWinStreakStateAccess> access_;
};

// Turns the level results into the streak's two signals: a win lifts it, anything else resets it.
class LevelWinStreakSignalSource final : public Progressor::IProgressor,
                                         public StreakCore::IStreakResetter,
                                         public LevelStreakTracking::ILevelStreakTrackingFinalResultObserver,
                                         public std::enable_shared_from_this<LevelWinStreakSignalSource> {
public:
    static constexpr const char* SignalSourceType = "levelWinStreak";

    // Registers itself for the level results.
    static std::shared_ptr<LevelWinStreakSignalSource>
    Create(LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer& registerer);

    std::string Type() const override { return SignalSourceType; }
    // Returned by reference so that listeners attach to the very signal HandleFinalResult raises.
    // The reference is valid only as long as the source lives.
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progressChanged_; }
    Engine::Signal<>& StreakReset() override { return streakReset_; }
    void HandleFinalResult(const LevelStreakTracking::LevelStreakTrackingState& state) override;

private:
    Engine::Signal<std::int32_t> progressChanged_;
    Engine::Signal<> streakReset_;
};

// At every attempt start, one of each booster of the tiers reached goes to the board and the rest
// to the inventory.
class LevelWinStreakBoosterPayoff final {
public:
    // Has the same text as the signal source's type but is a separate constant, so changing one
    // leaves the other as it was.
    static constexpr const char* SourceCategory = "levelWinStreak";
    static constexpr const char* SourceDetails = "tierReward";

    LevelWinStreakBoosterPayoff(LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
                                std::shared_ptr<ILevelWinStreak> levelWinStreak,
                                std::shared_ptr<IBoosterTypeChecker> boosterTypeChecker,
                                std::shared_ptr<ILevelWinStreakBoosterApplier> boosterApplier,
                                std::shared_ptr<StreakCore::IStreakRewardGranter> rewardGranter);

    // Runs from the attempt-start subscription. It keeps no note of earlier payments, so each call
    // while the streak is available pays the current tier rewards again.
    void PayOff();

private:
    std::shared_ptr<ILevelWinStreak> levelWinStreak_;
    // The checker and the applier may be null. The streak may not, and the granter is needed as
    // soon as there is something to grant.
    std::shared_ptr<IBoosterTypeChecker> boosterTypeChecker_;
    std::shared_ptr<ILevelWinStreakBoosterApplier> boosterApplier_;
    std::shared_ptr<StreakCore::IStreakRewardGranter> rewardGranter_;
    // Declared last and therefore destroyed first, while the members its handler reads still
    // exist. Keep it below them.
    Engine::Subscription attemptStarted_;
};

class LevelWinStreakSystemComposer final : public SystemComposition::ISystemComposer {
public:
    LevelWinStreakSystemComposer(
        std::shared_ptr<StreakCore::IStreakCore> streakCore,
        std::shared_ptr<ILevelWinStreakDefinitionRetriever> definitionRetriever,
        std::shared_ptr<ILevelWinStreakStateAccess> stateAccess,
        std::shared_ptr<StreakCore::IStreakAvailabilityProvider> availabilityProvider,
        std::shared_ptr<LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>
            finalResultRegisterer,
        std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IBoosterTypeChecker> boosterTypeChecker,
        std::shared_ptr<ILevelWinStreakBoosterApplier> boosterApplier);

    // Set in the constructor. It is public because the type registration exposes it through a
    // member pointer.
    std::shared_ptr<ILevelWinStreak> levelWinStreak;

private:
    // The composer's constructor leaves no other owner of the payoff. Without this pointer it
    // would be destroyed at once, and its subscription with it.
    std::shared_ptr<LevelWinStreakBoosterPayoff> payoff_;
};

// LevelWinStreakModule puts this function's address in its DI group, so the signature has to match
// what that table accepts.
void RegisterLevelWinStreakTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::LevelWinStreak
