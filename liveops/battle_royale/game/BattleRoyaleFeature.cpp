/*
 * Answers whether a battle royale may start or must end, and gives the rules package its view of
 * the running instance. Scheduled data passes a checker on two paths: before an instance is
 * activated, and again each time the active instance's data is read, where unusable data is
 * replaced by a default record. The saved run is changed in place inside the active instance and
 * then written out with the user settings. Framework signals cover every feature type, so they are
 * filtered by type and passed on through the feature events to the activator. The composer at the
 * end builds these objects in dependency order around one handler and one checker.
 */
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"

#include "base/logging/Log.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/LogCategory.h"
#include "services/user_settings/IUserSettings.h"

namespace BR = KorvaneModules::BattleRoyale;
namespace FM = KorvaneModules::FeatureManager;

namespace Client::BattleRoyale::Feature {

using KorvaneModules::JSON::Hashtable;

std::shared_ptr<Hashtable> BattleRoyaleFeatureHandler::UpgradeMetaData(const Hashtable& metaData,
                                                                       std::int32_t fromVersion,
                                                                       std::int32_t toVersion) {
    // The steps run on a copy because the input is const; the caller gets a new table even when
    // there is nothing to upgrade.
    auto upgraded = std::make_shared<Hashtable>(metaData);
    UpgradeBattleRoyaleMetaData(*upgraded, fromVersion, toVersion);
    return upgraded;
}

// Reconciles the local and the cloud copy of a saved run. The field-by-field rules are in
// MergeBattleRoyaleInstanceStates, which takes references, so the null cases have to be settled
// here first.
void BattleRoyaleFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<BattleRoyaleInstanceCustomData>& toMerge,
    const std::shared_ptr<BattleRoyaleInstanceCustomData>& current,
    const std::shared_ptr<BattleRoyaleInstanceCustomData>& cloud) {
    // One side alone has nothing to weigh against.
    if (!current || !cloud) {
        // The result is the same object as the surviving side, not a copy, so a later change to
        // one shows in the other. With both sides null, toMerge becomes null.
        toMerge = current ? current : cloud;
        return;
    }
    // A target supplied by the caller is filled in place; one is created only when there is none.
    if (!toMerge) toMerge = std::make_shared<BattleRoyaleInstanceCustomData>();
    MergeBattleRoyaleInstanceStates(*toMerge, *current, *cloud);
}

// Analytics are optional: without a reporter the interaction is dropped silently, and so is the
// milestone below.
void BattleRoyaleFeatureHandler::NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& data) {
    if (featureInteractionAnalytics_) featureInteractionAnalytics_->LogFeatureInteracted(data);
}

void BattleRoyaleFeatureHandler::NotifyFeatureMilestoneReached(
    const FM::Analytics::FeatureMilestoneReachedData& data) {
    if (featureInteractionAnalytics_) featureInteractionAnalytics_->LogFeatureMilestoneReached(data);
}

bool BattleRoyaleFeatureEnabled(KorvaneModules::Configuration::IConfigurationGetterFactory* configuration) {
    // A missing factory counts as enabled, just like a missing module, so only an explicit false
    // switches the feature off.
    if (!configuration) return true;
    auto config = configuration->GetConfiguration<BR::BattleRoyaleConfig>()->Get();
    return !config || config->FeatureEnabled;
}

bool BattleRoyaleActivation::ShouldActivateFeature() {
    // The configuration switch comes first, so a disabled feature never reaches the feature
    // manager.
    if (!FeatureEnabled() || !featureManager->CanActivateFeature(featureHandler)) return false;
    FM::Feature available = featureManager->GetAvailableFeature(featureHandler);
    // With no scheduled instance there is no data to check, and the decision passes straight to
    // the internal hook, which accepts null.
    if (!available) return ShouldActivateFeatureInternal(nullptr);
    std::shared_ptr<BattleRoyaleMetaData> metaData =
        featureManager->GetFeatureInstanceMetaData<BattleRoyaleMetaData>(*available);
    // Refusing here keeps an unplayable instance from starting at all. The id goes along because
    // the checker reports per instance; a missing id is passed as an empty string.
    if (metaData && checker_ && !checker_->IsUsable(available->Id.value_or(std::string()), *metaData))
        return false;
    return ShouldActivateFeatureInternal(metaData.get());
}

BattleRoyaleFeatureEvents::BattleRoyaleFeatureEvents(
    const std::shared_ptr<FM::IFeatureManager>& featureManager, FM::FeatureHandler featureHandler)
    : featureHandler_(std::move(featureHandler)) {
    // The callbacks capture a raw this, so the object must stay at one address while subscribed;
    // the composer creates it through make_shared. featureHandler_ is already set by now, which
    // IsOurs depends on.
    activatedSubscription_ = featureManager->OnFeatureActivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData& instance) {
            // The instance is not passed on: listeners learn only that a battle royale started and
            // read its data through the retriever.
            if (IsOurs(instance)) activated_.Raise();
        });
    deactivatedSubscription_ = featureManager->OnFeatureDeactivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData& instance) {
            if (IsOurs(instance)) deactivated_.Raise();
        });
}

bool BattleRoyaleFeatureEvents::IsOurs(const FM::ActivatedFeatureInstanceData& instance) const {
    const auto& data = instance.GetFeatureData();
    // An instance without data, or without a type, is never ours: a missing type is compared as an
    // empty string, which does not equal "battle-royale".
    return data && data->Type.value_or(std::string()) == featureHandler_->FeatureType();
}

BattleRoyaleActivator::BattleRoyaleActivator(
    std::shared_ptr<IBattleRoyaleActivation> activation,
    const std::shared_ptr<BR::IBattleRoyaleFeatureEvents>& featureEvents)
    : activation_(std::move(activation)) {
    // Relayed through the activator's own signals, so its users need not know the feature events
    // object. By this point the instances are already filtered by type.
    activatedSubscription_ = featureEvents->FeatureActivated().Subscribe([this] { activated_.Raise(); });
    deactivatedSubscription_ =
        featureEvents->FeatureDeactivated().Subscribe([this] { deactivated_.Raise(); });
}

bool BattleRoyaleActivator::ShouldDeactivate() {
    // Example: switched off with an instance running gives true at once. Switched off with nothing
    // running falls through to the framework's answer, as does the switched-on case.
    if (!activation_->FeatureEnabled() && activation_->HasActiveFeature()) return true;
    return activation_->ShouldDeactivateFeature();
}

// Never returns null, which lets the getters dereference the result unchecked. The lookup is
// repeated on every call, so the answer follows an instance that starts or ends in between.
std::shared_ptr<const BattleRoyaleMetaData> BattleRoyaleFeatureDataRetriever::Current() {
    if (featureManager_->HasActiveFeature(featureHandler_)) {
        if (FM::ActivatedFeature active = featureManager_->GetActivatedFeature(featureHandler_)) {
            const FM::Feature& data = active->GetFeatureData();
            std::shared_ptr<BattleRoyaleMetaData> metaData =
                data ? featureManager_->GetFeatureInstanceMetaData<BattleRoyaleMetaData>(*data) : nullptr;
            // Without a checker any data that is present is accepted. Data that is missing or
            // refused falls out of both blocks to the default record.
            if (metaData && (!checker_ || checker_->IsUsable(active->Id(), *metaData))) return metaData;
        }
    }
    // One default record serves every call; it can be shared because it is const.
    static const auto none = std::make_shared<const BattleRoyaleMetaData>();
    return none;
}

KorvaneModules::GameItems::GameItemsPackage BattleRoyaleFeatureDataRetriever::GetRewardsPackage() {
    const std::shared_ptr<const BattleRoyaleMetaData> metaData = Current();
    KorvaneModules::GameItems::GameItemsPackage package;
    // Entries are appended in order and not combined: the same id listed with amounts 2 and 3
    // gives two items, not one of 5. Without a reward list the package stays empty.
    if (metaData->Rewards)
        for (const BR::BattleRoyaleReward& reward : metaData->Rewards->Items)
            package.Items.emplace_back(
                KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(reward.Id), reward.Amount);
    return package;
}

BR::EliminationAlgorithmPrecalculatedSettings
BattleRoyaleFeatureDataRetriever::GetEliminationAlgorithmSettings() {
    // Held in a local so the record stays alive while the settings are copied out; the caller gets
    // a value independent of the instance.
    const std::shared_ptr<const BattleRoyaleMetaData> metaData = Current();
    return metaData->EliminationAlgorithmPrecalculatedSettings
               ? *metaData->EliminationAlgorithmPrecalculatedSettings
               : BR::EliminationAlgorithmPrecalculatedSettings();
}

std::shared_ptr<BattleRoyaleInstanceCustomData> BattleRoyalePersistedState::Data() {
    // Asks only for an active instance. The configuration switch is not consulted directly here,
    // unlike in BattleRoyaleActivator::IsActive.
    if (!activation_ || !activation_->HasActiveFeature()) return nullptr;
    FM::ActivatedFeature active = featureManager_->GetActivatedFeature(featureHandler_);
    // The cast gives null when the instance carries no custom data or data of another type, and
    // callers treat that like having no instance.
    return active ? std::dynamic_pointer_cast<BattleRoyaleInstanceCustomData>(active->GetCustomInstanceData())
                  : nullptr;
}

BattleRoyaleInstanceCustomData BattleRoyalePersistedState::Read() {
    std::shared_ptr<BattleRoyaleInstanceCustomData> data = Data();
    // Returns a copy, so changing it does not touch the saved run; changes have to go through
    // Write.
    return data ? *data : BattleRoyaleInstanceCustomData();
}

void BattleRoyalePersistedState::Save(const BattleRoyaleInstanceCustomData& data) {
    // The summary is built inside a callable, which leaves it to the logger whether to build the
    // text.
    KorvaneModules::KorvaneLogging::Log::Info(BR::BattleRoyaleLogCategory::Instance(), [&data] {
        return BattleRoyaleStateSummary("Saved data", data);
    });
    // Takes no record because the change was already made inside the active instance. Without user
    // settings the change stays in memory only.
    if (userSettings_) userSettings_->SaveLocalSettings();
}

BattleRoyaleFeatureSystemComposer::BattleRoyaleFeatureSystemComposer(
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration,
    std::shared_ptr<FM::Analytics::IFeatureInteractionAnalytics> featureInteractionAnalytics) {
    // The concrete type is kept in a local because the objects below take it as the framework's
    // handler, while the public member exposes the battle royale interface.
    auto handler = std::make_shared<BattleRoyaleFeatureHandler>(std::move(featureInteractionAnalytics));
    featureHandler = handler;
    auto checker = std::make_shared<BattleRoyaleMetaDataChecker>();
    // Comes before the persisted state and the activator, which both hold it. configuration is
    // copied here because the querier below still needs it and takes it by move.
    activation = std::make_shared<BattleRoyaleActivation>(configuration, featureManager, handler, checker);
    featureDataRetriever =
        std::make_shared<BattleRoyaleFeatureDataRetriever>(featureManager, handler, checker);
    persistedState = std::make_shared<BattleRoyalePersistedState>(std::move(userSettings), featureManager,
                                                                  activation, handler);
    featureEvents = std::make_shared<BattleRoyaleFeatureEvents>(featureManager, handler);
    activeFeatureQuerier =
        std::make_shared<BattleRoyaleActiveFeatureQuerier>(featureManager, handler, std::move(configuration));
    // Last, since it subscribes to featureEvents in its constructor and needs that object to
    // exist.
    activator = std::make_shared<BattleRoyaleActivator>(activation, featureEvents);
}

} // namespace Client::BattleRoyale::Feature
