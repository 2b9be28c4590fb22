#pragma once

#include "levels/abstractions/LevelPlayingContext.h"
#include "levels/session_runner/LevelSessionRunner.h"

#include <memory>
#include <string>

namespace KorvaneModules::GamesHub::RaviZezu {

// A game core's runner factory: accepts the levels whose flow context is the game's play-flow
// identifier. An empty identifier accepts nothing.
template <class T> class RaviZezuRunnerFactory : public LevelSessionRunner::IContextBasedRunnerFactory<T> {
public:
    explicit RaviZezuRunnerFactory(std::string raviZezuIdentifier)
        : raviZezuIdentifier_(std::move(raviZezuIdentifier)) {}

    const std::string& RaviZezuIdentifier() const { return raviZezuIdentifier_; }

    bool IsContextValid(const std::shared_ptr<LevelSessionRunner::ILevelProxy>&,
                        const LevelAbstractions::LevelPlayingContext& context) override {
        return context.IsFlowContextAFullMatch(raviZezuIdentifier_);
    }

private:
    std::string raviZezuIdentifier_;
};

} // namespace KorvaneModules::GamesHub::RaviZezu
