#pragma once

#include "core/assets/InstantiatorTags.h"
#include "core/assets/ViewAssetLinking.h"
#include "core/editor_tools/SingletonAsset.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace KorvaneModules::ViewAssetBundles {

// Puts the references a bundle build stripped back on one object template and on every template
// its nested instantiators create.
class IViewAssetLinker {
public:
    virtual ~IViewAssetLinker() = default;
    virtual void LinkAssets(Engine::GameObject* prefab) = 0;
};

// The clients whose component linkers every view asset linker runs, in order.
class IViewAssetLinkerFactoryRepository {
public:
    virtual ~IViewAssetLinkerFactoryRepository() = default;
    virtual std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>> GetAll() = 0;
};

struct AssetListEntry {
    std::shared_ptr<Engine::Object> referencedObject;
    std::string assetPath;
    // Read from the data asset: the object template that stands for `referencedObject`, found on
    // first use (templates register while the game composes).
    std::string referencedTemplate;
};

// The app's shared assets that bundle builds cut out of templates, by project path. A data asset:
// {"assets": [{"assetPath": project path, "referencedObject": object template path}]}.
class StrippedAssets final : public IStrippedAssets, public EditorTools::SingletonAsset<StrippedAssets> {
public:
    std::vector<AssetListEntry> assets;

    bool ShouldAssetBeStripped(const std::string& assetPath) const override;
    // Raises when the path is not listed; a path listed twice gives the later entry's asset.
    std::shared_ptr<Engine::Object> GetAssetForPath(const std::string& assetPath) const override;

    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<StrippedAssets> FromResource(Engine::ResourceFile file);

private:
    void EnsureDictionary() const;

    mutable bool built_ = false;
    mutable std::unordered_map<std::string, std::shared_ptr<Engine::Object>> assetsByPath_;
};

// Gives each stripped instantiator its template back from the table.
class InstantiatorPrefabLinker final : public IComponentLinker {
public:
    InstantiatorPrefabLinker(std::shared_ptr<IStrippedAssets> strippedAssets,
                             std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever)
        : strippedAssets_(std::move(strippedAssets)),
          instantiatorTagRetriever_(std::move(instantiatorTagRetriever)) {}

    void LinkReferencesOnObject(Engine::GameObject* sceneObject) override;

private:
    std::shared_ptr<IStrippedAssets> strippedAssets_;
    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever_;
};

class ViewAssetLinker final : public IViewAssetLinker {
public:
    ViewAssetLinker(std::vector<std::shared_ptr<IComponentLinker>> componentLinkers,
                    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever)
        : componentLinkers_(std::move(componentLinkers)),
          instantiatorTagRetriever_(std::move(instantiatorTagRetriever)) {}

    // Collects the template and the templates its nested instantiators create, depth first and
    // each once, then runs every component linker on each. A linker's error ends the call.
    void LinkAssets(Engine::GameObject* prefab) override;

    const std::vector<std::shared_ptr<IComponentLinker>>& ComponentLinkers() const {
        return componentLinkers_;
    }

private:
    void FindNestedLinkingTags(Engine::GameObject* sceneObject, std::vector<Engine::GameObject*>& found);

    std::vector<std::shared_ptr<IComponentLinker>> componentLinkers_;
    std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever_;
};

// Builds linkers over the dependencies the composer injects once.
class ViewAssetLinkerFactory {
public:
    static void InjectDependencies(std::shared_ptr<IViewAssetLinkerFactoryRepository> factoryRepository,
                                   std::shared_ptr<IInstantiatorTagRetriever> instantiatorTagRetriever);
    // A new linker: the instantiator linker first, then every client's linkers in order.
    static std::shared_ptr<IViewAssetLinker> Build();
};

} // namespace KorvaneModules::ViewAssetBundles

template <>
struct KorvaneModules::EditorTools::SingletonAssetPath<KorvaneModules::ViewAssetBundles::StrippedAssets> {
    static constexpr std::string_view path =
        "Assets/[Settings]/Resources/ViewAssetBundles/StrippedAssets.asset";
};
