#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "levels/session_runner/LevelSessionRunner.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::GamesHub {
class IGame;
class IGameRegistry;
} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::RaviZezu {

// Which flow contexts the game cores' attempt factories claimed.
class IRaviZezuFactoryClaims {
public:
    virtual ~IRaviZezuFactoryClaims() = default;
    // Ignoring case; false for an empty text.
    virtual bool HasFactoryForFlowContext(const std::string& flowContext) const = 0;
    // In registration order, as spelled, duplicates kept.
    virtual const std::vector<std::string>& ClaimedFlowContexts() const = 0;
};

// The level session runner's attempt-factory registry, recording the claims of play-flow factories.
class GamesHubAttemptRunnerFactoryRegistry
    : public LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry,
      public IRaviZezuFactoryClaims {
public:
    explicit GamesHubAttemptRunnerFactoryRegistry(
        std::shared_ptr<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry> inner)
        : inner_(std::move(inner)) {}

    void Register(
        std::shared_ptr<LevelSessionRunner::IContextBasedRunnerFactory<LevelSessionRunner::IAttemptRunner>>
            factory) override;
    bool HasFactoryForFlowContext(const std::string& flowContext) const override;
    const std::vector<std::string>& ClaimedFlowContexts() const override { return claimedFlowContexts_; }

private:
    std::shared_ptr<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry> inner_;
    std::vector<std::string> claimedFlowContexts_;
};

class GamesHubAttemptRunnerFactoryRegistrySystemComposer : public SystemComposition::ISystemComposer {
public:
    explicit GamesHubAttemptRunnerFactoryRegistrySystemComposer(
        std::shared_ptr<LevelSessionRunner::LevelSessionRunnerSystem> levelSessionRunnerSystem);

    std::shared_ptr<LevelSessionRunner::IContextBasedAttemptRunnerFactoryRegistry>
        attemptRunnerFactoryRegistry;
    std::shared_ptr<IRaviZezuFactoryClaims> raviZezuFactoryClaims;
};

} // namespace KorvaneModules::GamesHub::RaviZezu

namespace KorvaneModules::GamesHub::Validation {

// Whether every registered game can be played and no flow context is claimed twice.
class RaviZezuIntegrationValidator {
public:
    RaviZezuIntegrationValidator(std::shared_ptr<IGameRegistry> gameRegistry,
                                 std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims)
        : gameRegistry_(std::move(gameRegistry)), factoryClaims_(std::move(factoryClaims)) {}

    std::vector<std::shared_ptr<IGame>> FindGamesMissingAttemptFactory() const;
    // Each duplicated claim once, spelled as at its second occurrence.
    std::vector<std::string> FindDuplicateFlowClaims() const;
    const std::vector<std::string>& RegisteredFlowContexts() const {
        return factoryClaims_->ClaimedFlowContexts();
    }
    // The wiring problem report, or nothing when there is none.
    std::string BuildReport() const;

private:
    std::shared_ptr<IGameRegistry> gameRegistry_;
    std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims_;
};

// Checks the play-flow wiring once, one pool step after start-up composed it.
class RaviZezuIntegrationValidationSystemComposer : public SystemComposition::ISystemComposer {
public:
    RaviZezuIntegrationValidationSystemComposer(
        std::shared_ptr<IGameRegistry> gameRegistry,
        std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims);

    static Fibers::Routine Validate(std::shared_ptr<IGameRegistry> gameRegistry,
                                    std::shared_ptr<RaviZezu::IRaviZezuFactoryClaims> factoryClaims);
};

} // namespace KorvaneModules::GamesHub::Validation
