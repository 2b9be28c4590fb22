/*
 * Registers a factory that builds a compartment component from its JSON settings.
 */
#include "board/rules/piece_compartment/PieceCompartmentTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/engine/settings/SettingsReader.h"
#include "board/rules/element_support/LogCategory.h"
#include "board/rules/piece_compartment/PieceCompartment.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterPieceCompartmentComponents(PieceComponentFactories& components) {
    components.Register("PieceCompartment", [](const Hashtable& o) {
        // A new component per call keeps definitions from sharing settings. Its fields already
        // hold their defaults, 1 hit point and no piece id, when the reader gets them by
        // reference.
        auto c = std::make_shared<PieceCompartment>();
        const SettingsReader read(o, "PieceCompartment", Logging::BoardElementsLogCategory::Instance());
        // The accepted range is 1 to 1000.
        read.WholeNumber("maxHitPoints", c->maxHitPoints, 1, 1000);
        read.Text("containedPiece", c->containedPiece, "is not a piece id; nothing pops out");
        return c;
    });
}

} // namespace BoardEngine
