/*
 * Writes out the shipped lists as text by walking GameModules() in order, so the order of modules,
 * and of entries within each, is the order of the lines.
 */
#include "app/composition/ShippedLists.h"

#include "app/composition/GameModules.h"

namespace Code::BootStrapping {

// PlacementsEntry, for one, gives "RuvavizedoZura;KorvaneModules.Placements.RuvavizedoZuraConfig"
// and a line feed.
std::string BakedConfigurationModulesText() {
    std::string text;
    for (const auto* module : GameModules())
        for (const auto& line : module->BakedConfigurations)
            text.append(line.Module).append(";").append(line.TypeName).append("\n");
    return text;
}

std::string BakedCustomDataTypesText() {
    std::string text;
    for (const auto* module : GameModules())
        for (const auto& line : module->CustomData)
            text.append(line.FeatureType)
                .append(";")
                .append(line.InstanceData)
                .append(";")
                .append(line.TypeData)
                .append("\n");
    return text;
}

} // namespace Code::BootStrapping
