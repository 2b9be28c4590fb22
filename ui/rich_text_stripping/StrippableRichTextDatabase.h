#pragma once

#include "core/editor_tools/SingletonAsset.h"
#include "platform/engine/ui/Forward.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
struct ResourceFile;
} // namespace Engine

namespace KorvaneModules::RichTextStripping {

struct StrippableFontHandle {
    std::string ID;
    std::shared_ptr<Engine::UI::FontAsset> FontHandle;
};

struct StrippableMaterialHandle {
    std::string ID;
    std::shared_ptr<Engine::Material> MaterialHandle;
};

// The app's own fonts and font materials by the ids that stripped bundle templates name them by.
// A data asset: {"fontHandles": [{"ID", "FontHandle": font asset name}], "materialHandles":
// [{"ID", "MaterialHandle": material name}]}; the two lookup tables are built on first use.
class StrippableRichTextDatabase : public EditorTools::SingletonAsset<StrippableRichTextDatabase> {
public:
    // Read only by the build step that strips bundles.
    std::shared_ptr<Engine::UI::FontAsset> dummyFont;
    std::vector<std::shared_ptr<Engine::UI::FontAsset>> fontsToStrip;

    std::vector<StrippableFontHandle> fontHandles;
    std::vector<StrippableMaterialHandle> materialHandles;

    bool HasFont(const std::string& id);
    bool TryGetFont(const std::string& id, std::shared_ptr<Engine::UI::FontAsset>& font);
    bool TryGetMaterial(const std::string& id, std::shared_ptr<Engine::Material>& material);

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Unreadable text gives an empty database, logged.
    static std::shared_ptr<StrippableRichTextDatabase> FromResource(Engine::ResourceFile file);

private:
    void EnsureMappings();

    std::map<std::string, std::shared_ptr<Engine::UI::FontAsset>> fontMappings_;
    std::map<std::string, std::shared_ptr<Engine::Material>> materialMappings_;
};

} // namespace KorvaneModules::RichTextStripping

template <>
struct KorvaneModules::EditorTools::SingletonAssetPath<
    KorvaneModules::RichTextStripping::StrippableRichTextDatabase> {
    static constexpr std::string_view path =
        "Assets/[Settings]/RichTextStripping/Resources/StrippableRichTextDatabase.asset";
};
