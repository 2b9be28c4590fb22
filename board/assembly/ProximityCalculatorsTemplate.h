#pragma once

namespace KorvaneModules::BoardProximityToCompletion {

// Registers the shipped calculators' template under its resource path, unless one is there
// already (a test's own, say). Every calculator's order, types and weights are set in it. It is
// the assembly's, as it names calculators that elements keep in their own folders (the owl nest's).
void RegisterBoardProximityCalculatorsTemplate();

} // namespace KorvaneModules::BoardProximityToCompletion
