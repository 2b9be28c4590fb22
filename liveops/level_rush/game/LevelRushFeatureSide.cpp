/*
 * Answers the feature manager's requests about level rush records and keeps two local records in
 * user settings: the progress last shown to the player, and the rush a level attempt was started
 * under. ProgressViewState reads the live progression for the current state and moves the previous
 * state up to it only when OverwritePreviousWithCurrent is called, which leaves screens a gap to
 * animate. The attempt mark is set when an attempt starts, cleared by its final result, and
 * charged as a failure if it is still there when boot completes. Both records carry a feature
 * instance id, so data left by one rush is not applied to another.
 */
#include "liveops/level_rush/game/LevelRushFeatureSide.h"

#include "base/logging/Log.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/level_rush/LevelRushMetaDataUpgrader.h"
#include "liveops/level_rush/LogCategory.h"
#include "services/user_settings/IUserSettings.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <tuple>

namespace FM = KorvaneModules::FeatureManager;
namespace FMA = KorvaneModules::FeatureManager::Analytics;
namespace LR = KorvaneModules::LevelRush;

namespace Client::LevelRush {

using KorvaneModules::KorvaneLogging::Log;

KorvaneModules::JSON::Hashtable& LevelRushMetaDataUpgrader::Upgrade(KorvaneModules::JSON::Hashtable& metaData,
                                                                    std::int32_t fromVersion,
                                                                    std::int32_t toVersion) {
    // The LR:: prefix is essential: without it the name means this class and the call would
    // recurse without end.
    return LR::LevelRushMetaDataUpgrader::Upgrade(metaData, fromVersion, toVersion);
}

std::shared_ptr<LR::LevelRushInstanceCustomData>
LevelRushFeatureHandler::NewFeatureInstanceCustomData(const FM::FeatureData&) {
    auto data = std::make_shared<LR::LevelRushInstanceCustomData>();
    // A new instance starts with an explicit empty list, as no tier has been claimed yet.
    data->TiersClaimed = std::vector<std::int32_t>();
    return data;
}

void LevelRushFeatureHandler::MergeFeatureInstanceStates(
    std::shared_ptr<LR::LevelRushInstanceCustomData>& toMerge,
    const std::shared_ptr<LR::LevelRushInstanceCustomData>& current,
    const std::shared_ptr<LR::LevelRushInstanceCustomData>& cloud) {
    std::shared_ptr<LR::LevelRushInstanceCustomData> winner = current;
    // Tuples compare left to right, so levels won matter only at equal tiers. Local (2, 1) against
    // cloud (1, 4) keeps local; cloud (2, 3) would win. The test for a missing local copy comes
    // first because the comparison dereferences current.
    if (!winner || (cloud && std::tuple(cloud->CurrentTierIndex, cloud->SuccessCurrentTier) >
                                 std::tuple(current->CurrentTierIndex, current->SuccessCurrentTier)))
        winner = cloud;
    // Neither side has a record, so toMerge is left as it came.
    if (!winner) return;
    // An existing target is filled in place, so other holders of that pointer see the merged
    // values.
    if (!toMerge) toMerge = std::make_shared<LR::LevelRushInstanceCustomData>();
    // The fields all come from the one winner; mixing attempts from one device with a tier from
    // the other would give a state neither had. A field added to the record needs a line here too,
    // or it is not carried over.
    toMerge->AttemptsRemaining = winner->AttemptsRemaining;
    toMerge->CurrentTierIndex = winner->CurrentTierIndex;
    toMerge->SuccessCurrentTier = winner->SuccessCurrentTier;
    toMerge->TiersClaimed = winner->TiersClaimed;
    toMerge->MainViewShown = winner->MainViewShown;
}

// Prefers the local record to the cloud one and shares it rather than copying: once filled,
// toMerge and its source are the same object.
void LevelRushFeatureHandler::MergeFeatureTypeState(
    std::shared_ptr<LR::LevelRushTypeCustomData>& toMerge,
    const std::shared_ptr<LR::LevelRushTypeCustomData>& current,
    const std::shared_ptr<LR::LevelRushTypeCustomData>& cloud) {
    // Nothing to merge; only a missing record is filled so the manager never keeps none.
    if (!toMerge) toMerge = current ? current : cloud;
}

std::shared_ptr<KorvaneModules::JSON::Hashtable>
LevelRushFeatureHandler::UpgradeMetaData(const KorvaneModules::JSON::Hashtable& metaData,
                                         std::int32_t fromVersion, std::int32_t toVersion) {
    // The step edits the table it is given, and the input is const, so it works on a copy. The
    // return value of Upgrade is not needed, since the changes land in that copy.
    auto upgraded = std::make_shared<KorvaneModules::JSON::Hashtable>(metaData);
    metaDataUpgrader_->Upgrade(*upgraded, fromVersion, toVersion);
    return upgraded;
}

void LevelRushFeatureHandler::NotifyFeatureInteracted(const FMA::FeatureInteractedData& data) {
    // Without an analytics object the event is dropped silently; the same goes for milestones.
    if (featureInteractionAnalytics_) featureInteractionAnalytics_->LogFeatureInteracted(data);
}

void LevelRushFeatureHandler::NotifyFeatureMilestoneReached(const FMA::FeatureMilestoneReachedData& data) {
    if (featureInteractionAnalytics_) featureInteractionAnalytics_->LogFeatureMilestoneReached(data);
}

std::string LevelRushThemeNameRetriever::GetThemeName(const LR::LevelRushMetaData& metaData) {
    const std::string theme = metaData.Theme.value_or(std::string());
    // An empty text counts as blank too, because all_of is true for an empty range. The unsigned
    // char parameter matters: isspace is undefined for negative values, which bytes outside ASCII
    // can be as plain char.
    const bool blank =
        std::all_of(theme.begin(), theme.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    // "Space" gives "LevelRushSpace" and "  " gives "LevelRushDefault". Text that is not blank is
    // not trimmed, so " Space" keeps its space after the prefix.
    return blank ? std::string(DefaultTheme) : LevelRushThemePrefix + theme;
}

std::string LevelRushThemeNameRetriever::Get(const FM::FeatureData& featureData) {
    if (auto manager = featureManager_.lock())
        (void)manager->GetFeatureInstanceMetaData<LR::LevelRushMetaData>(featureData);
    return LEVEL_RUSH_GENERIC_NAME;
}

// ---- progression state ---------------------------------------------------------------------------------

ViewProgress::ViewProgress(LR::ILevelRushProgression& source)
    : attemptsRemaining(source.AttemptsRemaining()), attemptsAllowed(source.AttemptsAllowed()),
      currentTierIndex(source.CurrentTierIndex()), successThisTier(source.SuccessThisTier()),
      successesRequiredThisTier(source.SuccessesRequiredThisTier()), currentStage(source.CurrentStage()),
      mainViewShown(source.MainViewShown()) {}

// Compares a snapshot with a live progression without copying it first. The argument is not const
// because the interface's getters are not.
bool ViewProgress::Equals(LR::ILevelRushProgression& other) const {
    return attemptsRemaining == other.AttemptsRemaining() && attemptsAllowed == other.AttemptsAllowed() &&
           currentTierIndex == other.CurrentTierIndex() && successThisTier == other.SuccessThisTier() &&
           successesRequiredThisTier == other.SuccessesRequiredThisTier() &&
           currentStage == other.CurrentStage() && mainViewShown == other.MainViewShown();
}

// Must cover the same fields as Equals, the copying constructor and FromSnapshot; a new field goes
// into all four, or two different states could compare equal.
bool ViewProgress::operator==(const ViewProgress& other) const {
    return attemptsRemaining == other.attemptsRemaining && attemptsAllowed == other.attemptsAllowed &&
           currentTierIndex == other.currentTierIndex && successThisTier == other.successThisTier &&
           successesRequiredThisTier == other.successesRequiredThisTier &&
           currentStage == other.currentStage && mainViewShown == other.mainViewShown;
}

namespace {

// Takes the progress values alone. The record's instance id and ended-view flag stay behind, so
// they play no part when two snapshots are compared.
ViewProgress FromSnapshot(const PersistentProgression& snapshot) {
    ViewProgress progress;
    progress.attemptsRemaining = snapshot.AttemptsRemaining;
    progress.attemptsAllowed = snapshot.AttemptsAllowed;
    progress.currentTierIndex = snapshot.CurrentTierIndex;
    progress.successThisTier = snapshot.SuccessThisTier;
    progress.successesRequiredThisTier = snapshot.SuccessesRequiredThisTier;
    progress.currentStage = snapshot.CurrentStage;
    progress.mainViewShown = snapshot.MainViewShown;
    return progress;
}

std::int32_t ClampToInt32(std::int64_t value) {
    // Clamps before narrowing, since a bare cast could turn a large sum negative: 2147483650
    // becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

ProgressViewState::ProgressViewState(
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<LR::ILevelRushActivator> activator,
    std::shared_ptr<LR::ILevelRushProgression> progressionModel,
    std::shared_ptr<Korvane::IUserSettingsGetter<PersistentProgression>> persistedGetter,
    std::shared_ptr<LR::ILevelRushRewards> rewards, std::shared_ptr<LR::ILevelRushTiers> tiers)
    : userSettings_(std::move(userSettings)), activator_(std::move(activator)),
      progressionModel_(std::move(progressionModel)), persistedGetter_(std::move(persistedGetter)),
      rewards_(std::move(rewards)), tiers_(std::move(tiers)) {
    // Takes up the stored snapshot only if it belongs to the rush now running; progress from an
    // earlier rush would make the screen animate from a foreign state. A record with no id is
    // refused even if the activator's id is empty as well.
    if (std::shared_ptr<PersistentProgression> stored = Stored()) {
        const std::string id = stored->FeatureInstanceId.value_or(std::string());
        if (!id.empty() && id == activator_->FeatureInstanceId()) previousProgress_ = stored;
    }
    // Forgets the in-memory copies when the rush ends, so the previous state falls back to the
    // current one. The settings record is left alone; its instance id keeps it from being taken
    // for another rush's.
    deactivated_ =
        activator_->FeatureDeactivated().Subscribe([this](const FM::ActivatedFeatureInstanceData*) {
            previousProgress_.reset();
            previousRewards_.reset();
        });
}

std::shared_ptr<PersistentProgression> ProgressViewState::Stored() {
    // Asks the getter each time and gives null when there is no getter, so callers must check the
    // result.
    return persistedGetter_ ? persistedGetter_->Get() : nullptr;
}

bool ProgressViewState::IsPlausible(PersistentProgression& snapshot) {
    std::int64_t lastStage = 0;
    // The last reachable stage is the sum of the tiers' levels, with a negative count taken as 0.
    // Tiers of 3, 5 and 7 levels give 15: stage 15 passes, 16 does not.
    for (const LR::LevelRushTier& tier : tiers_->Tiers())
        lastStage += std::max(0, tier.NumberOfLevelsToComplete);
    const std::int32_t values[] = {snapshot.AttemptsRemaining,         snapshot.AttemptsAllowed,
                                   snapshot.CurrentTierIndex,          snapshot.SuccessThisTier,
                                   snapshot.SuccessesRequiredThisTier, snapshot.CurrentStage};
    if (std::any_of(std::begin(values), std::end(values), [](std::int32_t v) { return v < 0; })) return false;
    // A tier index equal to the tier count is valid: it is the state after the last tier is won.
    // Hence <= and not <.
    return snapshot.CurrentTierIndex <= rewards_->TierCount() && snapshot.CurrentStage <= lastStage;
}

ViewProgress ProgressViewState::PreviousProgress() {
    // With no snapshot the current progress doubles as the previous one, so a screen finds no
    // difference to animate.
    if (!previousProgress_) return CurrentProgress();
    if (!IsPlausible(*previousProgress_)) {
        Log::Error(KorvaneModules::LevelRush::LogCategory::Instance(), [] {
            return std::string(
                "The stored level rush progress is not a state of this ladder; showing the current "
                "progress instead");
        });
        return CurrentProgress();
    }
    return FromSnapshot(*previousProgress_);
}

std::vector<ViewReward> ProgressViewState::CurrentRewards() {
    std::vector<ViewReward> result;
    const std::vector<LR::LevelRushTier> tiers = tiers_->Tiers();
    const std::int32_t count = rewards_->TierCount();
    const std::int32_t currentTier = progressionModel_->CurrentTierIndex();
    std::int64_t cumulative = 0;
    for (std::int32_t t = 0; t < count; ++t) {
        ViewReward reward;
        // Only tiers below the current one are won: claimable while rewards remain, claimed after
        // that. The current tier and those above keep the default, Locked.
        if (t < currentTier)
            reward.Availability = rewards_->HasRewardsForTier(t) ? ViewReward::ClaimState::Claimable
                                                                 : ViewReward::ClaimState::Claimed;
        reward.Items = rewards_->GetRewardsForTier(t);
        // Rewards and level counts come from two sources. A reward tier with no matching entry
        // counts 0 levels, which avoids reading past the list and leaves the running sum
        // unchanged.
        const std::int32_t levels = t < static_cast<std::int32_t>(tiers.size())
                                        ? tiers[static_cast<std::size_t>(t)].NumberOfLevelsToComplete
                                        : 0;
        reward.SuccessesForCompletion = levels;
        // The sum includes this tier, so it is the stage at which the tier is completed: 3, 5 and
        // 7 levels give 3, 8 and 15.
        cumulative += levels;
        reward.CumulativeSuccessesToUnlock = ClampToInt32(cumulative);
        reward.TierIndex = t;
        result.push_back(std::move(reward));
    }
    return result;
}

std::vector<ViewReward> ProgressViewState::PreviousRewards() {
    // Only OverwritePreviousWithCurrent fills the previous rewards; after a restart they equal the
    // current ones until it runs, even if the previous progress was restored.
    return previousRewards_ ? *previousRewards_ : CurrentRewards();
}

bool ProgressViewState::HasShownEndedView() {
    std::shared_ptr<PersistentProgression> stored = Stored();
    // The id must match as well, or the flag left by an earlier rush would hide the ended view of
    // this one.
    return stored && stored->FeatureInstanceId.value_or(std::string()) == activator_->FeatureInstanceId() &&
           stored->EndedViewShown;
}

void ProgressViewState::OverwritePreviousWithCurrent() {
    std::shared_ptr<PersistentProgression> stored = Stored();
    if (!stored) return;
    stored->Update(activator_->FeatureInstanceId(), *progressionModel_);
    if (userSettings_) userSettings_->SaveLocalSettings();
    previousProgress_ = stored;
    // Taken in the same call as the progress, so both previous values describe one moment. Call
    // this after the screen has read the previous state; afterwards there is no difference left to
    // show.
    previousRewards_ = CurrentRewards();
}

void ProgressViewState::MarkEndedViewShown() {
    std::shared_ptr<PersistentProgression> stored = Stored();
    if (!stored) return;
    // Writes the running rush's id along with its progress, which HasShownEndedView needs to find.
    // The flag is set after Update, so it holds whatever Update does to the record.
    stored->Update(activator_->FeatureInstanceId(), *progressionModel_);
    stored->EndedViewShown = true;
    if (userSettings_) userSettings_->SaveLocalSettings();
}

LevelRushUnfinishedLevelAttempt::LevelRushUnfinishedLevelAttempt(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettingsGetter<LevelRushAttemptState>> attemptState,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<LR::ILevelRushActivator> activator,
    std::shared_ptr<LR::ILevelRushProgressionModel> progressionModel)
    : attemptState_(std::move(attemptState)), userSettings_(std::move(userSettings)),
      activator_(std::move(activator)), progressionModel_(std::move(progressionModel)) {
    using Data = std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>;
    subscriptions_.push_back(levelSessionEvents.AddAttemptStarted([this](const Data&) {
        // An attempt started with no rush on writes an empty mark, which also clears one left from
        // before.
        Mark(RushIsOn() ? std::optional<std::string>(activator_->FeatureInstanceId()) : std::nullopt);
    }));
    // Any final result clears the mark, won or lost: the level was finished, so boot has nothing
    // to charge.
    subscriptions_.push_back(levelSessionEvents.AddFinalResult([this](const Data&) { Mark(std::nullopt); }));
    subscriptions_.push_back(
        applicationLifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); }));
}

bool LevelRushUnfinishedLevelAttempt::RushIsOn() {
    // A rush past its end counts as off even while the activator still reports it active. A
    // missing activator counts as off too.
    return activator_ && activator_->IsActive() && !activator_->HasExpired();
}

void LevelRushUnfinishedLevelAttempt::Mark(std::optional<std::string> featureInstanceId) {
    std::shared_ptr<LevelRushAttemptState> state = attemptState_ ? attemptState_->Get() : nullptr;
    // An unchanged mark costs no save; a final result outside a rush, for example, compares empty
    // with empty and returns.
    if (!state || state->FeatureInstanceId == featureInstanceId) return;
    state->FeatureInstanceId = std::move(featureInstanceId);
    // Saved at once, because an app killed during the level gets no later chance to write the
    // mark.
    if (userSettings_) userSettings_->SaveLocalSettings();
}

void LevelRushUnfinishedLevelAttempt::OnBootCompleted() {
    std::shared_ptr<LevelRushAttemptState> state = attemptState_ ? attemptState_->Get() : nullptr;
    if (!state || !state->FeatureInstanceId) return;
    // A copy, not a reference: the Mark call below resets the optional in the settings record.
    const std::string instance = *state->FeatureInstanceId;
    // Cleared and saved before the failure is charged, so an app that dies between the two steps
    // cannot charge the same attempt again at the next start.
    Mark(std::nullopt);
    // The rush the attempt counted for, still running: another rush, or one over, loses nothing.
    if (progressionModel_ && RushIsOn() && !instance.empty() && activator_->FeatureInstanceId() == instance)
        progressionModel_->LevelFailed();
}

// The event sources and the getter factory are dereferenced here and must not be null. The attempt
// object takes the two event sources by reference and uses them only to subscribe; attempt_ keeps
// it, and the subscriptions it holds, alive with this composer.
LevelRushUnfinishedLevelSystemComposer::LevelRushUnfinishedLevelSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<LR::ILevelRushActivator> activator,
    std::shared_ptr<LR::ILevelRushProgressionModel> progressionModel)
    : attempt_(std::make_shared<LevelRushUnfinishedLevelAttempt>(
          *levelSessionEvents, *applicationLifeCycleEvents,
          userSettingsGetterFactory->GetUserSettings<LevelRushAttemptState>(), std::move(userSettings),
          std::move(activator), std::move(progressionModel))) {}

} // namespace Client::LevelRush
