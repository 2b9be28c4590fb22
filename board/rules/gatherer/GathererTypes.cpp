/*
 * Connects the gatherer to the JSON that describes it and to the board that runs it. Definition
 * files give a piece its target, goal and timings, while level files give a single piece its goal
 * and the amount already gathered. The two meet in the goal: one read from level data stands, and
 * a missing one stays marked until the piece's definition fills it in. The board system entry
 * names its place among the other systems and builds the system from the board's own pieces and
 * cells.
 */
#include "board/rules/gatherer/GathererTypes.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/gatherer/Gatherer.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

const auto& Category() {
    return Logging::BoardElementsLogCategory::Instance();
}

// Upper bound for goals and gathered amounts, in definitions and level data alike. The lower bound
// at each read is 0, so an accepted number can never equal kGoalOfDefinition, which is -1.
constexpr std::int32_t kMostPieces = 1000000;

} // namespace

void RegisterGathererComponents(PieceComponentFactories& components) {
    components.Register("Gatherer", [](const Hashtable& o) {
        auto c = std::make_shared<Gatherer>();
        const SettingsReader read(o, "Gatherer", Category());
        read.Text("targetedPiece", c->targetedPiece, "is not a piece id; the gatherer takes nothing");
        read.WholeNumber("goal", c->goal, 0, kMostPieces);
        read.Seconds("gatheringTimePerCell", c->gatheringTimePerCell);
        // Larger than the flight itself only means the flight ends at once.
        read.Seconds("gatheringEarlyCutOffTime", c->gatheringEarlyCutOffTime);
        return c;
    });
    components.Register("GathererBlocker",
                        [](const Hashtable&) { return std::make_shared<GathererBlocker>(); });
}

namespace LevelJson {

// "Gatherer" comes from level files: a bad member is logged and keeps its default (the goal then
// comes from the piece's definition), so the level still loads.
void RegisterGathererStateRecords(Registry<IRuntimeState>& registry) {
    using S = GathererState;
    using F = FieldsOf<S>;
    registry.Register<S>(
        "Gatherer",
        {F::Custom(
             "g",
             [](const Hashtable& o, const std::string& k, S& s) {
                 SettingsReader(o, "Gatherer", Category()).WholeNumber(k, s.Goal, 0, kMostPieces);
             },
             [](const S& s, const std::string& k, Hashtable& o) {
                 // The mark itself is not written. A state still waiting for its goal is saved
                 // without "g" and so waits again after loading, whereas a goal of 0 is a real
                 // value and is written.
                 if (s.Goal != S::kGoalOfDefinition) o.Append(k, Write(s.Goal));
             }),
         F::Custom(
             "a",
             [](const Hashtable& o, const std::string& k, S& s) {
                 SettingsReader(o, "Gatherer", Category()).WholeNumber(k, s.AmountGathered, 0, kMostPieces);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.AmountGathered)); })});
}

} // namespace LevelJson

const ElementBoardSystem GathererBoardSystem{
    .system = "GathererSystem",
    .after = "MagicAttackingSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // The system keeps references to the board, its pieces and its cells, so it must not
            // be used after the board is gone.
            c.board.AddSystem(
                Fibers::MakePooledShared<GathererSystem>(c.board.Pieces(), c.board.Cells(), c.board));
        },
};

} // namespace BoardEngine
