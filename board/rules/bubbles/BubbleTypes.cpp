/*
 * Turns stored piece definitions into bubble components and describes the board system that acts
 * on them. Registration pairs each stored component name with a factory; the spawner alone reads
 * settings from its JSON, while the others are plain markers. The system entry is constant data
 * whose callback builds the system from the context it is handed. That callback dereferences the
 * attack system, tracking lists and goal logics, so the context must hold them before it runs.
 */
#include "board/rules/bubbles/BubbleTypes.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/play/GoalLogics.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/bubbles/Bubbles.h"
#include "board/rules/element_support/ElementSupportTypes.h"
#include "board/rules/element_support/LogCategory.h"
#include "core/fibers/BlockPool.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

namespace {

// A missing offset list gives a spawner with no offsets and no error. A bad entry is dropped
// alone, so the good offsets around it still count.
std::shared_ptr<BubbleSpawner> ReadBubbleSpawner(const Hashtable& o) {
    auto c = std::make_shared<BubbleSpawner>();
    const SettingsReader read(o, "BubbleSpawner", Logging::BoardElementsLogCategory::Instance());
    read.Seconds("blockGravity", c->blockGravity);
    read.Text("bubblePieceDefinition", c->bubblePieceDefinition,
              "is not a piece id; the spawner blows nothing");
    read.WholeNumber("pieceToSpawnHitPoints", c->pieceToSpawnHitPoints, -1, 1000);
    const auto* coords = read.Find("spawnAtCoords");
    if (coords == nullptr) return c;
    const auto* list = coords->AsArray();
    if (list == nullptr) read.Refuse("spawnAtCoords", "is not a list; the spawner blows nothing");
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
        const auto* at = (*list)[i].AsObject();
        // The start value lies outside the accepted -1000 to 1000, so a coordinate still at -10000
        // was never filled in. This tells a missing coordinate from a real 0: an entry with x 2
        // and no y is skipped whole.
        std::int32_t x = -10000, y = -10000;
        if (at != nullptr) {
            const SettingsReader point = read.At(*at);
            point.WholeNumber("x", x, -1000, 1000);
            point.WholeNumber("y", y, -1000, 1000);
        }
        if (x == -10000 || y == -10000) {
            read.Error("spawnAtCoords[" + std::to_string(i) + "] is not an offset; skipped");
            continue;
        }
        c->spawnAtCoords.emplace_back(x, y);
    }
    return c;
}

// For components without settings: the JSON is ignored and each call makes a new instance.
template <class T> PieceComponentFactories::Factory BubbleMarker() {
    return [](const Hashtable&) { return std::make_shared<T>(); };
}

} // namespace

void RegisterBubbleComponents(PieceComponentFactories& components) {
    components.Register("Bubble", BubbleMarker<Bubble>());
    components.Register("ClearBubbleOnDeath", BubbleMarker<ClearBubbleOnDeath>());
    components.Register("BubbleSpawner", [](const Hashtable& o) { return ReadBubbleSpawner(o); });
    components.Register("BubbleGenerator1Hp", BubbleMarker<BubbleGenerator1Hp>());
}

const ElementBoardSystem BubbleBoardSystem{
    .system = "BubbleAttackSystem",
    .after = "PortalSystem",
    .ticked = false,
    .loadsLevelData = false,
    .registerSystem =
        [](ElementSystemContext& c) {
            // Building the system also subscribes it to piece removals and registers the bubble
            // goal logic in the registry passed here.
            c.board.AddSystem(Fibers::MakePooledShared<BubbleAttackSystem>(
                c.board.Pieces(), c.board.Cells(), *c.attack, *c.trackingLists, *c.goalLogics));
        },
};

} // namespace BoardEngine
