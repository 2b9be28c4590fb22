#pragma once

namespace BoardEngine {

class PieceComponentFactories;

// The seeker components under the names the piece definition files use: "SeekersSpawner",
// "SeekerPropeller", "PropellerSeekerMovement", "SeekerTargetOffset" and "SeekerBox".
void RegisterSeekerComponents(PieceComponentFactories& components);

} // namespace BoardEngine
