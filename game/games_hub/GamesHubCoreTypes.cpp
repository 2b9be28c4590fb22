#include "game/games_hub/GamesHubCoreTypes.h"

#include "foundation/reflection/TypeRegistry.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/GamesHubSystemComposer.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "services/user_settings/LocalUserSettings.h"

namespace KorvaneModules::GamesHub {

void RegisterGamesHubCoreTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto hub = registry.Assembly("com.zarozudidado.gameshub");
    Korvane::SettingsProviders::Add(Korvane::MakeSettingsProvider<GamesHubSelectedGameState>(
        GamesHubSelectedGameState::SettingsProviderName, false));

    hub.Interface<IGameRegistry>("KorvaneModules.GamesHub.IGameRegistry");
    hub.Class<GameRegistry>("KorvaneModules.GamesHub.GameRegistry").Implements<IGameRegistry>();
    hub.Interface<ISelectedGameProvider>("KorvaneModules.GamesHub.ISelectedGameProvider");
    hub.Class<SelectedGameProvider>("KorvaneModules.GamesHub.SelectedGameProvider")
        .Implements<ISelectedGameProvider>();
    hub.Interface<IInitialGameSelectionSource>("KorvaneModules.GamesHub.IInitialGameSelectionSource");
    hub.Interface<GameCore::IGameCoreInfoRegistry>("KorvaneModules.GamesHub.GameCore.IGameCoreInfoRegistry");
    hub.Class<GameCore::GameCoreInfoRegistry>("KorvaneModules.GamesHub.GameCore.GameCoreInfoRegistry")
        .Implements<GameCore::IGameCoreInfoRegistry>();
    hub.Class<GamesHubSystemComposer>("KorvaneModules.GamesHub.GamesHubSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<IInitialGameSelectionSource>>(
            {.Parameters = {"userSettings", "initialGameSource"}})
        .Field("gameRegistry", &GamesHubSystemComposer::gameRegistry)
        .Field("selectedGameProvider", &GamesHubSystemComposer::selectedGameProvider)
        .Field("InfoRegistry", &GamesHubSystemComposer::InfoRegistry);
}

} // namespace KorvaneModules::GamesHub
