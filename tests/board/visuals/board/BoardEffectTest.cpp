/*
 * Checks the effects a board spawns from its pool: when they start and end, what stands in on a
 * weak device, how particle systems are fitted to the board, and how prewarmed and grouped effects
 * behave. The fixture registers a scripted effect as a template and makes one persistent pool of
 * instances. Tests then lay one or more VisualBoardPool objects over that shared pool, so an
 * instance can outlast the board that first used it and be compared after reuse. Effects advance
 * when a test steps the player, which makes the frame on which one ends exact.
 */
#include "board/visuals/board/BoardEffect.h"

#include "board/visuals/board/IgnoreVisualBoardPoolParticleAlterations.h"
#include "board/visuals/board/PrewarmPoolInstances.h"
#include "board/visuals/board/VisualBoardPool.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/device_tier/DeviceTier.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "tests/board/visuals/board/VisualBoardSession.h"

#include <gtest/gtest.h>

namespace BoardEffectTest {

namespace Pooling = KorvaneModules::PersistentObjectPooling;
namespace {

using namespace VisualBoardTesting;
using TierType = KorvaneModules::TieredPerformance::Tier::TierType;

// Lives for a given number of frames and records its hooks.
class CountingEffect final : public BoardEffect {
public:
    CountingEffect() = default;
    // A copy takes over the configured length but starts with an empty log and a zero reset count,
    // so nothing recorded on the source shows up in the copy's records.
    CountingEffect(const CountingEffect& other) : BoardEffect(other), frames(other.frames) {}
    // Number of yields before the routine ends. With 2, the start runs to the first yield, one
    // step reaches the second, and the next step leaves the loop and ends the effect.
    int frames = 2;
    std::vector<std::string> log;
    int resets = 0;
    void Reset() override { ++resets; }

protected:
    void Started(const EffectParameters& parameters) override {
        // The first parameter has to hold a float, as any_cast throws for another type, so spawns
        // pass 1.5f and not 1.5. std::to_string writes six decimals, hence "started 1.500000" in
        // the expectations.
        log.push_back("started " + std::to_string(std::any_cast<float>(parameters.at(0))));
    }
    void Ended() override { log.push_back("ended"); }
    Fibers::Routine AnimationLogic(const EffectParameters&) override {
        // Logged ahead of the first yield, so finding it straight after a spawn proves that the
        // routine was already entered inside that call, without waiting for a step.
        log.push_back("opened");
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
};

// Reports the tier it was built with for its whole life. The change callback is dropped and an
// empty subscription returned, so a test that wants another tier makes another pool.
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
            // Normal is the threshold the tier tests rely on: None and Low fall below it and get a
            // substitute, while Normal itself and High play the real effect.
            root.AddComponent<CountingEffect>()->SetRequiredDeviceTierToPlay(TierType::Normal);
        });
        effectTemplate = Engine::ObjectTemplates::Load("Effects/Counting");
        // The store of instances shared by the boards that Pool() makes. Counts and clean-ups in
        // the tests go to this object, not to a single VisualBoardPool.
        pieces = world.poolsCache->GetOrCreate(GameBoardPoolIds::BOARD_EFFECTS_ID,
                                               std::make_shared<Pooling::PersistentGameObjectFactory>(3));
        parent = Engine::GameObject::Create("Effects");
    }
    // Kept for the whole test: running effects hand themselves back to their pool.
    VisualBoardPool& Pool(TierType tier) {
        // Each call adds a new board pool over the same pieces and whatever parent is current, so
        // a test that swaps the parent calls this again afterwards. Holding them by unique_ptr
        // keeps earlier references valid when the vector grows.
        pools.push_back(std::make_unique<VisualBoardPool>(
            pieces, parent->transform(), std::make_shared<FixedTier>(tier),
            Engine::ObjectTemplates::Load(VisualBoard::DummyBoardEffectPath)));
        return *pools.back();
    }
    // Declared before world and therefore destroyed after it, since members go in reverse order:
    // the board pools still exist while the world is torn down.
    std::vector<std::unique_ptr<VisualBoardPool>> pools;
    VisualBoardWorld world;
    const Engine::GameObject* effectTemplate = nullptr;
    std::shared_ptr<Pooling::IPersistentObjectPool> pieces;
    Engine::GameObject* parent = nullptr;
};

TEST_F(BoardEffectTest, ASpawnStartsAtOnceAndGoesBackWhenItsRoutineEnds) {
    VisualBoardPool& pool = Pool(TierType::High);
    int initialised = 0;
    // The initialiser adds the reset count it sees to zero, so a result of 1 shows both that it
    // ran once and that exactly one reset came before it.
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
    // Being inactive is how these tests recognise an effect that has gone back to its pool.
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->log.back(), "ended");

    // Cut short by a new start: no "ended" for the first run, and the instance is reused.
    auto* again =
        dynamic_cast<CountingEffect*>(pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {2.0f}));
    EXPECT_EQ(again, effect);
    // Cleared while the second run is still going, so the full comparison below would expose an
    // "ended" written by the restart.
    effect->log.clear();
    effect->StartEffect(&pool, false, {3.0f});
    EXPECT_EQ(effect->log, (std::vector<std::string>{"started 3.000000", "opened"}));
    // A zero scale is not taken over: the effect reads 1 afterwards.
    effect->SetEffectScale(0.0f);
    EXPECT_FLOAT_EQ(effect->EffectScale(), 1.0f);
}

TEST_F(BoardEffectTest, BelowItsTierAnEffectIsReplacedByADummyKeptTakenUntilTheCleanUp) {
    const struct {
        TierType tier;
        bool real;
    } cases[] = {
        {TierType::None, false}, {TierType::Low, false}, {TierType::Normal, true}, {TierType::High, true}};
    for (const auto& c : cases) {
        VisualBoardPool& pool = Pool(c.tier);
        BoardEffect* spawned = pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {0.0f});
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(dynamic_cast<CountingEffect*>(spawned) != nullptr, c.real) << static_cast<int>(c.tier);
        if (c.real) continue;
        EXPECT_NE(dynamic_cast<DummyBoardEffect*>(spawned), nullptr);
        EXPECT_FALSE(spawned->IsRunning()) << "the substitute never starts";
        // Two steps are enough to finish a real counting effect of 2 frames. The substitute was
        // never started, so it has no routine whose end would send it back.
        world.player.Step(0.02);
        world.player.Step(0.02);
        EXPECT_TRUE(spawned->gameObject()->activeSelf()) << "still taken";
        BoardEffect* next = pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {0.0f});
        EXPECT_NE(next, spawned) << "each spawn takes a further substitute";
        // Called on the shared store, which knows the instances handed out. It also leaves no
        // substitute taken when the next tier is tried.
        pieces->ReturnAllInstancesToPersistedLocation();
        EXPECT_FALSE(spawned->gameObject()->activeSelf()) << "the clean-up takes them back";
        EXPECT_FALSE(next->gameObject()->activeSelf());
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
        // The typed form hands back the concrete class and passes it to the initialiser. At Low
        // the pool yields a dummy that cannot be cast, so the result is null and the initialiser
        // is not called.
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

namespace BoardEffectTest {
namespace {

// An effect with a burst in world space and, on a child, a system that keeps its space and gravity.
class ParticlePoolTest : public BoardEffectTest {
protected:
    ParticlePoolTest() {
        Engine::ObjectTemplates::Register("Effects/Particles", [](Engine::GameObject& root) {
            root.AddComponent<CountingEffect>();
            auto* burst = root.AddComponent<Engine::ParticleSystem>();
            burst->main().gravityModifier = 0.5f;
            root.AddComponent<Engine::ParticleSystemRenderer>()->SetSharedMaterial(
                std::make_shared<Engine::Material>(nullptr));
            // Creation order matters: this is child 0 and "Curved" is child 1, and the test
            // fetches both by index.
            Engine::GameObject* kept = Engine::GameObject::Create("Kept", root.transform());
            auto* keptSystem = kept->AddComponent<Engine::ParticleSystem>();
            // A range between two constants, unlike the burst's single one. Its upper end must
            // still read 2 after the fitting, because the marker below opts out of the gravity
            // change.
            keptSystem->main().gravityModifier = Engine::ParticleValue(1.0f, 2.0f);
            auto* marker = kept->AddComponent<IgnoreVisualBoardPoolParticleAlterations>();
            marker->ignoreSimulationSpaceModification = true;
            marker->ignoreGravityModification = true;
            Engine::GameObject* curved = Engine::GameObject::Create("Curved", root.transform());
            // The child's own scale of 2 must stay out of the gravity: the expected multiplier is
            // the board's 0.5, not 0.5 * 2 = 1.
            curved->transform()->SetLocalScale({2, 2, 2});
            auto& gravity = curved->AddComponent<Engine::ParticleSystem>()->main().gravityModifier;
            gravity.mode = Engine::ParticleValue::Mode::Curve;
            // A flat curve at 1, so the board's scale shows up in the curve multiplier alone.
            gravity.curve = Engine::AnimationCurve({Engine::Keyframe(0, 1), Engine::Keyframe(1, 1)});
        });
        particles = Engine::ObjectTemplates::Load("Effects/Particles");
        // A scale other than 1 makes the fitting visible: the burst's authored gravity of 0.5
        // becomes 0.5 * 0.5 = 0.25.
        parent->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    const Engine::GameObject* particles = nullptr;
};

TEST_F(ParticlePoolTest, SystemsLiveInTheBoardsSpaceFollowItsScaleAndFallWithItOnce) {
    VisualBoardPool& pool = Pool(TierType::High);
    BoardEffect* effect = pool.SpawnEffectInstance(*particles, {}, 0, nullptr, {0.0f});
    ASSERT_NE(effect, nullptr);
    auto* burst = effect->GetComponent<Engine::ParticleSystem>();
    auto* kept = effect->transform()->GetChild(0)->gameObject()->GetComponent<Engine::ParticleSystem>();
    auto* curved = effect->transform()->GetChild(1)->gameObject()->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(burst->main().simulationSpace, Engine::ParticleSystemSimulationSpace::Custom);
    EXPECT_EQ(burst->main().customSimulationSpace.get(), parent->transform());
    EXPECT_EQ(burst->main().scalingMode, Engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_FLOAT_EQ(burst->main().gravityModifier.constant, 0.25f) << "0.5 at a board of half scale";
    EXPECT_FLOAT_EQ(effect->GetComponent<Engine::ParticleSystemRenderer>()->material()->GetFloat(
                        VisualBoardPool::ShadowFXScaleProperty),
                    0.5f);
    // The marker keeps what it names and nothing else.
    EXPECT_EQ(kept->main().simulationSpace, Engine::ParticleSystemSimulationSpace::World);
    // The marker names space and gravity but not scaling, so the scaling mode is still changed on
    // this system.
    EXPECT_EQ(kept->main().scalingMode, Engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_FLOAT_EQ(kept->main().gravityModifier.constantMax, 2.0f);
    EXPECT_FLOAT_EQ(curved->main().gravityModifier.curveMultiplier, 0.5f) << "the multiplier is replaced";

    // Again in the attempt: fitted once. After the reset, the space follows a new board, but the
    // gravity is never scaled twice.
    world.player.Step(0.02);
    world.player.Step(0.02);
    // The effect has to be idle here, otherwise the next spawn could not hand out the same
    // instance.
    ASSERT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(pool.SpawnEffectInstance(*particles, {}, 0, nullptr, {0.0f}), effect);
    // A second fitting at half scale would give 0.125.
    EXPECT_FLOAT_EQ(burst->main().gravityModifier.constant, 0.25f);
    world.player.Step(0.02);
    world.player.Step(0.02);
    ASSERT_FALSE(effect->gameObject()->activeSelf());
    // The board's clean-up, then the board goes.
    pool.ResetEffects();
    // The instances are taken back before the old parent is destroyed, because the same effect has
    // to survive that board and be handed out again on the next one.
    pieces->ReturnAllInstancesToPersistedLocation();
    Engine::Object::DestroyImmediate(parent);
    parent = Engine::GameObject::Create("NextBoard");
    Engine::Transform* nextBoard = parent->transform();
    VisualBoardPool& next = Pool(TierType::High);
    EXPECT_EQ(next.SpawnEffectInstance(*particles, {}, 0, nullptr, {0.0f}), effect);
    EXPECT_EQ(burst->main().customSimulationSpace.get(), nextBoard);
    // The new board has the default scale of 1, yet the burst keeps the 0.25 from its first board
    // and does not return to the authored 0.5.
    EXPECT_FLOAT_EQ(burst->main().gravityModifier.constant, 0.25f);
}

TEST_F(ParticlePoolTest, ParticlesSpreadAndFallWithTheBoardsScale) {
    // The same burst on boards of two scales: seen in the world, the smaller board's burst
    // spreads and falls half as far.
    std::vector<float> spread, fall;
    for (const float scale : {1.0f, 0.5f}) {
        parent->transform()->SetLocalScale({scale, scale, scale});
        VisualBoardPool& pool = Pool(TierType::High);
        BoardEffect* effect = pool.SpawnEffectInstance(*particles, {}, 0, nullptr, {0.0f});
        ASSERT_NE(effect, nullptr);
        auto* burst = effect->GetComponent<Engine::ParticleSystem>();
        // The same seed on both boards gives the particle the same birthplace in board space, so
        // the world positions differ by the board's scale alone.
        burst->SetRandomSeed(7);
        burst->shape().scale = {2, 2, 2};
        // Without a starting speed, the movement after birth comes from gravity only.
        burst->main().startSpeed = 0.0f;
        burst->Emit(1);
        // Particles are simulated in the parent's space, so their positions are turned into world
        // space before the two boards are compared.
        const Engine::Vector3 born = parent->transform()->TransformPoint(burst->GetParticles()[0].position);
        burst->Advance(0.5f);
        const Engine::Vector3 then = parent->transform()->TransformPoint(burst->GetParticles()[0].position);
        spread.push_back(born.x);
        fall.push_back(born.y - then.y);
        effect->gameObject()->SetActive(false);
        pool.ResetEffects();
        // A fresh instance for the next board, whose gravity is still as authored.
        Engine::Object::DestroyImmediate(effect->gameObject());
    }
    EXPECT_NEAR(spread[1], spread[0] * 0.5f, 1e-4f);
    EXPECT_NEAR(fall[1], fall[0] * 0.5f, 1e-4f);
    // Two falls of zero would satisfy the ratio above as well, so the larger one must be a real
    // fall.
    EXPECT_GT(fall[0], 0.0f);
}

TEST(NormalizeDepthScaleTest, DepthFollowsTheParentsWidthUnlessThereIsNoUsableParent) {
    // This test does not use the fixture and its world, so it brings a player of its own.
    Engine::Player player;
    struct Case {
        const char* what;
        bool parented;
        Engine::Vector3 parentScale;
        float depth;
    };
    // For the board, 2 * 0.01 / 4 gives a local depth of 0.005, which the parent's depth of 4
    // turns into 0.02 in the world, a hundredth of its width. With no parent, or a parent depth of
    // zero or less, the authored 3 stays, which also avoids a division by zero.
    for (const Case& c :
         {Case{"board", true, {2, 2, 4}, 2 * 0.01f / 4}, Case{"no parent", false, {1, 1, 1}, 3},
          Case{"flat parent", true, {2, 2, 0}, 3}, Case{"mirrored parent", true, {2, 2, -1}, 3}}) {
        Engine::GameObject* parent = Engine::GameObject::Create("Parent");
        parent->transform()->SetLocalScale(c.parentScale);
        Engine::GameObject* effect =
            Engine::GameObject::Create("Effect", c.parented ? parent->transform() : nullptr);
        effect->transform()->SetLocalScale({5, 6, 3});
        VisualBoardPool::NormalizeDepthScale(*effect->transform());
        EXPECT_FLOAT_EQ(effect->transform()->localScale().z, c.depth) << c.what;
        EXPECT_FLOAT_EQ(effect->transform()->localScale().x, 5) << c.what;
        // Destroyed on its own because in the "no parent" case it does not belong to the parent,
        // and before the parent because in the other cases it does.
        Engine::Object::DestroyImmediate(effect);
        Engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(BoardEffectTest, PrewarmingTopsThePoolUpToTheCountAndNeverTakesAway) {
    VisualBoardPool& pool = Pool(TierType::High);
    pool.PrewarmEffect(effectTemplate, 3);
    EXPECT_EQ(pieces->GetAmountOfPrefabInstancesInPool(effectTemplate), 3);
    // The count is a target and not an addition: 3 instances already cover a request for 2, so
    // none is made and none removed.
    pool.PrewarmEffect(effectTemplate, 2);
    EXPECT_EQ(pieces->GetAmountOfPrefabInstancesInPool(effectTemplate), 3);
    // A null template is accepted and adds nothing, as the count of 3 at the end confirms.
    pool.PrewarmEffect(nullptr, 4);
    BoardEffect* effect = pool.SpawnEffectInstance(*effectTemplate, {}, 0, nullptr, {0.0f});
    ASSERT_NE(effect, nullptr);
    // The count includes instances in use: one of the three is now playing and the number is still
    // 3.
    EXPECT_EQ(pieces->GetAmountOfPrefabInstancesInPool(effectTemplate), 3) << "a prewarmed one is reused";
}

// A group starts its children with its own parameters and scale, shows again the children that
// went back to the pool after its last run, and goes back itself once the last child has ended.
TEST_F(BoardEffectTest, AGroupPlaysItsChildrenAsOneEffect) {
    Engine::ComponentTypes::Register<GroupBoardEffect>("GroupBoardEffect");
    Engine::ObjectTemplates::Register("Effects/Group", [](Engine::GameObject& root) {
        auto* group = root.AddComponent<GroupBoardEffect>();
        // Unequal lengths separate the end of a child from the end of the group: the first part
        // ends on step 1, the second on step 3.
        for (int frames : {1, 3}) {
            Engine::GameObject* child = Engine::GameObject::Create("part", root.transform());
            auto* part = child->AddComponent<CountingEffect>();
            part->frames = frames;
            group->subEffects.emplace_back(part);
        }
    });
    Engine::ObjectTemplates::Register(
        "Effects/EmptyGroup", [](Engine::GameObject& root) { root.AddComponent<GroupBoardEffect>(); });
    VisualBoardPool& pool = Pool(TierType::High);
    parent->transform()->SetLocalScale({2, 2, 2});
    // The second run gets children that went inactive in the first, which shows that a start makes
    // them visible again.
    for (int run = 0; run < 2; ++run) {
        BoardEffect* group =
            pool.SpawnEffectInstance(*Engine::ObjectTemplates::Load("Effects/Group"), {}, 0, nullptr, {4.0f});
        ASSERT_NE(group, nullptr);
        // The flag includes inactive children, so a part that was wrongly left hidden is still
        // found and fails the check below.
        auto parts = group->gameObject()->GetComponentsInChildren<CountingEffect>(true);
        ASSERT_EQ(parts.size(), 2u);
        for (CountingEffect* part : parts) {
            EXPECT_TRUE(part->gameObject()->activeSelf()) << "run " << run;
            EXPECT_EQ(part->log.back(), "opened");
            // The log grows over both runs, so the entries are read from its end: in the second
            // run "started" and "opened" follow the first run's "ended".
            EXPECT_EQ(part->log.at(part->log.size() - 2), "started 4.000000");
            EXPECT_FLOAT_EQ(part->EffectScale(), 2.0f);
        }
        world.player.Step(0.02);
        world.player.Step(0.02);
        EXPECT_FALSE(parts[0]->gameObject()->activeSelf()) << "the short child went back";
        EXPECT_TRUE(group->gameObject()->activeSelf()) << "the group waits for its last child";
        // Five steps in all by the end of this loop. The long child finishes on the third, which
        // leaves the group time to notice and go back itself.
        for (int frame = 0; frame < 3; ++frame)
            world.player.Step(0.02);
        EXPECT_FALSE(parts[1]->gameObject()->activeSelf());
        EXPECT_FALSE(group->gameObject()->activeSelf());
    }
    // With no children the group has nothing to wait for and is back after one step. The empty
    // parameter list does no harm, as there is no counting effect to read it.
    BoardEffect* empty =
        pool.SpawnEffectInstance(*Engine::ObjectTemplates::Load("Effects/EmptyGroup"), {}, 0, nullptr, {});
    world.player.Step(0.02);
    EXPECT_FALSE(empty->gameObject()->activeSelf());
}

} // namespace
} // namespace BoardEffectTest
