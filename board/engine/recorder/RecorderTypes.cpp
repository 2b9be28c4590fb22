/*
 * Adds the three recorder action records to the reflection registry under the BoardEngine
 * assembly, each with its namespace-qualified name, through one shared assembly handle.
 */
#include "board/engine/recorder/RecorderTypes.h"

#include "base/reflection/TypeRegistry.h"
#include "board/engine/recorder/RecorderActions.h"

namespace BoardEngine {

void RegisterRecorderTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto a = registry.Assembly("BoardEngine");
    a.Class<MakeMoveActionData>("BoardEngine.MakeMoveActionData");
    a.Class<MovesAddedActionData>("BoardEngine.MovesAddedActionData");
    a.Class<UseBoosterActionData>("BoardEngine.UseBoosterActionData");
}

} // namespace BoardEngine
