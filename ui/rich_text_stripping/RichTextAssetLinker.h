#pragma once

#include "core/assets/ViewAssetLinking.h"

#include <memory>
#include <vector>

namespace KorvaneModules::RichTextStripping {

// Puts the app's fonts and font materials back on the labels that a bundle template's tags list.
// Every failure is logged and the walk goes on.
class RichTextAssetLinker final : public ViewAssetBundles::IComponentLinker {
public:
    explicit RichTextAssetLinker(std::shared_ptr<ViewAssetBundles::IStrippedAssets> strippedAssets)
        : strippedAssets_(std::move(strippedAssets)) {}

    void LinkReferencesOnObject(Engine::GameObject* sceneObject) override;

private:
    // Kept for the linker's shape; fonts come from the database.
    std::shared_ptr<ViewAssetBundles::IStrippedAssets> strippedAssets_;
};

class RichTextAssetLinkerFactory final : public ViewAssetBundles::IViewAssetLinkerFactoryClient {
public:
    std::vector<std::shared_ptr<ViewAssetBundles::IComponentLinker>>
    MakeComponentLinkers(std::shared_ptr<ViewAssetBundles::IStrippedAssets> strippedAssets) override;
};

} // namespace KorvaneModules::RichTextStripping
