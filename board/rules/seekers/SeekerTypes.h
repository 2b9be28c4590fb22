#pragma once

namespace BoardEngine {

// The seeker components under the names the piece definition files use: "SeekersSpawner",
// "SeekerPropeller", "PropellerSeekerMovement", "SeekerTargetOffset" and "SeekerBox". Called once
// by the game's registration table (and by tests) before definitions are read.
void RegisterSeekerComponents();

} // namespace BoardEngine
