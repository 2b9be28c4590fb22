#pragma once

#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/team_collection/game/TeamCollectionViews.h"

#include <memory>
#include <string>

// The event's themed bundle: which templates it holds and how the views are made from them.
namespace Client::TeamCollection {

namespace TCC = Client::TeamCollectionClient;
namespace PF = FeaturesCommon::ProgressionFeature;
template <class T> using ResultOf = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

class ITeamCollectionAssetModel {
public:
    virtual ~ITeamCollectionAssetModel() = default;
    virtual TCC::TeamCollectionConsequenceToken* CreateTeamCollectionConsequenceToken() = 0;
    virtual Fibers::Routine
    CreateTeamCollectionConsequenceTokenAsync(ResultOf<TCC::TeamCollectionConsequenceToken> r) = 0;
    virtual TCC::TeamCollectionFeatureButton* CreateTeamCollectionFeatureButton() = 0;
    virtual Fibers::Routine
    CreateTeamCollectionFeatureButtonAsync(ResultOf<TCC::TeamCollectionFeatureButton> r) = 0;
    virtual PF::IProgressionFeatureInfoView* CreateTeamCollectionInfoView() = 0;
    virtual Fibers::Routine
    CreateTeamCollectionInfoViewAsync(ResultOf<PF::IProgressionFeatureInfoView> r) = 0;
    virtual PF::IProgressionFeatureIntroView* CreateTeamCollectionIntroView() = 0;
    virtual Fibers::Routine
    CreateTeamCollectionIntroViewAsync(ResultOf<PF::IProgressionFeatureIntroView> r) = 0;
    virtual TCC::TeamCollectionMainView* CreateTeamCollectionMainView() = 0;
    virtual Fibers::Routine CreateTeamCollectionMainViewAsync(ResultOf<TCC::TeamCollectionMainView> r) = 0;
    virtual Engine::GameObject* CreateTeamCollectionGameItem() = 0;
    virtual Fibers::Routine CreateTeamCollectionGameItemAsync(ResultOf<Engine::GameObject> r) = 0;
};

class TeamCollectionAssetModelBase : public ITeamCollectionAssetModel {
public:
    TCC::TeamCollectionConsequenceToken* CreateTeamCollectionConsequenceToken() override;
    Fibers::Routine
    CreateTeamCollectionConsequenceTokenAsync(ResultOf<TCC::TeamCollectionConsequenceToken> r) override;
    TCC::TeamCollectionFeatureButton* CreateTeamCollectionFeatureButton() override;
    Fibers::Routine
    CreateTeamCollectionFeatureButtonAsync(ResultOf<TCC::TeamCollectionFeatureButton> r) override;
    PF::IProgressionFeatureInfoView* CreateTeamCollectionInfoView() override;
    Fibers::Routine CreateTeamCollectionInfoViewAsync(ResultOf<PF::IProgressionFeatureInfoView> r) override;
    PF::IProgressionFeatureIntroView* CreateTeamCollectionIntroView() override;
    Fibers::Routine CreateTeamCollectionIntroViewAsync(ResultOf<PF::IProgressionFeatureIntroView> r) override;
    TCC::TeamCollectionMainView* CreateTeamCollectionMainView() override;
    Fibers::Routine CreateTeamCollectionMainViewAsync(ResultOf<TCC::TeamCollectionMainView> r) override;
    Engine::GameObject* CreateTeamCollectionGameItem() override;
    Fibers::Routine CreateTeamCollectionGameItemAsync(ResultOf<Engine::GameObject> r) override;

protected:
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
    virtual Fibers::Routine GetAssetAsync(const std::string& subPathWithExtension,
                                          ResultOf<Engine::GameObject> r) = 0;
};

class TeamCollectionAssetModel final : public TeamCollectionAssetModelBase {
public:
    TeamCollectionAssetModel(std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle,
                             KorvaneModules::AssetModels::PrefabModifierCallback callback)
        : bundle_(std::move(bundle)), callback_(std::move(callback)) {}

protected:
    Engine::GameObject* GetAsset(const std::string& subPathWithExtension) override;
    Fibers::Routine GetAssetAsync(const std::string& subPathWithExtension,
                                  ResultOf<Engine::GameObject> r) override;

private:
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    KorvaneModules::AssetModels::PrefabModifierCallback callback_;
};

using TeamCollectionThemedAssets =
    KorvaneModules::ViewAssetBundles::IFeatureAssets<ITeamCollectionAssetModel>;

// Every view from a fresh asset model; without the bundle, creating one throws.
class TeamCollectionFeatureAssets final : public TCC::ITeamCollectionFeatureAssets {
public:
    explicit TeamCollectionFeatureAssets(std::shared_ptr<TeamCollectionThemedAssets> assets)
        : assets_(std::move(assets)) {}
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }
    PF::IProgressionFeatureIntroView* CreateIntroView() override {
        return Model()->CreateTeamCollectionIntroView();
    }
    PF::IProgressionFeatureInfoView* CreateInfoView() override {
        return Model()->CreateTeamCollectionInfoView();
    }
    PF::ProgressionFeatureButton* CreateFeatureButton() override {
        return Model()->CreateTeamCollectionFeatureButton();
    }
    std::shared_ptr<TCC::ITeamCollectionMainView> CreateMainView() override;
    Engine::GameObject* CreateConsequenceToken() override;
    Engine::GameObject* CreateTeamCollectionGameItem() override {
        return Model()->CreateTeamCollectionGameItem();
    }

private:
    std::shared_ptr<ITeamCollectionAssetModel> Model();
    std::shared_ptr<TeamCollectionThemedAssets> assets_;
};

class TeamCollectionFeatureIdentification final
    : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    std::string FeatureId() const override { return TCC::TeamCollectionNames::FeatureId; }
};

class TeamCollectionThemeNameRetriever final
    : public PF::IThemeNameRetriever<TCC::TeamCollectionFeatureMetaData> {
public:
    bool CanUseTheme(const TCC::TeamCollectionFeatureMetaData&) override { return true; }
    std::string GetThemeName(const TCC::TeamCollectionFeatureMetaData&) override {
        return TCC::TeamCollectionNames::ThemeName;
    }
};

} // namespace Client::TeamCollection
