#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"
#include "social/teams/TeamModel.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::KorvaneCloud::RequestManagement {
class ICloudResponseEvents;
}
namespace KorvaneModules::RuntimeTools {
class IKorvaneDateTime;
}

namespace KorvaneModules::Teams {

// The one hub of team events; raising one that nobody listens to does nothing.
class ITeamEvents {
public:
    virtual ~ITeamEvents() = default;
    virtual Engine::Signal<>& TeamChangedSinceLastSync() = 0;
    virtual Engine::Signal<>& TeamsInitialized() = 0;
    virtual Engine::Signal<>& PlayerJoinedTeam() = 0;
    virtual Engine::Signal<>& PlayerLeftTeam() = 0;
    virtual Engine::Signal<const TeamSettings&>& TeamEdited() = 0;
    virtual Engine::Signal<>& ConnectionLost() = 0;
    virtual void OnTeamChangedSinceLastSync() = 0;
    virtual void OnTeamsInitialized() = 0;
    virtual void OnPlayerJoinedTeam() = 0;
    virtual void OnPlayerLeftTeam() = 0;
    virtual void OnTeamEdited(const TeamSettings& newSettings) = 0;
    virtual void OnConnectionLost() = 0;
};

class TeamEvents final : public ITeamEvents {
public:
    Engine::Signal<>& TeamChangedSinceLastSync() override { return teamChangedSinceLastSync_; }
    Engine::Signal<>& TeamsInitialized() override { return teamsInitialized_; }
    Engine::Signal<>& PlayerJoinedTeam() override { return playerJoinedTeam_; }
    Engine::Signal<>& PlayerLeftTeam() override { return playerLeftTeam_; }
    Engine::Signal<const TeamSettings&>& TeamEdited() override { return teamEdited_; }
    Engine::Signal<>& ConnectionLost() override { return connectionLost_; }
    void OnTeamChangedSinceLastSync() override { teamChangedSinceLastSync_.Raise(); }
    void OnTeamsInitialized() override { teamsInitialized_.Raise(); }
    void OnPlayerJoinedTeam() override { playerJoinedTeam_.Raise(); }
    void OnPlayerLeftTeam() override { playerLeftTeam_.Raise(); }
    void OnTeamEdited(const TeamSettings& newSettings) override { teamEdited_.Raise(newSettings); }
    void OnConnectionLost() override { connectionLost_.Raise(); }

private:
    Engine::Signal<> teamChangedSinceLastSync_, teamsInitialized_, playerJoinedTeam_, playerLeftTeam_,
        connectionLost_;
    Engine::Signal<const TeamSettings&> teamEdited_;
};

// The teams clock: UTC corrected to the back end's clock.
class ITime {
public:
    virtual ~ITime() = default;
    // Real time since the application started; neither the offset nor the pause touch it.
    virtual float GetSecondsSinceSessionStart() const = 0;
    virtual System::DateTime GetCurrentTime() = 0;
    // Ticks out of the range of dates give the nearest end of it.
    virtual System::DateTime GetTimeByTicks(std::int64_t ticks) const = 0;
};

class ITimeModifier {
public:
    virtual ~ITimeModifier() = default;
    virtual void OffsetTime(std::int32_t offsetInSeconds) = 0;
    virtual void PauseTime() = 0;
    virtual void ResumeTime() = 0;
};

// Stands still while paused (from a return to the foreground until the next server time), so a
// device clock moved meanwhile cannot shorten a cool-down.
class Time final : public ITime, public ITimeModifier {
public:
    explicit Time(std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime);
    float GetSecondsSinceSessionStart() const override;
    System::DateTime GetCurrentTime() override;
    System::DateTime GetTimeByTicks(std::int64_t ticks) const override;
    void OffsetTime(std::int32_t offsetInSeconds) override { offset = offsetInSeconds; }
    void PauseTime() override { isPaused = true; }
    void ResumeTime() override { isPaused = false; }

private:
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime;
    // Device clock minus server clock.
    std::int32_t offset = 0;
    bool isPaused = false;
    System::DateTime lastKnownTime;
};

// Feeds the teams clock the server time of every answer, and pauses it on each return to the
// foreground. Held alive by its subscriptions.
class ServerTimeSync {
public:
    ServerTimeSync(KorvaneCloud::RequestManagement::ICloudResponseEvents& cloudResponseEvents,
                   ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
                   std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime,
                   std::shared_ptr<ITimeModifier> timeModifier);
    void OnServerTimeUpdated(std::int64_t serverTimeInSeconds);

private:
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> korvaneDateTime;
    std::shared_ptr<ITimeModifier> timeModifier;
    Engine::Subscription serverTime_, foreground_;
};

} // namespace KorvaneModules::Teams
