/*
 * Lists the asset bundles of all games marked for eager download and registers that list's
 * provider with the prerequisites service.
 */
#include "game/games_hub/GameCorePrerequisitesProvider.h"

#include "game/games_hub/GameAssetDelivery.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/IGame.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"

namespace KorvaneModules::GamesHub::GameCore {

// Reads the game registry anew on each call, so a game added later appears in the next list. With
// an eager "chess" and a lazy "go", only the bundle of "chess" is listed; "go" is left to
// GameContentAvailability::ResolveAsync.
Prerequisites::PrerequisiteList GameCorePrerequisitesProvider::GetAllPrerequisites() {
    Prerequisites::PrerequisiteList list;
    for (const auto& game : registry_->All()) {
        const auto delivery = infoRegistry_->GetDelivery(*game);
        // Lazy games are fetched only on request.
        if (delivery->DownloadStrategy() != GameDownloadStrategy::Eager) continue;
        for (auto& id : delivery->BundleIds()) {
            if (id.IsValid())
                list.push_back(std::make_shared<AssetDelivery::AutomaticAssetBundlePrerequisite>(id));
        }
    }
    return list;
}

GameCorePrerequisitesSystemComposer::GameCorePrerequisitesSystemComposer(
    std::shared_ptr<Prerequisites::IPrerequisites> prerequisites, std::shared_ptr<IGameRegistry> gameRegistry,
    std::shared_ptr<IGameCoreInfoRegistry> infoRegistry) {
    // Registration happens in the constructor, so creating the composer is all it takes. The
    // prerequisites pointer must not be null.
    prerequisites->RegisterProvider(
        std::make_shared<GameCorePrerequisitesProvider>(std::move(gameRegistry), std::move(infoRegistry)));
}

} // namespace KorvaneModules::GamesHub::GameCore
