#pragma once

#include "BuildPaths.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "services/assets/ViewAssetBundle.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/team_views/TeamsAssets.h"

#include <memory>
#include <string>

namespace TeamsAssetsFixture {

// The shipped teams bundle, as the app opens it.
inline std::shared_ptr<KorvaneModules::AssetModels::ViewAssetBundle> ShippedTeamsBundle() {
    const auto bundle = Engine::AssetBundle::LoadFromFile(std::string(BRISEVALE_RESOURCE_ROOT) +
                                                          "/ViewAssetBundles/Shipped/TeamsDefault.bundle");
    return bundle ? KorvaneModules::AssetModels::ViewAssetBundle::FromEngineBundle(*bundle) : nullptr;
}

// The teams feature assets with a switch for "downloaded"; the model is built once per bundle,
// as the feature assets cache it, and every template load is counted.
class FeatureAssets final
    : public KorvaneModules::ViewAssetBundles::IFeatureAssets<KorvaneModules::Teams::IAssetModel> {
public:
    explicit FeatureAssets(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle)
        : bundle_(std::move(bundle)) {}
    bool available = true;
    int modelRequests = 0;
    int templateLoads = 0;
    bool AreAssetsAvailable() override { return available; }
    std::shared_ptr<KorvaneModules::Teams::IAssetModel> GetAssetModel() override {
        ++modelRequests;
        if (!available)
            throw std::runtime_error("Tried to get an asset before the asset bundle was downloaded");
        if (!model_)
            model_ = std::make_shared<KorvaneModules::Teams::AssetModel>(
                bundle_, [this](Engine::GameObject*) { ++templateLoads; });
        return model_;
    }
    void Rebuild() { model_.reset(); }

private:
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    std::shared_ptr<KorvaneModules::Teams::IAssetModel> model_;
};

struct ShippedTeams {
    ShippedTeams() {
        KorvaneModules::Teams::RegisterTeamsAssetTypes();
        bundle = ShippedTeamsBundle();
        feature = std::make_shared<FeatureAssets>(bundle);
        assets = std::make_shared<KorvaneModules::Teams::TeamsAssets>(feature);
    }
    std::shared_ptr<KorvaneModules::AssetModels::ViewAssetBundle> bundle;
    std::shared_ptr<FeatureAssets> feature;
    std::shared_ptr<KorvaneModules::Teams::TeamsAssets> assets;
};

// Destroys what a creator returned (a component of a new copy, or the copy itself).
template <class T> void DestroyCopy(T* made) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
        if (made) Engine::Object::DestroyImmediate(made);
    } else if (auto* component = dynamic_cast<Engine::Component*>(made)) {
        Engine::Object::DestroyImmediate(component->gameObject());
    }
}

} // namespace TeamsAssetsFixture
