#include "ui/rich_text_stripping/StrippableRichTextDatabase.h"

#include "foundation/logging/Log.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/FontAsset.h"
#include "ui/rich_text_stripping/LogCategory.h"

#include <rapidjson/document.h>

namespace KorvaneModules::RichTextStripping {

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
    rapidjson::Document doc;
    doc.Parse(file.data.data(), file.data.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [&] {
            return file.path + " is not a JSON object; no font can be relinked";
        });
        return database;
    }
    auto entries = [&doc](const char* key) {
        std::vector<std::pair<std::string, std::string>> out;
        if (!doc.HasMember(key) || !doc[key].IsArray()) return out;
        for (const auto& entry : doc[key].GetArray()) {
            if (!entry.IsObject() || !entry.HasMember("ID") || !entry["ID"].IsString()) continue;
            const char* handleKey = std::string_view(key) == "fontHandles" ? "FontHandle" : "MaterialHandle";
            const std::string handle =
                entry.HasMember(handleKey) && entry[handleKey].IsString() ? entry[handleKey].GetString() : "";
            out.emplace_back(entry["ID"].GetString(), handle);
        }
        return out;
    };
    for (auto& [id, name] : entries("fontHandles")) {
        auto font = Engine::UI::FontAsset::Named(name);
        if (!font) {
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                       [&] { return "No font asset \"" + name + "\" for id " + id; });
        }
        database->fontHandles.push_back({id, std::move(font)});
    }
    for (auto& [id, name] : entries("materialHandles")) {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/RichText"));
        material->SetName(name);
        database->materialHandles.push_back({id, std::move(material)});
    }
    return database;
}

} // namespace KorvaneModules::RichTextStripping
