/*
 * Puts hand-made particles into an emitter, steps the player so the mover places them along a
 * spline, and reads their position, size and rotation back. Seeds tie the tests together: a
 * particle's seed decides its slot, and the slot fixes its phase along the path. The hash behind
 * the random variation is checked separately against fixed values, and the lane test then uses it
 * to compute its expected offset.
 */
#include "ui/particle_paths/ParticleSplinePath.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Spline.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ParticleSplinePathTest {

using Engine::Particle;
using Engine::Vector3;
using KorvaneModules::Map::ParticleSplinePath;

// Seeds from 1 up to the largest 32-bit value are covered, the last making sure that wrapping
// arithmetic gives the expected result. The reference values are rounded to float before the
// comparison.
TEST(ParticleSplinePathHashTest, MatchesTheAvalancheOfItsSeedAndSalt) {
    // Golden values computed apart from this code with unbounded integers reduced mod 2^32.
    const struct {
        std::uint32_t seed;
        std::uint32_t salt;
        double value;
    } cases[] = {{1, 1, 0.1574521423317492},
                 {1, 4, 0.7199337617494166},
                 {2, 2, 0.606813827296719},
                 {300, 3, 0.011990585131570697},
                 {0xFFFFFFFFU, 1, 0.8548025318887085}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ParticleSplinePath::Hash01(c.seed, c.salt), static_cast<float>(c.value)) << c.seed;
}

class ParticleSplinePathTest : public testing::Test {
protected:
    // The emitter's object stays inactive while it is configured and is activated last, so the
    // mover first runs with its path, particle limit and 3D sizes already set. The limit of 4 is
    // also the number of slots that the expected phases divide by.
    ParticleSplinePathTest() {
        auto* pathObject = Engine::GameObject::Create("Path");
        container = pathObject->AddComponent<Engine::SplineContainer>();
        container->SetSpline(Engine::Spline::Linear({{0, 0, 0}, {1000, 0, 0}}));
        auto* go = Engine::GameObject::Create("Ambience");
        go->SetActive(false);
        emitter = go->AddComponent<Engine::ParticleSystem>();
        // Keeps the emitter from starting by itself; the particles under test are the ones handed
        // over through SetAlive.
        emitter->main().playOnAwake = false;
        emitter->main().maxParticles = 4;
        emitter->main().startSize3D = true;
        mover = go->AddComponent<ParticleSplinePath>();
        mover->path = container;
        go->SetActive(true);
    }

    // The position (-1, -1, -1) marks a particle that has not been moved, which the degenerate
    // cases look for. A lifetime of 1000 keeps particles from expiring during the short steps.
    static Particle Make(std::uint32_t seed, float size = 10.0f) {
        Particle p;
        p.randomSeed = seed;
        p.startSize = size;
        p.startSize3D = {size, size, 1.0f};
        p.position = {-1, -1, -1};
        p.startLifetime = p.remainingLifetime = 1000.0f;
        return p;
    }
    // Replaces the whole set, so a test lets a particle die by leaving it out of the next list.
    void SetAlive(const std::vector<Particle>& alive) {
        emitter->SetParticles(alive, static_cast<int>(alive.size()));
    }
    // The index is the particle's place in the emitter's array, not its slot, and must be below
    // the number of particles set.
    const Particle& At(int i) const { return emitter->GetParticles()[static_cast<std::size_t>(i)]; }
    // Call it before stepping. With these at zero the expected positions and sizes follow from
    // slot, time and path alone.
    void Plain() { // no randomness in lanes, speeds and sizes
        mover->speedVariation = 0.0f;
        mover->laneSpread = 0.0f;
        mover->sizeVariation = 0.0f;
        mover->wobbleAmplitude = 0.0f;
    }

    Engine::Player player;
    Engine::SplineContainer* container = nullptr;
    Engine::ParticleSystem* emitter = nullptr;
    ParticleSplinePath* mover = nullptr;
};

TEST_F(ParticleSplinePathTest, SlotsSpreadParticlesEvenlyAndMoveThemWithTime) {
    Plain();
    SetAlive({Make(11), Make(22)});
    player.Step(0.02);
    // Read after the step, so it is the time the mover worked with. At t = 0.02, slot 0 has u =
    // 0.125 + 0.001 = 0.126, which is 126 along the path and 121.8 once the 4.2 offset is taken
    // off; slot 1 lands at 371.8.
    const float t = Engine::Time::time();
    for (int s = 0; s < 2; ++s) {
        const float u = (static_cast<float>(s) + 0.5f) / 4.0f + t / 20.0f;
        // Travelling right, aligned: drawn 0.42 sizes behind the path point.
        EXPECT_NEAR(At(s).position.x, u * 1000.0f - 10.0f * 0.42f, 0.05f) << s;
        EXPECT_NEAR(At(s).position.y, 0.0f, 1e-4f);
        EXPECT_EQ(At(s).velocity, Vector3());
        EXPECT_FLOAT_EQ(At(s).startSize3D.x, 10.0f); // right-going: full positive width
    }
    EXPECT_EQ(mover->SlotOf(11), 0);
    EXPECT_EQ(mover->SlotOf(22), 1);
}

TEST_F(ParticleSplinePathTest, EqualSeedsShareASlotAndFreedSlotsAreReclaimedWithNewSizes) {
    SetAlive({Make(7), Make(7), Make(9)});
    player.Step(0.02);
    EXPECT_EQ(At(0).position, At(1).position); // one slot: one lane, phase and size
    EXPECT_EQ(mover->SlotOf(9), 1);
    // Slots follow seeds, not list positions: seed 5 stands second in the list yet takes slot 0,
    // which seed 7 gave up. The slot must also drop the old base size of 10 for the newcomer's 30.
    SetAlive({Make(9), Make(5, 30.0f)}); // 7 died
    player.Step(0.02);
    EXPECT_EQ(mover->SlotOf(7), -1);
    EXPECT_EQ(mover->SlotOf(5), 0); // the lowest free slot
    EXPECT_EQ(mover->SlotBaseSize(0), 30.0f);
}

TEST_F(ParticleSplinePathTest, DegeneratePathsAndEmittersLeaveParticlesAlone) {
    // Three inputs give nothing to place: a path of a single point, a path of zero length, and an
    // emitter with room for no particles. A usable path is restored before the last one, so that
    // only the particle limit is being tested there.
    SetAlive({Make(1)});
    container->SetSpline(Engine::Spline::Linear({{5, 5, 0}}));
    player.Step(0.02);
    EXPECT_EQ(At(0).position, Vector3(-1, -1, -1));
    container->SetSpline(Engine::Spline::Linear({{5, 5, 0}, {5, 5, 0}}));
    player.Step(0.02);
    EXPECT_EQ(At(0).position, Vector3(-1, -1, -1));
    container->SetSpline(Engine::Spline::Linear({{0, 0, 0}, {100, 0, 0}}));
    emitter->main().maxParticles = 0;
    player.Step(0.02);
    EXPECT_EQ(At(0).position, Vector3(-1, -1, -1));
}

TEST_F(ParticleSplinePathTest, LeftwardTravelMirrorsAndVerticalTravelNarrows) {
    Plain();
    // Going backwards along a rightward path means travelling left. The width turns negative while
    // height and rotation stay as they were, so the particle is mirrored and not turned upside
    // down.
    mover->isTravellingBackwards = true;
    SetAlive({Make(3)});
    player.Step(0.02);
    EXPECT_FLOAT_EQ(At(0).startSize3D.x, -10.0f);
    EXPECT_FLOAT_EQ(At(0).startSize3D.y, 10.0f);
    EXPECT_FLOAT_EQ(At(0).rotation, 0.0f);

    // Straight up, the width shrinks to 10 * 0.18 = 1.8. The absolute value leaves open which way
    // the particle faces, as vertical travel has no left or right.
    container->SetSpline(Engine::Spline::Linear({{0, 0, 0}, {0, 1000, 0}}));
    mover->isTravellingBackwards = false;
    player.Step(0.02);
    EXPECT_NEAR(std::abs(At(0).startSize3D.x), 10.0f * 0.18f, 1e-4f);
    EXPECT_FLOAT_EQ(At(0).rotation, -20.0f); // tilted at most 20 degrees
}

TEST_F(ParticleSplinePathTest, LanesAreSidewaysToTheDirectionOfTravelInTheEmittersSpace) {
    Plain();
    // The lane maps a hash between 0 and 1 to an offset between -18 and 18: a hash of 0.75 would
    // give 18 * 0.5 = 9. As travel is along x, this offset appears in y.
    mover->laneSpread = 18.0f;
    // With local simulation the stored position is relative to the emitter, which stands at y =
    // 100, so a world height of 9 is stored as -91.
    emitter->main().simulationSpace = Engine::ParticleSystemSimulationSpace::Local;
    emitter->transform()->SetPosition({0, 100, 0});
    SetAlive({Make(1)});
    player.Step(0.02);
    const float lane = 18.0f * (2.0f * ParticleSplinePath::Hash01(1, 2) - 1.0f);
    EXPECT_NEAR(At(0).position.y, lane - 100.0f, 1e-3f); // world y = lane, then into local space
}

} // namespace ParticleSplinePathTest
