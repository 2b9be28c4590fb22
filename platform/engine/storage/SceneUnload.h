#pragma once

#include "platform/engine/core/Scene.h"
#include "platform/engine/storage/AsyncOperation.h"

#include <functional>
#include <memory>

namespace Engine {

// The engine's asynchronous unload of an additive scene: the scene counts as unloaded at once and
// its roots go on the operation's first poll. Null for a scene that is not loaded or is active.
class SceneUnload final : public AsyncOperation {
public:
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneRef scene) {
        auto destroyRoots = Scene::BeginUnload(scene);
        if (!destroyRoots) return nullptr;
        return std::shared_ptr<AsyncOperation>(new SceneUnload(std::move(destroyRoots)));
    }

protected:
    void Advance() override {
        destroyRoots_();
        Complete();
    }

private:
    explicit SceneUnload(std::function<void()> destroyRoots) : destroyRoots_(std::move(destroyRoots)) {}
    std::function<void()> destroyRoots_;
};

} // namespace Engine
