/*
 * Finds the out-of-moves view instantiator for whichever game is selected. The composer creates
 * one registry and one decorator that share it, so assets registered later are seen by the next
 * call. A missing game yields null, which callers must handle.
 */
#include "game/level_end_flow/PlayFlowAssets.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "game/games_hub/SelectedGameProvider.h"

namespace Client::RaviZezu {

using namespace KorvaneModules;

bool RaviZezuAssetsRegistry::TryGet(const GamesHub::GameId& gameId,
                                    std::shared_ptr<IRaviZezuAssets>& assets) {
    auto found = assets_.find(gameId);
    // On a miss the caller's pointer is left as it was, so read it only after true.
    if (found == assets_.end()) return false;
    assets = found->second;
    return true;
}

std::shared_ptr<LevelEndFlow::IOutOfMovesViewInstantiator>
MultiGameRaviZezuAssetsDecorator::OutOfMovesViewInstantiator() {
    std::shared_ptr<IRaviZezuAssets> assets;
    // Register stores a null pointer without complaint, so a successful lookup still needs the
    // null test.
    if (!registry_->TryGet(selectedGame_->Selected(), assets) || assets == nullptr) return nullptr;
    return assets->OutOfMovesViewInstantiator();
}

RaviZezuAssetsSystemComposer::RaviZezuAssetsSystemComposer(
    std::shared_ptr<GamesHub::ISelectedGameProvider> selectedGameProvider) {
    auto registry = std::make_shared<RaviZezuAssetsRegistry>();
    raviZezuAssetsRegistry = registry;
    raviZezuAssets =
        std::make_shared<MultiGameRaviZezuAssetsDecorator>(registry, std::move(selectedGameProvider));
    // Both fields point to the same decorator, seen through two interfaces.
    outOfMovesPlayFlowAssets = raviZezuAssets;
}

void RegisterPlayFlowAssetsTypes(ReflectionUtilities::TypeRegistry& registry) {
    // Field names are plain strings here, so renaming a member does not update them.
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IRaviZezuAssets>("Client.RaviZezu.IRaviZezuAssets");
    game.Interface<IRaviZezuAssetsRegistry>("Client.RaviZezu.IRaviZezuAssetsRegistry");
    game.Class<RaviZezuAssetsSystemComposer>("Client.RaviZezu.RaviZezuAssetsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<GamesHub::ISelectedGameProvider>>(
            {.Parameters = {"selectedGameProvider"}})
        .Field("raviZezuAssetsRegistry", &RaviZezuAssetsSystemComposer::raviZezuAssetsRegistry)
        .Field("raviZezuAssets", &RaviZezuAssetsSystemComposer::raviZezuAssets)
        .Field("outOfMovesPlayFlowAssets", &RaviZezuAssetsSystemComposer::outOfMovesPlayFlowAssets);
}

} // namespace Client::RaviZezu
