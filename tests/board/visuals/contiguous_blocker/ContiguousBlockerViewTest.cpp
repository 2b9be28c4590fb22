// The chain link over a real board: its spring chain shown towards the neighbour it links to, the
// break and the rattle of hits, the failed tap that wakes the whole chain, the chain's removal, and
// the light that pulses in the link's middle.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/rules/contiguous_blocker/ContiguousBlocker.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/contiguous_blocker/SpringSegmentPath.h"
#include "board/visuals/contiguous_blocker/VisualContiguousBlocker.h"
#include "board/visuals/effects/HealthParticleEffect.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace ContiguousBlockerViewTest {
namespace {

using namespace ElementViewsTesting;

// Sets three linked pieces and one normal piece in the bottom row of a board and checks how their
// views show the links between them. The fixture keeps the three views by column. Tests hit the
// pieces or raise the failed-tap event, then look at the sprites, the running effects and whether
// the spring chains are dirty, meaning still moving. A fresh chain is dirty too, so tests about
// waking a chain first run 600 frames to let it settle.
constexpr std::int32_t Main = BoardLayer::Main;

// Directions: 3 left, 4 right.
Placed Link(int direction) {
    return {"cb", R"([{"_type_":"CbState","d":)" + std::to_string(direction) + R"(,"g":-1}])"};
}

class ContiguousBlockerView : public ::testing::Test {
protected:
    // Columns 0 and 1 link to the right and column 2 links back to the left, so the middle link is
    // the target from both sides. The rows are written top first, which puts the links at y 0.
    ContiguousBlockerView()
        : b({"....", "abcx"},
            {{'a', {Link(4)}}, {'b', {Link(4)}}, {'c', {Link(3)}}, {'x', {NormalPiece()}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        for (std::int32_t x = 0; x < 3; ++x) {
            views[x] = b.PartAt<VisualContiguousBlocker>(x, 0, Main);
            ASSERT_NE(views[x], nullptr);
        }
        b.Frames(3);
    }
    ContiguousBlockerState& State(int x) {
        return *views[x]->GetVisualPiece()->Piece()->GetState<ContiguousBlockerState>();
    }
    bool ChainShown(int x) const { return views[x]->SpringChain()->gameObject()->activeSelf(); }
    // Raises the cannot-match event directly, without playing a tap. The cast is to a reference,
    // so an events object without the trigger interface throws std::bad_cast instead of giving
    // null.
    void FailedTap(Coord at) {
        auto* input = b.board->GetSystem<BoardInput>();
        dynamic_cast<IBoardInputEventsTrigger&>(input->Events()).TriggerCannotMatch(at);
    }

    ElementViewsBoard b;
    VisualContiguousBlocker* views[3] = {};
};

TEST_F(ContiguousBlockerView, ItsLightPulsesInTheMiddleOfTheLinkNotOverIt) {
    FlickeringLight* light = views[0]->flickeringLight.get();
    ASSERT_NE(light, nullptr);
    // The widgets are optional and may be empty, so both are ruled out before the first one is
    // taken.
    ASSERT_TRUE(light->widgets.has_value() && !light->widgets->empty());
    auto* glow = (*light->widgets)[0]->GetComponent<Engine::SpriteRenderer>();
    auto* link = views[0]->gameObject()->GetComponentInChildren<Engine::SpriteRenderer>();
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(link, nullptr);
    // Over the whole link its pulse turned it into a pale disc.
    EXPECT_LT(glow->bounds().size().x, link->bounds().size().x * 0.5f);
}

TEST_F(ContiguousBlockerView, EachLinkShowsItsChainToTheNeighbourItLinksTo) {
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        ASSERT_NE(State(x).Link, nullptr);
        EXPECT_TRUE(ChainShown(x));
        EXPECT_TRUE(views[x]->normalSprite->gameObject()->activeSelf());
        EXPECT_FALSE(views[x]->brokenSprite->gameObject()->activeSelf());
        SpringSegmentPath* chain = views[x]->SpringChain();
        // A chain of n segments has n + 1 particles, because both ends count.
        EXPECT_EQ(chain->Particles().size(), static_cast<std::size_t>(chain->numSegments) + 1);
    }
    // Columns 0 and 2 both end at the pivot of column 1, one reached to the right and the other to
    // the left.
    EXPECT_EQ(views[0]->SpringChain()->OtherAnchor(), views[1]->ChainPivot());
    EXPECT_EQ(views[2]->SpringChain()->OtherAnchor(), views[1]->ChainPivot());
}

TEST_F(ContiguousBlockerView, TheBreakShowsItsLookWithOneEffectAndEveryHitRattles) {
    b.Frames(600); // the chains settle
    // If the chain were still moving from its set-up, the dirty check after the hit would pass
    // without a rattle.
    ASSERT_FALSE(views[0]->SpringChain()->IsDirty());
    const std::size_t before = Running(*b.root, views[0]->hitEffect).size();
    b.Hit(0, 0);
    EXPECT_TRUE(State(0).IsBroken());
    EXPECT_TRUE(views[0]->brokenSprite->gameObject()->activeSelf());
    EXPECT_FALSE(views[0]->normalSprite->gameObject()->activeSelf());
    EXPECT_EQ(Running(*b.root, views[0]->hitEffect).size(), before + 1);
    b.Frames(1);
    EXPECT_TRUE(views[0]->SpringChain()->IsDirty()) << "rattled";
    b.Frames(600);
    // Counted afresh after the second settling, as the first effect may have ended in the
    // meantime. The next hit finds the link already broken: it shakes the chain again but spawns
    // nothing.
    const std::size_t after = Running(*b.root, views[0]->hitEffect).size();
    b.Hit(0, 0);
    b.Frames(1);
    EXPECT_EQ(Running(*b.root, views[0]->hitEffect).size(), after) << "broken once";
    EXPECT_TRUE(views[0]->SpringChain()->IsDirty()) << "rattled again";
}

TEST_F(ContiguousBlockerView, AFailedTapWakesEveryChainOfItsActiveChainOnly) {
    b.Frames(600);
    for (int x = 0; x < 3; ++x)
        ASSERT_FALSE(views[x]->SpringChain()->IsDirty());
    // Column 3 holds the normal piece, so the event must leave the three chains at rest.
    FailedTap(Coord(3, 0));
    for (int x = 0; x < 3; ++x)
        EXPECT_FALSE(views[x]->SpringChain()->IsDirty()) << "another cell";
    // Column 2 links directly to column 1 alone, yet column 0 has to wake as well, so the tap
    // reaches the whole chain and not just a neighbour.
    FailedTap(Coord(2, 0));
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(views[x]->SpringChain()->IsDirty()) << x;
}

TEST_F(ContiguousBlockerView, TheChainsRemovalSpawnsClearAndChainBreakEffects) {
    const std::size_t clears = Running(*b.root, views[0]->clearEffect).size();
    const std::size_t breaks = Running(*b.root, views[0]->chainBreakEffect).size();
    // One hit breaks one link, and the chain goes once the three are broken. The effects are
    // counted after the loop, so the test does not fix the moment at which each one spawns.
    for (std::int32_t x = 0; x < 3; ++x) {
        b.Hit(x, 0);
        b.Ticks(1);
    }
    EXPECT_EQ(Running(*b.root, views[0]->clearEffect).size(), clears + 3);
    EXPECT_EQ(Running(*b.root, views[0]->chainBreakEffect).size(), breaks + 3)
        << "every link showed its chain";
}

TEST_F(ContiguousBlockerView, ALinkSetUpBrokenShowsItWithoutAnEffect) {
    const std::size_t before = Running(*b.root, views[1]->hitEffect).size();
    // Changing the state on a bound view counts as a break and spawns the one effect. The Bind
    // calls that follow find the link already broken and must set the sprite without spawning
    // another.
    State(1).SetIsBroken(true);
    views[1]->Bind();
    EXPECT_TRUE(views[1]->brokenSprite->gameObject()->activeSelf());
    EXPECT_EQ(Running(*b.root, views[1]->hitEffect).size(), before + 1) << "only the break itself spawned it";
    views[1]->Bind();
    EXPECT_EQ(Running(*b.root, views[1]->hitEffect).size(), before + 1);
}

} // namespace
} // namespace ContiguousBlockerViewTest
