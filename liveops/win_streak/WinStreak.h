/*
 * Declares the client's side of the level win streak: adapters that give the streak interfaces
 * their definition, state, availability and boosters, and composers that build them. The adapters
 * hold shared getters and services and look values up when asked, so only the definition is
 * cached. Rules and display have separate availability providers that read the same configuration
 * and progression but open at different levels. The reset for unfinished levels stands beside
 * them, driven by level and boot events instead of calls, and changes the streak through the state
 * access interface.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/level_win_streak/ILevelWinStreak.h"
#include "liveops/win_streak/WinStreakRecords.h"
#include "platform/engine/core/Signal.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::Consequences {
// The forward declarations here are enough because this header names these types only behind
// shared pointers and references; the source file includes the full definitions it needs.
class IConsequencesAssets;
}
namespace KorvaneModules::Boosters {
class IBoosters;
}
namespace KorvaneModules::Boosters::GameCore {
class IPendingBoardBoosterRequests;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::WinStreak {

// The item of a configured "Domain|Item" text, parsed as stored ids are.
KorvaneModules::GameItems::GameItemId ParseItemId(const std::optional<std::string>& text);

// Built from the "WinStreak" module on first use and again after each configuration update.
class WinStreakDefinitionRetriever final
    : public KorvaneModules::LevelWinStreak::ILevelWinStreakDefinitionRetriever {
public:
    // The repository is used only during construction, to subscribe to updates, and the pointer is
    // not stored. It may be null, in which case the cache is never cleared.
    WinStreakDefinitionRetriever(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config,
        KorvaneModules::Configuration::IConfigurationRepository* repository);
    std::shared_ptr<KorvaneModules::LevelWinStreak::LevelWinStreakDefinition> Get() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config_;
    // Null means there is nothing built yet or an update has arrived, and the next Get builds the
    // definition.
    std::shared_ptr<KorvaneModules::LevelWinStreak::LevelWinStreakDefinition> cached_;
    // Declared after the cache that its callback clears, so it is destroyed before it.
    Engine::Subscription updated_;
};

// Copies in and out of the saved record: a returned state is the caller's own.
class WinStreakStateAccess final : public KorvaneModules::LevelWinStreak::ILevelWinStreakStateAccess {
public:
    // The state getter must be non-null, since both methods use it unchecked. The settings may be
    // null; updates then reach the record but no save is requested.
    WinStreakStateAccess(std::shared_ptr<Korvane::IUserSettingsGetter<WinStreakPersistableState>> state,
                         std::shared_ptr<Korvane::IUserSettings> userSettings)
        : state_(std::move(state)), userSettings_(std::move(userSettings)) {}
    std::shared_ptr<KorvaneModules::LevelWinStreak::LevelWinStreakState> GetCurrentState() override;
    void HandleStateUpdated(
        std::shared_ptr<KorvaneModules::LevelWinStreak::LevelWinStreakState> updatedState) override;

private:
    std::shared_ptr<Korvane::IUserSettingsGetter<WinStreakPersistableState>> state_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

// The rules' gate: off, not reached yet (by level index), or on.
class WinStreakAvailability final : public KorvaneModules::StreakCore::IStreakAvailabilityProvider {
public:
    // A null configuration getter stands for default settings, and a null progression for level
    // index 0.
    WinStreakAvailability(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : config_(std::move(config)), progression_(std::move(progression)) {}
    KorvaneModules::StreakCore::StreakAvailabilityState Get() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// The answer for one moment, not a live view: a later level or configuration change shows only in
// a new Get.
struct WinStreakDisplayState {
    WinStreakDisplayState(KorvaneModules::StreakCore::StreakAvailabilityState availabilityState,
                          std::int32_t unlockLevel)
        : AvailabilityState(availabilityState), UnlockLevel(unlockLevel) {}
    KorvaneModules::StreakCore::StreakAvailabilityState AvailabilityState;
    // The configured unlock value itself, not lowered by the one level that the widget opens
    // early. It is filled in whatever the availability is.
    std::int32_t UnlockLevel;
};

// Kept apart from IStreakAvailabilityProvider so that display code also receives the unlock level
// and cannot be handed the rules' gate by mistake.
class IWinStreakDisplayStateProvider {
public:
    virtual ~IWinStreakDisplayStateProvider() = default;
    virtual WinStreakDisplayState Get() = 0;
};

// The widget opens one level before the rules do, so the bar is seen before it counts.
class WinStreakDisplayAvailability final : public IWinStreakDisplayStateProvider {
public:
    WinStreakDisplayAvailability(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression)
        : config_(std::move(config)), progression_(std::move(progression)) {}
    // Reads configuration and progression again on each call. With an unlock value of 10 it opens
    // at index 9, while WinStreakAvailability opens at 10.
    WinStreakDisplayState Get() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<WinStreakConfig>> config_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
};

// A booster is an item whose item part the booster database knows, whatever its domain.
class WinStreakBoosterTypeChecker final : public KorvaneModules::LevelWinStreak::IBoosterTypeChecker {
public:
    // With a null database every item is reported as no booster.
    explicit WinStreakBoosterTypeChecker(std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters)
        : boosters_(std::move(boosters)) {}
    bool IsBooster(const KorvaneModules::GameItems::GameItemId& itemId) override;

private:
    std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters_;
};

// Queues the boosters for the next board, where the pre-level spawn places and removes them.
class WinStreakBoosterApplier final : public KorvaneModules::LevelWinStreak::ILevelWinStreakBoosterApplier {
public:
    // With a null queue Apply does nothing, so the boosters it was given are not kept for later.
    explicit WinStreakBoosterApplier(
        std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests> pendingRequests)
        : pendingRequests_(std::move(pendingRequests)) {}
    void Apply(const std::vector<KorvaneModules::GameItems::GameItemId>& boosterIds) override;

private:
    std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests> pendingRequests_;
};

// A list of booster names waiting to be used. It is separate from the board's own request queue,
// which is the one WinStreakBoosterApplier fills.
class IPendingWinStreakBoosterRequests {
public:
    virtual ~IPendingWinStreakBoosterRequests() = default;
    virtual void Enqueue(const std::string& boosterId) = 0;
    // Implementations return a reference to a list, not a copy. Code that removes ids while
    // walking the list should walk a copy of its own.
    virtual const std::vector<std::string>& GetPendingBoosterIds() const = 0;
    virtual void Remove(const std::string& boosterId) = 0;
};

// Keeps ids in the order they were queued, duplicates included, in memory only. Enqueue and Remove
// change the very vector that GetPendingBoosterIds refers to, so iterators into it may become
// invalid.
class PendingWinStreakBoosterRequests final : public IPendingWinStreakBoosterRequests {
public:
    void Enqueue(const std::string& boosterId) override { ids_.push_back(boosterId); }
    const std::vector<std::string>& GetPendingBoosterIds() const override { return ids_; }
    void Remove(const std::string& boosterId) override;

private:
    std::vector<std::string> ids_;
};

// Builds the four services that depend on configuration, saved settings and progression, and
// publishes them as interfaces. All are created in the constructor and stay set unless someone
// reassigns the public members.
class ClientLevelWinStreakSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ClientLevelWinStreakSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression);

    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakDefinitionRetriever>
        levelWinStreakDefinitionRetriever;
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakStateAccess> levelWinStreakStateAccess;
    std::shared_ptr<KorvaneModules::StreakCore::IStreakAvailabilityProvider> streakAvailabilityProvider;
    std::shared_ptr<IWinStreakDisplayStateProvider> streakDisplayStateProvider;

private:
    // Holds a share of the repository whose update signal the definition retriever subscribes to.
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository_;
};

// Kept separate from ClientLevelWinStreakSystemComposer because it needs only the booster
// services. The checker and the applier do not know each other: one classifies items, the other
// queues names.
class ClientLevelWinStreakBoosterSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ClientLevelWinStreakBoosterSystemComposer(
        std::shared_ptr<KorvaneModules::Boosters::IBoosters> boosters,
        std::shared_ptr<KorvaneModules::Boosters::GameCore::IPendingBoardBoosterRequests>
            pendingBoardBoosterRequests)
        : boosterTypeChecker(std::make_shared<WinStreakBoosterTypeChecker>(std::move(boosters))),
          levelWinStreakBoosterApplier(
              std::make_shared<WinStreakBoosterApplier>(std::move(pendingBoardBoosterRequests))) {}

    std::shared_ptr<KorvaneModules::LevelWinStreak::IBoosterTypeChecker> boosterTypeChecker;
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakBoosterApplier>
        levelWinStreakBoosterApplier;
};

// Registers the loss of a running streak with the level-end consequences.
class WinStreakConsequenceSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Only the registry is used directly, and it must be non-null; the other two are passed on to
    // the consequence.
    WinStreakConsequenceSystemComposer(
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreak> levelWinStreak,
        std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets);
};

// A level the app never finished (killed mid-level) ends without a win, so the streak goes as it
// does for a quit or a loss; the life it costs is taken by the lives at the same start. A start
// that can keep nothing leaves both, and the attempt open, to the first start that can.
class WinStreakUnfinishedLevelReset final {
public:
    // Told at the start that drops a streak for a level left unfinished; the life it cost is told
    // beside it.
    static constexpr const char* StreakResetNotice = "Leaving that level also ended your win streak.";

    // The event sources are needed only while subscribing. Without a state getter the object does
    // nothing when events arrive; without a state access or availability provider it still clears
    // the mark at boot but leaves the streak alone.
    WinStreakUnfinishedLevelReset(
        KorvaneModules::LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
        KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettingsGetter<WinStreakAttemptState>> attemptState,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakStateAccess> stateAccess,
        std::shared_ptr<KorvaneModules::StreakCore::IStreakAvailabilityProvider> availabilityProvider);

private:
    // Does nothing if there is no record or the mark already has this value; otherwise it stores
    // the value and saves.
    void SetAttemptInProgress(bool inProgress);
    // Acts only on a mark left set by an earlier run, so a start after a properly finished level
    // changes nothing.
    void OnBootCompleted();

    // The saved mark that outlives the process. It is a record of its own, apart from the streak
    // state, and tells the next start whether a level was left open.
    std::shared_ptr<Korvane::IUserSettingsGetter<WinStreakAttemptState>> attemptState_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakStateAccess> stateAccess_;
    std::shared_ptr<KorvaneModules::StreakCore::IStreakAvailabilityProvider> availabilityProvider_;
    // Holds the three subscriptions for as long as this object exists, since their callbacks use
    // its members.
    std::vector<Engine::Subscription> subscriptions_;
    // Set when boot finds an open attempt but writes are refused, and not cleared again in this
    // run. While true, a final result leaves the saved mark set.
    bool leftForALaterStart_ = false;
};

// Creates the reset object and keeps it alive. It publishes no field, since the object works
// through events alone.
class WinStreakUnfinishedLevelSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    WinStreakUnfinishedLevelSystemComposer(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>
            applicationLifeCycleEvents,
        std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::LevelWinStreak::ILevelWinStreakStateAccess> levelWinStreakStateAccess,
        std::shared_ptr<KorvaneModules::StreakCore::IStreakAvailabilityProvider> streakAvailabilityProvider);

private:
    // The only owner shown for the reset object; letting go of it here would end the object along
    // with its subscriptions.
    std::shared_ptr<WinStreakUnfinishedLevelReset> reset_;
};

// Not part of the game's list: nothing reads these requests.
class PendingWinStreakBoosterRequestsSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The queue starts empty and belongs to this composer and whoever copies the pointer.
    PendingWinStreakBoosterRequestsSystemComposer()
        : pendingWinStreakBoosterRequests(std::make_shared<PendingWinStreakBoosterRequests>()) {}
    std::shared_ptr<IPendingWinStreakBoosterRequests> pendingWinStreakBoosterRequests;
};

// Also registers the view types of the win streak, so a caller needs only this one call.
void RegisterWinStreakTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::WinStreak
