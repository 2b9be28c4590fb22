#pragma once

#include "board/rules/element_support/ElementModule.h"

namespace BoardEngine {

struct ElementBoardSystem;

class PieceComponentFactories;

// The seeker components under the names the piece definition files use: "SeekersSpawner",
// "SeekerPropeller", "PropellerSeekerMovement", "SeekerTargetOffset" and "SeekerBox".
void RegisterSeekerComponents(PieceComponentFactories& components);

// Its board system and that system's place in the tick order.
extern const ElementBoardSystem SeekerBoardSystem;

// The element as the board's assembly composes it.
inline constexpr BoardElementModule SeekerModule{
    .folder = "seekers", .components = &RegisterSeekerComponents, .system = &SeekerBoardSystem};

} // namespace BoardEngine
