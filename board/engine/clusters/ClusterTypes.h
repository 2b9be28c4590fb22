#pragma once

#include "base/reflection/Forward.h"

namespace BoardEngine {

class IRuntimeState;
class PieceComponentFactories;
namespace LevelJson {
template <class Base> class Registry;
}

// The piece components of colours, clusters and attack formations under the names the piece
// definition files use.
void RegisterClusterComponents(PieceComponentFactories& components);
// The level-data states of random colour groups, part of the level records from the start.
void RegisterClusterStateRecords(LevelJson::Registry<IRuntimeState>& registry);
void RegisterClusterTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
