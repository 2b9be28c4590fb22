#pragma once

#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/json/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BoardEngine {

// Piece components by the name the definition files give them; each subsystem registers the
// components it owns from its own registration function. A factory reads its settings from the
// component's JSON object.
struct PieceComponentFactories {
    using Factory = std::function<std::shared_ptr<PieceComponent>(const KorvaneModules::JSON::Hashtable& settings)>;
    static void Register(const std::string& name, Factory factory);
    static const Factory* Find(const std::string& name);
};

// A "PieceDefinitions" file: {"levelAssetType", "definitions": [{"id", "name", "boardLayer",
// "hitFlags", "multipleHitsPerScope", "allowMultipleDeathSequences", "readableName",
// "components": [{"type", ...settings}]}]}. Unknown components are skipped with a warning.
struct PieceDefinitionsReader {
    static std::shared_ptr<PieceDefinitions> Read(std::string_view json, const std::string& assetName);
};

} // namespace BoardEngine
