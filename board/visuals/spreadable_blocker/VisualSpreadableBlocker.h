/*
 * Declares the view that animates a spreading blocker. Its public fields are settings filled in by
 * whoever builds the object, while the private flags and the fiber runner are its run state.
 * Fibers started by the public calls and by the piece's signals advance when Update steps the
 * runner.
 */
#pragma once

#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board_systems/BoardWideVisuals.h"
#include "board/visuals/reveal/VisualBoardRevealSystem.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <string>

class VisualNormalPiece;

namespace Engine {
namespace Skeletal {
class SkeletonAnimation;
}
} // namespace Engine

namespace BoardEngine {

// The spreading blocker: a posed skeleton with idles now and then, a tap, a hit effect, and the
// growth of a new blocker over a stand-in of the normal piece it took over. It stays shown through
// the board's reveal.
class VisualSpreadableBlocker final : public VisualComponent, public IVisualPieceDontReveal {
public:
    using NormalPieceData = VisualSpreadableBlockerSystem::NormalPieceData;

    VisualSpreadableBlocker() = default;
    // Copies the settings but not the runner or the flags, so a copy starts with no animation
    // running and not hit. A new setting must be added to this list too, or copies silently get
    // its default.
    VisualSpreadableBlocker(const VisualSpreadableBlocker& other)
        : VisualComponent(other), IVisualPieceDontReveal(other), spine(other.spine),
          staticAnimationName(other.staticAnimationName), spreadAnimationName(other.spreadAnimationName),
          idleAnimationName(other.idleAnimationName), tapAnimationName(other.tapAnimationName),
          spreadStartTime(other.spreadStartTime), spreadAnimationScale(other.spreadAnimationScale),
          idleAnimationScale(other.idleAnimationScale), minIdleInterval(other.minIdleInterval),
          maxIdleInterval(other.maxIdleInterval), tapAnimationScale(other.tapAnimationScale),
          fakeNormalPiece(other.fakeNormalPiece), hitEffect(other.hitEffect) {}

    Engine::Ref<Engine::Skeletal::SkeletonAnimation> spine;
    std::string staticAnimationName;
    std::string spreadAnimationName;
    std::string idleAnimationName;
    std::string tapAnimationName;
    float spreadStartTime = 0.6666f;
    float spreadAnimationScale = 1.0f;
    float idleAnimationScale = 1.0f;
    // Bounds of the random pause before each idle.
    float minIdleInterval = 5.0f;
    float maxIdleInterval = 15.0f;
    float tapAnimationScale = 1.0f;
    Engine::Ref<VisualNormalPiece> fakeNormalPiece;
    // Not owned, so it must outlive this view; null means a hit shows no effect.
    const Engine::GameObject* hitEffect = nullptr;

    void OnClicked();
    void PlaySpreadAnimation();
    void ShowPieceBelow(bool isShown);
    void SetPieceBelowSprite(const NormalPieceData& data);

    bool IsPlayingTapAnimation() const { return isPlayingTapAnimation_; }
    bool WasHit() const { return wasHit_; }
    // Also true in the pauses between idles, because the idle loop's fiber stays alive while it
    // waits.
    bool IsAnimating() const { return !animRunner_.IsDone(); }

protected:
    void OnInitialized() override;
    void Update() override { animRunner_.Step(); }
    void OnDisable() override;
    void OnDestroy() override { animRunner_.Terminate(); }

private:
    void OnHit();
    void OnPieceOvertaken();
    void SetStatic();
    Fibers::Routine RunIdleLoop();
    Fibers::Routine RunSpread();
    Fibers::Routine RunTap();

    Fibers::FiberRunner animRunner_{Fibers::FiberBucket::Manual};
    bool isPlayingTapAnimation_ = false;
    // Set by OnHit and cleared by OnInitialized; the idle loop runs while it is false.
    bool wasHit_ = false;
};

} // namespace BoardEngine
