/*
 * Builds the two screen templates of the board game and hands their paths to the hub's asset
 * holder. Creating a BrisevaleGameboardGameCore creates its assets member, whose constructor
 * registers the templates before it passes on the paths, so a game object never exists without
 * them.
 */
#include "game/gameboard_core/core/BrisevaleGameboardGameCore.h"

#include "game/level_map/MainMapViewTemplate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace BrisevaleGameboardGameCore {

namespace {

using namespace Client::ViewTemplates;

// Passed as a hook to the shared map builder, so the root carries the game's own view type while
// the builder works with the base type.
Client::MainMap::MainMapView* AddGameCoreMapView(Engine::GameObject& root) {
    return root.AddComponent<MainMap::BrisevaleGameboardGameCoreMainMapView>();
}

void BuildMainMapView(Engine::GameObject& root) {
    Client::MainMap::BuildMainMapView(root, &AddGameCoreMapView);
}

// A deep green wash over the board screen, faded by the won view.
void BuildLevelWonBackgroundView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    root.AddComponent<Engine::UI::CanvasGroup>();
    Backdrop(root, Engine::Color(0.08f, 0.24f, 0.16f, 0.82f), BackdropOf::Background);
    root.AddComponent<LevelWonBackground::BrisevaleGameboardGameCoreLevelWonBackgroundView>();
}

// The first builder registered for a path stays. This lets every new assets object run the
// registration again without replacing templates.
void Register(const char* path, Engine::ObjectTemplates::Builder builder) {
    if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, std::move(builder));
}

} // namespace

void RegisterGameCoreViewTemplates() {
    // The level map's own items, path line and map end are what the game core's map is made of.
    Client::MainMap::RegisterMainMapViewTemplate();
    Register(MainMapViewPath, &BuildMainMapView);
    Register(LevelWonBackgroundViewPath, &BuildLevelWonBackgroundView);
}

BrisevaleGameboardGameCoreAssets::BrisevaleGameboardGameCoreAssets() {
    RegisterGameCoreViewTemplates();
    assets_ = std::make_shared<BrisevaleGameboardGameCoreAssetsBase>(IconPath, MainMapViewPath,
                                                                     LevelWonBackgroundViewPath);
}

// The progression must not be null, as CurrentLevelNumber dereferences it unchecked.
BrisevaleGameboardGameCore::BrisevaleGameboardGameCore(
    std::shared_ptr<IBrisevaleGameboardGameCoreProgression> progression)
    : progression_(std::move(progression)) {}

} // namespace BrisevaleGameboardGameCore
