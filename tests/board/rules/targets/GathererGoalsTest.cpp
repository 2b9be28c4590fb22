#include "board/engine/play/GoalsTracker.h"
#include "board/rules/targets/GameBoardSystemProvider.h"
#include "board/rules/targets/TargetEvaluators.h"
#include "tests/board/rules/element_support/ElementBoard.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace GathererGoalsTest {

namespace {

using namespace BoardEngine;
using namespace BoardEngine::TargetValueEvaluation;
using namespace BoardEngine::TargetValueEvaluation::Evaluators;
using ElementBoardTest::ElementBoard;

class NoGoals final : public IGoalClassifier {
public:
    bool IsGoalPiece(IPiece*) const override { return false; }
};

// A board values gatherer goals only while the store holds a gatherer: with none, every piece's value
// is 0, so a calculation may leave the rule out; with one, in a cell or not, it must be asked.
TEST(TargetEvaluators, GathererGoalsScoreOnlyWhileTheStoreHoldsAGatherer) {
    const std::string gatherers =
        R"({"id": "g3", "name": "G3", "boardLayer": 1, "hitFlags": 0, "components": [{"type": "Gatherer",)"
        R"( "targetedPiece": "n", "goal": 3, "gatheringTimePerCell": 0.1, "gatheringEarlyCutOffTime": 0}]})";
    ElementBoard b({"aa", "gX"},
                   {{'a', {"n", R"([{"_type_":"ColorableState","hp":1}])"}}, {'g', {"g3"}}, {'X', {"Box"}}},
                   R"([{"id":"n","pg":500}])", gatherers);
    ASSERT_TRUE(b.Ready());
    TargetEvaluatorGathererGoals evaluator(std::make_shared<TargetEvaluatorGathererGoalsData>(7));
    GameBoardSystemProvider provider(*b.board);
    evaluator.Initialize(provider);
    NoGoals goals;
    IPiece* above = b.At(0, 1);
    EXPECT_TRUE(evaluator.MayScoreOn(b.board->Pieces()));
    EXPECT_EQ(evaluator.Evaluate(above, goals), 7);

    b.board->Pieces().Remove(b.At(0, 0));
    EXPECT_FALSE(evaluator.MayScoreOn(b.board->Pieces()));
    EXPECT_EQ(evaluator.Evaluate(above, goals), 0);
    EXPECT_EQ(evaluator.Evaluate(b.At(1, 1), goals), 0);

    // A gatherer that has no cell still gathers: the rule is asked again.
    ASSERT_NE(b.board->Pieces().CreatePieceWithNoPosition("g3", nullptr, nullptr), nullptr);
    EXPECT_TRUE(evaluator.MayScoreOn(b.board->Pieces()));
}

} // namespace

} // namespace GathererGoalsTest
