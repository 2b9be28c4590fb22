/*
 * Registers the factory that builds a TwoStageItemsContainer component from a JSON object, with a
 * SettingsReader copying two counts and one flag into the new component's fields.
 */
#include "board/rules/two_stage_items_container/TwoStageItemsContainerTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/two_stage_items_container/TwoStageItemsContainer.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterTwoStageItemsContainerComponents(PieceComponentFactories& components) {
    components.Register("TwoStageItemsContainer", [](const Hashtable& o) {
        auto c = std::make_shared<TwoStageItemsContainer>();
        const SettingsReader read(o, "TwoStageItemsContainer", Logging::BoardElementsLogCategory::Instance());
        // Both counts are read with the range 1 to 1000, so a definition that gives 0 or 1001 is
        // out of range.
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        read.WholeNumber("hitsToOpen", c->hitsToOpen, 1, 1000);
        read.Bool("allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy, "is not a boolean");
        return c;
    });
}

} // namespace BoardEngine
