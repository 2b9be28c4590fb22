/*
 * Connects the can to its data formats: one function builds the component from a piece definition,
 * the other reads and writes the state record kept in level data. The definition gives the
 * starting hit points, while the record carries the current count under the key "hp".
 */
#include "board/rules/watering_can/WateringCanTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/watering_can/WateringCan.h"

#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterWateringCanComponents(PieceComponentFactories& components) {
    components.Register("WateringCan", [](const Hashtable& o) {
        auto c = std::make_shared<WateringCan>();
        const SettingsReader read(o, "WateringCan", Logging::BoardElementsLogCategory::Instance());
        // At least 1 here, so a can does not start out with no points.
        read.WholeNumber("hitPoints", c->hitPoints, 1, WateringCan::MaxHitPoints);
        read.Seconds("gravityBlockDelay", c->gravityBlockDelay);
        return c;
    });
}

namespace LevelJson {

void RegisterWateringCanStateRecords(Registry<IRuntimeState>& registry) {
    registry.Register<WateringCanState>(
        "WateringCanState", {FieldsOf<WateringCanState>::Custom(
                                "hp",
                                [](const Hashtable& o, const std::string& k, WateringCanState& s) {
                                    // Starts from the state's present count rather than from an
                                    // unset value.
                                    std::int32_t hp = s.HitPoints();
                                    Read(o, k, hp);
                                    // Wider than the definition's range, because a count in play
                                    // can reach 0. A value such as 1001 or -1 throws before the
                                    // state is touched.
                                    if (hp < 0 || hp > WateringCan::MaxHitPoints)
                                        throw FormatError("WateringCanState \"" + k + "\" is " +
                                                          std::to_string(hp) + ", not 0 to " +
                                                          std::to_string(WateringCan::MaxHitPoints));
                                    s.SetHitPoints(hp);
                                },
                                [](const WateringCanState& s, const std::string& k, Hashtable& o) {
                                    o.Append(k, Write(s.HitPoints()));
                                })});
}

} // namespace LevelJson

} // namespace BoardEngine
