#pragma once

#include "base/reflection/Forward.h"

namespace Client::EocTournament {
// The tiered tournament's and the end-of-content tournament's modules, interfaces and composers.
void RegisterEocTournamentTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
} // namespace Client::EocTournament
