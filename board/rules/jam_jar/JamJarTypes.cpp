/*
 * Registers a factory that builds a JamJar component and ignores the settings table, since the jar
 * reads no settings.
 */
#include "board/rules/jam_jar/JamJarTypes.h"

#include "board/engine/pieces/PieceDefinitionsReader.h"
#include "board/rules/jam_jar/JamJar.h"

namespace BoardEngine {

using KorvaneModules::JSON::Hashtable;

void RegisterJamJarComponents(PieceComponentFactories& components) {
    components.Register("JamJar", [](const Hashtable&) { return std::make_shared<JamJar>(); });
}

} // namespace BoardEngine
