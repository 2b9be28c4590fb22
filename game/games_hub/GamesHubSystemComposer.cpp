/*
 * Builds the objects the multi-game layer shares: a game registry, the selection provider working
 * on it, an info registry, and an icon handler given all three.
 */
#include "game/games_hub/GamesHubSystemComposer.h"

#include "game/games_hub/ActiveGameIcon.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"

namespace KorvaneModules::GamesHub {

// Members are initialized in the order of their declaration, so the registry must stay declared
// before the selection provider, and the icon handler after everything it is given.
GamesHubSystemComposer::GamesHubSystemComposer(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                               std::shared_ptr<IInitialGameSelectionSource> initialGameSource)
    : gameRegistry(std::make_shared<GameRegistry>()),
      selectedGameProvider(std::make_shared<SelectedGameProvider>(gameRegistry, std::move(userSettings),
                                                                  std::move(initialGameSource))),
      InfoRegistry(std::make_shared<GameCore::GameCoreInfoRegistry>()),
      activeGameIconHandler_(
          std::make_shared<ActiveGameIconHandler>(gameRegistry, selectedGameProvider, InfoRegistry)) {}

} // namespace KorvaneModules::GamesHub
