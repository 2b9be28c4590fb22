/*
 * Ties eight element components to the finder types that stand for them, each as a yes-or-no test
 * on a piece definition. ClassOf builds one pair, and the list gathers them for the cells finder.
 */
#include "board/engine/grid/CellsFinderFilters.h"
#include "board/rules/endless_collector/EndlessCollector.h"
#include "board/rules/folding_piece/FoldingPiece.h"
#include "board/rules/hittable_spawner/HittableSpawner.h"
#include "board/rules/layer_hittable_spawner/LayerHittableSpawner.h"
#include "board/rules/mailbox/Mailbox.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/rules/window/Window.h"

namespace BoardEngine {

namespace {

// T is fixed at compile time, so the lambda captures nothing and carries no state.
template <class T> CellsFinderComponentClass ClassOf(CellsFinderComponentTypes type) {
    // A subclass counts (the owl nest is a hittable spawner).
    return {type, [](const IPieceDefinition& definition) { return definition.HasComponent<T>(); }};
}

} // namespace

std::vector<CellsFinderComponentClass> ElementCellsFinderComponentClasses() {
    using Types = CellsFinderComponentTypes;
    // Enumerator and component are paired by hand; a mismatch would still compile and make a
    // filter match the wrong pieces.
    return {ClassOf<EndlessCollector>(Types::EndlessCollector),
            ClassOf<HittableSpawner>(Types::HittableSpawner),
            ClassOf<LayerHittableSpawner>(Types::LayerHittableSpawner),
            ClassOf<SoilBlocker>(Types::SoilBlocker),
            ClassOf<Mailbox>(Types::Mailbox),
            ClassOf<RetractableBlocker>(Types::RetractableBlocker),
            ClassOf<Window>(Types::Window),
            ClassOf<FoldingPiece>(Types::FoldingPiece)};
}

} // namespace BoardEngine
