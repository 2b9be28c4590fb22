/*
 * Turns the event's asset bundle into views in layers. TeamCollectionFeatureAssets takes a request
 * from the flows, gets an asset model through Model() and forwards the call. The model's base
 * class puts the creation methods on top of two lookups, which TeamCollectionAssetModel overrides
 * while holding a bundle and a prefab callback. Creation comes in a direct form that returns a
 * pointer and a routine form that takes a result box. Two small classes give the feature framework
 * the event's feature id and theme name.
 */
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

// The caller passes this box into a routine and reads it once the routine is done. Shared
// ownership covers the box alone: it carries a plain pointer, so dropping the box does not destroy
// the view.
template <class T> using ResultOf = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// TeamCollectionThemedAssets is parameterised on this interface, so its users do not depend on how
// templates are looked up. Each template has a direct and an async method; a new one needs both to
// keep the pairs complete.
class ITeamCollectionAssetModel {
public:
    virtual ~ITeamCollectionAssetModel() = default;
    virtual Client::TeamCollectionClient::TeamCollectionConsequenceToken*
    CreateTeamCollectionConsequenceToken() = 0;
    virtual Fibers::Routine CreateTeamCollectionConsequenceTokenAsync(
        ResultOf<Client::TeamCollectionClient::TeamCollectionConsequenceToken> r) = 0;
    virtual Client::TeamCollectionClient::TeamCollectionFeatureButton*
    CreateTeamCollectionFeatureButton() = 0;
    virtual Fibers::Routine CreateTeamCollectionFeatureButtonAsync(
        ResultOf<Client::TeamCollectionClient::TeamCollectionFeatureButton> r) = 0;
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView*
    CreateTeamCollectionInfoView() = 0;
    virtual Fibers::Routine CreateTeamCollectionInfoViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView> r) = 0;
    // Returned as an interface and not as an engine class, so code that needs the engine object
    // has to cross-cast, as TeamCollectionIntroFlow does.
    virtual FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView*
    CreateTeamCollectionIntroView() = 0;
    virtual Fibers::Routine CreateTeamCollectionIntroViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView> r) = 0;
    virtual Client::TeamCollectionClient::TeamCollectionMainView* CreateTeamCollectionMainView() = 0;
    virtual Fibers::Routine
    CreateTeamCollectionMainViewAsync(ResultOf<Client::TeamCollectionClient::TeamCollectionMainView> r) = 0;
    virtual Engine::GameObject* CreateTeamCollectionGameItem() = 0;
    virtual Fibers::Routine CreateTeamCollectionGameItemAsync(ResultOf<Engine::GameObject> r) = 0;
};

// Leaves just the two lookups abstract, so a subclass can change where templates come from without
// touching a creation method.
class TeamCollectionAssetModelBase : public ITeamCollectionAssetModel {
public:
    Client::TeamCollectionClient::TeamCollectionConsequenceToken*
    CreateTeamCollectionConsequenceToken() override;
    Fibers::Routine CreateTeamCollectionConsequenceTokenAsync(
        ResultOf<Client::TeamCollectionClient::TeamCollectionConsequenceToken> r) override;
    Client::TeamCollectionClient::TeamCollectionFeatureButton* CreateTeamCollectionFeatureButton() override;
    Fibers::Routine CreateTeamCollectionFeatureButtonAsync(
        ResultOf<Client::TeamCollectionClient::TeamCollectionFeatureButton> r) override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateTeamCollectionInfoView() override;
    Fibers::Routine CreateTeamCollectionInfoViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView> r) override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView*
    CreateTeamCollectionIntroView() override;
    Fibers::Routine CreateTeamCollectionIntroViewAsync(
        ResultOf<FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView> r) override;
    Client::TeamCollectionClient::TeamCollectionMainView* CreateTeamCollectionMainView() override;
    Fibers::Routine CreateTeamCollectionMainViewAsync(
        ResultOf<Client::TeamCollectionClient::TeamCollectionMainView> r) override;
    Engine::GameObject* CreateTeamCollectionGameItem() override;
    Fibers::Routine CreateTeamCollectionGameItemAsync(ResultOf<Engine::GameObject> r) override;

protected:
    virtual Engine::GameObject* GetAsset(const std::string& subPathWithExtension) = 0;
    // An override written as a coroutine keeps the reference in its frame, not a copy of the
    // string, so the path must live until the routine ends.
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
    // Shared ownership keeps the bundle alive as long as this model, even if the provider lets go
    // of it first.
    std::shared_ptr<KorvaneModules::AssetModels::IViewAssetBundle> bundle_;
    KorvaneModules::AssetModels::PrefabModifierCallback callback_;
};

using TeamCollectionThemedAssets =
    KorvaneModules::ViewAssetBundles::IFeatureAssets<ITeamCollectionAssetModel>;

// Every view from a fresh asset model; without the bundle, creating one throws.
class TeamCollectionFeatureAssets final : public Client::TeamCollectionClient::ITeamCollectionFeatureAssets {
public:
    explicit TeamCollectionFeatureAssets(std::shared_ptr<TeamCollectionThemedAssets> assets)
        : assets_(std::move(assets)) {}
    // Answers false for a null provider too. The inline creation methods below go straight to
    // Model(), so a caller checks first, as TeamCollectionIntroFlow does before CreateIntroView.
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override {
        return Model()->CreateTeamCollectionIntroView();
    }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override {
        return Model()->CreateTeamCollectionInfoView();
    }
    // The model's concrete button converts to the base pointer here, which compiles only where its
    // full class definition is visible.
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override {
        return Model()->CreateTeamCollectionFeatureButton();
    }
    // Returns shared ownership, unlike the intro, info and button methods, which lets
    // TeamCollectionMainViewController hold the view weakly in a handler.
    std::shared_ptr<Client::TeamCollectionClient::ITeamCollectionMainView> CreateMainView() override;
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
    // The flows use the same constant as the key of the intro-seen and intro-clicked flags, so a
    // changed id also changes which flags they read.
    std::string FeatureId() const override {
        return Client::TeamCollectionClient::TeamCollectionNames::FeatureId;
    }
};

class TeamCollectionThemeNameRetriever final
    : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<
          Client::TeamCollectionClient::TeamCollectionFeatureMetaData> {
public:
    // The meta data is ignored here and in GetThemeName: each instance of the event is accepted
    // and gets the one fixed theme.
    bool CanUseTheme(const Client::TeamCollectionClient::TeamCollectionFeatureMetaData&) override {
        return true;
    }
    std::string GetThemeName(const Client::TeamCollectionClient::TeamCollectionFeatureMetaData&) override {
        return Client::TeamCollectionClient::TeamCollectionNames::ThemeName;
    }
};

} // namespace Client::TeamCollection
