#pragma once

namespace Engine {
class GameObject;
}

namespace Client::ViewSceneBinding {

// Binds a created view to the home scene, so that it lives and is destroyed with it.
class IViewSceneBinder {
public:
    virtual ~IViewSceneBinder() = default;
    virtual void BindToScene(Engine::GameObject* viewObject) = 0;
};

// The scene's own roots are what a scene load destroys: a bound view becomes one of them.
class ViewSceneBinder final : public IViewSceneBinder {
public:
    void BindToScene(Engine::GameObject* viewObject) override;
};

} // namespace Client::ViewSceneBinding
