#include "board/engine/recorder/RecorderTypes.h"

#include "board/engine/recorder/RecorderActions.h"
#include "foundation/reflection/TypeRegistry.h"

namespace BoardEngine {

void RegisterRecorderTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto a = registry.Assembly("BoardEngine");
    a.Class<MakeMoveActionData>("BoardEngine.MakeMoveActionData");
    a.Class<MovesAddedActionData>("BoardEngine.MovesAddedActionData");
    a.Class<UseBoosterActionData>("BoardEngine.UseBoosterActionData");
}

} // namespace BoardEngine
