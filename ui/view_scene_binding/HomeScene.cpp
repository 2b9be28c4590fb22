/*
 * Moves created views into the scene that was active at composition, and registers the types
 * involved. The composer captures that scene and shares one IHomeScene with the binder, which asks
 * it for the scene when a view is bound.
 */
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

namespace Client::Scenes {

void HomeSceneViewBinder::BindToScene(Engine::GameObject* view) {
    if (view == nullptr || homeScene_ == nullptr) return;
    const Engine::SceneRef home = homeScene_->Scene();
    // Tested at each bind, since the scene may have been unloaded after its capture; a view
    // already in it stays untouched.
    if (!home.isLoaded() || Engine::Scene::SceneOf(*view) == home) return;
    Engine::Scene::MoveGameObjectToScene(view, home);
}

// The class declares homeScene before viewSceneBinder, so it is already built when the binder
// takes it.
HomeSceneSystemComposer::HomeSceneSystemComposer()
    : homeScene(std::make_shared<HomeScene>(Engine::Scene::GetActiveScene())),
      viewSceneBinder(std::make_shared<HomeSceneViewBinder>(homeScene)) {}

void RegisterHomeSceneTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.client.scenes");
    package.Interface<IHomeScene>("Client.Scenes.IHomeScene");
    package.Interface<IViewSceneBinder>("Client.Scenes.IViewSceneBinder");
    package.Class<HomeSceneSystemComposer>("Client.Scenes.HomeSceneSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("homeScene", &HomeSceneSystemComposer::homeScene)
        .Field("viewSceneBinder", &HomeSceneSystemComposer::viewSceneBinder);
}

} // namespace Client::Scenes
