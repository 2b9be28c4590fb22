/*
 * Spawns board effects by template path and steps an engine world until they go back to their
 * pool, so a test can measure a run in frames. EffectWorld registers the templates first, builds a
 * VisualBoardPool on the world's pool cache, and gives it a fixed high device tier. Spawn hands
 * the template, position, initialiser and parameters to that pool; Frame and FramesUntilReturned
 * then drive the run.
 */
#pragma once

// Board effects spawned from their placeholder templates through a real visual board pool,
// driven by whole engine frames.

#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoardPool.h"
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace EffectTesting {

using namespace VisualBoardTesting;
using TierType = KorvaneModules::TieredPerformance::Tier::TierType;

// Tests multiply frame counts by this to get seconds, so a 0.1 s run is 5 frames.
constexpr float FrameTime = 0.02f;

class HighTier final : public KorvaneModules::TieredPerformance::IDeviceTier {
public:
    Engine::Subscription
    SubscribeTierChanged(std::function<void(const KorvaneModules::TieredPerformance::Tier&)>) override {
        return {};
    }
    KorvaneModules::TieredPerformance::Tier GetTier() override {
        KorvaneModules::TieredPerformance::Tier tier;
        tier.CurrentTier = TierType::High;
        return tier;
    }
    void SetTierAndQuit(TierType) override {}
    void UseDefaultTierAndQuit() override {}
};

class EffectWorld {
public:
    EffectWorld() {
        RegisterBoardEffectTemplates();
        effects = world.poolsCache->GetOrCreate(
            GameBoardPoolIds::BOARD_EFFECTS_ID,
            std::make_shared<KorvaneModules::PersistentObjectPooling::PersistentGameObjectFactory>(4));
        parent = Engine::GameObject::Create("Effects");
        // Filled in the body because the pool is declared ahead of the world and the object pool
        // it needs, which do not exist yet while members are initialised.
        pool = std::make_unique<VisualBoardPool>(
            effects, parent->transform(), std::make_shared<HighTier>(),
            Engine::ObjectTemplates::Load(VisualBoard::DummyBoardEffectPath));
    }

    template <class T = BoardEffect>
    T* Spawn(const std::string& path, EffectParameters parameters = {},
             std::function<void(T&)> initialise = nullptr, Engine::Vector3 at = {0, 0, -1}) {
        const Engine::GameObject* effectTemplate = Engine::ObjectTemplates::Load(path);
        EXPECT_NE(effectTemplate, nullptr) << path;
        if (effectTemplate == nullptr) return nullptr;
        std::function<void(BoardEffect&)> init;
        // Wrapped only when given, so that an absent initialiser reaches the pool as an empty
        // function. The reference cast throws std::bad_cast when the template carries another
        // effect type.
        if (initialise) init = [initialise](BoardEffect& e) { initialise(dynamic_cast<T&>(e)); };
        auto* effect =
            dynamic_cast<T*>(pool->SpawnEffectInstance(*effectTemplate, at, 0, init, std::move(parameters)));
        EXPECT_NE(effect, nullptr) << path;
        return effect;
    }

    void Frame(float seconds = FrameTime) { world.player.Step(seconds); }
    // Frames until the effect is back in its pool (inactive); -1 when it still runs after `limit`.
    int FramesUntilReturned(const BoardEffect& effect, int limit = 1000) {
        // Checks before stepping, so an effect that ended inside its spawn gives 0.
        for (int frames = 0; frames <= limit; ++frames) {
            if (!effect.gameObject()->activeSelf()) return frames;
            Frame();
        }
        return -1;
    }

    // Outlives the world: effects still running when the scene goes hand themselves back to it.
    std::unique_ptr<VisualBoardPool> pool;
    VisualBoardWorld world;
    std::shared_ptr<KorvaneModules::PersistentObjectPooling::IPersistentObjectPool> effects;
    Engine::GameObject* parent = nullptr;
};

} // namespace EffectTesting
