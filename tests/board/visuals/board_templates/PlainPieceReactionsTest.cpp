// What the shipped templates of plain pieces (crates, the sturdy crate, the wall, the vase, the
// frost) show when they are tapped but cannot be used: each its own reaction in place of the
// board's default wobble, over a real board.

#include "board/engine/grid/BoardLayers.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/visuals/invalid_tap/InvalidTapReactions.h"
#include "platform/engine/core/Transform.h"
#include "tests/board/visuals/element_support/ElementViewsBoard.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace PlainPieceReactionsTest {
namespace {

using namespace ElementViewsTesting;

// Taps pieces that cannot be used and measures, frame by frame, how their transforms answer.
// TapInVain raises the refused-tap event, and the tests then run frames and keep the extreme value
// seen, since a reaction has come back to rest by the end. Rocking is read from the z rotation of
// a piece's root, squeezing from the scale of the vase's own pivot. The sturdy box is tapped both
// before and after a hit, as its rock depends on the hits it has left.
constexpr std::int32_t Main = BoardLayer::Main;
// The frost shares its cell with a normal piece, so the layer decides which of the two a lookup
// finds.
constexpr std::int32_t FrostLayer = BoardLayer::Top;

// Turns an angle of 0 to 360 into a signed one, so a swing to either side has a comparable size:
// 350 becomes -10, while 10 stays 10.
float ZAngle(const Engine::Transform& t) {
    const float z = t.localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class PlainPieceReactions : public ::testing::Test {
protected:
    // Box, sturdy box and vase on the bottom row, a normal piece under frost above them.
    PlainPieceReactions()
        : b({"nf.", "BDV"}, {{'B', {{"Box"}}},
                             {'D', {{"Box2"}}},
                             {'V', {{"Vase"}}},
                             {'n', {{"n", R"([{"_type_":"ColorableState","hp":1}])"}}},
                             {'f', {{"n", R"([{"_type_":"ColorableState","hp":2}])"}, {"Frost"}}}}) {}
    void SetUp() override {
        ASSERT_TRUE(b.Ready());
        b.Frames(2);
    }
    void TapInVain(std::int32_t x, std::int32_t y) {
        auto* input = b.board->GetSystem<BoardInput>();
        dynamic_cast<IBoardInputEventsTrigger&>(input->Events()).TriggerCannotMatch(Coord(x, y));
    }
    // The cell must hold a piece with a view on that layer; the result is dereferenced unchecked.
    Engine::Transform& RootAt(std::int32_t x, std::int32_t y, std::int32_t layer = Main) {
        return *b.ViewOf(b.PieceAt(x, y, layer))->transform();
    }
    // The largest swing of the transform's z rotation over the frames.
    float LargestSwing(Engine::Transform& t, int frames) {
        // Sampled once a frame, so the true peak may fall between two samples; the callers allow
        // for this with a tolerance.
        float largest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            b.Frames(1);
            largest = std::max(largest, std::abs(ZAngle(t)));
        }
        return largest;
    }

    ElementViewsBoard b;
};

TEST_F(PlainPieceReactions, EachPlainPieceCarriesItsOwnReaction) {
    EXPECT_NE(b.PartAt<SmallPiecesInputShake>(0, 0, Main), nullptr) << "the box";
    EXPECT_NE(b.PartAt<CustomPerHpInputShake>(1, 0, Main), nullptr) << "the sturdy box";
    EXPECT_NE(b.PartAt<CustomInputSqueeze>(2, 0, Main), nullptr) << "the vase";
    EXPECT_NE(b.PartAt<CustomInputVisualsNoReaction>(1, 1, FrostLayer), nullptr) << "the frost";
    // Asks for the common interface, so a custom reaction of whatever kind would be found.
    EXPECT_EQ(b.PartAt<ICustomInvalidInputVisuals>(0, 1, Main), nullptr)
        << "a lone normal piece keeps the board's own wobble";
}

TEST_F(PlainPieceReactions, TheBoxesRockTheHarderTheFewerHitsTheyHaveLeftAndComeBackStraight) {
    TapInVain(0, 0);
    const float box = LargestSwing(RootAt(0, 0), 20);
    TapInVain(1, 0);
    const float sturdyWhole = LargestSwing(RootAt(1, 0), 20);
    // The accepted ranges, 10.5 to 13.5 and 4 to 6, do not overlap, so a box with the other's
    // strength fails.
    EXPECT_NEAR(box, 12.0f, 1.5f);
    EXPECT_NEAR(sturdyWhole, 5.0f, 1.0f) << "two hits left: a small rock";
    EXPECT_FLOAT_EQ(ZAngle(RootAt(0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(ZAngle(RootAt(1, 0)), 0.0f);

    b.Hit(1, 0);
    b.Ticks(2);
    // The hit must leave the sturdy box standing, or there would be nothing to tap.
    ASSERT_NE(b.PieceAt(1, 0, Main), nullptr) << "one hit left";
    TapInVain(1, 0);
    EXPECT_NEAR(LargestSwing(RootAt(1, 0), 20), 12.0f, 1.5f) << "one hit left: the full rock";
}

TEST_F(PlainPieceReactions, TheVaseGivesUnderTheFingerAndFrostDoesNotBudge) {
    auto* squeeze = b.PartAt<CustomInputSqueeze>(2, 0, Main);
    ASSERT_NE(squeeze, nullptr);
    ASSERT_NE(squeeze->pivot.get(), nullptr);
    ASSERT_NE(squeeze->pivot.get(), &RootAt(2, 0)) << "the vase's picture gives, not its place";
    Engine::Transform& vase = *squeeze->pivot;
    // Kept as the measure for both checks below: how far the vase gives, and that it returns to
    // exactly this scale.
    const Engine::Vector3 before = vase.localScale();
    TapInVain(2, 0);
    float flattest = before.y;
    for (int i = 0; i < 20; ++i) {
        b.Frames(1);
        // Keeps the lowest height, as the last frame alone would show the vase already recovered.
        flattest = std::min(flattest, vase.localScale().y);
        EXPECT_FLOAT_EQ(ZAngle(RootAt(2, 0)), 0.0f) << "no wobble besides";
    }
    // It must lose over a tenth of its height: from 1 to below 0.9.
    EXPECT_LT(flattest, before.y * 0.9f);
    EXPECT_EQ(vase.localScale(), before);

    TapInVain(1, 1);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        b.Frames(1);
        // Both pieces in the cell are watched, each through its own root.
        for (std::int32_t layer : {Main, FrostLayer})
            largest = std::max(largest, std::abs(ZAngle(RootAt(1, 1, layer))));
    }
    // Exactly zero, with no tolerance: even a slight turn in one frame would fail.
    EXPECT_EQ(largest, 0.0f) << "neither the frost nor the piece under it moves";
}

} // namespace
} // namespace PlainPieceReactionsTest
