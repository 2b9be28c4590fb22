// The fireworks box's view over a real board: the closed box above one hit point, the opened look
// at exactly one, and the one burst of the hit that opens it, within the board's burst budget.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/pieces/Health.h"
#include "board/visuals/fireworks/VisualFireworksSystem.h"
#include "board/visuals/fireworks_box/VisualFireworksBox.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "foundation/tweening/Tweener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"
#include "tests/board/visuals/element_support/ViewRecorders.h"

#include <gtest/gtest.h>

namespace FireworksBoxViewTest {
namespace {

using namespace ElementViewsTesting;

// Column 0 to 2 of the single row, always on this layer, is where every box in these tests is
// looked up.
constexpr std::int32_t Main = BoardLayer::Main;

// Describes one "fwb" piece with its starting state as JSON; Box(3) gives
// [{"_type_":"HealthState","hp":3}].
Placed Box(int hitPoints) {
    return {"fwb", R"([{"_type_":"HealthState","hp":)" + std::to_string(hitPoints) + "}]"};
}

// Each digit in the row is that box's hit points, so x = 0, 1 and 2 start at 3, 2 and 1. The tests
// address boxes, spawners and hits by that same x.
class FireworksBoxView : public ::testing::Test {
protected:
    FireworksBoxView() : b({"321"}, {{'3', {Box(3)}}, {'2', {Box(2)}}, {'1', {Box(1)}}}) {}
    void SetUp() override {
        // A fatal assertion here skips the test body, so the tests use the pointers found below
        // without checking them again.
        ASSERT_TRUE(b.Ready());
        for (std::int32_t x = 0; x < 3; ++x) {
            boxes[x] = b.PartAt<VisualFireworksBox>(x, 0, Main);
            ASSERT_NE(boxes[x], nullptr);
            spawners[x] = boxes[x]->gameObject()->GetComponent<VisualFireworksSpawner>();
            ASSERT_NE(spawners[x], nullptr);
        }
        budget = b.root->GetComponent<VisualFireworksSystem>()->FireworksVFXSystem();
        ASSERT_NE(budget, nullptr);
        // Bursts() takes the front of this list, which would be undefined on an empty one.
        ASSERT_FALSE(boxes[0]->hitEffects.empty());
        b.Frames(2);
    }
    // Closed and Opened read two separate objects, so neither is the negation of the other: a box
    // without hit points shows neither look.
    bool Closed(std::int32_t x) const { return boxes[x]->boxObject->activeSelf(); }
    bool Opened(std::int32_t x) const { return spawners[x]->sprite->activeSelf(); }
    // Counts running instances of the first entry in the list only. A burst spawns each entry
    // once, so one entry is enough to count bursts.
    std::size_t Bursts() const { return Running(*b.root, boxes[0]->hitEffects.front()).size(); }

    ElementViewsBoard b;
    // Borrowed from the board b, which outlives every use of them; nothing in the fixture deletes
    // them.
    VisualFireworksBox* boxes[3] = {};
    VisualFireworksSpawner* spawners[3] = {};
    VisualFireworksVFXSystem* budget = nullptr;
};

TEST_F(FireworksBoxView, EachHitPointCountShowsItsLookAndOnlyTheHitToTheLastPointBursts) {
    const struct {
        std::int32_t x;
        bool closed, opened;
    } bound[] = {{0, true, false}, {1, true, false}, {2, false, true}};
    for (const auto& c : bound) {
        EXPECT_EQ(Closed(c.x), c.closed) << c.x;
        EXPECT_EQ(Opened(c.x), c.opened) << c.x;
    }
    // The budget's counter and the running effects are checked separately, as a burst could be
    // counted without being seen, or the reverse.
    EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), 0) << "binding bursts nothing";
    EXPECT_EQ(Bursts(), 0u);

    // 3 -> 2 -> 1 -> 0 on the first box.
    const struct {
        std::int32_t left;
        bool closed, opened;
        std::int32_t counted;
    } hits[] = {{2, true, false, 0}, {1, false, true, 1}, {0, false, false, 1}};
    // The counted column is a running total, not a count per hit: the second hit raises it to 1,
    // and the third leaves it there.
    for (const auto& h : hits) {
        b.Hit(0, 0);
        const std::int32_t left = h.left;
        EXPECT_EQ(Closed(0), h.closed) << left;
        EXPECT_EQ(Opened(0), h.opened) << left;
        EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), h.counted) << left;
    }
    EXPECT_EQ(Bursts(), 1u);
}

// Opened at its last hit point, it is still the box a player counted: its outline is the closed
// box's, not a shape of its own lost among the pieces it falls with.
TEST_F(FireworksBoxView, OpenedAtItsLastHitPointItKeepsTheOutlineOfTheBox) {
    // Reduces a sprite to one flag per texel, set where alpha is above 127. Colour is ignored, so
    // two differently painted sprites with the same silhouette compare equal. A missing renderer
    // or sprite gives an empty list.
    const auto outline = [](Engine::GameObject& object) {
        const auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
        std::vector<bool> opaque;
        if (renderer == nullptr || renderer->sprite() == nullptr) return opaque;
        for (const Engine::Color32 texel : renderer->sprite()->texture()->texels())
            opaque.push_back(texel.a > 127);
        return opaque;
    };
    const auto closed = outline(*boxes[0]->boxObject.get());
    // Without this, two objects lacking sprites would both give empty lists and the comparison
    // would pass.
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(outline(*spawners[2]->sprite.get()), closed);
}

TEST_F(FireworksBoxView, TheBurstSpawnsEveryEffectAtTheBoxOnItsLayer) {
    // This box starts at two hit points, so a single hit opens it and leaves it on the board to be
    // measured.
    b.Hit(1, 0);
    const Engine::Vector3 at = boxes[1]->transform()->localPosition();
    for (const Engine::GameObject* effect : boxes[1]->hitEffects) {
        const auto running = Running(*b.root, effect);
        // Exactly one instance is required before front() is read below.
        ASSERT_EQ(running.size(), 1u) << effect->name();
        const Engine::Vector3 p = running.front()->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, at.x);
        EXPECT_FLOAT_EQ(p.y, at.y);
        EXPECT_EQ(running.front()->gameObject()->layer(), boxes[1]->gameObject()->layer());
    }
}

TEST_F(FireworksBoxView, OverTheBurstBudgetTheBoxStillOpensButBurstsNothing) {
    // Fill the budget of the last half second.
    while (budget->SpawnedBoxEffectsCounter() <= VisualFireworksVFXSystem::SPAWNED_BOX_EFFECTS_LIMIT)
        budget->SpawnBoxEffect({}, {}, 0, 0);
    // The loop above runs until the count is past the limit, not merely at it. The value is kept
    // to show that a refused burst is not counted either.
    const std::int32_t full = budget->SpawnedBoxEffectsCounter();
    b.Hit(1, 0);
    EXPECT_FALSE(Closed(1));
    EXPECT_TRUE(Opened(1));
    EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), full);
    EXPECT_EQ(Bursts(), 0u);
    // The budget frees itself after its delay; the next opening bursts again.
    b.Frames(static_cast<int>(VisualFireworksVFXSystem::SPAWNED_BOX_REMOVE_DELAY / 0.02f) + 3);
    // The wait above converts the delay to frames of 0.02 s; the cast drops any fraction, and
    // three spare frames make up for it.
    EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), 0);
    // Box 0 still has its three points, so it takes two hits to bring it to the one at which it
    // opens.
    b.Hit(0, 0);
    b.Hit(0, 0);
    EXPECT_EQ(Bursts(), 1u);
}

TEST_F(FireworksBoxView, TheOpenedLookPopsInAtBindingAndHidesWhenItsDeathBegins) {
    // The box with one hit point opened at binding, and its tween is still running after the
    // frames of SetUp.
    EXPECT_TRUE(spawners[2]->tweener->IsPlaying());
    b.Frames(20);
    EXPECT_FALSE(spawners[2]->tweener->IsPlaying());
    EXPECT_FLOAT_EQ(spawners[2]->sprite->transform()->localScale().x, 1.0f);
    b.Hit(2, 0);
    EXPECT_FALSE(Opened(2));
    EXPECT_FALSE(Closed(2));
    EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), 0) << "the last hit of an opened box bursts nothing";
}

TEST_F(FireworksBoxView, AViewBoundToASecondPieceHearsOnlyThatPiece) {
    VisualPiece* view = boxes[0]->GetVisualPiece();
    // Taken before the rebinding, after which the view would answer with the second piece.
    IPiece* first = view->Piece();
    IPiece* second = b.PieceAt(2, 0, Main);
    view->Unbind();
    view->Created(second, b.visualBoard);
    EXPECT_FALSE(Closed(0)) << "the second piece has one hit point";
    EXPECT_TRUE(Opened(0));
    // One point left is the state in which a heard hit would open the box and burst, so silence
    // here proves the old subscription is gone.
    first->GetState<HealthState>()->SetHitPoints(1);
    first->WasHit().Raise(HitInfo{});
    EXPECT_EQ(budget->SpawnedBoxEffectsCounter(), 0) << "the former piece's hit is not heard";
    EXPECT_TRUE(Opened(0));
}

} // namespace
} // namespace FireworksBoxViewTest
