#pragma once

#include "core/assets/ViewAssetLinking.h"
#include "core/editor_tools/SingletonAsset.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
struct ResourceFile;
} // namespace Engine

namespace KorvaneModules::ViewAssetBundles {

// Written into a template by the bundle build: the images whose sprite was cut, and the ids to
// put them back by. Entry i of `Ids` belongs to entry i of `Images`.
class StrippedImagesTag : public Engine::ScriptBehaviour {
public:
    StrippedImagesTag() = default;
    StrippedImagesTag(const StrippedImagesTag&) = default;

    std::vector<Engine::Ref<Engine::UI::Image>> Images;
    std::vector<std::string> Ids;

    void AddImage(Engine::UI::Image* image, std::string spriteId);
};

struct StrippableSpriteHandle {
    std::string ID;
    std::shared_ptr<Engine::Sprite> SpriteHandle;
};

// The app's own sprites by the ids stripped templates name them by. A data asset:
// {"spriteHandles": [{"ID", "SpriteHandle": sprite name}]}; the map is built on first use and a
// later handle of an id wins.
class StrippableSpritesDatabase final : public EditorTools::SingletonAsset<StrippableSpritesDatabase> {
public:
    std::vector<StrippableSpriteHandle> spriteHandles;

    bool TryGetSprite(const std::string& id, std::shared_ptr<Engine::Sprite>& sprite);
    bool HasSprite(const std::string& id);

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    // Unreadable text gives an empty database, logged.
    static std::shared_ptr<StrippableSpritesDatabase> FromResource(Engine::ResourceFile file);

private:
    void EnsureMappings();

    bool mapped_ = false;
    std::map<std::string, std::shared_ptr<Engine::Sprite>> spriteMappings_;
};

// Puts the database's sprites back on the images the tags list. Every failure is logged and the
// walk goes on.
class EngineSpritesAssetLinker final : public IComponentLinker {
public:
    using DatabaseSource = std::function<std::shared_ptr<StrippableSpritesDatabase>()>;

    explicit EngineSpritesAssetLinker(std::shared_ptr<IStrippedAssets> strippedAssets,
                                      DatabaseSource database = &StrippableSpritesDatabase::Instance)
        : strippedAssets_(std::move(strippedAssets)), database_(std::move(database)) {}

    void LinkReferencesOnObject(Engine::GameObject* sceneObject) override;

private:
    // Kept for the linker's shape; sprites come from the database.
    std::shared_ptr<IStrippedAssets> strippedAssets_;
    DatabaseSource database_;
};

class EngineSpritesAssetLinkerFactory final : public IViewAssetLinkerFactoryClient {
public:
    std::vector<std::shared_ptr<IComponentLinker>>
    MakeComponentLinkers(std::shared_ptr<IStrippedAssets> strippedAssets) override;
};

} // namespace KorvaneModules::ViewAssetBundles

template <>
struct KorvaneModules::EditorTools::SingletonAssetPath<
    KorvaneModules::ViewAssetBundles::StrippableSpritesDatabase> {
    static constexpr std::string_view path = "Assets/[Settings]/Resources/StrippableSpritesDatabase.asset";
};
