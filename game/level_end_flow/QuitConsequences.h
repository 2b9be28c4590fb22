#pragma once

#include "game/level_end_flow/LevelEndConsequences.h"
#include "game/level_flow/QuitFlow.h"

#include <memory>

namespace KorvaneModules::Consequences {
class IConsequenceState;
}

namespace Client::LevelEndFlow {

// The quit view's consequences are the level end's: gathered by the shared provider, shown with
// the unlimited-lives fallback, reported like the continue view's.
class LevelEndQuitConsequences final : public IQuitConsequences {
public:
    LevelEndQuitConsequences(std::shared_ptr<ILevelEndConsequencesProvider> provider,
                             std::shared_ptr<IConsequencesPopulator> populator,
                             std::shared_ptr<ILevelEndConsequenceReporter> reporter,
                             std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> state)
        : provider_(std::move(provider)), populator_(std::move(populator)), reporter_(std::move(reporter)),
          state_(std::move(state)) {}

    bool ShouldShowInteractiveConsequences() override;
    std::shared_ptr<IQuitConsequenceShowing> GatherForShowing() override;

private:
    std::shared_ptr<ILevelEndConsequencesProvider> provider_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> state_;
};

} // namespace Client::LevelEndFlow
