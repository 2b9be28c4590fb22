#include "board/visuals/board/BoardEffect.h"

#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoardPool.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace BoardEffectTest {
namespace {

using namespace VisualBoardTesting;
using TierType = KorvaneModules::TieredPerformance::Tier::TierType;

// Lives for a given number of frames and records its hooks.
class CountingEffect final : public BoardEffect {
public:
    CountingEffect() = default;
    CountingEffect(const CountingEffect& other) : BoardEffect(other), frames(other.frames) {}
    int frames = 2;
    std::vector<std::string> log;
    int resets = 0;
    void Reset() override { ++resets; }

protected:
    void Started(const EffectParameters& parameters) override {
        log.push_back("started " + std::to_string(std::any_cast<float>(parameters.at(0))));
    }
    void Ended() override { log.push_back("ended"); }
    Fibers::Routine AnimationLogic(const EffectParameters&) override {
        log.push_back("opened");
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
};

class FixedTier final : public KorvaneModules::TieredPerformance::IDeviceTier {
public:
    explicit FixedTier(TierType tier) : tier_(tier) {}
    Engine::Subscription
    SubscribeTierChanged(std::function<void(const KorvaneModules::TieredPerformance::Tier&)>) override {
        return {};
    }
    KorvaneModules::TieredPerformance::Tier GetTier() override {
        KorvaneModules::TieredPerformance::Tier tier;
        tier.CurrentTier = tier_;
        return tier;
    }
    void SetTierAndQuit(TierType) override {}
    void UseDefaultTierAndQuit() override {}

private:
    TierType tier_;
};

class BoardEffectTest : public ::testing::Test {
protected:
    BoardEffectTest() {
        Engine::ComponentTypes::Register<CountingEffect>("CountingEffect");
        Engine::ObjectTemplates::Register("Effects/Counting", [](Engine::GameObject& root) {
            root.AddComponent<CountingEffect>()->SetRequiredDeviceTierToPlay(TierType::Normal);
        });
        effectTemplate = Engine::ObjectTemplates::Load("Effects/Counting");
        pieces = world.poolsCache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID,
                                               std::make_shared<Pooling::PersistentGameObjectFactory>(3));
        parent = Engine::GameObject::Create("Effects");
    }
    // Kept for the whole test: running effects hand themselves back to their pool.
    VisualBoardPool& Pool(TierType tier) {
        pools.push_back(std::make_unique<VisualBoardPool>(
            pieces, parent->transform(), std::make_shared<FixedTier>(tier),
            Engine::ObjectTemplates::Load(VisualBoard::DummyBoardEffectPath)));
        return *pools.back();
    }
    std::vector<std::unique_ptr<VisualBoardPool>> pools;
    VisualBoardWorld world;
    const Engine::GameObject* effectTemplate = nullptr;
    std::shared_ptr<Pooling::IPersistentObjectPool> pieces;
    Engine::GameObject* parent = nullptr;
};

TEST_F(BoardEffectTest, ASpawnStartsAtOnceAndGoesBackWhenItsRoutineEnds) {
    VisualBoardPool& pool = Pool(TierType::High);
    int initialised = 0;
    auto* effect = dynamic_cast<CountingEffect*>(pool.SpawnEffectInstance(
        *effectTemplate, {2, 3, -1}, 0,
        [&](BoardEffect& e) { initialised += dynamic_cast<CountingEffect&>(e).resets; }, {1.5f}));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(initialised, 1) << "reset before the caller's initialiser";
    EXPECT_EQ(effect->log, (std::vector<std::string>{"started 1.500000", "opened"}));
    EXPECT_EQ(effect->transform()->localPosition(), Engine::Vector3(2, 3, -1));
    world.player.Step(0.02);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    world.player.Step(0.02);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->log.back(), "ended");

    // Cut short by a new start: no "ended" for the first run, and the instance is reused.
    auto* again =
        dynamic_cast<CountingEffect*>(pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {2.0f}));
    EXPECT_EQ(again, effect);
    effect->log.clear();
    effect->StartEffect(&pool, false, {3.0f});
    EXPECT_EQ(effect->log, (std::vector<std::string>{"started 3.000000", "opened"}));
    effect->SetEffectScale(0.0f);
    EXPECT_FLOAT_EQ(effect->EffectScale(), 1.0f);
}

TEST_F(BoardEffectTest, BelowItsTierAnEffectIsReplacedByADummyThatReturnsAfterAFrame) {
    const struct {
        TierType tier;
        bool real;
    } cases[] = {{TierType::Low, false}, {TierType::Normal, true}, {TierType::High, true}};
    for (const auto& c : cases) {
        VisualBoardPool& pool = Pool(c.tier);
        BoardEffect* spawned = pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {0.0f});
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(dynamic_cast<CountingEffect*>(spawned) != nullptr, c.real) << static_cast<int>(c.tier);
        if (c.real) continue;
        EXPECT_NE(dynamic_cast<DummyBoardEffect*>(spawned), nullptr);
        EXPECT_TRUE(spawned->gameObject()->activeSelf());
        world.player.Step(0.02);
        EXPECT_FALSE(spawned->gameObject()->activeSelf()) << "the dummy is free again after its frame";
    }
}

} // namespace
} // namespace BoardEffectTest

namespace BoardEffectTest {
namespace {

TEST_F(BoardEffectTest, ATypedSpawnBelowTheTierGivesNoneAndOtherwiseTheTypedInstance) {
    for (const TierType tier : {TierType::Low, TierType::High}) {
        VisualBoardPool& pool = Pool(tier);
        int initialised = 0;
        CountingEffect* typed = pool.SpawnEffectInstance<CountingEffect>(
            *effectTemplate, {1, 1, -1}, 0, [&](CountingEffect& e) { initialised = e.resets; }, {0.5f});
        if (tier == TierType::Low) {
            EXPECT_EQ(typed, nullptr) << "the dummy is no counting effect";
            EXPECT_EQ(initialised, 0);
            continue;
        }
        ASSERT_NE(typed, nullptr);
        EXPECT_EQ(initialised, 1);
        EXPECT_EQ(typed->log.front(), "started 0.500000");
    }
}

} // namespace
} // namespace BoardEffectTest
