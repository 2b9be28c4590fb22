#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::EocTournament {
// The tiered tournament's and the end-of-content tournament's modules, interfaces and composers.
void RegisterEocTournamentTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
} // namespace Client::EocTournament
