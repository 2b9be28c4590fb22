/*
 * Runs an effect as nested routines: StartEffect puts AnimateAndDespawn on the effect's fiber,
 * which goes through Started, the subclass's AnimationLogic, Ended and onFinished in that order.
 * Its exit handler gives the object back to the pool. A group starts its children the same way and
 * waits for their fibers to end.
 */
#include "board/visuals/board/BoardEffect.h"

#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"

namespace BoardEngine {

void BoardEffect::StartEffect(IVisualBoardPool* pool, bool despawnOnExit, EffectParameters parameters) {
    pool_ = pool;
    if (!fiber_.IsTerminated()) fiber_.Terminate();
    fiber_.Start(AnimateAndDespawn(despawnOnExit, std::move(parameters)));
    // Takes the first step at once instead of leaving it to the next Update.
    fiber_.Step();
}

Fibers::Routine BoardEffect::AnimateAndDespawn(bool despawnOnExit, EffectParameters parameters) {
    co_yield Fibers::Fiber::OnExit{[this, despawnOnExit] {
        // OnDestroy sets the flag before it terminates the fiber, so a destroyed object is not
        // handed to the pool.
        if (isDestroyed_ || pool_ == nullptr) return;
        if (despawnOnExit)
            pool_->Destroy(gameObject());
        else
            pool_->Remove(gameObject());
    }};
    Started(parameters);
    co_yield AnimationLogic(parameters);
    Ended();
    if (onFinished) onFinished();
}

Fibers::Routine BoardEffect::WaitUntilFinished() {
    while (!fiber_.IsTerminated())
        co_yield nullptr;
}

Fibers::Routine DummyBoardEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    co_yield nullptr;
}

Fibers::Routine GroupBoardEffect::AnimationLogic(const EffectParameters& parameters) {
    std::vector<Fibers::Routine> waits;
    waits.reserve(subEffects.size());
    for (const Engine::Ref<BoardEffect>& ref : subEffects) {
        BoardEffect* sub = ref.get();
        if (sub == nullptr) continue;
        // Each child went back to the pool, inactive, at the end of the group's last run.
        if (!sub->gameObject()->activeSelf()) sub->gameObject()->SetActive(true);
        sub->SetEffectScale(EffectScale());
        // With false, the child's exit handler calls Remove rather than Destroy.
        sub->StartEffect(Pool(), false, parameters);
        waits.push_back(sub->WaitUntilFinished());
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(waits));
}

} // namespace BoardEngine
