/*
 * Decides when a progression feature starts and ends, remembers which of its views were seen, and
 * passes level results to its client. The activator's Run() is the centre: it compares the
 * player's level with the configured unlock level, resets the stored flags, then asks the
 * activation to start or end an instance. The activation's events come back through subscriptions
 * and are raised again for this module's listeners. Flags are kept in maps by feature id inside
 * one user settings record, so all features share that record. Level results reach the client only
 * while the activator reports a valid instance with time left.
 */
#include "liveops/progression_features/ProgressionFeatures.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/feature_activation/FeatureActivation.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Debug.h"
#include "services/user_settings/IUserSettings.h"

namespace FM = KorvaneModules::FeatureManager;

namespace FeaturesCommon::ProgressionFeature {

namespace {

using Flags = ProgressionFeaturesPersistableState::Flags;

// Joins two flag maps with a logical or: {x: true} and {x: false, y: false} give {x: true, y:
// false}, so a false never clears a true. The result is built aside and moved in last, which lets
// into be the same object as a or b. Two absent maps give an empty map, not an absent one.
void Union(std::optional<Flags>& into, const std::optional<Flags>& a, const std::optional<Flags>& b) {
    Flags merged;
    for (const auto* source : {&a, &b}) {
        if (!source->has_value()) continue;
        for (const auto& [id, value] : **source) {
            auto [it, added] = merged.try_emplace(id, value);
            if (!added) it->second = it->second || value;
        }
    }
    into = std::move(merged);
}

// An absent map, an unknown id and a stored false all read as false.
bool Read(const std::optional<Flags>& flags, const std::string& featureId) {
    if (!flags.has_value()) return false;
    const bool* value = flags->TryGetValue(featureId);
    return value != nullptr && *value;
}

void Write(std::optional<Flags>& flags, const std::string& featureId, bool value) {
    if (!flags.has_value()) flags = Flags();
    (*flags)[featureId] = value;
}

// Behaviours listed here show their view again for each new instance. A new behaviour of that kind
// must be added, or Reset() will leave its seen flag set.
bool IsPerInstance(AutoShowViewBehaviour behaviour) {
    return behaviour == AutoShowViewBehaviour::PlacementFirstTimePerFeatureInstance ||
           behaviour == AutoShowViewBehaviour::FeatureButtonFirstTimePerFeatureInstance;
}

} // namespace

void ProgressionFeaturesPersistableState::MergeFromOther(const ProgressionFeaturesPersistableState* newest,
                                                         const ProgressionFeaturesPersistableState* last) {
    if (newest == nullptr && last == nullptr) return;
    // With one side only, the record is copied whole, so maps absent there stay absent; Union
    // would make them empty maps.
    if (newest == nullptr || last == nullptr) {
        *this = newest != nullptr ? *newest : *last;
        return;
    }
    Union(HasIntroViewBeenSeen, newest->HasIntroViewBeenSeen, last->HasIntroViewBeenSeen);
    Union(HasIntroButtonBeenClicked, newest->HasIntroButtonBeenClicked, last->HasIntroButtonBeenClicked);
    Union(HasInfoViewBeenSeen, newest->HasInfoViewBeenSeen, last->HasInfoViewBeenSeen);
}

ProgressionFeatureConfigGetter::ProgressionFeatureConfigGetter(
    const std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<ProgressionFeaturesConfig>>& getter) {
    // A missing getter, configuration or feature list leaves entries_ empty. Every lookup then
    // gives null, the unlock level is -1 and no feature activates.
    std::shared_ptr<ProgressionFeaturesConfig> config = getter ? getter->Get() : nullptr;
    if (!config || !config->Features.has_value()) return;
    for (const ProgressionFeatureConfigEntry& entry : *config->Features) {
        if (!entry.Id.has_value()) continue;
        entries_[*entry.Id] = std::make_shared<const ProgressionFeatureConfigEntry>(entry);
    }
}

std::shared_ptr<const ProgressionFeatureConfigEntry>
ProgressionFeatureConfigGetter::TryGetConfig(const std::string& featureId) {
    auto found = entries_.find(featureId);
    return found != entries_.end() ? found->second : nullptr;
}

std::shared_ptr<ProgressionFeaturesPersistableState> ProgressionFeaturesModel::GetSettings() {
    auto state = userSettings_->GetSettings<ProgressionFeaturesPersistableState>();
    // A store without the provider still answers: the flags then live for the run only.
    if (!state) {
        // Kept in a member so that later calls get the same record; a new one for each call would
        // lose every flag just written.
        if (!runOnly_) runOnly_ = std::make_shared<ProgressionFeaturesPersistableState>();
        return runOnly_;
    }
    return state;
}

bool ProgressionFeaturesModel::HasIntroViewBeenSeen(const std::string& featureId) {
    return Read(GetSettings()->HasIntroViewBeenSeen, featureId);
}

bool ProgressionFeaturesModel::HasInfoViewBeenSeen(const std::string& featureId) {
    return Read(GetSettings()->HasInfoViewBeenSeen, featureId);
}

void ProgressionFeaturesModel::SetIntroViewHasBeenSeen(const std::string& featureId, bool value) {
    Write(GetSettings()->HasIntroViewBeenSeen, featureId, value);
}

void ProgressionFeaturesModel::SetInfoViewHasBeenSeen(const std::string& featureId, bool value) {
    Write(GetSettings()->HasInfoViewBeenSeen, featureId, value);
}

bool ProgressionFeaturesModel::HasIntroButtonBeenClicked(const std::string& featureId) {
    return Read(GetSettings()->HasIntroButtonBeenClicked, featureId);
}

void ProgressionFeaturesModel::SetIntroButtonHasBeenClicked(const std::string& featureId, bool value) {
    Write(GetSettings()->HasIntroButtonBeenClicked, featureId, value);
}

// With a per-instance info view and an intro of another behaviour, the info flag is cleared, the
// intro's seen flag stays and the click is cleared. Without a configuration entry only the click
// is cleared.
void ProgressionFeaturesModel::Reset(const std::string& featureId) {
    if (auto entry = configGetter_->TryGetConfig(featureId)) {
        if (IsPerInstance(entry->InfoViewBehaviour)) SetInfoViewHasBeenSeen(featureId, false);
        if (IsPerInstance(entry->IntroViewBehaviour)) SetIntroViewHasBeenSeen(featureId, false);
    }
    SetIntroButtonHasBeenClicked(featureId, false);
}

ProgressionFeatureCloudDataDistributionChecker::ProgressionFeatureCloudDataDistributionChecker(
    Engine::Signal<>& featureListUpdated) {
    // The callback captures this, so the object must stay at its address while subscribed. The
    // flag is never set back.
    listUpdated_ = featureListUpdated.Subscribe([this] { isDataDistributed_ = true; });
}

ProgressionFeatureActivator::ProgressionFeatureActivator(
    std::string featureId, std::shared_ptr<FM::IFeatureActivation> activation,
    std::shared_ptr<IProgressionFeatureAssets> assets,
    std::shared_ptr<IProgressionFeatureMainProgression> mainProgression,
    std::shared_ptr<IProgressionFeatureConfigGetter> configGetter,
    std::shared_ptr<IProgressionFeaturesModel> model, std::shared_ptr<IProgressionFeatureClient> client)
    : featureId_(std::move(featureId)), activation_(std::move(activation)), assets_(std::move(assets)),
      mainProgression_(std::move(mainProgression)), configGetter_(std::move(configGetter)),
      model_(std::move(model)), client_(std::move(client)) {
    // The client hears of the activation before the signal is raised, so listeners find its state
    // already updated. Both callbacks capture this, which ties them to this object's address.
    activated_ =
        activation_->FeatureActivated().Subscribe([this](const FM::ActivatedFeatureInstanceData* data) {
            client_->OnFeatureActivated();
            featureActivated_.Raise(data);
        });
    deactivated_ = activation_->FeatureDeactivated().Subscribe(
        [this](const FM::ActivatedFeatureInstanceData* data) { featureDeactivated_.Raise(data); });
}

void ProgressionFeatureActivator::Run() {
    // Missing assets stop the whole step, so Run() does not end a running instance then either.
    if (!assets_->AreAssetsAvailable()) {
        Engine::Debug::LogWarning("ProgressionFeatureActivator for " + featureId_ +
                                  " skipping assets not available");
        return;
    }
    auto entry = configGetter_->TryGetConfig(featureId_);
    if (ShouldActivate(entry.get())) {
        // The flags are reset before anyone is told, so that listeners of either signal and the
        // new instance do not see the previous instance's flags.
        model_->Reset(featureId_);
        featureWillActivate_.Raise();
        activation_->ActivateFeature();
    }
    // Checked after the activation step and not as its alternative, so an instance started a
    // moment ago can end in the same run.
    if (IsActive() && (ShouldDeactivate() || client_->ShouldDeactivateFeatureEarly()))
        activation_->DeactivateFeature();
}

bool ProgressionFeatureActivator::ShouldActivate(const ProgressionFeatureConfigEntry* entry) {
    // The null test must stay first, as the next operand reads the entry.
    return entry != nullptr && entry->FeatureEnabled && activation_->FeatureEnabled() && IsUnlocked() &&
           activation_->ShouldActivateFeature() && assets_->AreAssetsAvailable();
}

std::int32_t ProgressionFeatureActivator::LevelNumber() {
    // Computed wide: a progress of the int maximum must not overflow.
    const std::int64_t number = static_cast<std::int64_t>(mainProgression_->Progress()) + 1;
    // Turns the 0-based index into a level number from 1: a progress of 9 gives 10. At 2147483647
    // the sum no longer fits 32 bits and is held at that maximum.
    return number > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(number);
}

std::string ProgressionFeatureActivator::FeatureInstanceId() {
    return activation_->FeatureID();
}

bool ProgressionFeatureActivator::IsActive() {
    return activation_->HasActiveFeature();
}

bool ProgressionFeatureActivator::IsActiveAndValid() {
    return IsActive() && activation_->FeatureEnabled() && assets_->AreAssetsAvailable();
}

bool ProgressionFeatureActivator::HasExpired() {
    // One second left still counts as running; zero or less is expired.
    return activation_->GetSecondsLeft() < 1;
}

std::int32_t ProgressionFeatureActivator::UnlockLevel() {
    auto entry = configGetter_->TryGetConfig(featureId_);
    return entry ? entry->UnlocksAtLevel : -1;
}

std::int32_t ProgressionFeatureActivator::PreviewLevel() {
    auto entry = configGetter_->TryGetConfig(featureId_);
    return entry ? entry->PreviewAtLevel : -1;
}

bool ProgressionFeatureActivator::IsUnlocked() {
    const std::int32_t unlockLevel = UnlockLevel();
    // A negative unlock level means never. With 10, a progress of 8 is level 9 and locked, while 9
    // is level 10 and unlocked.
    return unlockLevel >= 0 && LevelNumber() >= unlockLevel;
}

bool ProgressionFeatureActivator::ShouldPreview() {
    const std::int32_t previewLevel = PreviewLevel();
    // With preview at 5 and unlock at 10 this holds for levels 5 to 9. If the unlock level is
    // negative, the preview has no upper end.
    return !IsUnlocked() && previewLevel >= 0 && LevelNumber() >= previewLevel &&
           activation_->ShouldActivateFeature();
}

bool ProgressionFeatureActivator::ShouldDeactivate() {
    // A feature that was switched off ends without asking the client; an instance that is merely
    // due to end waits until the client is ready.
    return (!activation_->FeatureEnabled() && activation_->HasActiveFeature()) ||
           (activation_->ShouldDeactivateFeature() && client_->ReadyToDeactivate());
}

void ProgressionFeatureActivator::Deactivate() {
    activation_->DeactivateFeature();
}

ProgressionFeatureLevelSessionEventsListener::ProgressionFeatureLevelSessionEventsListener(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& events,
    std::shared_ptr<IProgressionFeatureClient> client,
    std::shared_ptr<IProgressionFeatureActivator> activator)
    : client_(std::move(client)), activator_(std::move(activator)) {
    finalResult_ = events.AddFinalResult(
        [this](const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) {
            OnFinalResult(data);
        });
}

void ProgressionFeatureLevelSessionEventsListener::OnFinalResult(
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>& data) {
    // An instance past its time may still be active while the client delays its end, but results
    // no longer count for it.
    if (!data || !activator_->IsActiveAndValid() || activator_->HasExpired()) return;
    // The general result goes first, followed by exactly one of won or lost.
    client_->OnLevelSessionFinalResult(data);
    if (data->CompletedLevel())
        client_->OnLevelWon(data->Context());
    else
        client_->OnLevelLost(data->Context());
}

} // namespace FeaturesCommon::ProgressionFeature

namespace Client::MainProgression {

std::int32_t TemplateProgressionFeatureMainProgression::Progress() {
    // Passed on as a 0-based index. LevelNumber() adds the one, so adding it here too would unlock
    // features a level early.
    return progression_->CurrentLevelIndex();
}

} // namespace Client::MainProgression
