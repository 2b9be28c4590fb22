#pragma once

namespace BoardEngine {

// The power-piece components under the names the piece definition files use. Called once by the
// game's registration table (and by tests) before definitions are read.
void RegisterPowerComponents();

} // namespace BoardEngine
