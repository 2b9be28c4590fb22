#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

#include <functional>

namespace Client::Ui {

// A repeating callback on the fiber pool that ends by itself once its owner is destroyed. An
// inactive owner does not stop it, and nothing else does.
class UISafeTimer {
public:
    UISafeTimer(Engine::GameObject* owner, std::function<void()> method, float interval);

    // Fire and forget: the first call comes with the next frame's pool step.
    void Run();

private:
    static Fibers::Routine Repeat(Engine::Ref<Engine::GameObject> owner, std::function<void()> method,
                                  float interval);

    Engine::Ref<Engine::GameObject> owner_;
    std::function<void()> method_;
    float interval_;
};

} // namespace Client::Ui
