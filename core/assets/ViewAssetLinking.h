#pragma once

#include "platform/engine/core/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ViewAssetBundles {

// The assets a bundle's build stripped from its templates, by project path.
class IStrippedAssets {
public:
    virtual ~IStrippedAssets() = default;
    virtual bool ShouldAssetBeStripped(const std::string& path) const = 0;
    virtual std::shared_ptr<Engine::Object> GetAssetForPath(const std::string& path) const = 0;
};

// Puts back on a template's object what the bundle build stripped from it.
class IComponentLinker {
public:
    virtual ~IComponentLinker() = default;
    virtual void LinkReferencesOnObject(Engine::GameObject* sceneObject) = 0;
};

// Makes the component linkers of one kind for a bundle.
class IViewAssetLinkerFactoryClient {
public:
    virtual ~IViewAssetLinkerFactoryClient() = default;
    virtual std::vector<std::shared_ptr<IComponentLinker>>
    MakeComponentLinkers(std::shared_ptr<IStrippedAssets> strippedAssets) = 0;
};

} // namespace KorvaneModules::ViewAssetBundles
