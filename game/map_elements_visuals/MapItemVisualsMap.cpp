/*
 * Turns the JSON description of level item visuals into a map from level variant to templates, and
 * answers lookups on it. Decoding first fills plain records of strings; type and difficulty names
 * are then matched against fixed tables, and template paths are resolved to loaded objects.
 * Lookups use only those resolved references, so a template registered after the map was built is
 * not noticed. Errors in single entries are logged and do not stop the rest of the map from
 * loading.
 */
#include "game/map_elements_visuals/MapItemVisualsMap.h"

#include "base/logging/Log.h"
#include "core/json/JsonSerializer.h"
#include "core/json/Record.h"
#include "game/map_elements_visuals/LogCategory.h"
#include "game/map_elements_visuals/MapItem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/RectTransform.h"

#include <array>
#include <utility>

namespace Client::MapElementsVisuals {

namespace {

// The file's form of an entry, with names and paths still as text. Unknown names can thus be
// reported with their original spelling.
struct EntryRecord {
    std::string levelType;
    std::string difficulty;
    std::string itemTemplate;
    std::string highlightTemplate;
};
struct MapRecord {
    std::vector<EntryRecord> entries;
    std::string defaultTemplate;
    std::string defaultHighlightTemplate;
};
// The JSON key is "template", which C++ reserves as a keyword, so the member has another name.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<EntryRecord>& r) {
    r.Name("Client.MapElementsVisuals.MapItemVisualsMap.Entry")
        .Field("levelType", &EntryRecord::levelType)
        .Field("difficulty", &EntryRecord::difficulty)
        .Field("template", &EntryRecord::itemTemplate)
        .Field("highlightTemplate", &EntryRecord::highlightTemplate);
}
void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapRecord>& r) {
    r.Name("Client.MapElementsVisuals.MapItemVisualsMap")
        .Field("entries", &MapRecord::entries)
        .Field("defaultTemplate", &MapRecord::defaultTemplate)
        .Field("defaultHighlightTemplate", &MapRecord::defaultHighlightTemplate);
}

// Names are matched exactly, including case. "Undefined" is a valid name here and gives a value,
// unlike a name missing from the table. A new enum value needs a row before the file can use it.
constexpr std::array<std::pair<std::string_view, MapLevelType>, 4> LevelTypes = {{
    {"Undefined", MapLevelType::Undefined},
    {"Regular", MapLevelType::Regular},
    {"Bonus", MapLevelType::Bonus},
    {"Challenge", MapLevelType::Challenge},
}};
constexpr std::array<std::pair<std::string_view, MapLevelDifficulty>, 4> Difficulties = {{
    {"Undefined", MapLevelDifficulty::Undefined},
    {"Normal", MapLevelDifficulty::Normal},
    {"Hard", MapLevelDifficulty::Hard},
    {"SuperHard", MapLevelDifficulty::SuperHard},
}};

// Returns no value for an unknown name, which keeps it distinct from the Undefined member.
template <class E, std::size_t N>
std::optional<E> Member(const std::array<std::pair<std::string_view, E>, N>& members,
                        const std::string& name) {
    for (const auto& [memberName, value] : members)
        if (memberName == name) return value;
    return std::nullopt;
}

void LogError(std::string message) {
    KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                               [message = std::move(message)] { return message; });
}

Engine::GameObject* LoadTemplate(const std::string& path) {
    // An empty path means that no template was named, so it gives null without a lookup.
    return path.empty() ? nullptr : Engine::ObjectTemplates::Load(path);
}

// Null has three causes: an empty path, a template that did not load, or one without a MapItem on
// its root object. Only the last is logged here.
MapItem* ItemTemplate(const std::string& path) {
    Engine::GameObject* root = LoadTemplate(path);
    if (root == nullptr) return nullptr;
    auto* item = root->GetComponent<MapItem>();
    if (item == nullptr) LogError("The template '" + path + "' is not a level item");
    return item;
}

Engine::UI::RectTransform* HighlightTemplate(const std::string& path) {
    Engine::GameObject* root = LoadTemplate(path);
    return root != nullptr ? Engine::UI::RectTransform::Of(root) : nullptr;
}

} // namespace

// Returns null only when the whole file cannot be used. An entry with an unknown variant name is
// skipped, and an unresolved path leaves just that reference empty.
std::shared_ptr<MapItemVisualsMap> MapItemVisualsMap::FromResource(Engine::ResourceFile file) {
    std::shared_ptr<MapRecord> record;
    try {
        record = JsonSerializer::Decode<std::shared_ptr<MapRecord>>(file.data);
    } catch (const std::exception&) {
        // A decode that throws is treated like one that yields no record, so both end in the same
        // log line and a null map.
        record = nullptr;
    }
    if (record == nullptr) {
        LogError("'" + file.path + "' is not a map of level item visuals");
        return nullptr;
    }
    auto map = std::make_shared<MapItemVisualsMap>();
    // Creates the optional list even when the file has no entries; the push_back below needs it to
    // exist.
    map->entries.emplace();
    for (const EntryRecord& entry : record->entries) {
        const auto type = Member(LevelTypes, entry.levelType);
        const auto difficulty = Member(Difficulties, entry.difficulty);
        if (!type || !difficulty) {
            LogError("'" + file.path + "' names an unknown variant (" + entry.levelType + ", " +
                     entry.difficulty + "): the entry is left out");
            continue;
        }
        // The entry is added even if its item template is null. It then still claims its variant,
        // which affects GetTemplate.
        map->entries->push_back({{*type, *difficulty},
                                 ItemTemplate(entry.itemTemplate),
                                 HighlightTemplate(entry.highlightTemplate)});
    }
    map->defaultTemplate = ItemTemplate(record->defaultTemplate);
    map->defaultHighlightTemplate = HighlightTemplate(record->defaultHighlightTemplate);
    return map;
}

// The first entry for the variant decides, even when its template is null; the default serves only
// variants without an entry. If Bonus and Normal is listed with a path that did not resolve, the
// result is null and not the default item.
MapItem* MapItemVisualsMap::GetTemplate(MapLevelVariant variant) const {
    if (entries) {
        for (const Entry& entry : *entries)
            if (entry.variant == variant) return entry.itemTemplate.get();
    }
    return defaultTemplate.get();
}

// Unlike GetTemplate, this passes over matching entries without a highlight. If Regular and Hard
// is listed with an item but no highlight, its item comes from the entry and its highlight from a
// later match or else the default.
Engine::UI::RectTransform* MapItemVisualsMap::GetHighlightTemplate(MapLevelVariant variant) const {
    if (entries) {
        for (const Entry& entry : *entries)
            if (entry.variant == variant && entry.highlightTemplate.get() != nullptr)
                return entry.highlightTemplate.get();
    }
    return defaultHighlightTemplate.get();
}

} // namespace Client::MapElementsVisuals
