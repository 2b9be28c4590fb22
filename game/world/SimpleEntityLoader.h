#pragma once

#include "core/json/Record.h"
#include "game/world/WorldBuilding.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
struct ResourceFile;
}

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

    // A data asset among the resources: {"templates": [{"id", "path"}], "folderPaths": [...]}.
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // None, logged, for a file that is not such an asset.
    static std::shared_ptr<SimpleEntityLoader> FromResource(Engine::ResourceFile file);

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

void DescribeJson(JSON::RecordBuilder<SimpleEntityLoader::TemplateEntry>& r);
void DescribeJson(JSON::RecordBuilder<SimpleEntityLoader>& r);

} // namespace KorvaneModules::GameWorld
