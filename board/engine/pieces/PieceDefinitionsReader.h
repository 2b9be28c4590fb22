#pragma once

#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/json/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BoardEngine {

// Piece components by the name the definition files give them. A table starts with the engine's
// own components; each subsystem adds the components it owns from its own registration function
// while the table is made, and the table is read-only once handed on. A factory reads its
// settings from the component's JSON object.
class PieceComponentFactories {
public:
    using Factory =
        std::function<std::shared_ptr<PieceComponent>(const KorvaneModules::JSON::Hashtable& settings)>;
    PieceComponentFactories();
    void Register(const std::string& name, Factory factory);
    const Factory* Find(const std::string& name) const;
    // The names given to Register, in the order given; a name registered twice is listed twice.
    const std::vector<std::string>& RegisteredNames() const { return registered_; }

private:
    std::map<std::string, Factory> factories_;
    std::vector<std::string> registered_;
};

// A "PieceDefinitions" file: {"levelAssetType", "definitions": [{"id", "name", "boardLayer",
// "hitFlags", "multipleHitsPerScope", "allowMultipleDeathSequences", "readableName",
// "components": [{"type", ...settings}]}]}. Unknown components are skipped with a warning.
struct PieceDefinitionsReader {
    static std::shared_ptr<PieceDefinitions> Read(std::string_view json, const std::string& assetName,
                                                  const PieceComponentFactories& componentFactories);
};

} // namespace BoardEngine
