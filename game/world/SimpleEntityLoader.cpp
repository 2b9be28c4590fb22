/*
 * Finds entity templates by id. The templates list becomes a map from id to path on first use, and
 * the path is then loaded as an object whose Entity component is the template. Only paths are kept
 * here; ObjectTemplates is asked for the object at each lookup. The loader itself can be decoded
 * from a JSON resource.
 */
#include "game/world/SimpleEntityLoader.h"

#include "core/json/JsonSerializer.h"
#include "game/world/Entity.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"

namespace KorvaneModules::GameWorld {

void DescribeJson(JSON::RecordBuilder<SimpleEntityLoader::TemplateEntry>& r) {
    r.Name("KorvaneModules.GameWorld.SimpleEntityLoader.TemplateEntry")
        .Field("id", &SimpleEntityLoader::TemplateEntry::id)
        .Field("path", &SimpleEntityLoader::TemplateEntry::path);
}

void DescribeJson(JSON::RecordBuilder<SimpleEntityLoader>& r) {
    r.Name("KorvaneModules.GameWorld.SimpleEntityLoader")
        .Field("templates", &SimpleEntityLoader::templates)
        .Field("folderPaths", &SimpleEntityLoader::folderPaths);
}

std::shared_ptr<SimpleEntityLoader> SimpleEntityLoader::FromResource(Engine::ResourceFile file) {
    try {
        return JsonSerializer::Decode<std::shared_ptr<SimpleEntityLoader>>(file.data);
    } catch (const std::exception& e) {
        // A decoding error is logged and turned into null, so the caller has to check the result.
        Engine::Debug::LogError("SimpleEntityLoader: '" + file.path +
                                "' is not an entity loader: " + e.what());
        return nullptr;
    }
}

const std::unordered_map<std::string, std::string>& SimpleEntityLoader::Paths() {
    if (!cachedPathsById_) {
        cachedPathsById_.emplace();
        for (const auto& entry : templates) {
            // try_emplace keeps the first entry: with ids a, b, a the second a is logged and its
            // path ignored.
            if (!cachedPathsById_->try_emplace(entry.id, entry.path).second) {
                Engine::Debug::LogError("SimpleEntityLoader: Duplicate entity id '" + entry.id + "'.");
            }
        }
    }
    return *cachedPathsById_;
}

bool SimpleEntityLoader::HasId(const std::string& id) {
    return !id.empty() && Paths().contains(id);
}

bool SimpleEntityLoader::TryGetFromCache(const std::string& id, Entity*& entityTemplate) {
    entityTemplate = nullptr;
    if (id.empty()) return false;
    const auto& paths = Paths();
    const auto it = paths.find(id);
    if (it == paths.end()) return false;
    if (Engine::GameObject* asset = Engine::ObjectTemplates::Load(it->second)) {
        // An object without an Entity component counts as not found.
        entityTemplate = asset->GetComponent<Entity>();
    }
    return entityTemplate != nullptr;
}

Fibers::Routine SimpleEntityLoader::GetAndCache(std::string id,
                                                std::shared_ptr<Fibers::EnumeratorResult<Entity*>> result) {
    Entity* found = nullptr;
    if (TryGetFromCache(id, found)) {
        result->value = found;
    } else {
        // result->value stays as the caller left it.
        Engine::Debug::LogError("SimpleEntityLoader: Entity with id '" + id + "' not found.");
    }
    co_return;
}

// Nothing is loaded ahead; the lone co_return makes this a routine with no work to do.
Fibers::Routine SimpleEntityLoader::PreloadIntoCache(std::string /*id*/) {
    co_return;
}

Fibers::Routine SimpleEntityLoader::UnloadAll() {
    // Only the path map goes. The next lookup rebuilds it from templates, and references returned
    // by Paths before this are no longer valid.
    cachedPathsById_.reset();
    co_return;
}

} // namespace KorvaneModules::GameWorld
