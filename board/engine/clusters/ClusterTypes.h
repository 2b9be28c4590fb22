#pragma once

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace BoardEngine {

// The piece components of colours, clusters and attack formations under the names the piece
// definition files use, and the level-data states of random colour groups. Called once by the
// game's registration table (and by tests) before definitions or levels are read.
void RegisterClusterComponents();
void RegisterClusterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
