/*
 * Turns the win streak configuration and saved records into the definition, state, availability
 * and booster services of the streak, and ends the streak when a start finds a level attempt still
 * marked open. The definition is cached until a configuration update, while availability is worked
 * out on every call. State travels as copies: GetCurrentState copies the saved record out,
 * HandleStateUpdated copies the changes back and saves. The unfinished-level reset keeps its own
 * saved mark and ends the streak through a state access of the same interface.
 * RegisterWinStreakTypes describes the composers that build these objects.
 */
#include "liveops/win_streak/WinStreak.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/GameCoreBoosterFlows.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/consequences/win_streak/WinStreakConsequence.h"
#include "liveops/win_streak/LogCategory.h"
#include "liveops/win_streak/WinStreakViews.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/storage/WriteProbe.h"

#include <algorithm>

namespace LWS = KorvaneModules::LevelWinStreak;
namespace Streak = KorvaneModules::StreakCore;

namespace Client::WinStreak {

namespace GI = KorvaneModules::GameItems;
namespace Config = KorvaneModules::Configuration;

namespace {

// A missing getter or a null configuration yields a default-constructed WinStreakConfig, so
// callers read the result without a null check.
std::shared_ptr<WinStreakConfig>
ConfigOf(const std::shared_ptr<Config::IConfigGetter<WinStreakConfig>>& getter) {
    std::shared_ptr<WinStreakConfig> config = getter ? getter->Get() : nullptr;
    return config ? config : std::make_shared<WinStreakConfig>();
}

// The item as configured; a text without a domain still reads (as stored ids do), but is logged.
GI::GameItemAmount ToAmount(const WinStreakItem& item, std::size_t tier) {
    // The check only decides whether to warn; the entry is returned either way. An item
    // "Domain|Item" with amount 0, for example, is logged and still comes back with amount 0.
    if (!item.Id || item.Id->find('|') == std::string::npos || item.Amount < 1) {
        KorvaneModules::KorvaneLogging::Log::Warning(LogCategory::Instance(), [&item, tier] {
            return "Win streak tier " + std::to_string(tier) + " holds the item '" + item.Id.value_or("") +
                   "' x" + std::to_string(item.Amount) +
                   ", which is no \"Domain|Item\" with a positive amount";
        });
    }
    // ParseItemId accepts an absent id, so an entry without one still produces an amount, with a
    // default-constructed item id.
    return {ParseItemId(item.Id), item.Amount};
}

} // namespace

// Absent text leaves the id default-constructed, while text that is present but empty still goes
// through SetSerializedId.
GI::GameItemId ParseItemId(const std::optional<std::string>& text) {
    GI::GameItemId id;
    if (text) id.SetSerializedId(*text);
    return id;
}

WinStreakDefinitionRetriever::WinStreakDefinitionRetriever(
    std::shared_ptr<Config::IConfigGetter<WinStreakConfig>> config,
    Config::IConfigurationRepository* repository)
    : config_(std::move(config)) {
    // The update only drops the cached definition; the rebuild waits for the next Get. Callers
    // that already hold the old definition keep it alive through their own pointer. Without a
    // repository the first definition built stays for the lifetime of this object.
    if (repository != nullptr)
        updated_ = repository->ConfigurationUpdated().Subscribe([this] { cached_.reset(); });
}

// Builds one reward per configured tier, in configured order, then adds the refill price. A
// definition built from default values, because no configuration was there, is cached like any
// other until an update clears it.
std::shared_ptr<LWS::LevelWinStreakDefinition> WinStreakDefinitionRetriever::Get() {
    if (cached_) return cached_;
    const std::shared_ptr<WinStreakConfig> config = ConfigOf(config_);
    std::vector<Streak::StreakReward> tiers;
    tiers.reserve(config->Tiers.size());
    for (std::size_t i = 0; i < config->Tiers.size(); ++i) {
        // A tier without items still adds an empty reward, which keeps positions in line with the
        // configuration: tiers holding 2, 0 and 1 items give three rewards, the second one empty.
        std::vector<GI::GameItemAmount> items;
        // Tiers are numbered from 1 in the log, so the entry at index 0 is reported as tier 1.
        for (const WinStreakItem& item : config->Tiers[i].Items)
            items.push_back(ToAmount(item, i + 1));
        tiers.emplace_back(std::move(items));
    }
    // Without a configured refill price, the amount and id of a default-constructed item are used.
    // The price does not pass through ToAmount, so nothing is logged about its form.
    const WinStreakItem price = config->RefillPrice ? *config->RefillPrice : WinStreakItem();
    cached_ =
        std::make_shared<LWS::LevelWinStreakDefinition>(std::make_shared<const Streak::StreakDefinition>(
            std::move(tiers), price.Amount, ParseItemId(price.Id)));
    return cached_;
}

// Fills a new core state on each call, so changes to the result reach the saved record only
// through HandleStateUpdated. With no stored record the core keeps its default values.
std::shared_ptr<LWS::LevelWinStreakState> WinStreakStateAccess::GetCurrentState() {
    auto core = std::make_shared<Streak::StreakPersistableState>();
    if (std::shared_ptr<WinStreakPersistableState> stored = state_->Get()) {
        core->CurrentTier = stored->CurrentTier;
        core->LastTier = stored->LastTier;
        core->StreakLength = stored->StreakLength;
        core->StreakTopLength = stored->StreakTopLength;
    }
    return std::make_shared<LWS::LevelWinStreakState>(core);
}

// Writes back the same four fields that GetCurrentState reads. A field added to one of the two
// must be added to the other, or it is lost on the way through.
void WinStreakStateAccess::HandleStateUpdated(std::shared_ptr<LWS::LevelWinStreakState> updatedState) {
    std::shared_ptr<WinStreakPersistableState> stored = state_->Get();
    // An update without a record to write to, or without a core to read from, is dropped and
    // nothing is saved.
    if (!stored || !updatedState || !updatedState->Core) return;
    stored->CurrentTier = updatedState->Core->CurrentTier;
    stored->LastTier = updatedState->Core->LastTier;
    stored->StreakLength = updatedState->Core->StreakLength;
    stored->StreakTopLength = updatedState->Core->StreakTopLength;
    // Saving comes last so that it sees all four new values together.
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// The feature switch is tested before progress, so a disabled streak reports Disabled even to a
// player far past the unlock level.
Streak::StreakAvailabilityState WinStreakAvailability::Get() {
    const std::shared_ptr<WinStreakConfig> config = ConfigOf(config_);
    if (!config->FeatureEnabled) return Streak::StreakAvailabilityState::Disabled;
    // Without a progression service the index counts as 0, which leaves the streak locked for any
    // unlock value above 0.
    const std::int32_t index = progression_ ? progression_->CurrentLevelIndex() : 0;
    // With an unlock value of 20, index 19 is still Locked and index 20 is the first that is
    // Available.
    return index < config->UnlocksAtMainProgression ? Streak::StreakAvailabilityState::Locked
                                                    : Streak::StreakAvailabilityState::Available;
}

// Answers like WinStreakAvailability except for the lowered threshold, and sends the configured
// unlock value along in both branches.
WinStreakDisplayState WinStreakDisplayAvailability::Get() {
    const std::shared_ptr<WinStreakConfig> config = ConfigOf(config_);
    const std::int32_t unlock = config->UnlocksAtMainProgression;
    if (!config->FeatureEnabled) return {Streak::StreakAvailabilityState::Disabled, unlock};
    const std::int32_t index = progression_ ? progression_->CurrentLevelIndex() : 0;
    // With an unlock value of 20, index 18 is Locked and index 19 already shows as Available,
    // while the rules still report Locked at 19. An unlock value of 1 or less gives no locked
    // phase from index 0 onwards.
    return {index < unlock - 1 ? Streak::StreakAvailabilityState::Locked
                               : Streak::StreakAvailabilityState::Available,
            unlock};
}

bool WinStreakBoosterTypeChecker::IsBooster(const GI::GameItemId& itemId) {
    // The item part is tested first because the name read below is taken from it; an id without
    // one is no booster.
    if (!boosters_ || !itemId.Item) return false;
    const std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData> booster =
        boosters_->GetBooster(itemId.ItemName());
    // Finding an entry is not enough: its id must equal the name asked for, so a lookup that
    // answers with some other entry counts as no booster.
    return booster && booster->Id() == itemId.ItemName();
}

// Passes on only the item name of each id, in the order given, and drops the domain. An id listed
// twice is queued twice, and nothing here checks that an id is a booster; that is the task of
// WinStreakBoosterTypeChecker.
void WinStreakBoosterApplier::Apply(const std::vector<GI::GameItemId>& boosterIds) {
    if (!pendingRequests_) return;
    for (const GI::GameItemId& id : boosterIds)
        pendingRequests_->Enqueue(id.ItemName());
}

// Takes out the first match only. With a pending list of A, B, A, removing A leaves B, A; removing
// an id that is not pending changes nothing.
void PendingWinStreakBoosterRequests::Remove(const std::string& boosterId) {
    auto found = std::find(ids_.begin(), ids_.end(), boosterId);
    if (found != ids_.end()) ids_.erase(found);
}

// Both getter factories must be non-null because they are used at once. The repository may be
// null, as the definition retriever accepts that.
ClientLevelWinStreakSystemComposer::ClientLevelWinStreakSystemComposer(
    std::shared_ptr<Config::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Config::IConfigurationRepository> configurationRepository,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
    : repository_(std::move(configurationRepository)) {
    // One getter serves the retriever and both availability providers, so they all read their
    // settings from the same source.
    auto config = configurationGetterFactory->GetConfiguration<WinStreakConfig>();
    // The retriever gets a plain pointer, taken from the member because the parameter has already
    // been moved from. The composer keeps the shared ownership.
    levelWinStreakDefinitionRetriever =
        std::make_shared<WinStreakDefinitionRetriever>(config, repository_.get());
    levelWinStreakStateAccess = std::make_shared<WinStreakStateAccess>(
        userSettingsGetterFactory->GetUserSettings<WinStreakPersistableState>(), std::move(userSettings));
    streakAvailabilityProvider = std::make_shared<WinStreakAvailability>(config, mainLevelsProgression);
    streakDisplayStateProvider =
        std::make_shared<WinStreakDisplayAvailability>(config, mainLevelsProgression);
}

// Subscribes to the three moments that matter: an attempt starts, a final result arrives, and boot
// completes. The callbacks capture this object, so its address has to stay the same while they are
// subscribed.
WinStreakUnfinishedLevelReset::WinStreakUnfinishedLevelReset(
    KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettingsGetter<WinStreakAttemptState>> attemptState,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<LWS::ILevelWinStreakStateAccess> stateAccess,
    std::shared_ptr<Streak::IStreakAvailabilityProvider> availabilityProvider)
    : attemptState_(std::move(attemptState)), userSettings_(std::move(userSettings)),
      stateAccess_(std::move(stateAccess)), availabilityProvider_(std::move(availabilityProvider)) {
    using Data = std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>;
    subscriptions_.push_back(
        levelSessionEvents.AddAttemptStarted([this](const Data&) { SetAttemptInProgress(true); }));
    // Any final result, won or lost, normally clears the mark. After a start that refused writes
    // the flag is true, so the mark stays set and the unfinished level is still there for a later
    // start to settle.
    subscriptions_.push_back(levelSessionEvents.AddFinalResult(
        [this](const Data&) { SetAttemptInProgress(leftForALaterStart_); }));
    subscriptions_.push_back(
        applicationLifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); }));
}

// Changes the saved mark and saves right away, since a process that is killed gets no later chance
// to do so.
void WinStreakUnfinishedLevelReset::SetAttemptInProgress(bool inProgress) {
    std::shared_ptr<WinStreakAttemptState> state = attemptState_ ? attemptState_->Get() : nullptr;
    // An unchanged mark costs no save, for example when another attempt starts while the mark is
    // already set.
    if (!state || state->AttemptInProgress == inProgress) return;
    state->AttemptInProgress = inProgress;
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// A mark still set at boot means an earlier run began an attempt and never cleared it. The method
// settles that attempt once: it clears the mark, ends the streak if the feature is available, and
// posts the notice if there was something to lose.
void WinStreakUnfinishedLevelReset::OnBootCompleted() {
    std::shared_ptr<WinStreakAttemptState> state = attemptState_ ? attemptState_->Get() : nullptr;
    if (!state || !state->AttemptInProgress) return;
    // A folder that takes no writes would keep the streak, and the open attempt, for the next start
    // to reset and tell again: that start does it, once.
    if (Engine::WriteProbe::Refused()) {
        // Returning with the saved mark untouched is what postpones the work. The flag carries the
        // decision to the final-result callback, which would otherwise clear the mark during this
        // run.
        leftForALaterStart_ = true;
        return;
    }
    // Cleared before the availability check, so an attempt left open while the feature is disabled
    // or locked is used up here and cannot cost a streak at some later start.
    SetAttemptInProgress(false);
    // The rule of a level that ends without a win, while the streak counts at all.
    if (!availabilityProvider_ || availabilityProvider_->Get() != Streak::StreakAvailabilityState::Available)
        return;
    std::shared_ptr<LWS::LevelWinStreakState> streak =
        stateAccess_ ? stateAccess_->GetCurrentState() : nullptr;
    if (!streak || !streak->Core) return;
    // Has to be read before the fields below are zeroed. Either a reached tier or a running length
    // counts as a streak.
    const bool hadAStreak = streak->Core->CurrentTier > 0 || streak->Core->StreakLength > 0;
    // LastTier must take the old tier before CurrentTier is cleared. From tier 3 and length 5 the
    // result is LastTier 3, CurrentTier 0 and StreakLength 0; StreakTopLength is left as it was.
    streak->Core->LastTier = streak->Core->CurrentTier;
    streak->Core->StreakLength = 0;
    streak->Core->CurrentTier = 0;
    // The edits above were made on the state object handed out by the state access, so they are
    // passed back here to be stored. This happens even when there was no streak, in which case
    // LastTier becomes 0 and no notice follows.
    stateAccess_->HandleStateUpdated(std::move(streak));
    // The player was told a life went; a streak gone unsaid looked like a fault at the next win.
    if (hadAStreak) Engine::PlayerNotices::PostFollowUp(StreakResetNotice);
}

// Both event sources are dereferenced here and must be non-null. This composer does not keep them;
// it holds only the reset object, which owns the subscriptions.
WinStreakUnfinishedLevelSystemComposer::WinStreakUnfinishedLevelSystemComposer(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
        applicationLifeCycleEvents,
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<LWS::ILevelWinStreakStateAccess> levelWinStreakStateAccess,
    std::shared_ptr<Streak::IStreakAvailabilityProvider> streakAvailabilityProvider)
    : reset_(std::make_shared<WinStreakUnfinishedLevelReset>(
          *levelSessionEvents, *applicationLifeCycleEvents,
          userSettingsGetterFactory->GetUserSettings<WinStreakAttemptState>(), std::move(userSettings),
          std::move(levelWinStreakStateAccess), std::move(streakAvailabilityProvider))) {}

// Does all its work during construction and keeps nothing: the new consequence is handed to the
// registry. Its constructor takes the assets first and the streak second, the reverse of the
// parameter order here.
WinStreakConsequenceSystemComposer::WinStreakConsequenceSystemComposer(
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<LWS::ILevelWinStreak> levelWinStreak,
    std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets) {
    consequenceRegistry->Register(std::make_shared<KorvaneModules::Consequences::WinStreakConsequence>(
        std::move(consequencesAssets), std::move(levelWinStreak)));
}

// Describes each composer by its full name, constructor parameters and published fields. The view
// types are registered first, through their own function.
void RegisterWinStreakTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    RegisterWinStreakViewTypes(registry);
    using namespace KorvaneModules;
    // All registrations below go into this one assembly entry, starting with the configuration
    // type and its module name "WinStreak".
    auto assembly = registry.Assembly("com.zarozudidado.winstreak");
    Configuration::RegisterConfigurationModule<WinStreakConfig>(assembly, "Client.WinStreak.WinStreakConfig",
                                                                "WinStreak");
    assembly.Interface<IWinStreakDisplayStateProvider>("Client.WinStreak.IWinStreakDisplayStateProvider");
    assembly.Interface<IPendingWinStreakBoosterRequests>("Client.WinStreak.IPendingWinStreakBoosterRequests");
    // The parameter names are matched to the constructor types by position, so both lists must
    // change together and keep the order of the real constructor.
    assembly.Class<ClientLevelWinStreakSystemComposer>("Client.WinStreak.ClientLevelWinStreakSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Configuration::IConfigurationRepository>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>>(
            {.Parameters = {"configurationGetterFactory", "configurationRepository",
                            "userSettingsGetterFactory", "userSettings", "mainLevelsProgression"}})
        .Field("levelWinStreakDefinitionRetriever",
               &ClientLevelWinStreakSystemComposer::levelWinStreakDefinitionRetriever)
        .Field("levelWinStreakStateAccess", &ClientLevelWinStreakSystemComposer::levelWinStreakStateAccess)
        .Field("streakAvailabilityProvider", &ClientLevelWinStreakSystemComposer::streakAvailabilityProvider)
        .Field("streakDisplayStateProvider", &ClientLevelWinStreakSystemComposer::streakDisplayStateProvider);
    // This composer takes the board's pending requests, not IPendingWinStreakBoosterRequests,
    // although the names are close.
    assembly
        .Class<ClientLevelWinStreakBoosterSystemComposer>(
            "Client.WinStreak.ClientLevelWinStreakBoosterSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Boosters::IBoosters>,
                     std::shared_ptr<Boosters::GameCore::IPendingBoardBoosterRequests>>(
            {.Parameters = {"boosters", "pendingBoardBoosterRequests"}})
        .Field("boosterTypeChecker", &ClientLevelWinStreakBoosterSystemComposer::boosterTypeChecker)
        .Field("levelWinStreakBoosterApplier",
               &ClientLevelWinStreakBoosterSystemComposer::levelWinStreakBoosterApplier);
    // No fields are listed, because the composer's only result is the entry it adds to the
    // consequence registry.
    assembly.Class<WinStreakConsequenceSystemComposer>("Client.WinStreak.WinStreakConsequenceSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry>,
                     std::shared_ptr<LevelWinStreak::ILevelWinStreak>,
                     std::shared_ptr<Client::Consequences::IConsequencesAssets>>(
            {.Parameters = {"consequenceRegistry", "levelWinStreak", "consequencesAssets"}});
    // The last two parameters carry the same names as fields published by
    // ClientLevelWinStreakSystemComposer, so renaming one side means renaming the other.
    assembly
        .Class<WinStreakUnfinishedLevelSystemComposer>(
            "Client.WinStreak.WinStreakUnfinishedLevelSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<LevelWinStreak::ILevelWinStreakStateAccess>,
                     std::shared_ptr<StreakCore::IStreakAvailabilityProvider>>(
            {.Parameters = {"levelSessionEvents", "applicationLifeCycleEvents", "userSettingsGetterFactory",
                            "userSettings", "levelWinStreakStateAccess", "streakAvailabilityProvider"}});
    // Takes no dependencies and publishes only the queue it creates itself.
    assembly
        .Class<PendingWinStreakBoosterRequestsSystemComposer>(
            "Client.WinStreak.PendingWinStreakBoosterRequestsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("pendingWinStreakBoosterRequests",
               &PendingWinStreakBoosterRequestsSystemComposer::pendingWinStreakBoosterRequests);
}

} // namespace Client::WinStreak
