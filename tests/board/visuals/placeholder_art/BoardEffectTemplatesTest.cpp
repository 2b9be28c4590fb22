/*
 * Takes a table of effect templates through a whole life: spawn, play, end, return to the pool and
 * spawn again. A row holds the template's path, the parameters for its spawn and, where the effect
 * needs it, what the board does in each frame. The rows share one effect world, one rocket head
 * and one flying object, so the loop resets the latter two before each spawn. An effect ends by
 * switching its own object off, and the loop waits for that within a frame limit.
 */
#include "board/visuals/placeholder_art/BoardEffectTemplates.h"

#include "board/rules/power/RocketHead.h"
#include "board/visuals/effects/ShockwaveBoardEffect.h"
#include "board/visuals/effects/TrailEffects.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/rules/power/PowerFixture.h"
#include "tests/board/visuals/effects/EffectTesting.h"

namespace BoardEffectTemplatesTest {
namespace {

using namespace EffectTesting;

// Every kind of effect, spawned as its callers do, plays and goes back to the pool; a second
// spawn reuses the same instance.
TEST(BoardEffectTemplatesTest, EveryKindPlaysAndReturnsToThePool) {
    EffectWorld effects;
    PowerTestSupport::PowerBoard board(5, 5);
    // Shared by pointer with the effect, so the row's step can move and stop the head while the
    // effect plays.
    auto head = std::make_shared<RocketHead>(Coord(1, 0), Coord(0, 2), *board.board,
                                             std::vector<std::shared_ptr<PieceComponent>>{}, 0.0f);
    Engine::GameObject* flying = Engine::GameObject::Create("Flying");
    const Engine::Vector3 arrival(0, 0, 0);
    const struct {
        const char* path;
        EffectParameters parameters;
        std::function<void()> during; // what the board does while it plays
    } cases[] = {
        {BoardEffectTemplates::Particles, {}, nullptr},
        {BoardEffectTemplates::ColorableParticles, {MatchColors::Blue}, nullptr},
        {BoardEffectTemplates::ScaledParticles, {}, nullptr},
        {BoardEffectTemplates::BoxShapeParticles, {2.0f, 1.0f}, nullptr},
        {BoardEffectTemplates::NormalPieceCleared, {MatchColors::Red}, nullptr},
        {BoardEffectTemplates::PiecesMerged, {std::string("b"), 0.0f}, nullptr},
        {BoardEffectTemplates::BlowApart, {}, nullptr},
        {BoardEffectTemplates::Squash, {Coord(1, 0), 0.1f}, nullptr},
        {BoardEffectTemplates::Shockwave, {}, nullptr},
        {BoardEffectTemplates::PieceGoalTrail, {flying, arrival}, nullptr},
        {BoardEffectTemplates::ColoredPieceGoalTrail, {flying, arrival, MatchColors::Yellow}, nullptr},
        {BoardEffectTemplates::PieceGoalTrails, {flying, arrival}, nullptr},
        {BoardEffectTemplates::SeekerTrail, {flying}, nullptr},
        {BoardEffectTemplates::FlyingRocketHead,
         {head},
         [&] {
             // At 0.3 a frame the head has gone 3.9 after 13 frames and 4.2 after 14, which passes
             // 4.0 and stops it.
             head->TraveledDistance += 0.3f;
             head->IsStopped = head->TraveledDistance > 4.0f;
         }},
        {BoardEffectTemplates::HealthParticles, {2}, nullptr},
        {BoardEffectTemplates::AnimationPop, {}, nullptr},
    };
    for (const auto& c : cases) {
        head->TraveledDistance = 0.0f;
        head->IsStopped = false;
        // Away from the arrival point, so that a trail has not already ended at the moment it is
        // spawned.
        flying->transform()->SetPosition({3, 3, 0});
        BoardEffect* effect = effects.Spawn(c.path, c.parameters);
        ASSERT_NE(effect, nullptr) << c.path;
        // A dummy is not null and would pass the check above, so it is ruled out by type.
        EXPECT_EQ(dynamic_cast<DummyBoardEffect*>(effect), nullptr) << c.path;
        EXPECT_TRUE(effect->gameObject()->activeSelf()) << c.path << " plays past its spawn";
        // Trails end when their piece lands; seekers when told to stop.
        flying->transform()->SetPosition(arrival);
        // The cast gives null for the other kinds, which are left to end by themselves.
        if (auto* seeker = dynamic_cast<SeekerTrailEffect*>(effect)) seeker->StopMovement(0.0f);
        int frames = 0;
        // The limit turns an effect that never ends into a failed check instead of an endless
        // loop.
        while (effect->gameObject()->activeSelf() && frames < 500) {
            if (c.during) c.during();
            effects.Frame();
            ++frames;
        }
        EXPECT_FALSE(effect->gameObject()->activeSelf()) << c.path << " still runs after 10 s";
        EXPECT_EQ(effect->transform()->parent(), effects.parent->transform()) << c.path;
        // Compares the instance itself: the pool has to hand out the object that has just gone
        // back.
        EXPECT_EQ(effects.Spawn(c.path, c.parameters), effect) << c.path << " is reused";
        // The second life is cut short here, not played out, and leaves the instance free for
        // later rows.
        effect->gameObject()->SetActive(false);
    }
    // The shockwave has by now ended once by itself and once by being switched off, so the count
    // must drop in both cases.
    EXPECT_EQ(ShockwaveBoardEffectCounter::Counter(), 0);
}

} // namespace
} // namespace BoardEffectTemplatesTest
