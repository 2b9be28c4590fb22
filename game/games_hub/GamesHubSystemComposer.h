#pragma once

#include "core/di/SystemComposition.h"

#include <memory>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::GamesHub {

class ActiveGameIconHandler;
class IGameRegistry;
class ISelectedGameProvider;
class IInitialGameSelectionSource;
namespace GameCore {
class IGameCoreInfoRegistry;
}

// The core of the multi-game layer: the game registry, the selected game and the info registry,
// for the whole run.
class GamesHubSystemComposer : public SystemComposition::ISystemComposer {
public:
    GamesHubSystemComposer(std::shared_ptr<Korvane::IUserSettings> userSettings,
                           std::shared_ptr<IInitialGameSelectionSource> initialGameSource);

    std::shared_ptr<IGameRegistry> gameRegistry;
    std::shared_ptr<ISelectedGameProvider> selectedGameProvider;
    std::shared_ptr<GameCore::IGameCoreInfoRegistry> InfoRegistry;

private:
    // Not a product: it serves every active-game icon that wakes, for the whole run.
    std::shared_ptr<ActiveGameIconHandler> activeGameIconHandler_;
};

} // namespace KorvaneModules::GamesHub
