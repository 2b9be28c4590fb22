#pragma once

#include "board/engine/level_data/LevelStateRecords.h"

#include <span>
#include <string_view>

namespace BoardEngine {

struct ElementBoardSystem;
class PieceComponentFactories;

// One package of the board's rules as the board's assembly composes it: the piece components it
// reads from the piece definition files and the level records it adds.
struct BoardElementModule {
    // Its folder under board/rules.
    std::string_view folder;
    void (*registerComponents)(PieceComponentFactories& components);
    // Null when its pieces keep no level record of their own.
    LevelJson::StateRecordsTable stateRecords = nullptr;
    // Null when it adds no board system; else the system and its place in the tick order, among
    // the core's rows and the other elements' (`RuntimeGameBoardFactory::RegistrationTable`).
    const ElementBoardSystem* system = nullptr;
};

// Every package of the board's rules, in the order their components are registered: a module
// whose component reads another's settings comes after that one. A new element adds one line.
std::span<const BoardElementModule> BoardElementModules();

} // namespace BoardEngine
