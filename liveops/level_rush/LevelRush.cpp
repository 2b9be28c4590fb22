/*
 * Runs a ladder of tiers for as long as an instance is active: the activator starts and ends it,
 * the progression model turns won and lost levels into tier progress, and the rewards object
 * records which completed tiers were claimed. The ladder comes from the active instance's meta
 * data and the player's numbers from its custom data, and both are looked up again for each query.
 * Progress and claims are written through the persisted state, which saves after each write,
 * before the matching signal is raised. LevelRushSystem builds the objects bottom-up, since some
 * of them already use their collaborators in their constructors.
 */
#include "liveops/level_rush/LevelRush.h"

#include "base/build/DevelopmentBuild.h"
#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "liveops/level_rush/LevelRushAnalytics.h"
#include "liveops/level_rush/LevelRushCheats.h"
#include "liveops/level_rush/LogCategory.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::LevelRush {

using KorvaneLogging::Log;

// ---- Activation and activator -------------------------------------------------------------------

LevelRushActivation::LevelRushActivation(
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    FeatureManager::FeatureHandler featureHandler)
    : FeatureActivationBase(std::move(featureManager), std::move(featureHandler)),
      configurationGetterFactory(std::move(configurationGetterFactory)) {}

// Fetches the configuration at each call instead of keeping it. Without a factory, or when the
// getter yields null, the reader falls back to a default-built LevelRushConfig, so the answer is
// then that record's default and not a fixed false.
bool LevelRushActivation::FeatureEnabled() {
    std::shared_ptr<LevelRushConfig> config =
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<LevelRushConfig>()->Get()
                                   : nullptr;
    return LevelRushConfigReader(std::move(config)).FeatureEnabled();
}

void LevelRushAssetsAvailabilityRegistry::AddAssetsAvailabilityRegisterer(
    std::shared_ptr<ILevelRushClientAssets> assets) {
    // A null is dropped here because AreAssetsAvailable calls through each entry without a test.
    if (assets) components.push_back(std::move(assets));
}

// One component that answers false holds back ShouldActivate. Asking stops at the first false, so
// later components may not be called at all. An empty list answers true.
bool LevelRushAssetsAvailabilityRegistry::AreAssetsAvailable() {
    return std::all_of(
        components.begin(), components.end(),
        [](const std::shared_ptr<ILevelRushClientAssets>& c) { return c->AreAssetsAvailable(); });
}

LevelRushActivator::LevelRushActivator(std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
                                       std::shared_ptr<ILevelRushClientAssets> levelRushClientAssets,
                                       std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                       FeatureManager::FeatureHandler featureTypeHandler)
    : featureActivation(std::move(featureActivation)),
      levelRushClientAssets(std::move(levelRushClientAssets)), featureManager(std::move(featureManager)),
      featureTypeHandler(std::move(featureTypeHandler)) {
    // The member is named through this-> because the parameter of the same name was moved from in
    // the initializer list. Both lambdas capture this, so the forwarding holds only while the
    // activator stays alive at the same address.
    activated_ = this->featureActivation->FeatureActivated().Subscribe(
        [this](const FeatureManager::ActivatedFeatureInstanceData* instance) {
            featureActivated_.Raise(instance);
        });
    deactivated_ = this->featureActivation->FeatureDeactivated().Subscribe(
        [this](const FeatureManager::ActivatedFeatureInstanceData* instance) {
            featureDeactivated_.Raise(instance);
        });
}

// Asks the feature manager directly and leaves the assets out, so a level rush can be scheduled
// while ShouldActivate still refuses because assets are missing. The handler is tested since it is
// null in a game that supplies none.
bool LevelRushActivator::IsScheduled() {
    return featureActivation->FeatureEnabled() && featureTypeHandler &&
           featureManager->CanActivateFeature(featureTypeHandler);
}

bool LevelRushActivator::ShouldActivate() {
    return featureActivation->FeatureEnabled() && featureActivation->ShouldActivateFeature() &&
           levelRushClientAssets->AreAssetsAvailable();
}

bool LevelRushActivator::TryActivate() {
    if (!ShouldActivate()) return false;
    // Raised before the activation, so listeners can prepare while the instance is not yet active.
    // FeatureActivated follows separately, forwarded when the activation beneath raises it.
    featureWillActivate_.Raise();
    featureActivation->ActivateFeature();
    // True means that the activation was requested; its outcome is not read back.
    return true;
}

bool LevelRushActivator::ShouldDeactivate() {
    // Switching the feature off in the configuration ends a running instance, whatever the
    // activation itself would decide. With nothing active the question passes on to the
    // activation.
    if (!featureActivation->FeatureEnabled() && featureActivation->HasActiveFeature()) return true;
    return featureActivation->ShouldDeactivateFeature();
}

bool LevelRushActivator::TryDeactivate(bool forceDeactivation) {
    // Forcing skips only the verdict, so a forced call reaches DeactivateFeature and answers true
    // even when nothing is active.
    if (!ShouldDeactivate() && !forceDeactivation) return false;
    featureActivation->DeactivateFeature();
    return true;
}

// ---- Meta data and persisted state --------------------------------------------------------------

std::shared_ptr<LevelRushMetaData> LevelRushMetaDataReader::Get() {
    // CanRead comes first, so the feature manager is asked only while an instance is active and a
    // handler exists.
    if (!CanRead() || !featureHandler) return nullptr;
    FeatureManager::ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
    if (!active || !active->GetFeatureData()) return nullptr;
    std::shared_ptr<LevelRushMetaData> metaData =
        featureManager->GetFeatureInstanceMetaData<LevelRushMetaData>(*active->GetFeatureData());
    if (!metaData) return nullptr;
    // A usable ladder has at least one tier and no negative count. Counts of 3, 0, 5 pass, as zero
    // is allowed; 3, -1 rejects the whole ladder, not just the second tier. CurrentStage relies on
    // this, because its clamp needs a total that is not below zero.
    const bool noTiers = !metaData->Tiers || metaData->Tiers->empty();
    const bool negativeCount =
        metaData->Tiers &&
        std::any_of(metaData->Tiers->begin(), metaData->Tiers->end(),
                    [](const LevelRushTier& tier) { return tier.NumberOfLevelsToComplete < 0; });
    if (!noTiers && !negativeCount) return metaData;
    // A ladder that cannot be climbed is no level rush; said once per instance.
    const std::string id = active->Id();
    // insert answers true in second only for an id that is new to the set. Get runs behind nearly
    // every query about the ladder, so without this the same error would be logged over and over.
    if (reported_.insert(id).second)
        Log::Error(LogCategory::Instance(), [id, noTiers] {
            return "Level rush " + id + " is ignored: its meta data " +
                   (noTiers ? std::string("has no tiers")
                            : std::string("has a tier with a negative level count"));
        });
    return nullptr;
}

// Hands out a copy, so a caller can index it without regard to a later change of instance. An
// empty ladder makes IsComplete true in the progression model, and wins and failures are then
// ignored.
std::vector<LevelRushTier> LevelRushRewardConfig::Tiers() {
    std::shared_ptr<LevelRushMetaData> metaData = metaDataReader->Get();
    if (!metaData || !metaData->Tiers) return {};
    return *metaData->Tiers;
}

// The setters below write through this pointer and call Save afterwards; null makes them drop the
// value without a message.
std::shared_ptr<LevelRushInstanceCustomData> LevelRushPersistedState::Data() {
    if (!activation->HasActiveFeature() || !featureTypeHandler) return nullptr;
    FeatureManager::ActivatedFeature active = featureManager->GetActivatedFeature(featureTypeHandler);
    return active ? active->GetCustomInstanceData<LevelRushInstanceCustomData>() : nullptr;
}

// Each setter saves by itself, so a step that changes three values saves three times, and the
// order of its writes decides what is stored if the app stops in between. Without user settings
// the change stays in the record but is not saved from here.
void LevelRushPersistedState::Save() {
    if (userSettings) userSettings->SaveLocalSettings();
}

std::int32_t LevelRushPersistedState::AttemptsRemaining() {
    auto data = Data();
    return data ? data->AttemptsRemaining : 0;
}
// Stored as given, without a range check: LevelFailed passes 0 here for a moment before it refills
// the attempts.
void LevelRushPersistedState::SetAttemptsRemaining(std::int32_t value) {
    if (auto data = Data()) {
        data->AttemptsRemaining = value;
        Save();
    }
}
std::int32_t LevelRushPersistedState::CurrentTierIndex() {
    auto data = Data();
    return data ? data->CurrentTierIndex : 0;
}
void LevelRushPersistedState::SetCurrentTierIndex(std::int32_t value) {
    if (auto data = Data()) {
        data->CurrentTierIndex = value;
        Save();
    }
}
std::int32_t LevelRushPersistedState::SuccessCurrentTier() {
    auto data = Data();
    return data ? data->SuccessCurrentTier : 0;
}
void LevelRushPersistedState::SetSuccessCurrentTier(std::int32_t value) {
    if (auto data = Data()) {
        data->SuccessCurrentTier = value;
        Save();
    }
}
std::vector<std::int32_t> LevelRushPersistedState::TiersClaimed() {
    auto data = Data();
    // A record without a claimed list reads the same as one with an empty list.
    return data && data->TiersClaimed ? *data->TiersClaimed : std::vector<std::int32_t>();
}
void LevelRushPersistedState::SetTiersClaimed(std::vector<std::int32_t> value) {
    if (auto data = Data()) {
        data->TiersClaimed = std::move(value);
        Save();
    }
}
bool LevelRushPersistedState::MainViewShown() {
    auto data = Data();
    return data && data->MainViewShown;
}
void LevelRushPersistedState::SetMainViewShown(bool value) {
    if (auto data = Data()) {
        data->MainViewShown = value;
        Save();
    }
}

// ---- Progression --------------------------------------------------------------------------------

LevelRushProgressionModel::LevelRushProgressionModel(std::shared_ptr<ILevelRushRewardConfig> rewardConfig,
                                                     std::shared_ptr<ILevelRushPersistedState> persistedState,
                                                     std::shared_ptr<ILevelRushActivator> activator,
                                                     std::shared_ptr<ILevelRushMetaDataReader> metaDataReader)
    : rewardConfig(std::move(rewardConfig)), persistedState(std::move(persistedState)),
      activator(std::move(activator)), metaDataReader(std::move(metaDataReader)) {
    activated_ = this->activator->FeatureActivated().Subscribe(
        [this](const FeatureManager::ActivatedFeatureInstanceData*) {
            // Both calls work only if the instance already counts as active when the signal
            // arrives: otherwise AttemptsAllowed answers 0 and the setter changes nothing. The
            // attempts are filled before FeatureProgressed, so that listeners read the full
            // number.
            this->persistedState->SetAttemptsRemaining(AttemptsAllowed());
            featureProgressed_.Raise();
        });
    // An instance saved with no attempts left (an older app, or a crash between the two writes).
    if (this->activator->IsActive() && this->persistedState->AttemptsRemaining() < 1)
        this->persistedState->SetAttemptsRemaining(AttemptsAllowed());
}

// One number for the whole ladder, so each tier starts with the same attempts; 0 without usable
// meta data.
std::int32_t LevelRushProgressionModel::AttemptsAllowed() {
    std::shared_ptr<LevelRushMetaData> metaData = metaDataReader->Get();
    return metaData ? metaData->AttemptsPerTier : 0;
}

std::int32_t LevelRushProgressionModel::SuccessesRequiredThisTier() {
    const std::vector<LevelRushTier> tiers = rewardConfig->Tiers();
    const std::int32_t index = CurrentTierIndex();
    // After the last tier the index equals the tier count, for instance 3 on a ladder of three,
    // and nothing more is required. The test for a negative index has to come before the cast to
    // an unsigned type.
    if (index < 0 || index >= static_cast<std::int32_t>(tiers.size())) return 0;
    return tiers[static_cast<std::size_t>(index)].NumberOfLevelsToComplete;
}

std::int32_t LevelRushProgressionModel::CurrentStage() {
    const std::vector<LevelRushTier> tiers = rewardConfig->Tiers();
    const std::int32_t index = CurrentTierIndex();
    std::int64_t total = 0;
    // Adds the full counts of the tiers before the current one to the wins within it. With counts
    // 3, 5, 4, index 1 and 2 wins the stage is 2 + 3 = 5 out of 12; once the ladder is finished it
    // is 0 + 12 = 12. The sums are 64 bits wide so that adding large counts does not overflow.
    std::int64_t stage = SuccessThisTier();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        total += tiers[i].NumberOfLevelsToComplete;
        if (static_cast<std::int64_t>(i) < index) stage += tiers[i].NumberOfLevelsToComplete;
    }
    // Keeps saved numbers that do not fit the ladder within its bounds: 20 wins stored on the
    // first tier of that ladder give 12.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stage, 0, total));
}

// Tells whether wins and failures have stopped counting, because time is up or the last tier is
// done. Callers index the ladder after a false answer, which guarantees an index below the tier
// count but not one of at least zero.
bool LevelRushProgressionModel::IsComplete(const std::vector<LevelRushTier>& tiers) {
    return activator->HasExpired() || CurrentTierIndex() >= static_cast<std::int32_t>(tiers.size());
}

void LevelRushProgressionModel::LevelSucceeded() {
    const std::vector<LevelRushTier> tiers = rewardConfig->Tiers();
    if (IsComplete(tiers)) return;
    // A win counts for the current tier only, and nothing carries over. If the tier needs 3 and 2
    // are won, this makes 3: the index moves from, say, 1 to 2, the attempts are refilled, the
    // wins return to 0 and TierCompleted carries 2. A tier that needs 0 is completed by the next
    // win, not skipped.
    const std::int32_t wins = SuccessThisTier() + 1;
    persistedState->SetSuccessCurrentTier(wins);
    const std::int32_t index = CurrentTierIndex();
    if (index >= 0 && wins >= tiers[static_cast<std::size_t>(index)].NumberOfLevelsToComplete) {
        persistedState->SetCurrentTierIndex(index + 1);
        persistedState->SetAttemptsRemaining(AttemptsAllowed());
        persistedState->SetSuccessCurrentTier(0);
        // Raised after the writes above, so a listener that asks the model already sees the new
        // tier with no wins and full attempts.
        tierCompleted_.Raise(index + 1);
    }
    // Follows each counted win, and comes after TierCompleted when the win also finished a tier.
    featureProgressed_.Raise();
}

void LevelRushProgressionModel::LevelFailed() {
    const std::vector<LevelRushTier> tiers = rewardConfig->Tiers();
    if (IsComplete(tiers)) return;
    // Taken before the reset, which would wipe out the wins it contains. With counts 3 and 5,
    // index 1 and 2 wins, FeatureRegressed carries 5 while CurrentStage has fallen back to 3.
    const std::int32_t stageAtFailure = CurrentStage();
    const std::int32_t attempts = AttemptsRemaining() - 1;
    persistedState->SetAttemptsRemaining(attempts);
    // With 3 attempts the first two failures end here, leaving 2 and then 1, and the third goes on
    // to the reset. If the meta data allows 0 attempts, each failure resets the tier. Completed
    // tiers are kept either way.
    if (attempts > 0) return;
    // Thrown back to the start of the tier, with fresh attempts.
    persistedState->SetSuccessCurrentTier(0);
    // The constructor refills an active instance that was stored between the write of the used-up
    // attempts and this one.
    persistedState->SetAttemptsRemaining(AttemptsAllowed());
    featureRegressed_.Raise(stageAtFailure);
}

// ---- Rewards ------------------------------------------------------------------------------------

GameItems::GameItemsPackage
LevelRushRewardsUtility::GetGameItemsPackage(const LevelRushRewardsPackage* package) {
    GameItems::GameItemsPackage result;
    // No package and a package without a reward list both mean no items, which is not treated as
    // an error.
    if (package == nullptr || !package->Rewards) return result;
    for (const LevelRushReward& reward : *package->Rewards)
        result.Items.emplace_back(GameItems::GameItemIdSerializer::Deserialize(reward.ItemId), reward.Amount);
    return result;
}

// True for a tier that is completed and not yet claimed; whether its package holds items is not
// examined. With a current index of 2 and tier 0 claimed, tier 0 answers false, tier 1 true and
// tier 2 false, since it is still being played.
bool LevelRushRewards::HasRewardsForTier(std::int32_t tierIndex) {
    if (tierIndex < 0 || tierIndex >= persistedState->CurrentTierIndex()) return false;
    const std::vector<std::int32_t> claimed = persistedState->TiersClaimed();
    return std::find(claimed.begin(), claimed.end(), tierIndex) == claimed.end();
}

// Tests neither completion nor claim, so it can also show what a later tier would give. An index
// outside the ladder gives an empty package.
GameItems::GameItemsPackage LevelRushRewards::GetRewardsForTier(std::int32_t tierIndex) {
    const std::vector<LevelRushTier> tiers = config->Tiers();
    if (tierIndex < 0 || tierIndex >= static_cast<std::int32_t>(tiers.size())) return {};
    return LevelRushRewardsUtility::GetGameItemsPackage(
        tiers[static_cast<std::size_t>(tierIndex)].RewardsPackage.get());
}

bool LevelRushRewards::ClaimRewardsForTier(std::int32_t tierIndex) {
    // Refused before anything changes: a second claim of a tier would pay it twice.
    if (!HasRewardsForTier(tierIndex)) {
        Log::Error(LogCategory::Instance(), [tierIndex] {
            return "Level rush tier " + std::to_string(tierIndex) +
                   " cannot be claimed: it is not completed or "
                   "was claimed already";
        });
        return false;
    }
    // The list is a copy, so the new index takes effect only when the whole list is written back.
    std::vector<std::int32_t> claimed = persistedState->TiersClaimed();
    claimed.push_back(tierIndex);
    // Saved before the caller grants, so that a crash in between cannot pay the tier again.
    persistedState->SetTiersClaimed(std::move(claimed));
    // Listeners run before the caller has granted anything: at this point the tier is recorded as
    // claimed but its items are still to come.
    tierClaimed_.Raise(tierIndex);
    return true;
}

// Walks the tiers of the present ladder and stops at the first one that can be claimed; without an
// active level rush the count is 0 and the answer false.
bool LevelRushRewards::HasUnclaimed() {
    const std::int32_t count = TierCount();
    for (std::int32_t tier = 0; tier < count; ++tier)
        if (HasRewardsForTier(tier)) return true;
    return false;
}

std::int32_t LevelRushRewards::GetUnclaimedCount() {
    std::int32_t unclaimed = 0;
    const std::int32_t count = TierCount();
    for (std::int32_t tier = 0; tier < count; ++tier)
        if (HasRewardsForTier(tier)) ++unclaimed;
    return unclaimed;
}

// Has to be read before ClaimAll, because claimed tiers no longer count and the package would come
// back empty. Items are appended in tier order, and the same item from two tiers stays as two
// entries.
GameItems::GameItemsPackage LevelRushRewards::GetUnclaimed() {
    GameItems::GameItemsPackage result;
    const std::int32_t count = TierCount();
    for (std::int32_t tier = 0; tier < count; ++tier) {
        if (!HasRewardsForTier(tier)) continue;
        const GameItems::GameItemsPackage items = GetRewardsForTier(tier);
        result.Items.insert(result.Items.end(), items.Items.begin(), items.Items.end());
    }
    return result;
}

// Only marks the tiers; the caller grants what GetUnclaimed returned beforehand. Each tier is
// saved and signalled by itself. The test in front keeps ClaimRewardsForTier from logging an error
// for tiers that are not due.
void LevelRushRewards::ClaimAll() {
    const std::int32_t count = TierCount();
    for (std::int32_t tier = 0; tier < count; ++tier)
        if (HasRewardsForTier(tier)) ClaimRewardsForTier(tier);
}

// ---- Composition --------------------------------------------------------------------------------

LevelRushSystem::LevelRushSystem(
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ILevelRushFeatureTypeHandler> featureTypeHandler) {
    // One registry serves two sides: the game adds components through the public field, and the
    // activator asks the same object, so components added later still count.
    auto registry = std::make_shared<LevelRushAssetsAvailabilityRegistry>();
    registry->AddAssetsAvailabilityRegisterer(std::make_shared<DefaultLevelRushClientAssets>());
    assetsAvailabilityRegisterer = registry;
    const FeatureManager::FeatureHandler handler = featureTypeHandler;
    std::shared_ptr<FeatureManager::IFeatureActivation> activation;
    if (handler) {
        activation =
            std::make_shared<LevelRushActivation>(configurationGetterFactory, featureManager, handler);
        featureManager->RegisterFeatureHandler(handler);
    } else {
        Log::Info(LogCategory::Instance(), [] {
            return std::string("The game has no level rush handler: no level rush will activate");
        });
        activation = std::make_shared<UnhandledLevelRushActivation>();
    }
    metaDataReader = std::make_shared<LevelRushMetaDataReader>(featureManager, activation, handler);
    auto rewardConfig = std::make_shared<LevelRushRewardConfig>(metaDataReader);
    activator = std::make_shared<LevelRushActivator>(activation, registry, featureManager, handler);
    auto persistedState =
        std::make_shared<LevelRushPersistedState>(userSettings, featureManager, handler, activation);
    // Built after the activator and the persisted state because its constructor subscribes to the
    // first and may already write attempts to the second.
    auto model =
        std::make_shared<LevelRushProgressionModel>(rewardConfig, persistedState, activator, metaDataReader);
    // Both fields point to the same object, so a win reported through the model raises its signals
    // on the events interface.
    progressionModel = model;
    progressionEvents = model;
    rewards = std::make_shared<LevelRushRewards>(persistedState, rewardConfig);
    tiers = std::make_shared<LevelRushTiers>(rewardConfig);
    analytics_ = std::make_shared<LevelRushAnalytics>(
        handler, featureManager, model, *model, rewards,
        std::make_shared<LevelRushAnalyticsReporter>(std::move(analytics)));
    // The console's commands act on this level rush; they are registered in development builds only.
    if (Brisevale::Build::IsDevelopmentBuild()) {
        // The cheats receive the persisted state itself, so what they write there bypasses the
        // model and its signals.
        cheats_ = std::make_shared<LevelRushCheats>(activator, persistedState, rewards, metaDataReader);
        LevelRushCommands::Inject(cheats_);
    }
}

// Makes the level rush known to the type registry. The interfaces are registered without a class
// to implement them; their instances come out of the fields of LevelRushSystem, except the feature
// type handler, which goes in through the constructor. The constructor's type list and parameter
// names must keep the order of its declaration, and a new public field needs its own entry here.
void RegisterLevelRushTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.levelrush");
    Configuration::RegisterConfigurationModule<LevelRushConfig>(
        package, "KorvaneModules.LevelRush.LevelRushConfig", "LevelRush");
    package.Interface<ILevelRushFeatureTypeHandler>("KorvaneModules.LevelRush.ILevelRushFeatureTypeHandler");
    package.Interface<ILevelRushActivator>("KorvaneModules.LevelRush.ILevelRushActivator");
    package.Interface<ILevelRushProgressionModel>("KorvaneModules.LevelRush.ILevelRushProgressionModel");
    package.Interface<ILevelRushProgressionEvents>("KorvaneModules.LevelRush.ILevelRushProgressionEvents");
    package.Interface<ILevelRushRewards>("KorvaneModules.LevelRush.ILevelRushRewards");
    package.Interface<ILevelRushTiers>("KorvaneModules.LevelRush.ILevelRushTiers");
    package.Interface<ILevelRushMetaDataReader>("KorvaneModules.LevelRush.ILevelRushMetaDataReader");
    package.Interface<ILevelRushAssetsAvailabilityRegisterer>(
        "KorvaneModules.LevelRush.ILevelRushAssetsAvailabilityRegisterer");
    package.Class<LevelRushSystem>("KorvaneModules.LevelRush.LevelRushSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<FeatureManager::IFeatureManager>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<ILevelRushFeatureTypeHandler>>(
            {.Parameters = {"analytics", "userSettings", "featureManager", "configurationGetterFactory",
                            "featureTypeHandler"}})
        .Field("activator", &LevelRushSystem::activator)
        .Field("progressionModel", &LevelRushSystem::progressionModel)
        .Field("progressionEvents", &LevelRushSystem::progressionEvents)
        .Field("rewards", &LevelRushSystem::rewards)
        .Field("tiers", &LevelRushSystem::tiers)
        .Field("metaDataReader", &LevelRushSystem::metaDataReader)
        .Field("assetsAvailabilityRegisterer", &LevelRushSystem::assetsAvailabilityRegisterer);
    // Receives the same development build test that decides in LevelRushSystem whether the cheats
    // exist.
    RegisterLevelRushCommandTypes(registry, Brisevale::Build::IsDevelopmentBuild());
}

} // namespace KorvaneModules::LevelRush
