#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Scene.h"

#include <memory>

namespace Client::Scenes {

// The scene that was active when the game composed itself: the home screen's views belong to it,
// whatever scene is active when they are made.
class IHomeScene {
public:
    virtual ~IHomeScene() = default;
    virtual Engine::SceneRef Scene() const = 0;
};

class HomeScene final : public IHomeScene {
public:
    explicit HomeScene(Engine::SceneRef scene) : scene_(scene) {}
    Engine::SceneRef Scene() const override { return scene_; }

private:
    Engine::SceneRef scene_;
};

// Binds a created view to the home scene, so that it lives and is destroyed with it.
class IViewSceneBinder {
public:
    virtual ~IViewSceneBinder() = default;
    virtual void BindToScene(Engine::GameObject* view) = 0;
};

// Moves a view of another scene into the home scene; does nothing once the home scene is gone.
class HomeSceneViewBinder final : public IViewSceneBinder {
public:
    explicit HomeSceneViewBinder(std::shared_ptr<IHomeScene> homeScene) : homeScene_(std::move(homeScene)) {}
    void BindToScene(Engine::GameObject* view) override;

private:
    std::shared_ptr<IHomeScene> homeScene_;
};

// Reads the active scene once, at composition.
class HomeSceneSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    HomeSceneSystemComposer();
    std::shared_ptr<IHomeScene> homeScene;
    std::shared_ptr<IViewSceneBinder> viewSceneBinder;
};

void RegisterHomeSceneTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Scenes
