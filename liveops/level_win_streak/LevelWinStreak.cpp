/*
 * Puts the level win streak together on top of a streak made by the streak core, and pays out its
 * tier rewards. Level results enter through the signal source, which raises either progress or
 * reset for that streak. The adapters unwrap the game's definition and state for the core and wrap
 * updated records again on the way back. At each attempt start the payoff reads the current tier
 * rewards through LevelWinStreak and splits them between the board and the reward granter.
 */
#include "liveops/level_win_streak/LevelWinStreak.h"

#include "base/reflection/TypeRegistry.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"

#include <algorithm>

namespace KorvaneModules::LevelWinStreak {

// The core streak carries out the refill. The saved length is touched only after it reports
// Succeeded, and the caller gets the core's result unchanged either way.
StreakCore::StreakRefillResult LevelWinStreak::TryRefillStreak(const StreakCore::StreakContext& context) {
    const StreakCore::StreakRefillResult result = streak_->TryRefillStreak(context);
    if (result == StreakCore::StreakRefillResult::Succeeded) RestoreLengthToTier();
    return result;
}

void LevelWinStreak::RestoreLengthToTier() {
    if (!stateAccess_) return;
    // Fetched after the refill, not before it, so that a tier the core saved while refilling is
    // seen here.
    std::shared_ptr<StreakCore::StreakPersistableState> record = stateAccess_->GetCurrentState();
    // A run already at or above the tier is left alone, so a refill never shortens it. With tier
    // 3, lengths 3 and 5 return here, while length 0 goes on.
    if (!record || record->StreakLength >= record->CurrentTier) return;
    record->StreakLength = record->CurrentTier;
    // The best length follows only when it is passed: with the length just raised to 3, a best of
    // 2 becomes 3 and a best of 7 stays 7.
    record->StreakTopLength = std::max(record->StreakTopLength, record->StreakLength);
    // The record was changed in place, but its owner still has to be told. The move comes last
    // because the lines above use the record.
    stateAccess_->HandleStateUpdated(std::move(record));
}

std::shared_ptr<const StreakCore::StreakDefinition> StreakDefinitionRetrieverAdapter::Get() {
    std::shared_ptr<LevelWinStreakDefinition> definition = retriever_->Get();
    // The returned pointer shares ownership of Core, so the definition outlives the local wrapper.
    // A missing wrapper reaches the core as null.
    return definition ? definition->Core : nullptr;
}

std::shared_ptr<StreakCore::StreakPersistableState> StreakStateAccessAdapter::GetCurrentState() {
    std::shared_ptr<LevelWinStreakState> state = access_->GetCurrentState();
    // Hands out the wrapper's own record, not a copy, so edits made through the pointer show in
    // that wrapper even before HandleStateUpdated is called.
    return state ? state->Core : nullptr;
}

void StreakStateAccessAdapter::HandleStateUpdated(
    std::shared_ptr<StreakCore::StreakPersistableState> updatedState) {
    // Only Core is swapped in the wrapper the game returns. A missing wrapper or a null record is
    // replaced by an empty one, so the game is handed neither as null.
    std::shared_ptr<LevelWinStreakState> state = access_->GetCurrentState();
    if (!state) state = std::make_shared<LevelWinStreakState>();
    state->Core =
        updatedState ? std::move(updatedState) : std::make_shared<StreakCore::StreakPersistableState>();
    access_->HandleStateUpdated(std::move(state));
}

std::shared_ptr<LevelWinStreakSignalSource> LevelWinStreakSignalSource::Create(
    LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer& registerer) {
    auto source = std::make_shared<LevelWinStreakSignalSource>();
    // Registering takes a shared_ptr to the source, which does not exist yet while a constructor
    // runs; that is why creation and registration are two steps in a factory.
    registerer.Register(source);
    return source;
}

// A CurrentWinStreak of 0 raises the reset. A value of 1 or 4 is passed on as it is: the length of
// the whole run, not a step of one.
void LevelWinStreakSignalSource::HandleFinalResult(
    const LevelStreakTracking::LevelStreakTrackingState& state) {
    // The tracking has already counted the result: a win is a run of at least one.
    if (state.CurrentWinStreak < 1)
        streakReset_.Raise();
    else
        progressChanged_.Raise(state.CurrentWinStreak);
}

LevelWinStreakBoosterPayoff::LevelWinStreakBoosterPayoff(
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    std::shared_ptr<ILevelWinStreak> levelWinStreak, std::shared_ptr<IBoosterTypeChecker> boosterTypeChecker,
    std::shared_ptr<ILevelWinStreakBoosterApplier> boosterApplier,
    std::shared_ptr<StreakCore::IStreakRewardGranter> rewardGranter)
    : levelWinStreak_(std::move(levelWinStreak)), boosterTypeChecker_(std::move(boosterTypeChecker)),
      boosterApplier_(std::move(boosterApplier)), rewardGranter_(std::move(rewardGranter)) {
    // Subscribed in the body, once the initializer list has filled the members PayOff reads. The
    // lambda holds a bare this, so the payoff must stay alive for as long as the handler can run.
    attemptStarted_ = levelSessionEvents.AddAttemptStarted(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>&) { PayOff(); });
}

void LevelWinStreakBoosterPayoff::PayOff() {
    if (levelWinStreak_->GetStreakState().AvailabilityState != StreakCore::StreakAvailabilityState::Available)
        return;
    std::vector<GameItems::GameItemId> boosters;
    std::vector<GameItems::GameItemAmount> granted;
    // The loop binds to a member of a reward returned by value, which keeps the whole temporary
    // alive until the loop ends.
    for (const GameItems::GameItemAmount& amount : levelWinStreak_->GetCurrentStreakTierRewards().Items) {
        // Without a type checker every item counts as ordinary and goes to the granter in full.
        if (boosterTypeChecker_ && boosterTypeChecker_->IsBooster(amount.Id)) {
            boosters.push_back(amount.Id);
            // One piece is meant for the board, so an amount of 3 grants 2. An amount of 1 grants
            // nothing, and the check keeps a zero entry out of the list.
            if (amount.Amount >= 2) granted.emplace_back(amount.Id, amount.Amount - 1);
        } else {
            granted.push_back(amount);
        }
    }
    if (!boosters.empty() && boosterApplier_) boosterApplier_->Apply(boosters);
    // A tier that pays a single piece of one booster leaves this list empty, and the granter is
    // then not called.
    if (!granted.empty()) {
        StreakCore::StreakContext context;
        context.SourceCategory = SourceCategory;
        context.SourceDetails = SourceDetails;
        rewardGranter_->GrantRewardsForStreak(granted, context);
    }
}

// The streak core, the result registerer and the session events must be non-null, as they are
// dereferenced here. The booster checker and applier may be null.
LevelWinStreakSystemComposer::LevelWinStreakSystemComposer(
    std::shared_ptr<StreakCore::IStreakCore> streakCore,
    std::shared_ptr<ILevelWinStreakDefinitionRetriever> definitionRetriever,
    std::shared_ptr<ILevelWinStreakStateAccess> stateAccess,
    std::shared_ptr<StreakCore::IStreakAvailabilityProvider> availabilityProvider,
    std::shared_ptr<LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>
        finalResultRegisterer,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IBoosterTypeChecker> boosterTypeChecker,
    std::shared_ptr<ILevelWinStreakBoosterApplier> boosterApplier) {
    auto definitionAdapter =
        std::make_shared<StreakDefinitionRetrieverAdapter>(std::move(definitionRetriever));
    // The core streak and LevelWinStreak share this one adapter, so the length correction after a
    // refill goes through the same state access the core was given.
    auto stateAdapter = std::make_shared<StreakStateAccessAdapter>(std::move(stateAccess));
    auto signalSource = LevelWinStreakSignalSource::Create(*finalResultRegisterer);
    // The signal source is passed twice because it fills two roles, the progressor that lifts the
    // streak and the resetter that ends it.
    std::shared_ptr<StreakCore::IStreak> streak = streakCore->CreateStreak(
        stateAdapter, definitionAdapter, std::move(availabilityProvider), signalSource, signalSource);
    levelWinStreak = std::make_shared<LevelWinStreak>(streak, stateAdapter);
    // Built last because it needs both objects: it reads state and rewards through the wrapper,
    // and grants through the core streak itself.
    payoff_ = std::make_shared<LevelWinStreakBoosterPayoff>(*levelSessionEvents, levelWinStreak,
                                                            std::move(boosterTypeChecker),
                                                            std::move(boosterApplier), streak);
}

// The constructor's type list and the names in Parameters follow the order of the composer's
// arguments, so a change to that constructor has to be repeated in both.
void RegisterLevelWinStreakTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.levelwinstreak");
    package.Interface<ILevelWinStreak>("KorvaneModules.LevelWinStreak.ILevelWinStreak");
    package.Interface<ILevelWinStreakDefinitionRetriever>(
        "KorvaneModules.LevelWinStreak.ILevelWinStreakDefinitionRetriever");
    package.Interface<ILevelWinStreakStateAccess>("KorvaneModules.LevelWinStreak.ILevelWinStreakStateAccess");
    package.Interface<IBoosterTypeChecker>("KorvaneModules.LevelWinStreak.IBoosterTypeChecker");
    package.Interface<ILevelWinStreakBoosterApplier>(
        "KorvaneModules.LevelWinStreak.ILevelWinStreakBoosterApplier");
    package.Class<LevelWinStreakSystemComposer>("KorvaneModules.LevelWinStreak.LevelWinStreakSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<StreakCore::IStreakCore>,
                     std::shared_ptr<ILevelWinStreakDefinitionRetriever>,
                     std::shared_ptr<ILevelWinStreakStateAccess>,
                     std::shared_ptr<StreakCore::IStreakAvailabilityProvider>,
                     std::shared_ptr<LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<IBoosterTypeChecker>, std::shared_ptr<ILevelWinStreakBoosterApplier>>(
            {.Parameters = {"streakCore", "definitionRetriever", "stateAccess", "availabilityProvider",
                            "finalResultRegisterer", "levelSessionEvents", "boosterTypeChecker",
                            "boosterApplier"}})
        .Field("levelWinStreak", &LevelWinStreakSystemComposer::levelWinStreak);
}

} // namespace KorvaneModules::LevelWinStreak
