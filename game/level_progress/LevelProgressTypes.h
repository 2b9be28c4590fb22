#pragma once

#include "base/reflection/Forward.h"

namespace Client::LevelProgress {

// The composers of the level progressor, board-state access, streak data, live profiling and
// moves adjustment, by their stored names.
void RegisterLevelProgressTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelProgress
