// A level's board opens piece by piece once its screen is shown: the piece views wait at nothing,
// pop to full size, and the board takes a tap only once they all stand.

#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/reveal/VisualBoardRevealSystem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

namespace {

template <class T> std::vector<T*> Everywhere() {
    std::vector<T*> out;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
        for (T* found : root->GetComponentsInChildren<T>())
            out.push_back(found);
    return out;
}

// How many piece views stand at full size, and how many are still shrunk to nothing.
struct PieceScales {
    int full = 0;
    int hidden = 0;
};

PieceScales CountPieceScales() {
    PieceScales scales;
    for (BoardEngine::VisualPiece* piece : Everywhere<BoardEngine::VisualPiece>()) {
        if (!piece->gameObject()->activeInHierarchy()) continue;
        const float x = piece->transform()->localScale().x;
        if (x >= 0.999f) ++scales.full;
        if (x <= 0.001f) ++scales.hidden;
    }
    return scales;
}

} // namespace

class BoardRevealJourney : public Journey {};

TEST_F(BoardRevealJourney, TheFirstBoardOpensPieceByPieceBeforeItTakesATap) {
    StartFresh();
    BoardEngine::VisualBoardRevealSystem* reveal = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto systems = Everywhere<BoardEngine::VisualBoardRevealSystem>();
            reveal = systems.empty() ? nullptr : systems.front();
            return reveal != nullptr;
        },
        900, "level 1's board"));
    int completions = 0;
    auto completed = reveal->OnRevealComplete.Subscribe([&] { ++completions; });
    const PieceScales first = CountPieceScales();
    EXPECT_GT(first.hidden, 0) << "the board's pieces are shown before it opens";
    EXPECT_FALSE(reveal->HasAlreadyRevealedBoardOnce());
    Shot("the board before it opens");
    // Part way: some views stand, others still wait.
    bool partWay = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const PieceScales now = CountPieceScales();
            partWay = partWay || (now.full > 0 && now.hidden > 0);
            return reveal->HasAlreadyRevealedBoardOnce();
        },
        600, "the board to open"));
    EXPECT_TRUE(partWay) << "the pieces popped in all at once";
    EXPECT_EQ(completions, 1);
    Step(30);
    const PieceScales opened = CountPieceScales();
    EXPECT_EQ(opened.hidden, 0);
    EXPECT_GT(opened.full, 0);
    Shot("the board opened");
}

} // namespace Journeys
