#pragma once

#include "core/fibers/Fiber.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Tweening {

// Starts each of its tweens at its own delay after Play, counted in game time from Play.
class TweenerCollection final : public Engine::ScriptBehaviour {
public:
    struct TweenerEntry {
        Engine::Ref<Tweener> tweener;
        float delay = 0.0f;
        Tweener* GetTweener() const { return tweener.get(); }
        float Delay() const { return delay; }
    };

    TweenerCollection() = default;
    TweenerCollection(const TweenerCollection& other)
        : Engine::ScriptBehaviour(other), tweenerEntries(other.tweenerEntries) {}

    // Template settings.
    std::vector<TweenerEntry> tweenerEntries;

    // Abandons a run in progress where it stood; tweens it started keep playing.
    void Play();
    // Entries not started yet stay unstarted; every tween goes back to its start.
    void Reset();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine Run();

    std::unique_ptr<Fibers::Fiber> fiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
};

} // namespace KorvaneModules::Tweening

namespace Code::UI {

// Turns its object about the axis through the screen by a fixed angle per rendered frame.
class UIRotator final : public Engine::ScriptBehaviour {
public:
    // Template setting: degrees per frame, so the turn follows the frame rate.
    float rotateSpeed = -5.0f;

protected:
    void Update() override;
};

} // namespace Code::UI
