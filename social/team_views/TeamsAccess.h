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

private:
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration_;
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<ITeamsAssetsAvailability> assets_;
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
