/*
 * Ties the stored component name to a factory that ignores its JSON and makes a new component on
 * each call, as the component has no settings.
 */
#include "board/rules/colored_blocker_with_gravity/ColoredBlockerWithGravityTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/colored_blocker_with_gravity/ColoredBlockerWithGravity.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterColoredBlockerWithGravityComponents(PieceComponentFactories& components) {
    components.Register("ColoredBlockerWithGravity",
                        [](const Hashtable&) { return std::make_shared<ColoredBlockerWithGravity>(); });
}

} // namespace BoardEngine
