/*
 * Repeats a callback at an interval on the shared fiber pool for as long as its owner exists.
 */
#include "ui/timers/UISafeTimer.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"

namespace Client::Ui {

UISafeTimer::UISafeTimer(Engine::GameObject* owner, std::function<void()> method, float interval)
    : owner_(owner), method_(std::move(method)), interval_(interval) {}

void UISafeTimer::Run() {
    // The routine gets its own copies, so it does not need this object afterwards. Each call
    // starts another independent repetition.
    Fibers::FiberCtrl::Pool().Run(Repeat(owner_, method_, interval_), false);
}

Fibers::Routine UISafeTimer::Repeat(Engine::Ref<Engine::GameObject> owner, std::function<void()> method,
                                    float interval) {
    while (owner) {
        method();
        co_yield Fibers::FiberHelper::Wait(interval);
    }
}

} // namespace Client::Ui
