/*
 * Declares the composer that owns the starting side of level sessions, and the function that
 * registers it for reflection. Collaborators come in through the constructor, which does all the
 * wiring; the results are read from public fields. The handlers that only need to stay alive are
 * kept private. Most types are only forward declared, so code that calls through a field must
 * include the header that defines its interface.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::GamesHub {
class IEocLoopConfiguration;
}
namespace KorvaneModules::HomeScreenActions {
class IHomeScreenActionsFacade;
}
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
class IMainLevelsDatabaseGetter;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::LevelSessionRunner {
class ILevelSessionRunnerFactory;
}
namespace KorvaneModules::LevelStreakTracking {
class ILevelStreakTracking;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

namespace Client::EocTournament {
class INextLevelProxyGetter;
}

namespace Client::LevelSessionClient {

// Forward declarations are enough for the shared_ptr members below, since a shared_ptr may be
// declared on an incomplete type.
class ILevelSessionStarter;
class ILevelSessionFailures;
class IRetryLevel;
class IPendingClickInvalidator;
class ILevelTitleProviderRegistry;
class INextLevelSourceRegistry;
class PlayButtonHandler;
class CurrentLevelLabelHandler;
class LevelInfoSessionDataAttacher;

// The starter side of the level-session client: the starter with its retry state, the Play
// buttons' handler, the level info of every session, level titles and the current-level label.
class LevelSessionStarterSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Fills every field before it returns. The facade and the session events are dereferenced
    // during construction, so neither may be null.
    LevelSessionStarterSystemComposer(
        std::shared_ptr<KorvaneModules::LevelSessionRunner::ILevelSessionRunnerFactory>
            levelSessionRunnerFactory,
        std::shared_ptr<EocTournament::INextLevelProxyGetter> nextLevelProxyGetter,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<KorvaneModules::GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade> homeScreenActionsFacade,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::LevelStreakTracking::ILevelStreakTracking> levelStreakTracking);
    ~LevelSessionStarterSystemComposer() override;

    // The same object as levelSessionFailures, seen through its starting interface.
    std::shared_ptr<ILevelSessionStarter> levelSessionStarter;
    std::shared_ptr<ILevelSessionFailures> levelSessionFailures;
    // Shared with the starter, which reads it before and after each session to decide whether to
    // go round again.
    std::shared_ptr<IRetryLevel> mainRetryLevels;
    // Clears a tap that is being held back until a home-screen action completes; with none held,
    // clearing changes nothing.
    std::shared_ptr<IPendingClickInvalidator> pendingClickInvalidator;
    // Created empty: the composer registers no provider, so a title can be found only after
    // someone else has registered one.
    std::shared_ptr<ILevelTitleProviderRegistry> levelTitleProviderRegistry;
    // Levels played past the last main level in its place.
    std::shared_ptr<INextLevelSourceRegistry> nextLevelSourceRegistry;

private:
    // These three are not published. They work through callbacks, and the composer's references
    // keep them alive to receive them.
    std::shared_ptr<PlayButtonHandler> playButtonHandler_;
    std::shared_ptr<CurrentLevelLabelHandler> currentLevelLabelHandler_;
    std::shared_ptr<LevelInfoSessionDataAttacher> levelInfoAttacher_;
};

void RegisterLevelSessionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelSessionClient
