/*
 * Builds the season pass's feature assets for a theme id from the shipped bundles, so that tests
 * get real views without a running game. ShippedAssets wires the chain together: the identifier
 * names the theme, the bundled assets look it up, and the callback at the end turns the bundle
 * found into the season pass's asset model.
 */
#pragma once

// The season pass's views as the game loads them: the shipped bundle of a theme, without linking.

#include "liveops/season_pass/SeasonPassClient.h"
#include "services/view_assets/ShippedViewAssetBundles.h"

#include <memory>
#include <string>

namespace SeasonPassTesting {

class NoLinking final : public KorvaneModules::ViewAssetBundles::IViewAssetLinker {
public:
    // The bundle code requires a linker, so this one leaves each object as it was loaded.
    void LinkAssets(Engine::GameObject*) override {}
};

class Identifier final : public KorvaneModules::ViewAssetBundles::IAssetIdentifierProvider {
public:
    explicit Identifier(std::string id) : id_(std::move(id)) {}
    // True even for a theme that is not shipped, so such an id shows up as unavailable assets and
    // not as a missing identifier.
    bool CanProvide() override { return true; }
    KorvaneModules::ViewAssetBundles::AssetIdentifier Get() override {
        return KorvaneModules::ViewAssetBundles::AssetIdentifier(id_);
    }

private:
    std::string id_;
};

inline std::shared_ptr<Client::SeasonPass2::SeasonPassProgressionFeatureAssets>
ShippedAssets(const std::string& id = "SeasonPassDefault") {
    namespace SPC = Client::SeasonPass2;
    using KorvaneModules::AssetModels::IViewAssetBundle;
    using KorvaneModules::AssetModels::PrefabModifierCallback;
    return std::make_shared<SPC::SeasonPassProgressionFeatureAssets>(
        std::make_shared<KorvaneModules::ViewAssetBundles::TypedFeatureAssets<SPC::ISeasonPassAssetModel>>(
            std::make_shared<KorvaneModules::ViewAssetBundles::BundledFeatureAssets>(
                std::make_shared<Identifier>(id),
                std::make_shared<KorvaneModules::ViewAssetBundles::ShippedViewAssetBundles>(),
                std::make_shared<KorvaneModules::ViewAssetBundles::AssetModelCache<void>>(),
                std::make_shared<NoLinking>(),
                std::make_shared<
                    KorvaneModules::ViewAssetBundles::DefaultViewAssetBundlesUnavailableBundlesProvider>(),
                [](std::shared_ptr<IViewAssetBundle> bundle,
                   PrefabModifierCallback callback) -> std::shared_ptr<void> {
                    // Held as the interface before its type is erased to void: a void pointer may
                    // only be cast back to the type it came from, and the typed wrapper above
                    // works with ISeasonPassAssetModel.
                    std::shared_ptr<SPC::ISeasonPassAssetModel> model =
                        std::make_shared<SPC::SeasonPassAssetModel>(std::move(bundle), std::move(callback));
                    return model;
                })));
}

} // namespace SeasonPassTesting
