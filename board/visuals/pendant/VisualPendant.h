#pragma once

#include "board/engine/spawning/HittableSpawnerState.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/flying_objects/FlyingObjects.h"
#include "board/visuals/spawns/ObjectPool.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VisualSprite;

namespace Engine {
class Animator;
} // namespace Engine

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

class HealthState;
class IVisualBoardPool;
class PendantPartState;
class PendantState;
class VisualBoard;
struct HitInfo;

// The pendant: its two parts hang on it until the first hit throws them out to the spawner's
// targets; each part that comes home is hung back, slot 0 first, and its dirt never returns.
class VisualPendant final : public VisualComponent {
public:
    static constexpr int AnimatorLayer = 0;

    VisualPendant() = default;
    VisualPendant(const VisualPendant& other);

    Engine::Ref<Engine::Animator> animator;
    const FlyingObjectToObject* flyingObjectTemplate = nullptr;
    const FlyingObject* flyingObjectToEmptyTemplate = nullptr;
    // Null: the flying-object system's standard flight.
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfig;
    // Entries 0 and 1 are the two slots; the dirt entries go with them.
    std::vector<Engine::Ref<Engine::GameObject>> partSprites;
    std::vector<Engine::Ref<Engine::GameObject>> dirtSprites;
    int collectedAnim = 0;
    int hitAnim = 0;
    int resetAnim = 0;
    const Engine::GameObject* onHitParticleEffect = nullptr;
    const Engine::GameObject* onCollectParticleEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    // Hangs one more part back; called when a part's flight home ends or a part was never placed.
    void OnCollectPieceEnd();
    std::int32_t VisualCollectedCount() const { return visualCollectedCount_; }
    const ObjectPool<FlyingObjectToObject>* ToPiecePool() const { return flyingObjectToObjectPool_.get(); }
    const ObjectPool<FlyingObject>* ToCellPool() const { return flyingObjectPool_.get(); }

protected:
    void OnInitialized() override;

private:
    void OnTargetsChanged(const HittableSpawnerTargets& targets);
    void SetPartsVisibleAndDirty(bool visible, bool dirty);
    void Play(int hash);
    void Spawn(const Engine::GameObject* effect);

    std::shared_ptr<ObjectPool<FlyingObjectToObject>> flyingObjectToObjectPool_;
    std::shared_ptr<ObjectPool<FlyingObject>> flyingObjectPool_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
    HittableSpawnerState* hittableSpawnerState_ = nullptr;
    PendantState* pendantState_ = nullptr;
    std::int32_t visualCollectedCount_ = 0;
};

// A part thrown out by a pendant: dirty until its last hit point, shiny at it, and flown home to
// its pendant when it dies.
class VisualPendantPart final : public VisualComponent {
public:
    static constexpr int AnimatorLayer = 0;
    // The part lands in front of its pendant.
    static constexpr float HomeDepthOffset = -2.0f;

    VisualPendantPart() = default;
    VisualPendantPart(const VisualPendantPart& other);

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> baseSprite;
    // Material 1 is the shiny look, 0 the plain one.
    Engine::Ref<::VisualSprite> shiningSprite;
    Engine::Ref<Engine::GameObject> dirtSprite;
    int HitAnim = 0;
    int ResetAnim = 0;
    const Engine::GameObject* particleEffect = nullptr;
    const Engine::GameObject* shineEffect = nullptr;
    // The visual board's, taken at each binding.
    IVisualBoardPool* visualBoardPool = nullptr;

    bool HasOneHealth() const;
    bool HasZeroHealth() const;
    bool IsFlyingHome() const { return flownHome_; }

protected:
    void OnInitialized() override;

private:
    void MatchVisualsToState();
    void SetShiny(bool shiny);
    void OnHitPointsChanged(std::int32_t previous, std::int32_t current);
    void OnDeathSequenceStarted();

    class VisualPendantPartCollectSystem* visualPendantPartCollectSystem_ = nullptr;
    HealthState* healthState_ = nullptr;
    PendantPartState* pendantPartState_ = nullptr;
    bool flownHome_ = false;
};

// Flies dying pendant parts home and announces each arrival.
class VisualPendantPartCollectSystem final : public VisualSystem {
public:
    VisualPendantPartCollectSystem();
    VisualPendantPartCollectSystem(const VisualPendantPartCollectSystem& other);

    const FlyingObject* flyingObjectToEmptyTemplate = nullptr;
    std::shared_ptr<const FlyingObjectConfiguration> flyingObjectConfig;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    // Raised at the end of every flight, after its own completion.
    Engine::Signal<>& OnFlyingPartCollected() { return *onFlyingPartCollected_; }
    void SpawnFlyingPart(Engine::Vector3 from, Engine::Vector3 to, std::function<void()> onComplete);
    const ObjectPool<FlyingObject>* Pool() const { return flyingObjectPool_.get(); }

private:
    // Replaced at each board, which drops the handlers of the one before.
    std::unique_ptr<Engine::Signal<>> onFlyingPartCollected_;
    std::shared_ptr<ObjectPool<FlyingObject>> flyingObjectPool_;
    VisualFlyingObjectSystem* visualFlyingObjectSystem_ = nullptr;
};

class VisualPendantSFX final : public VisualComponent {
public:
    VisualPendantSFX() = default;
    VisualPendantSFX(const VisualPendantSFX& other)
        : VisualComponent(other), pendantCollectSound(other.pendantCollectSound),
          pendantHitSound(other.pendantHitSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> pendantCollectSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> pendantHitSound;

protected:
    void OnInitialized() override;
};

class VisualPendantPartSFX final : public VisualComponent {
public:
    VisualPendantPartSFX() = default;
    VisualPendantPartSFX(const VisualPendantPartSFX& other)
        : VisualComponent(other), pendantPartCollectSound(other.pendantPartCollectSound),
          pendantPartHitSound(other.pendantPartHitSound) {}

    std::shared_ptr<const AudioCore::SoundEffectAsset> pendantPartCollectSound;
    std::shared_ptr<const AudioCore::SoundEffectAsset> pendantPartHitSound;

protected:
    void OnInitialized() override;

private:
    VisualPendantPartCollectSystem* partCollectSystem_ = nullptr;
};

} // namespace BoardEngine
