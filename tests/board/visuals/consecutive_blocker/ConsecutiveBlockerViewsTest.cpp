// The hedges over a real board: the health animation of each count, the hit and death effects, the
// shimmer at the last hit point, the heal; the falling kind's lookups, bounces and destruction.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/rules/healable/Healable.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/consecutive_blocker/VisualConsecutiveBlocker.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonData.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace ConsecutiveBlockerViewsTest {
namespace {

using namespace ElementViewsTesting;

// Checks two kinds of hedge, one that stays put and one that falls, each as a single piece in the
// middle of a 3 by 3 board. HedgeBoard builds the board for the wanted view type and count and
// gives the tests the view and the piece's health and healable states. Hits and heals go through
// the real piece, and the result is read from track 0 of the spine and from the number of running
// effect instances. Those numbers are compared with a count taken just before the action, so what
// was already running does not matter.
constexpr std::int32_t Main = BoardLayer::Main;

// Returns "" for an empty track or an entry without an animation.
std::string Playing(Engine::Skeletal::SkeletonAnimation& spine) {
    const auto entry = spine.AnimationState().GetCurrent(0);
    return entry != nullptr && entry->Animation() != nullptr ? entry->Animation()->Name() : "";
}

// Hedge("Hedge", 2) gives a piece whose only listed state is a HealthState with "hp":2.
Placed Hedge(const char* id, int hitPoints) {
    return {id, R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// A helper object rather than a fixture, because the view type, the piece id and the starting
// count differ from test to test. A constructor cannot use the fatal ASSERT macros, so it returns
// early and leaves pointers null; a test has to check Ready() before it touches them.
template <class View> class HedgeBoard {
public:
    HedgeBoard(const char* id, int hitPoints) : b({"...", ".h.", "..."}, {{'h', {Hedge(id, hitPoints)}}}) {
        if (!b.Ready()) return;
        view = b.PartAt<View>(1, 1, Main);
        if (view == nullptr) return;
        // The word template is required because the type of view depends on View; without it the
        // compiler would read the angle bracket as less-than.
        health = view->GetVisualPiece()->Piece()->template GetState<HealthState>();
        healable = view->GetVisualPiece()->Piece()->template GetState<HealableState>();
        b.Frames(3);
    }
    bool Ready() const { return view != nullptr && health != nullptr && healable != nullptr; }
    // The count is set before the event is raised, so listeners that read it during the event
    // already find 3.
    void Heal() {
        health->SetHitPoints(3);
        healable->InvokeWasHealed();
    }

    ElementViewsBoard b;
    View* view = nullptr;
    HealthState* health = nullptr;
    HealableState* healable = nullptr;
};

TEST(ConsecutiveBlockerView, EachCountRestsPosedAtTheEndOfItsHealthAnimation) {
    for (int hp = 1; hp <= 3; ++hp) {
        SCOPED_TRACE(hp);
        HedgeBoard<VisualConsecutiveBlocker> h("Hedge", hp);
        ASSERT_TRUE(h.Ready());
        h.b.Frames(3);
        // The list is indexed by hit points minus one: a count of 1 rests in animations[0], 3 in
        // animations[2].
        EXPECT_EQ(Playing(*h.view->spine), h.view->animations[static_cast<std::size_t>(hp - 1)]);
        EXPECT_FALSE(h.view->spine->enabled());
    }
}

TEST(ConsecutiveBlockerView, AHitReplaysTheNewCountWithTheHitEffectAndTheLastOneOnlyDies) {
    HedgeBoard<VisualConsecutiveBlocker> h("Hedge", 2);
    ASSERT_TRUE(h.Ready());
    const std::size_t hits = Running(*h.b.root, h.view->hitParticle).size();
    h.b.Hit(1, 1);
    ASSERT_EQ(h.health->HitPoints(), 1);
    EXPECT_EQ(Running(*h.b.root, h.view->hitParticle).size(), hits + 1);
    h.b.Frames(2);
    // The hit took the count from 2 to 1, so index 0 is playing, and the skeleton must be on for
    // the replay to be seen.
    EXPECT_EQ(Playing(*h.view->spine), h.view->animations[0]);
    EXPECT_TRUE(h.view->spine->enabled());
    h.b.Ticks(40);
    EXPECT_FALSE(h.view->spine->enabled());
    // Both counts are taken again, since effects of the first hit may have ended during the forty
    // ticks.
    const auto deaths = Running(*h.b.root, h.view->deathParticle).size();
    const auto hitsBefore = Running(*h.b.root, h.view->hitParticle).size();
    h.b.Hit(1, 1);
    EXPECT_EQ(Running(*h.b.root, h.view->deathParticle).size(), deaths + 1);
    EXPECT_EQ(Running(*h.b.root, h.view->hitParticle).size(), hitsBefore) << "no hit effect on the last";
}

TEST(ConsecutiveBlockerView, TheShimmerStartsAtTheLastHitPointAndAHealEndsIt) {
    HedgeBoard<VisualConsecutiveBlocker> h("Hedge", 2);
    ASSERT_TRUE(h.Ready());
    Engine::ParticleSystem* tingle = h.view->coinTingleParticles.get();
    // At two hit points the particle object is active but silent, so isPlaying tells whether the
    // shimmer runs and activeSelf does not.
    EXPECT_TRUE(tingle->gameObject()->activeSelf());
    EXPECT_FALSE(tingle->isPlaying());
    h.b.Hit(1, 1);
    // Turns the longest delay from seconds into frames of 0.02 s: a delay of 1 s gives 50, plus 40
    // spare frames for the cut-off fraction and the start itself.
    h.b.Frames(static_cast<int>(h.view->maxCoinTingleDelay / 0.02f) + 40);
    EXPECT_TRUE(tingle->isPlaying());
    h.Heal();
    // Checked before another frame runs, so the heal itself must stop the particles.
    EXPECT_FALSE(tingle->isPlaying());
    h.b.Frames(2);
    EXPECT_EQ(Playing(*h.view->spine), h.view->animations[2]) << "the full count again";
    // 200 frames are 4 s at 0.02 s each, time for a delayed start left over from the last hit
    // point to give itself away.
    h.b.Frames(200);
    EXPECT_FALSE(tingle->isPlaying()) << "no shimmer above one hit point";
}

TEST(ConsecutiveBlockerView, AReboundViewHearsOnlyItsCurrentPiece) {
    HedgeBoard<VisualConsecutiveBlocker> h("Hedge", 3);
    ASSERT_TRUE(h.Ready());
    // Binding again must drop the earlier subscription. Each one left behind would spawn its own
    // effect for the same hit, and the count would rise by more than one.
    h.view->Bind();
    h.view->Bind();
    const std::size_t hits = Running(*h.b.root, h.view->hitParticle).size();
    h.b.Hit(1, 1);
    EXPECT_EQ(Running(*h.b.root, h.view->hitParticle).size(), hits + 1);
}

using Gravity = VisualConsecutiveBlockerWithGravity;

TEST(ConsecutiveBlockerWithGravityView, LookupsTakeTheFirstEntryOfExactlyThoseHitPoints) {
    // The lookups need nothing but the lists, so the view is made without a board. Two entries
    // share 2 hit points, and "a" wins because it stands before "c"; 3 and 0 have no entry and
    // give null rather than the nearest one.
    Gravity view;
    view.animations = {{2, "a", 1.0f}, {1, "b", 1.0f}, {2, "c", 1.0f}};
    const struct {
        std::int32_t hp;
        const char* found;
    } cases[] = {{2, "a"}, {1, "b"}, {3, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        const auto* entry = view.GetAnimationInfoForHitPoints(c.hp);
        if (c.found == nullptr)
            EXPECT_EQ(entry, nullptr) << c.hp;
        else
            EXPECT_EQ(entry != nullptr ? entry->Animation() : "", c.found) << c.hp;
    }
    // The bounce list was left empty, so a count found among the health animations is still
    // missing here.
    EXPECT_EQ(view.GetBounceAnimationInfoForHitPoints(2), nullptr);
}

TEST(ConsecutiveBlockerWithGravityView, AHitToOneSwitchesTheIdleParticlesOnAndBlocksBounces) {
    HedgeBoard<Gravity> h("FallingHedge", 2);
    ASSERT_TRUE(h.Ready());
    // These entries carry their own hit points; the test relies on the list being in rising order,
    // with 1 at index 0 and 2 at index 1.
    EXPECT_EQ(Playing(*h.view->spine), h.view->animations[1].Animation());
    EXPECT_FALSE(h.view->spine->enabled());
    h.b.Hit(1, 1);
    EXPECT_TRUE(h.view->IsPlayingHealthAnimation());
    EXPECT_TRUE(h.view->idleParticles->gameObject()->activeSelf());
    // The health animation of the hit is still running, so this landing must leave it on the
    // track. The second landing, forty frames later, gets the bounce for one hit point at that
    // entry's own speed.
    h.view->GetVisualPiece()->Landed.Raise();
    h.b.Frames(3);
    EXPECT_EQ(Playing(*h.view->spine), h.view->animations[0].Animation()) << "a landing waits for the health";
    h.b.Frames(40);
    EXPECT_FALSE(h.view->IsPlayingHealthAnimation());
    h.view->GetVisualPiece()->Landed.Raise();
    h.b.Frames(3);
    EXPECT_EQ(Playing(*h.view->spine), h.view->bounceAnimations[0].Animation());
    EXPECT_FLOAT_EQ(h.view->spine->AnimationState().GetCurrent(0)->TimeScale(),
                    h.view->bounceAnimations[0].AnimationScale());
    h.Heal();
    EXPECT_FALSE(h.view->idleParticles->gameObject()->activeSelf());
}

TEST(ConsecutiveBlockerWithGravityView, TheDestructionFlashesThenClearsAtOnePlace) {
    HedgeBoard<Gravity> h("FallingHedge", 1);
    ASSERT_TRUE(h.Ready());
    const Engine::GameObject* flash = h.view->flashEffectTemplate;
    const Engine::GameObject* clear = h.view->clearEffectTemplate;
    const std::size_t flashes = Running(*h.b.root, flash).size();
    const std::size_t clears = Running(*h.b.root, clear).size();
    h.b.Hit(1, 1);
    h.b.Frames(1);
    // One frame after the last hit the flash is out and the clear effect is not; it is due
    // delayBetweenEffects seconds later. A delay of 0.5 s, for example, means waiting 25 + 2
    // frames.
    EXPECT_EQ(Running(*h.b.root, flash).size(), flashes + 1);
    EXPECT_EQ(Running(*h.b.root, clear).size(), clears);
    h.b.Frames(static_cast<int>(h.view->delayBetweenEffects / 0.02f) + 2);
    const auto cleared = Running(*h.b.root, clear);
    ASSERT_EQ(cleared.size(), clears + 1);
    EXPECT_LE(cleared.back()->transform()->localPosition().z, -1.0f);
    // Calling back() needs the flash to be still running when the clear effect appears, so the
    // test also depends on the flash outliving the delay.
    EXPECT_FLOAT_EQ(cleared.back()->transform()->localPosition().x,
                    Running(*h.b.root, flash).back()->transform()->localPosition().x);
}

TEST(ConsecutiveBlockerWithGravityView, TheClearEffectStillComesWhenTheViewIsReusedBeforeIt) {
    HedgeBoard<Gravity> h("FallingHedge", 1);
    ASSERT_TRUE(h.Ready());
    // The delay must be longer than two frames of 0.02 s. With a shorter one the clear effect
    // could be out before the view is reused, and the test would show nothing.
    ASSERT_GT(h.view->delayBetweenEffects, 0.04f);
    const Engine::GameObject* clear = h.view->clearEffectTemplate;
    const std::size_t clears = Running(*h.b.root, clear).size();
    Engine::GameObject* viewObject = h.view->gameObject();
    h.b.Hit(1, 1);
    h.b.Frames(1);
    // The pool hands the released view to the next hedge before the clear effect is due.
    IPiece* next = h.b.board->Pieces().CreatePieceAt("FallingHedge", Coord(1, 1));
    ASSERT_NE(next, nullptr);
    // Makes sure the new hedge really got the same view object; with a different one the pending
    // effect would not be put to the test.
    ASSERT_EQ(h.b.ViewOf(next)->gameObject(), viewObject);
    h.b.Frames(static_cast<int>(h.view->delayBetweenEffects / 0.02f) + 2);
    // Rebinding the view to the next piece must neither cancel the pending effect nor double it.
    EXPECT_EQ(Running(*h.b.root, clear).size(), clears + 1);
}

} // namespace
} // namespace ConsecutiveBlockerViewsTest
