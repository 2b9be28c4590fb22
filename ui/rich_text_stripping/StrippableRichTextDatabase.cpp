/*
 * Turns a JSON asset into lists of fonts and materials with their ids, and answers lookups by id.
 * FromResource fills the two public lists; the first lookup then copies them into maps, which
 * later lookups search. Fonts are fetched by name from the existing font assets, while each
 * material entry gets a newly made material that carries the entry's name.
 */
#include "ui/rich_text_stripping/StrippableRichTextDatabase.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/FontAsset.h"
#include "ui/rich_text_stripping/LogCategory.h"

namespace KorvaneModules::RichTextStripping {

// An empty map is the sign that it has not been built yet, so handles added to a list after its
// map was filled are not picked up. When an id occurs twice in a list, the later entry wins. Each
// lookup calls this first, which lets the lists be filled at any time before the first one.
void StrippableRichTextDatabase::EnsureMappings() {
    if (fontMappings_.empty()) {
        for (const auto& handle : fontHandles)
            fontMappings_[handle.ID] = handle.FontHandle;
    }
    if (materialMappings_.empty()) {
        for (const auto& handle : materialHandles)
            materialMappings_[handle.ID] = handle.MaterialHandle;
    }
}

bool StrippableRichTextDatabase::HasFont(const std::string& id) {
    EnsureMappings();
    return fontMappings_.contains(id);
}

// The output argument is written only on success, so on false the caller's pointer keeps its
// former value.
bool StrippableRichTextDatabase::TryGetFont(const std::string& id,
                                            std::shared_ptr<Engine::UI::FontAsset>& font) {
    EnsureMappings();
    const auto it = fontMappings_.find(id);
    if (it == fontMappings_.end()) return false;
    font = it->second;
    return true;
}

bool StrippableRichTextDatabase::TryGetMaterial(const std::string& id,
                                                std::shared_ptr<Engine::Material>& material) {
    EnsureMappings();
    const auto it = materialMappings_.find(id);
    if (it == materialMappings_.end()) return false;
    material = it->second;
    return true;
}

std::shared_ptr<StrippableRichTextDatabase>
StrippableRichTextDatabase::FromResource(Engine::ResourceFile file) {
    auto database = std::make_shared<StrippableRichTextDatabase>();
    const auto doc = JSON::JsonText::Read(file.data);
    // Points into doc, which therefore has to stay alive until both lists have been read.
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    if (root == nullptr) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return file.path + " is not a JSON object; no font can be relinked";
        });
        // The caller still gets a database object, and its lookups answer false.
        return database;
    }
    // (id, handle name) of each entry that has a text id.
    auto entries = [root](std::string_view key, std::string_view handleKey) {
        std::vector<std::pair<std::string, std::string>> out;
        const JSON::Value* list = root->Find(key);
        const JSON::ArrayList* array = list != nullptr ? list->AsArray() : nullptr;
        // A key that is absent or does not hold an array counts as an empty list, so the other
        // list can still load.
        if (array == nullptr) return out;
        for (const JSON::Value& entry : *array) {
            const JSON::Hashtable* object = entry.AsObject();
            const JSON::Value* id = object != nullptr ? object->Find("ID") : nullptr;
            // An entry that is not an object, or whose ID is missing or not text, is dropped
            // without a log line.
            if (id == nullptr || id->AsString() == nullptr) continue;
            const JSON::Value* handle = object->Find(handleKey);
            out.emplace_back(*id->AsString(),
                             handle != nullptr && handle->AsString() != nullptr ? *handle->AsString() : "");
        }
        return out;
    };
    for (auto& [id, name] : entries("fontHandles", "FontHandle")) {
        auto font = Engine::UI::FontAsset::Named(name);
        if (!font) {
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                       [&] { return "No font asset \"" + name + "\" for id " + id; });
        }
        database->fontHandles.push_back({id, std::move(font)});
    }
    for (auto& [id, name] : entries("materialHandles", "MaterialHandle")) {
        // One material per entry: two entries with the same name still get separate objects, so
        // changing one leaves the other as it is.
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RichText"));
        material->SetName(name);
        database->materialHandles.push_back({id, std::move(material)});
    }
    return database;
}

} // namespace KorvaneModules::RichTextStripping
