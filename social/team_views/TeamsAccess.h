#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}

namespace KorvaneModules::Teams {

class ITeamsAssetsAvailability {
public:
    virtual ~ITeamsAssetsAvailability() = default;
    virtual bool AreAssetsAvailable() = 0;
};

class ITeamsAccessState {
public:
    virtual ~ITeamsAccessState() = default;
    virtual bool IsAvailable() = 0;
    virtual bool IsUnlocked() = 0;
    virtual std::int32_t UnlockLevel() = 0;
    // The level at which teams become available while the player's level is what keeps them
    // away; 0 when it is not (teams switched off, or the level reached and the bundle missing).
    virtual std::int32_t LevelThatOpensTeams() = 0;
};

// Whether teams may be shown (switched on, assets on the device, the level reached) and used.
// The configuration is read anew for every question, so an update counts at once.
class TeamsAccessState final : public ITeamsAccessState {
public:
    TeamsAccessState(std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
                     std::shared_ptr<ITeamsAssetsAvailability> assets)
        : configuration_(std::move(configuration)), progression_(std::move(progression)),
          assets_(std::move(assets)) {}
    bool IsAvailable() override;
    bool IsUnlocked() override;
    // As configured, also while teams are switched off.
    std::int32_t UnlockLevel() override;
    std::int32_t LevelThatOpensTeams() override;

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<ITeamsAssetsAvailability> assets_;
};

// Asks whether teams are available after boot, on every return to the foreground and after every
// level session, and drops the answer: asking is what looks for the teams bundle. Its owner keeps
// it for the run; dropping it ends the questions.
class AssetsDownloadStarter final {
public:
    AssetsDownloadStarter(ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
                          std::shared_ptr<ITeamsAccessState> teamsAccessState,
                          LevelAbstractions::ILevelSessionEvents& levelSessionEvents);

private:
    void Ask() { (void)teamsAccessState_->IsAvailable(); }

    std::shared_ptr<ITeamsAccessState> teamsAccessState_;
    Engine::Subscription bootCompleted_, foreground_, sessionEnded_;
};

class ITeamViewState {
public:
    virtual ~ITeamViewState() = default;
    virtual void SetOpen() = 0;
    virtual void SetClosed() = 0;
    virtual Engine::Signal<>& StateChanged() = 0;
    virtual bool IsOpen() const = 0;
};

// Raises on every set, also when the state does not change.
class TeamViewState final : public ITeamViewState {
public:
    void SetOpen() override {
        isOpen_ = true;
        stateChanged_.Raise();
    }
    void SetClosed() override {
        isOpen_ = false;
        stateChanged_.Raise();
    }
    Engine::Signal<>& StateChanged() override { return stateChanged_; }
    bool IsOpen() const override { return isOpen_; }

private:
    bool isOpen_ = false;
    Engine::Signal<> stateChanged_;
};

} // namespace KorvaneModules::Teams
