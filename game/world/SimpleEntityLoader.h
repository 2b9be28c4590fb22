#pragma once

#include "game/world/WorldBuilding.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::GameWorld {

// Entity templates by id, from a list of built-in resource paths.
class SimpleEntityLoader final : public IEntityLoader {
public:
    struct TemplateEntry {
        std::string id;
        std::string path;
    };

    std::vector<TemplateEntry> templates;
    // Authoring only.
    std::vector<std::string> folderPaths;

    bool HasId(const std::string& id) override;
    // Ends at once, doing nothing.
    Fibers::Routine PreloadIntoCache(std::string id) override;
    // Ends at once: the template into `result`, or an error line and an empty result.
    Fibers::Routine GetAndCache(std::string id,
                                std::shared_ptr<Fibers::EnumeratorResult<Entity*>> result) override;
    bool TryGetFromCache(const std::string& id, Entity*& entityTemplate) override;
    // Forgets the path cache (rebuilt on next need).
    Fibers::Routine UnloadAll() override;

private:
    const std::unordered_map<std::string, std::string>& Paths();

    std::optional<std::unordered_map<std::string, std::string>> cachedPathsById_;
};

} // namespace KorvaneModules::GameWorld
