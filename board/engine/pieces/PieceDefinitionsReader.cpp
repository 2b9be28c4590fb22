/*
 * Builds a PieceDefinitions database from JSON text. A table maps each component's type name to a
 * factory; the reader fills in a definition's own fields, has the factory found under each
 * component's name build it from its JSON object, and adds the result to the definition. Once all
 * definitions are in, the database is indexed by id. Invalid JSON or a FormatError refuses the
 * whole text, with a logged error and a null result.
 */
#include "board/engine/pieces/PieceDefinitionsReader.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/level_data/LevelJson.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/LogCategory.h"
#include "board/engine/pieces/MultiCellStates.h"
#include "board/engine/play/GoalItemsContainer.h"
#include "core/json/JsonText.h"

#include <map>

namespace BoardEngine {

using namespace LevelJson;

// These factories make a new component on each call, and they must: adding a component stores its
// definition in it, so a shared one would end up naming only the last definition it was added to.
PieceComponentFactories::PieceComponentFactories() {
    // Filled in directly, not through Register, so the engine's own names do not show up in
    // RegisteredNames().
    auto& t = factories_;
    t["Health"] = [](const Hashtable& o) {
        auto c = std::make_shared<Health>();
        Read(o, "hitPoints", c->hitPoints);
        Read(o, "allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy);
        return c;
    };
    t["BlockAttacksBelowPiece"] = [](const Hashtable&) { return std::make_shared<BlockAttacksBelowPiece>(); };
    t["RectangularMultiCellLayout"] = [](const Hashtable& o) {
        auto c = std::make_shared<RectangularMultiCellLayout>();
        Read(o, "width", c->width);
        Read(o, "height", c->height);
        return c;
    };
    t["StaticMultiCellLayout"] = [](const Hashtable& o) {
        auto c = std::make_shared<StaticMultiCellLayout>();
        Read(o, "coords", c->coords);
        return c;
    };
    t["DynamicMultiCellLayout"] = [](const Hashtable& o) {
        auto c = std::make_shared<DynamicMultiCellLayout>();
        // Without a list the component is still made, with no sizes; otherwise the sizes keep the
        // order of the text.
        if (const ArrayList* sizes = ListAt(o, "sizes"))
            for (const Value& v : *sizes) {
                const Hashtable& so = AsObject(v, "a size");
                MultiCellSizeData size;
                Read(so, "name", size.name);
                Read(so, "width", size.width);
                Read(so, "height", size.height);
                c->multiCellSizeDatas.push_back(size);
            }
        return c;
    };
    t["GoalItemsContainer"] = [](const Hashtable& o) {
        auto c = std::make_shared<GoalItemsContainer>();
        Read(o, "itemsCount", c->itemsCount);
        Read(o, "allowNonDeadlyDamageWhileBusy", c->allowNonDeadlyDamageWhileBusy);
        return c;
    };
    t["PieceSpecificGoalLogic"] = [](const Hashtable& o) {
        auto c = std::make_shared<PieceSpecificGoalLogic>();
        Read(o, "goalLogicType", c->goalLogicType);
        return c;
    };
}

void PieceComponentFactories::Register(const std::string& name, Factory factory) {
    // A later registration replaces an earlier one of the same name, the engine's own included.
    factories_.insert_or_assign(name, std::move(factory));
    registered_.push_back(name);
}

const PieceComponentFactories::Factory* PieceComponentFactories::Find(const std::string& name) const {
    auto it = factories_.find(name);
    // Points into the map, whose nodes stay put as other names are added; registering this same
    // name again changes the function behind the pointer.
    return it == factories_.end() ? nullptr : &it->second;
}

std::shared_ptr<PieceDefinitions>
PieceDefinitionsReader::Read(std::string_view json, const std::string& assetName,
                             const PieceComponentFactories& componentFactories) {
    auto value = KorvaneModules::JSON::JsonText::Read(json);
    if (!value) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PiecesLogCategory::Instance(), [&] {
            return "PieceDefinitions " + assetName + " is not valid JSON";
        });
        return nullptr;
    }
    // Only a FormatError is turned into a null result; other exceptions, such as the one for too
    // many component types, reach the caller.
    try {
        const Hashtable& root = AsObject(*value, "PieceDefinitions");
        auto database = std::make_shared<PieceDefinitions>();
        // Qualified because inside this member function the name Read finds the reader's own Read
        // first.
        LevelJson::Read(root, "levelAssetType", database->levelAssetTypeString);
        LevelJson::Read(root, "folderAssetPath", database->folderAssetPath);
        if (const ArrayList* list = ListAt(root, "definitions")) {
            // Shared by all definitions of the text, so that the look-up lock is taken for the
            // first component of a class and not for each one after it, as long as no new look-up
            // is registered.
            ComponentClassLookups lookups;
            for (const Value& d : *list) {
                const Hashtable& o = AsObject(d, "a definition");
                auto definition = std::make_shared<PieceDefinition>();
                LevelJson::Read(o, "id", definition->id);
                LevelJson::Read(o, "name", definition->name);
                LevelJson::Read(o, "boardLayer", definition->boardLayer);
                LevelJson::Read(o, "hitFlags", definition->hitFlags);
                LevelJson::Read(o, "multipleHitsPerScope", definition->multipleHitsPerScope);
                LevelJson::Read(o, "allowMultipleDeathSequences", definition->allowMultipleDeathSequences);
                LevelJson::Read(o, "readableName", definition->readableName);
                // Layers 0 to 3 are accepted. A -1 or a 4 throws, which also gives up the
                // definitions read before this one.
                if (definition->boardLayer < 0 || definition->boardLayer > 3)
                    throw FormatError("definition " + definition->id + " names board layer " +
                                      std::to_string(definition->boardLayer));
                if (const ArrayList* components = ListAt(o, "components")) {
                    for (const Value& c : *components) {
                        const Hashtable& co = AsObject(c, "a component");
                        std::string type;
                        LevelJson::Read(co, "type", type);
                        const auto* factory = componentFactories.Find(type);
                        if (factory == nullptr) {
                            KorvaneModules::KorvaneLogging::Log::Warning(
                                Logging::PiecesLogCategory::Instance(), [&] {
                                    return "PieceDefinitions " + assetName + ": no component " + type +
                                           " for " + definition->id;
                                });
                            continue;
                        }
                        // The factory gets the whole component object, its type name included.
                        // AddComponent uses the result at once, so a factory must not return null.
                        definition->AddComponent((*factory)(co), lookups);
                    }
                }
                // Only the pointer moves: the definition stays at the address its components
                // already hold.
                database->definitions.push_back(std::move(definition));
            }
        }
        // Has to follow the last push_back, as a changed buffer or size would make Get ignore the
        // index.
        database->IndexById();
        return database;
    } catch (const FormatError& e) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::PiecesLogCategory::Instance(), [&] {
            return "PieceDefinitions " + assetName + " refused: " + e.what();
        });
        return nullptr;
    }
}

} // namespace BoardEngine
