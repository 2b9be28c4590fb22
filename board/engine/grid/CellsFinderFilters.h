#pragma once

#include "board/engine/pieces/IPieceDefinition.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

// The piece component classes a filter can name; values without a class are ignored.
enum class CellsFinderComponentTypes : std::int32_t {
    None = 0,
    Health = 10,
    Power = 20,
    Matchable = 30,
    Colorable = 40,
    Gravity = 50,
    EndlessCollector = 60,
    HittableSpawner = 70,
    LayerHittableSpawner = 80,
    SoilBlocker = 90,
    Mailbox = 100,
    RetractableBlocker = 110,
    Overlay = 120,
    Window = 130,
    FoldingPiece = 140,
};

enum class UpperMainLayerIgnoreBehavior : std::int32_t {
    None = 0,
    IgnoreAll = 10,
    IgnoreAllExceptBubbles = 20,
    IgnoreAllExceptBubblesAndOverlay = 30,
    IgnoreAllExceptBubblesOverlayAndWindow = 40,
};

// A component class as the finder tests it: whether a definition has a component of the class.
struct CellsFinderComponentClass {
    CellsFinderComponentTypes type = CellsFinderComponentTypes::None;
    std::function<bool(const IPieceDefinition&)> isOn;
};

// Which class each value stands for: a read-only table of the engine's own classes and those the
// element packages added; a value without a class is left out of the filters that name it.
struct CellsFinderComponentClasses {
    static const CellsFinderComponentClass* Find(CellsFinderComponentTypes type);
};

// A class of an element package (the endless collector, the two spawners, soil, the mailbox,
// chains, windows, folding pieces), declared by the element's module. The engine cannot name the
// element's component: the board's assembly adds each module's class before it makes a board.
struct ElementCellsFinderClass {
    CellsFinderComponentTypes type;
    bool (*isOn)(const IPieceDefinition& definition);
};

// Adds an element's class to the table; one already there, or none, changes nothing. Safe beside
// readers on other threads: a reader keeps the table it found.
void AddCellsFinderComponentClass(const ElementCellsFinderClass* elementClass);

// One filter of the designer's list.
struct CellsFinderFilter {
    std::string description;
    std::vector<CellsFinderComponentTypes> mandatoryComponents;
    BoardEngine::UpperMainLayerIgnoreBehavior upperMainLayerIgnoreBehavior =
        UpperMainLayerIgnoreBehavior::IgnoreAllExceptBubblesOverlayAndWindow;
    bool ignoreActiveGoalsPiece = true;
    bool ignoreActiveRocketGoalsPiece = true;
    bool ignoreActiveUnlockableAreaGoalsPiece = true;

    BoardEngine::UpperMainLayerIgnoreBehavior UpperMainLayerIgnoreBehavior() const {
        return upperMainLayerIgnoreBehavior;
    }
    bool IgnoreActiveGoalsPiece() const { return ignoreActiveGoalsPiece; }
    bool IgnoreActiveRocketGoalsPiece() const { return ignoreActiveRocketGoalsPiece; }
    bool IgnoreActiveUnlockableAreaGoalsPiece() const { return ignoreActiveUnlockableAreaGoalsPiece; }
    std::vector<const CellsFinderComponentClass*> GetMandatoryComponents() const;
};

// The filters asset of the board's booster settings: shared, read-only data.
struct CellsFinderFilters {
    std::vector<CellsFinderFilter> filters;
    std::vector<CellsFinderComponentTypes> forbiddenComponents{
        CellsFinderComponentTypes::Power,           CellsFinderComponentTypes::EndlessCollector,
        CellsFinderComponentTypes::HittableSpawner, CellsFinderComponentTypes::LayerHittableSpawner,
        CellsFinderComponentTypes::Overlay,         CellsFinderComponentTypes::Window};

    const std::vector<CellsFinderFilter>& Iterate() const { return filters; }
    std::vector<const CellsFinderComponentClass*> GetForbiddenComponents() const;

    // Keeps the list's order and drops every value without a class.
    static std::vector<const CellsFinderComponentClass*>
    GetComponents(const std::vector<CellsFinderComponentTypes>& componentsTypes);
    static const CellsFinderComponentClass* GetComponentType(CellsFinderComponentTypes componentType);
};

} // namespace BoardEngine
