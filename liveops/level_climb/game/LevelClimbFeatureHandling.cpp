/*
 * Looks after the climb's saved state and answers the questions that decide whether and how it
 * runs. The handler creates that state, upgrades its metadata and merges a device copy with a
 * cloud copy, while the activation reads the active feature through the feature manager. The
 * config provider turns two configurations into plain values with a fallback for each, so its
 * callers need not check for missing configuration. The integration system builds the provider,
 * the metadata upgrader and the progressor getter at start-up.
 */
#include "liveops/level_climb/game/LevelClimbFeatureHandling.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/level_climb/LevelClimbMetaDataUpgrader.h"
#include "liveops/level_climb/LogCategory.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"

namespace FM = KorvaneModules::FeatureManager;

namespace KorvaneModules::LevelClimb {

namespace {

// A missing id and an empty one both mean that no tournament is joined. The merge relies on this,
// since it clears the id to an empty string rather than removing it.
bool HasTournament(const LevelClimbFeatureInstanceData& data) {
    return data.CurrentTournamentId && !data.CurrentTournamentId->empty();
}

// Every property but the default progression and the record version.
void CopyState(LevelClimbFeatureInstanceData& to, const LevelClimbFeatureInstanceData& from) {
    // A property added to the instance data has to be added here as well, or it is lost whenever
    // only one side of a merge has a tournament.
    to.Progression = from.Progression;
    to.Tier = from.Tier;
    to.PreviousTier = from.PreviousTier;
    to.CurrentTournamentId = from.CurrentTournamentId;
    to.TournamentBucketId = from.TournamentBucketId;
    to.StartedNextStage = from.StartedNextStage;
    to.PositionOnTournamentEnd = from.PositionOnTournamentEnd;
    to.LastClaimedTournamentID = from.LastClaimedTournamentID;
    to.HasShownRequirementsView = from.HasShownRequirementsView;
    to.EndState = from.EndState;
    to.HasUnsubmittedProgression = from.HasUnsubmittedProgression;
    to.HasClaimedParticipationRewards = from.HasClaimedParticipationRewards;
    to.ShouldEnd = from.ShouldEnd;
    to.LevelReachedWhenJoining = from.LevelReachedWhenJoining;
}

} // namespace

// Hands back a separate table: the upgrader service below works on a copy, so the caller's
// metadata stays as it was.
std::shared_ptr<JSON::Hashtable> LevelClimbFeatureHandler::UpgradeMetaData(const JSON::Hashtable& metaData,
                                                                           std::int32_t fromVersion,
                                                                           std::int32_t toVersion) {
    return metaDataUpgrader->Upgrade(metaData, fromVersion, toVersion);
}

// Sets the end to one second after the Unix epoch, which is long past, so the instance counts as
// over by its end time. An instance without feature data is left alone.
void LevelClimbFeatureHandler::FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData& instance) {
    if (const auto& data = instance.GetFeatureData()) data->SetEndUnixTime(1);
}

std::shared_ptr<LevelClimbFeatureInstanceData>
LevelClimbFeatureHandler::NewFeatureInstanceCustomData(const FM::FeatureData&) {
    auto data = std::make_shared<LevelClimbFeatureInstanceData>();
    // The handler holds the provider weakly, so it may be gone. The locked pointer keeps it alive
    // for the call, and without it the fallback of 1 matches the provider's own.
    const std::shared_ptr<ILevelClimbConfigProvider> provider = configProvider.lock();
    const std::int32_t progression = provider ? provider->ProgressRequiredToJoin() : 1;
    data->Progression = progression;
    // Progression moves on with play, while this keeps the starting value. A merge does not copy
    // it.
    data->DefaultProgression = progression;
    data->EndState = LevelClimbEndState::New;
    // Here and for the joining level, -1 marks a value not set yet.
    data->PositionOnTournamentEnd = -1;
    data->LevelReachedWhenJoining = -1;
    return data;
}

// Keeps a claimed id only if it belongs to the tournament being merged. With "a" claimed on the
// device, "b" in the cloud and "b" running, the result is "b"; with "c" running it is empty, as
// neither claim concerns it.
std::string
LevelClimbFeatureHandler::MergeLastClaimedTournamentID(const std::string& currentLastClaimedTournamentID,
                                                       const std::string& cloudLastClaimedTournamentID,
                                                       const std::string& currentTournamentID) {
    if (currentLastClaimedTournamentID == currentTournamentID) return currentLastClaimedTournamentID;
    if (cloudLastClaimedTournamentID == currentTournamentID) return cloudLastClaimedTournamentID;
    return std::string();
}

// Merges the device's state (current) and the cloud's into toMerge. If just one side has a
// tournament, that side is taken whole. If both are in the same one, the fields are combined so
// that progress from either side survives. If neither has one, or the two ids differ, the state is
// reset to not joined.
void LevelClimbFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<LevelClimbFeatureInstanceData>& toMerge,
    const std::shared_ptr<LevelClimbFeatureInstanceData>& current,
    const std::shared_ptr<LevelClimbFeatureInstanceData>& cloud) {
    // The pointer is taken by reference, so the caller receives the new object. The empty
    // FeatureData is ignored by the callee.
    if (!toMerge) toMerge = NewFeatureInstanceCustomData(FM::FeatureData());
    const bool currentHas = current && HasTournament(*current);
    const bool cloudHas = cloud && HasTournament(*cloud);
    // The order of the tests matters: the ids are dereferenced only once both sides are known to
    // have one.
    const bool match = currentHas && cloudHas && *current->CurrentTournamentId == *cloud->CurrentTournamentId;
    const auto flag = [](bool b) { return std::string(b ? "True" : "False"); };
    if (logger)
        logger->Log(
            "LevelClimb -> Feature Merge, CurrentHasInstance, CloudHasInstance, CurrentAndCloudMatch: " +
            flag(currentHas) + ", " + flag(cloudHas) + ", " + flag(match));
    LevelClimbFeatureInstanceData& target = *toMerge;
    if (currentHas && !cloudHas) {
        CopyState(target, *current);
        return;
    }
    if (cloudHas && !currentHas) {
        CopyState(target, *cloud);
        return;
    }
    if (match) {
        // The tournament id is equal on both sides; for the bucket and the end state the device's
        // value wins.
        target.CurrentTournamentId = current->CurrentTournamentId;
        target.TournamentBucketId = current->TournamentBucketId;
        target.EndState = current->EndState;
        // The further side wins: 12 on the device and 15 in the cloud give 15. The two tiers below
        // are compared in the same way, each on its own.
        target.Progression = std::max(current->Progression, cloud->Progression);
        target.Tier = std::max(current->Tier, cloud->Tier);
        target.PreviousTier = std::max(current->PreviousTier, cloud->PreviousTier);
        // These flags record something that has happened, so one side is enough. Participation
        // rewards claimed on one device stay claimed even if the other copy has not heard of it.
        target.StartedNextStage = current->StartedNextStage || cloud->StartedNextStage;
        target.HasShownRequirementsView =
            current->HasShownRequirementsView || cloud->HasShownRequirementsView;
        target.HasUnsubmittedProgression =
            current->HasUnsubmittedProgression || cloud->HasUnsubmittedProgression;
        target.HasClaimedParticipationRewards =
            current->HasClaimedParticipationRewards || cloud->HasClaimedParticipationRewards;
        target.ShouldEnd = current->ShouldEnd || cloud->ShouldEnd;
        // A missing claim becomes an empty string, which cannot equal the tournament id, as that
        // is known to be non-empty here.
        target.LastClaimedTournamentID = MergeLastClaimedTournamentID(
            current->LastClaimedTournamentID.value_or(std::string()),
            cloud->LastClaimedTournamentID.value_or(std::string()), *current->CurrentTournamentId);
        target.LevelReachedWhenJoining =
            std::min(current->LevelReachedWhenJoining, cloud->LevelReachedWhenJoining);
        return;
    }
    // Reached without any tournament, or with two different ones such as "a" and "b". Nothing is
    // carried over from either side.
    target.CurrentTournamentId = std::string();
    target.TournamentBucketId = std::string();
    target.LastClaimedTournamentID = std::string();
    target.Progression = 0;
    target.Tier = 0;
    target.PreviousTier = 0;
    target.StartedNextStage = false;
    target.HasShownRequirementsView = false;
    target.HasUnsubmittedProgression = false;
    target.HasClaimedParticipationRewards = false;
    target.ShouldEnd = false;
    target.PositionOnTournamentEnd = -1;
    target.EndState = LevelClimbEndState::New;
    // Not joined: the base level is unset, as after the package's own reset.
    target.LevelReachedWhenJoining = -1;
}

// Without analytics the report is dropped silently; the same holds for milestones below.
void LevelClimbFeatureHandler::NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) {
    if (featureInteractionAnalytics) featureInteractionAnalytics->LogFeatureInteracted(data);
}

void LevelClimbFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    if (featureInteractionAnalytics) featureInteractionAnalytics->LogFeatureMilestoneReached(data);
}

// Null when no feature is active, when the manager has none for this handler, or when the custom
// data is of another type, so callers must check the result.
std::shared_ptr<LevelClimbFeatureInstanceData> LevelClimbActivation::GetFeatureInstanceData() {
    if (!HasActiveFeature()) return nullptr;
    FM::ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
    return active ? std::dynamic_pointer_cast<LevelClimbFeatureInstanceData>(active->GetCustomInstanceData())
                  : nullptr;
}

std::shared_ptr<LevelClimbMetaData> LevelClimbActivation::GetMetaData() {
    if (!HasActiveFeature()) return nullptr;
    FM::ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
    if (!active || !active->GetFeatureData()) return nullptr;
    return featureManager->GetFeatureInstanceMetaData<LevelClimbMetaData>(*active->GetFeatureData());
}

// The end in Unix seconds as corrected by the feature data, or 0 when there is no active feature.
std::int64_t LevelClimbActivation::GetEndTime() {
    if (!HasActiveFeature()) return 0;
    FM::ActivatedFeature active = featureManager->GetActivatedFeature(featureHandler);
    return active && active->GetFeatureData() ? active->GetFeatureData()->CorrectedEndUnixTime() : 0;
}

// Asks for the available feature, not the activated one, because the window concerns a climb that
// has not been started yet. With none available there are 0 seconds left.
std::int32_t LevelClimbActivation::GetSecondsLeftToFeatureActivationWindowClose() {
    FM::Feature available = featureManager->GetAvailableFeature(featureHandler);
    return available ? featureManager->GetStabilizedTimeLeftToFeatureActivationWindowClose(*available) : 0;
}

// Metadata may be null, in which case -1 is passed in place of its minimum. The configured minimum
// is passed separately, so the shared check sees both.
bool LevelClimbActivation::ShouldActivateFeatureInternal(const LevelClimbMetaData* metaData) {
    // A climb is won by playing main levels: a player with too few of them left (past the last,
    // the end-of-content league's rounds are no main levels) is not offered one.
    return TournamentCommon::LevelRequirementsFulfilled(
        mainLevels->CurrentLevelIndex(), mainLevels->NumAvailableLevels(),
        metaData ? metaData->MinimumLevelsRemaining : -1, clientConfigProvider->MinimumLevelsRemaining(),
        clientConfigProvider->LevelRequired());
}

// Asked anew on each call instead of being kept. Null when there is no getter, which each reader
// below answers with its own fallback.
std::shared_ptr<LevelClimbClientTournamentConfig> LevelClimbConfigProvider::Config() {
    return config ? config->Get() : nullptr;
}

// Comes from the progression features' configuration, not the tournament module. A climb without
// an entry there counts as disabled.
bool LevelClimbConfigProvider::FeatureEnabled() {
    auto entry = featureConfig ? featureConfig->TryGetConfig(LevelClimbConstants::FEATURE_NAME) : nullptr;
    return entry && entry->FeatureEnabled;
}

std::int32_t LevelClimbConfigProvider::MinimumLevelsRemaining() {
    auto module = Config();
    return module ? module->MinimumLevelsRemaining : 0;
}

std::int32_t LevelClimbConfigProvider::LevelRequired() {
    auto entry = featureConfig ? featureConfig->TryGetConfig(LevelClimbConstants::FEATURE_NAME) : nullptr;
    return entry ? entry->UnlocksAtLevel : 0;
}

// Falls back to 1, where the other numbers fall back to 0.
std::int32_t LevelClimbConfigProvider::ProgressRequiredToJoin() {
    auto c = Config();
    return c ? c->ProgressRequiredToJoin : 1;
}

// Returns a copy, so callers cannot alter the configuration. A missing module or tier list gives
// an empty result quietly; a list that is present but empty is also logged as an error.
std::vector<LevelClimbTierData> LevelClimbConfigProvider::Tiers() {
    auto c = Config();
    if (!c || !c->Tiers) return {};
    if (c->Tiers->empty() && !loggedEmptyTiers) {
        // Set before logging, so repeated calls report the empty list once per provider.
        loggedEmptyTiers = true;
        KorvaneLogging::Log::Error(LevelClimbLogCategory::Instance(), [] {
            return std::string(
                "The \"LevelClimbTournament\" module lists no tiers: the level climb has no tier data");
        });
    }
    return *c->Tiers;
}

std::int32_t LevelClimbConfigProvider::MinimumTimeBetweenUpdates() {
    auto c = Config();
    return c ? c->MinimumTimeBetweenUpdates : 0;
}

std::shared_ptr<TournamentCloud::TournamentRequestCachingSettings>
LevelClimbConfigProvider::TournamentRequestCachingSettings() {
    auto c = Config();
    return c ? c->TournamentRequestCachingSettings : nullptr;
}

std::shared_ptr<JSON::Hashtable> LevelClimbMetaDataUpgraderService::Upgrade(const JSON::Hashtable& metaData,
                                                                            std::int32_t fromVersion,
                                                                            std::int32_t toVersion) {
    // The upgrader changes the table in place and the input is const, so it is given a copy.
    auto upgraded = std::make_shared<JSON::Hashtable>(metaData);
    LevelClimbMetaDataUpgrader::Upgrade(*upgraded, fromVersion, toVersion);
    return upgraded;
}

// Null both without a factory and when creation throws, so a caller has to be ready to do without
// a progressor.
std::shared_ptr<Progressor::IProgressor> LevelClimbProgressorGetter::GetProgressor() {
    if (!progressorFactory) return nullptr;
    try {
        return progressorFactory->Create(std::vector<std::string>{"Levels"});
    } catch (const std::exception& e) {
        // A game without the "Levels" progressor counts no levels for the climb; it still runs.
        const std::string reason = e.what();
        // The lambda captures the text by value, so the message does not depend on the exception
        // object.
        KorvaneLogging::Log::Error(LevelClimbLogCategory::Instance(),
                                   [reason] { return "The level climb has no progressor: " + reason; });
        return nullptr;
    }
}

LevelClimbIntegrationSystem::LevelClimbIntegrationSystem(
    std::shared_ptr<Progressor::IProgressorFactory> progressorFactory,
    const std::shared_ptr<Configuration::IConfigurationGetterFactory>& configGetterFactory)
    : skinNameGetter(std::make_shared<LevelClimbSkinNameGetter>()),
      progressorGetter(std::make_shared<LevelClimbProgressorGetter>(std::move(progressorFactory))),
      metaDataUpgrader(std::make_shared<LevelClimbMetaDataUpgraderService>()) {
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureConfigGetter> featureConfig;
    std::shared_ptr<Configuration::IConfigGetter<LevelClimbClientTournamentConfig>> tournamentConfig;
    // Without a factory both getters stay null and the provider runs on its fallbacks: disabled,
    // no tiers, and a progress of 1 required to join.
    if (configGetterFactory) {
        featureConfig = std::make_shared<FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigGetter>(
            configGetterFactory
                ->GetConfiguration<FeaturesCommon::ProgressionFeature::ProgressionFeaturesConfig>());
        tournamentConfig = configGetterFactory->GetConfiguration<LevelClimbClientTournamentConfig>();
    }
    auto provider = std::make_shared<LevelClimbConfigProvider>(featureConfig, tournamentConfig);
    // One provider is offered under two interfaces, so both sides read the same configuration and
    // share the flag for the empty tier list.
    configProvider = provider;
    clientConfigProvider = provider;
}

} // namespace KorvaneModules::LevelClimb
