/*
 * Sets off a rocket on a small board and checks the path of its head, the wait before launch and
 * how long moves stay blocked. Rocket writes the level record that turns the piece, Attacks notes
 * each cell attacked from its creation on, and the ticks, 0.02 s each, carry the rocket through
 * delay, launch and flight. An Attacks object therefore has to be made before the rocket is hit.
 */
#include "board/rules/space_rocket/SpaceRocket.h"

#include "board/rules/power/MovesBasedBlockingSystem.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace SpaceRocketTest {
namespace {

using namespace BoardEngine;
using ElementBoardTest::ElementBoard;
using Sollery::BoardEngine::RotatableCellLayoutState;
using Sollery::BoardEngine::SpaceRocket;

// The shipped rocket: 1×2 cells, launching 0.2 s after its death starts, 20 cells a second.
ElementBoard::Placed Rocket(int rotation) {
    // The size stays 1 by 2 for each rotation; only the cr value changes, and the direction is
    // derived from it.
    return {"srk", R"([{"_type_":"RotatableCellLayoutState","s":{"x":1,"y":2},"cr":)" +
                       std::to_string(rotation) + "}]"};
}

class Attacks {
public:
    // The callback keeps a pointer to this object, so it must stay where it was built: use it as a
    // local, without copying or moving it.
    explicit Attacks(ElementBoard& b) {
        sub_ = b.board->GetSystem<AttackSystem>()->CellAttacked().Subscribe(
            [this](const CellAttackInfo& a) { cells.push_back(a.at); });
    }
    bool Contains(Coord at) const { return std::find(cells.begin(), cells.end(), at) != cells.end(); }
    std::vector<Coord> cells;

private:
    Engine::Subscription sub_;
};

TEST(SpaceRocket, ItsHeadFliesTheWayTheLayoutFaces) {
    struct Case {
        int rotation;
        Coord direction;
    };
    // The rotation numbers do not go round the clock: 0 and 1 are opposites, and so are 2 and 3.
    for (const Case c :
         {Case{0, Coord::Up}, Case{1, Coord::Down}, Case{2, Coord::Left}, Case{3, Coord::Right}}) {
        ElementBoard b({".....", ".....", "..r..", ".....", "....."}, {{'r', Rocket(c.rotation)}});
        ASSERT_TRUE(b.Ready());
        IPiece* rocket = b.At(2, 2);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(SpaceRocket::GetDirection(*rocket->GetState<RotatableCellLayoutState>()), c.direction);
        Attacks attacks(b);
        b.HitPiece(rocket);
        b.Ticks(60);
        EXPECT_EQ(b.Count("srk"), 0) << c.rotation;
        const Coord origin(2, 2);
        EXPECT_TRUE(attacks.Contains(origin)) << "the head starts on the rocket's own cell";
        EXPECT_TRUE(attacks.Contains(origin + c.direction + c.direction)) << c.rotation;
        for (const Coord at : attacks.cells) {
            const Coord d(at.x - origin.x, at.y - origin.y);
            // A cell is on the ray when it has no sideways distance and its distance does not
            // point backwards. Facing left, (0, 2) gives -2 * -1 = 2 and passes, while (3, 2)
            // gives 1 * -1 = -1 and fails; the origin gives 0 and passes.
            const bool onRay = (c.direction.x == 0 ? d.x == 0 && d.y * c.direction.y >= 0
                                                   : d.y == 0 && d.x * c.direction.x >= 0);
            EXPECT_TRUE(onRay) << c.rotation << " hit " << at.ToString();
        }
    }
}

TEST(SpaceRocket, ItWaitsTheLaunchDelayAndBlocksMovesWhileItFlies) {
    ElementBoard b({"...", ".r.", "..."}, {{'r', Rocket(0)}});
    ASSERT_TRUE(b.Ready());
    IPiece* rocket = b.At(1, 1);
    const auto* moves = b.board->GetSystem<MovesBasedBlockingSystem>();
    Attacks attacks(b);
    b.HitPiece(rocket);
    b.Ticks(2);
    EXPECT_TRUE(rocket->Busyness().IsBusyWith<SpaceRocket::BusyState>());
    EXPECT_FALSE(moves->IsBlockingMoves());
    // 8 ticks so far, or 0.16 s. The next 4 bring it to 0.24 s, just past the launch.
    b.Ticks(6);
    EXPECT_TRUE(attacks.cells.empty()) << "still waiting its 0.2 s";
    b.Ticks(4);
    EXPECT_TRUE(moves->IsBlockingMoves());
    EXPECT_EQ(rocket->Cell(), nullptr) << "it leaves its cell as it launches";
    b.Ticks(80); // the head flies its full 20 cells at 20 a second
    EXPECT_FALSE(attacks.cells.empty());
    EXPECT_FALSE(moves->IsBlockingMoves());
    EXPECT_EQ(b.Count("srk"), 0);
}

// Keeps the rocket busy with something other than its own launch.
class Holding final : public IBusyState {};

TEST(SpaceRocket, ABusyRocketWaitsUntilItIsFree) {
    ElementBoard b({"...", ".r.", "..."}, {{'r', Rocket(0)}});
    ASSERT_TRUE(b.Ready());
    IPiece* rocket = b.At(1, 1);
    Attacks attacks(b);
    rocket->Busyness().Set(std::make_shared<Holding>());
    rocket->Die();
    // 0.6 s, three times the launch delay, so only the foreign busy state can be holding the
    // rocket back.
    b.Ticks(30);
    EXPECT_TRUE(attacks.cells.empty());
    EXPECT_TRUE(rocket->Busyness().IsBusyWith<Holding>());
    rocket->Busyness().Clear<Holding>();
    b.Ticks(2);
    EXPECT_TRUE(rocket->Busyness().IsBusyWith<SpaceRocket::BusyState>()) << "the delay starts once free";
    b.Ticks(50);
    EXPECT_FALSE(attacks.cells.empty());
    EXPECT_EQ(b.Count("srk"), 0);
}

} // namespace
} // namespace SpaceRocketTest
