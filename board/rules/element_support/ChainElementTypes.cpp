/*
 * Registers the makers of three piece components and the level records of their states. The makers
 * read definitions leniently: a member the reader does not overwrite keeps its default. The state
 * records are strict instead, and throw FormatError for a direction or delay out of range, so
 * reading such a record stops rather than continuing with a default.
 */
#include "board/rules/element_support/ChainElementTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/rules/soil_blocker/SoilBlocker.h"
#include "board/rules/window/Window.h"

#include <cmath>
#include <string>

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterChainElementComponents(PieceComponentFactories& components) {
    components.Register("RetractableBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<RetractableBlocker>();
        const SettingsReader read(o, "RetractableBlocker", Logging::BoardElementsLogCategory::Instance());
        read.Bool("allowDirectionChange", c->allowDirectionChange, "is not a boolean");
        read.Bool("destroyStartWhenItsLastPart", c->destroyStartWhenItsLastPart, "is not a boolean");
        read.Seconds("startingPointDeathDelay", c->startingPointDeathDelay);
        return c;
    });
    // Window reads no settings, so its definition object is ignored.
    components.Register("Window", [](const Hashtable&) { return std::make_shared<Window>(); });
    components.Register("SoilBlocker", [](const Hashtable& o) {
        auto c = std::make_shared<SoilBlocker>();
        const SettingsReader read(o, "SoilBlocker", Logging::BoardElementsLogCategory::Instance());
        // The three delays and the speed modifier are read independently, so one refused member
        // does not affect the others.
        read.Seconds("initialDeathDelay", c->initialDeathDelay);
        read.Seconds("deathDelayPerNeighbourDistance", c->deathDelayPerNeighbourDistance);
        read.Seconds("finalDeathDelay", c->finalDeathDelay);
        // Negative modifiers would divide by zero a few rings out.
        read.Float("deathDelaySpeedModiferPerNeighbourDistance",
                   c->deathDelaySpeedModiferPerNeighbourDistance, {0.0, 100.0},
                   "must be 0 to 100; the default stays");
        return c;
    });
}

namespace LevelJson {

void RegisterChainElementStateRecords(Registry<IRuntimeState>& registry) {
    using F = FieldsOf<RetractableBlockerState>;
    using S = RetractableBlockerState;
    // The short strings are the keys used in level files, and each custom reader is paired with a
    // writer for the same key.
    registry.Register<S>(
        "RbState",
        {F::Property("sp", &S::IsStartPoint, &S::SetIsStartPoint),
         F::Custom(
             "d",
             [](const Hashtable& o, const std::string& k, S& s) {
                 std::int32_t value = s.DirectionValue();
                 Read(o, k, value);
                 // Checked before the cast, so 9 throws and no enum value outside 0 to 8 can reach
                 // the state through this reader.
                 if (value < 0 || value > 8)
                     throw FormatError("RbState \"d\" is " + std::to_string(value) +
                                       ", not a chain direction from 0 to 8");
                 s.Direction = static_cast<RetractableBlockerDirection>(value);
             },
             [](const S& s, const std::string& k, Hashtable& o) { o.Append(k, Write(s.DirectionValue())); }),
         F::Member("g", &S::GroupId)});
    registry.Register<WindowState>(
        "WindowState",
        {FieldsOf<WindowState>::Member("gi", &WindowState::GroupId),
         FieldsOf<WindowState>::Property("m", &WindowState::IsMiddlePiece, &WindowState::SetIsMiddlePiece)});
    registry.Register<SoilBlockerState>(
        "SoilBlockerState",
        {FieldsOf<SoilBlockerState>::Member("sbid", &SoilBlockerState::GroupId),
         FieldsOf<SoilBlockerState>::Custom(
             "dd",
             [](const Hashtable& o, const std::string& k, SoilBlockerState& s) {
                 // Seeded with the current delay, so the local holds a defined value even where
                 // Read leaves it alone.
                 float value = s.DeathDelay();
                 Read(o, k, value);
                 // The finite test is needed for NaN, which compares false both with 0 and with 60
                 // and would otherwise pass. A delay of 60 is accepted, 60.5 throws.
                 if (!std::isfinite(value) || value < 0.0f || value > 60.0f)
                     throw FormatError("SoilBlockerState \"dd\" is not a delay from 0 to 60 seconds");
                 s.SetDeathDelay(value);
             },
             [](const SoilBlockerState& s, const std::string& k, Hashtable& o) {
                 o.Append(k, Write(s.DeathDelay()));
             })});
}

} // namespace LevelJson

} // namespace BoardEngine
