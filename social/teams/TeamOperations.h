/*
 * Declares the analytics events for teams, the reporter that sends them, and the classes that
 * synchronize team state on fibers. The reporter turns plain arguments into event objects, and an
 * event supplies its name, category and parameter list when asked. Synchronizing works through
 * result boxes: the caller passes a box in, yields on the routine and reads the box afterwards.
 * TeamSynchronizer drives the cache and, where one is given, the status updater, while
 * SynchronizerBase offers a reusable frame of start, end and waiting for classes that supply the
 * work itself.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "core/fibers/Fiber.h"
#include "social/teams/TeamCloud.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
// Declared only, since this header does no more than pass a pointer to it.
class IApplicationLifeCycleEvents;
}

namespace KorvaneModules::Teams {

// The request and leave types the teams events report.
struct TeamActivityAnalyticsTypes {
    // The REQUEST_TYPE texts are meant for an event's RequestType and the LEAVE_TYPE texts for
    // ReasonLeft. Both travel as plain strings, and the reporter passes on whatever text it gets
    // without checking it.
    static constexpr const char* REQUEST_TYPE_AUTOMATIC = "AUTOMATIC";
    static constexpr const char* REQUEST_TYPE_REQUEST = "REQUEST";
    static constexpr const char* REQUEST_TYPE_INVITE = "INVITE";
    static constexpr const char* REQUEST_TYPE_ACCEPT = "ACCEPT";
    static constexpr const char* LEAVE_TYPE_MANUAL = "MANUAL";
    static constexpr const char* LEAVE_TYPE_KICKED = "KICKED";
};

// Supplies the category and the TeamId parameter. A derived event adds its name and, when it has
// more to send, overrides Parameters() and begins with this class's list; without that call the
// team id would be lost.
class TeamEventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "Teams";
    std::string EventCategory() const override { return Category; }
    explicit TeamEventBase(std::string teamId) : TeamId(std::move(teamId)) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string TeamId;
};

// "teamCreated" and "teamUpdated" carry the same five values of the settings.
class TeamSettingsEvent : public TeamEventBase {
public:
    // Copies the texts, so the event does not depend on the settings afterwards. The level comes
    // as a separate argument because the settings hold the zero-based index: 4 there is 5 here.
    TeamSettingsEvent(std::string teamId, const TeamSettings& settings, std::int32_t levelRequirement)
        : TeamEventBase(std::move(teamId)), TeamName(settings.Name), TeamDescription(settings.Description),
          TeamBannerId(settings.Banner), TeamType(settings.Type), LevelRequirement(levelRequirement) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string TeamName, TeamDescription, TeamBannerId, TeamType;
    std::int32_t LevelRequirement = 0;
};

class TeamCreatedEvent final : public TeamSettingsEvent {
public:
    using TeamSettingsEvent::TeamSettingsEvent;
    std::string EventName() const override { return "teamCreated"; }
};

class TeamUpdatedEvent final : public TeamSettingsEvent {
public:
    using TeamSettingsEvent::TeamSettingsEvent;
    std::string EventName() const override { return "teamUpdated"; }
};

// Carries the team's name but no size; TeamJoinedEvent below does the reverse.
class JoinTeamRequestedEvent final : public TeamEventBase {
public:
    JoinTeamRequestedEvent(std::string teamId, std::string teamName, std::string requestType,
                           std::string joinerProfileId)
        : TeamEventBase(std::move(teamId)), TeamName(std::move(teamName)),
          RequestType(std::move(requestType)), JoinerProfileId(std::move(joinerProfileId)) {}
    std::string EventName() const override { return "teamJoinRequested"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string TeamName, RequestType, JoinerProfileId;
};

class TeamJoinedEvent final : public TeamEventBase {
public:
    TeamJoinedEvent(std::string teamId, std::string requestType, std::int32_t teamSize,
                    std::string joinerProfileId)
        : TeamEventBase(std::move(teamId)), RequestType(std::move(requestType)), TeamSize(teamSize),
          JoinerProfileId(std::move(joinerProfileId)) {}
    std::string EventName() const override { return "teamJoined"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string RequestType;
    std::int32_t TeamSize = 0;
    std::string JoinerProfileId;
};

class TeamLeftEvent final : public TeamEventBase {
public:
    TeamLeftEvent(std::string teamId, std::string reasonLeft, std::string leaverProfileId)
        : TeamEventBase(std::move(teamId)), ReasonLeft(std::move(reasonLeft)),
          LeaverProfileId(std::move(leaverProfileId)) {}
    // Differs from the constructor above by the size in third place. Use the other one when the
    // size is unknown, rather than passing 0 here.
    TeamLeftEvent(std::string teamId, std::string reasonLeft, std::int32_t teamSize,
                  std::string leaverProfileId)
        : TeamEventBase(std::move(teamId)), ReasonLeft(std::move(reasonLeft)), TeamSize(teamSize),
          LeaverProfileId(std::move(leaverProfileId)) {}
    std::string EventName() const override { return "teamLeft"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string ReasonLeft;
    // Unset means unknown and is left out of the parameters; a 0 would be sent as a size.
    std::optional<std::int32_t> TeamSize;
    std::string LeaverProfileId;
};

class TeamActivityEvent final : public TeamEventBase {
public:
    TeamActivityEvent(std::string teamId, std::string activityId, std::string activityType,
                      std::string activityState)
        : TeamEventBase(std::move(teamId)), ActivityId(std::move(activityId)),
          ActivityType(std::move(activityType)), ActivityState(std::move(activityState)) {}
    std::string EventName() const override { return "teamActivity"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string ActivityId, ActivityType, ActivityState;
};

// The teams events as the catalogue lists them; the level requirement is the one players read.
class TeamStatusEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    // Stated again because this event does not derive from TeamEventBase. That base adds a TeamId
    // every time, and a player without a team has none to send.
    static constexpr const char* Category = "Teams";
    std::string EventCategory() const override { return Category; }
    TeamStatusEvent(std::string profileId, bool isInTeam, std::optional<std::string> teamId)
        : ProfileId(std::move(profileId)), IsInTeam(isInTeam), TeamId(std::move(teamId)) {}
    std::string EventName() const override { return "teamStatus"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    std::string ProfileId;
    bool IsInTeam = false;
    // Left out of the parameters only when unset. IsInTeam is stored separately, so whoever builds
    // the event has to keep the two consistent.
    std::optional<std::string> TeamId;
};

// Each method builds one event and hands it to LogEvent. Neither pointer is checked before use, so
// the analytics object is needed for every call and the converter for TeamCreated and TeamUpdated.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics,
                      std::shared_ptr<IHumanNumberConverter> humanNumberConverter)
        : analytics(std::move(analytics)), humanNumberConverter(std::move(humanNumberConverter)) {}
    // The creator's id is accepted because the interface has it, but it does not reach the event.
    void TeamCreated(const std::string& teamId, const TeamSettings& settings,
                     const std::string& creatorId) override;
    void JoinTeamRequested(const std::string& teamId, const std::string& teamName,
                           const std::string& requestType, const std::string& joinerId) override;
    void TeamJoined(const std::string& teamId, const std::string& requestType, std::int32_t teamSize,
                    const std::string& joinerId) override;
    void TeamUpdated(const std::string& teamId, const TeamSettings& settings) override;
    void TeamLeft(const std::string& teamId, const std::string& reasonLeft,
                  std::optional<std::int32_t> teamSize, const std::string& leaverId) override;
    void TeamActivity(const std::string& teamId, const std::string& activityId,
                      const std::string& activityType, const std::string& activityState) override;
    void TeamStatus(const std::string& profileId, bool isInTeam,
                    const std::optional<std::string>& teamId) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IHumanNumberConverter> humanNumberConverter;
};

// The defaults describe a failure: that path sets only Team. TeamChanged means something only when
// WasSuccessful is true, as false also stands for "not known" after a failed call.
struct TeamSynchronizationResult {
    bool WasSuccessful = false;
    // The cached id before differs from the id now cached.
    bool TeamChanged = false;
    // The empty team after a failure.
    std::shared_ptr<ITeam> Team;
};

class ITeamSynchronizer {
public:
    virtual ~ITeamSynchronizer() = default;
    // Raised after each successful synchronization, even when the same team came back. A listener
    // that cares about a different team has to compare for itself, as the signal carries no data.
    virtual Engine::Signal<>& TeamSynchronized() = 0;
    // The box must not be null, because the routine writes the outcome into it on success and on
    // failure alike.
    virtual Fibers::Routine Synchronize(ResultBox<TeamSynchronizationResult> result) = 0;
};

// "teamStatus" at boot, on each return to the foreground and after each synchronization.
class ITeamStatusUpdater {
public:
    virtual ~ITeamStatusUpdater() = default;
    virtual void UpdateTeamStatus(const std::optional<std::string>& teamId) = 0;
};

// Only the newest update completes: a boot or resume while one waits restarts it.
class TeamStatusUpdater final : public ITeamStatusUpdater {
public:
    TeamStatusUpdater(std::shared_ptr<ITeamCloud> teamCloud,
                      std::shared_ptr<ITeamUserAccount> teamUserAccount,
                      std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                      std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
                      ApplicationLifeCycle::IApplicationLifeCycleEvents* applicationLifeCycleEvents);
    void UpdateTeamStatus(const std::optional<std::string>& teamId) override;
    // Public, so an update can also be started by hand, for instance when no event source was
    // given to the constructor.
    void OnBootOrResume();

private:
    Fibers::Routine UpdateRoutine();
    std::shared_ptr<ITeamCloud> teamCloud;
    std::shared_ptr<ITeamUserAccount> teamUserAccount;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess;
    // One fiber serves both boot and resume; this is what lets a later start replace an update
    // that is still waiting.
    Fibers::Fiber syncFiber;
    Engine::Subscription boot_, resume_;
};

// Reads the player's team from the server into the cache; a failed read leaves the cache alone.
class TeamSynchronizer final : public ITeamSynchronizer {
public:
    // The status updater may be left out: synchronizing then works the same, but sends no
    // "teamStatus" event. The cloud and the cache are used without a check and have to be there.
    TeamSynchronizer(std::shared_ptr<ITeamCloud> teamCloud, std::shared_ptr<ITeamCache> teamCache,
                     std::shared_ptr<ITeamStatusUpdater> teamStatusUpdater = nullptr)
        : teamCloud(std::move(teamCloud)), teamCache(std::move(teamCache)),
          teamStatusUpdater(std::move(teamStatusUpdater)) {}
    Engine::Signal<>& TeamSynchronized() override { return teamSynchronized_; }
    Fibers::Routine Synchronize(ResultBox<TeamSynchronizationResult> result) override;

private:
    Engine::Signal<> teamSynchronized_;
    std::shared_ptr<ITeamCloud> teamCloud;
    std::shared_ptr<ITeamCache> teamCache;
    std::shared_ptr<ITeamStatusUpdater> teamStatusUpdater;
};

// Starts and awaits one synchronization on a fiber of its own; the chat and inbox derive it.
class ISynchronizer {
public:
    virtual ~ISynchronizer() = default;
    virtual Engine::Signal<>& SynchronizationStarted() = 0;
    virtual Engine::Signal<>& SynchronizationEnded() = 0;
    virtual void StartSynchronizing() = 0;
    virtual Fibers::Routine WaitForSynchronization() = 0;
};

// Owns the signals and the fiber, so a derived class writes only Synchronize().
class SynchronizerBase : public ISynchronizer {
public:
    Engine::Signal<>& SynchronizationStarted() override { return started_; }
    Engine::Signal<>& SynchronizationEnded() override { return ended_; }
    // A running synchronization is dropped without its end.
    void StartSynchronizing() override;
    // Returns once the whole routine is over, which includes raising the end signal and not just
    // the work of the derived class.
    Fibers::Routine WaitForSynchronization() override;

protected:
    // The work itself, run between the two signals. It may be dropped at any point where it
    // yields, so a derived class should not leave shared state half changed across a yield.
    virtual Fibers::Routine Synchronize() = 0;

private:
    Fibers::Routine SynchronizeRoutine();
    Engine::Signal<> started_, ended_;
    Fibers::Fiber synchronizationFiber;
};

class ITeamGetOperations {
public:
    virtual ~ITeamGetOperations() = default;
    // The id and the fields are taken by value: a routine can still be suspended after the calling
    // expression has ended, and a reference to a temporary would then dangle.
    virtual Fibers::Routine GetTeam(std::string teamId, std::vector<std::string> fields,
                                    ResultBox<ITeam> result) = 0;
    // The empty team when the call failed or the player has no team.
    virtual Fibers::Routine GetUserTeam(std::vector<std::string> fields, ResultBox<ITeam> result) = 0;
    virtual Fibers::Routine GetTeamSettings(ResultBox<Hashtable> result) = 0;
};

// In the result, a null pointer and an empty table mean different things, so test the pointer
// before looking at the contents.
class ITeamSettingsOperations {
public:
    virtual ~ITeamSettingsOperations() = default;
    // Null when the call failed; otherwise the settings the server answered (empty when none).
    virtual Fibers::Routine PatchSettings(std::optional<Hashtable> set, std::optional<Hashtable> unset,
                                          ResultBox<Hashtable> result) = 0;
};

} // namespace KorvaneModules::Teams
