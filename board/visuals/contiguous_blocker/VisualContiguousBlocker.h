/*
 * Declares the view of one chained blocker, which is configured from outside and then driven by
 * signals from the rules. The public fields are settings that a copy takes over, while the private
 * ones belong to one live view and are filled when it is initialised. Signal handlers queue
 * routines on the runner or set the dirty flag, and Update serves both.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

class VisualSprite;

namespace BoardEngine {

class ContiguousBlockerState;
class ContiguousBlockerSystem;
class FlickeringLight;
class IPiece;
class SpringSegmentPath;

// One link of a chain of blockers: its intact or broken look, a springy chain to the neighbour it
// links to that rattles when hit, and the effects of its break and of its chain's removal.
class VisualContiguousBlocker final : public VisualComponent {
public:
    VisualContiguousBlocker() = default;
    // Copies the settings alone. The rules pointers, subscriptions, runner and dirty flag start at
    // their defaults, so a copy does not hear the source's signals and has to be initialised
    // before it can show a chain.
    VisualContiguousBlocker(const VisualContiguousBlocker& other)
        : VisualComponent(other), normalSprite(other.normalSprite), brokenSprite(other.brokenSprite),
          springChain(other.springChain), chainPivot(other.chainPivot),
          rattleAmountOnHit(other.rattleAmountOnHit), hitEffect(other.hitEffect),
          clearEffect(other.clearEffect), chainBreakEffect(other.chainBreakEffect),
          flickeringLight(other.flickeringLight) {}

    Engine::Ref<VisualSprite> normalSprite;
    Engine::Ref<VisualSprite> brokenSprite;
    Engine::Ref<SpringSegmentPath> springChain;
    Engine::Ref<Engine::Transform> chainPivot;
    float rattleAmountOnHit = 0.038f;
    // Templates of the spawned effects, held as plain pointers and not owned here; null turns that
    // effect off.
    const Engine::GameObject* hitEffect = nullptr;
    const Engine::GameObject* clearEffect = nullptr;
    const Engine::GameObject* chainBreakEffect = nullptr;
    Engine::Ref<FlickeringLight> flickeringLight;

    Engine::Transform* ChainPivot() const { return chainPivot.get(); }
    SpringSegmentPath* SpringChain() const { return springChain.get(); }
    // Covers the queued routines and not the spring, which may still swing after this turns false.
    bool IsAnimating() const { return !runner_.IsDone(); }

protected:
    void Awake() override;
    void OnInitialized() override;
    void Update() override;
    // Queued routines refer to this view, so they are stopped before it goes out of use.
    void OnDisable() override { runner_.Terminate(); }
    void OnDestroy() override { runner_.Terminate(); }

private:
    void OnChainBuilt();
    void UpdateChain();
    void OnPieceHit();
    void UpdatePivots(bool broken, bool spawnEffect);
    void AddRattle();
    void OnRemovedAsChain();
    void OnCannotMatchPiece(Coord coord);
    void UpdateAllVisualBlockersInChain();
    void SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 localPosition);
    VisualContiguousBlocker* GetVisualBlocker(const ContiguousBlockerState* state) const;
    VisualContiguousBlocker* GetVisualBlocker(IPiece* piece) const;
    Fibers::Routine RunHit(bool broken);

    ContiguousBlockerState* contiguousBlockerState_ = nullptr;
    ContiguousBlockerSystem* contiguousBlockerSystem_ = nullptr;
    // Stepped by hand from Update, so its routines stand still while Update is not called.
    Fibers::FiberRunner runner_{Fibers::FiberBucket::Manual};
    bool isDirty_ = false;
    // Chain building and removal are heard until the chain goes.
    Engine::Subscription chainBuilt_;
    Engine::Subscription chainRemoved_;
};

} // namespace BoardEngine
