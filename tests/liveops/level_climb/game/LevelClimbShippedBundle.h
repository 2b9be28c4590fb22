/*
 * Gives the tests typed access to the climb's view models from the shipped bundle. ShippedBundle
 * wires the usual bundled assets with an identifier that names the theme and a linker that does
 * nothing, and a callback turns the loaded bundle into the asset model. Each call builds a new set
 * with its own model cache.
 */
#pragma once

// The level climb's shipped "LevelClimbDefault" bundle, as the game's feature assets load it.

#include "liveops/level_climb/game/LevelClimbFlows.h"
#include "services/view_assets/ShippedViewAssetBundles.h"

#include <memory>

namespace LevelClimbTesting {

class NoLinking final : public KorvaneModules::ViewAssetBundles::IViewAssetLinker {
public:
    void LinkAssets(Engine::GameObject*) override {}
};

class ShippedIdentifier final : public KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider {
public:
    bool CanProvide() override { return true; }
    KorvaneModules::ViewAssetBundles::AssetIdentifier Get() override {
        return KorvaneModules::ViewAssetBundles::AssetIdentifier(Client::LevelClimbClient::ThemeName);
    }
};

inline std::shared_ptr<
    KorvaneModules::ViewAssetBundles::IFeatureAssets<Client::LevelClimbClient::ILevelClimbAssetModel>>
ShippedBundle() {
    namespace LCC = Client::LevelClimbClient;
    using KorvaneModules::AssetModels::IViewAssetBundle;
    using KorvaneModules::AssetModels::PrefabModifierCallback;
    return std::make_shared<KorvaneModules::ViewAssetBundles::TypedFeatureAssets<LCC::ILevelClimbAssetModel>>(
        std::make_shared<KorvaneModules::ViewAssetBundles::BundledFeatureAssets>(
            std::make_shared<ShippedIdentifier>(),
            std::make_shared<KorvaneModules::ViewAssetBundles::ShippedViewAssetBundles>(),
            std::make_shared<KorvaneModules::ViewAssetBundles::AssetModelCache<void>>(),
            std::make_shared<NoLinking>(),
            std::make_shared<
                KorvaneModules::ViewAssetBundles::DefaultViewAssetBundlesUnavailableBundlesProvider>(),
            [](std::shared_ptr<IViewAssetBundle> bundle,
               PrefabModifierCallback callback) -> std::shared_ptr<void> {
                // The model is turned into an interface pointer before it becomes a void pointer.
                // A cast back from void is right only for the same pointer type that went in, so
                // returning the concrete pointer directly could give a wrong address.
                std::shared_ptr<LCC::ILevelClimbAssetModel> model =
                    std::make_shared<LCC::LevelClimbAssetModel>(std::move(bundle), std::move(callback));
                return model;
            }));
}

} // namespace LevelClimbTesting
