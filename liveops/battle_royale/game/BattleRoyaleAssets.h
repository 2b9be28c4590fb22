/*
 * Views are reached in two steps: the facade asks the themed feature assets for the current model,
 * and the model turns a fixed sub-path into an instance of the template. The model is layered: an
 * interface for callers, a base that maps each view to its path and component type, and a final
 * class that adds the bundle handling. A missing model is passed on as a null view and not as an
 * error, so callers check each result. The widgets at the top are plain components whose
 * references are linked when a template is built.
 */
#pragma once

// The battle royale's views as its bundle ships them: the asset model that loads each template by
// its fixed sub-path, the facade every controller creates its views through, and the small widgets
// of the bundle (the counter, the consequence widget, the intro and info views).
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetIdentifierProviders.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/BundleAssetModel.h"
#include "services/view_assets/FeatureAssets.h"

#include <memory>
#include <string>

namespace Client::BattleRoyale {

// Forward declarations are enough, because these types appear here only as pointers and template
// arguments; code that creates or uses the views includes their own headers.
class IBattleRoyaleMainView;
class BattleRoyaleMainView;
class BattleRoyaleRewardView;
class BattleRoyaleLobbyView;
class BattleRoyaleProgressionFeatureButton;

// The holder through which an asynchronous creator delivers its view. It is shared, so the caller
// can keep one reference while the routine holds another, and it carries a raw pointer, so it does
// not own the view.
template <class T> using AssetResult = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// The sub-paths of the feature's view bundle (the bundle names its assets by file name).
struct BattleRoyaleAssetPaths {
    // Relative to the bundle, with folder and extension. The direct and the asynchronous creator
    // of a view use the same constant, so both load the same template.
    static constexpr const char* InfoView = "Views/BattleRoyaleInfoView.prefab";
    static constexpr const char* IntroView = "Views/BattleRoyaleIntroView.prefab";
    static constexpr const char* MainView = "Views/BattleRoyaleMainView.prefab";
    static constexpr const char* RewardView = "Views/BattleRoyaleRewardView.prefab";
    static constexpr const char* LobbyView = "Views/BattleRoyaleLobbyView.prefab";
    static constexpr const char* FeatureButton = "Widgets/BattleRoyaleFeatureButton.prefab";
    static constexpr const char* ConsequenceWidget = "Widgets/BattleRoyaleConsequenceWidget.prefab";
};

// ---- widgets ------------------------------------------------------------------------------------------

class BattleRoyaleCounter final : public Engine::ScriptBehaviour {
public:
    BattleRoyaleCounter() = default;
    // Written out by hand, so a new member has to be added to the list as well; if it is
    // forgotten, a copied counter starts with that member at its default.
    BattleRoyaleCounter(const BattleRoyaleCounter& other)
        : ScriptBehaviour(other), counterText(other.counterText) {}
    // May be unset; UpdateVisuals then leaves the display as it is.
    Engine::Ref<Engine::UI::Text> counterText;
    // "{Current}/{Total}".
    void UpdateVisuals(const BattleRoyaleCounterData& data);
};

class BattleRoyaleConsequenceWidget final : public Engine::ScriptBehaviour {
public:
    BattleRoyaleConsequenceWidget() = default;
    // Copies the reference as it stands, so right after the copy both widgets refer to the same
    // counter. New members have to be added here too.
    BattleRoyaleConsequenceWidget(const BattleRoyaleConsequenceWidget& other)
        : ScriptBehaviour(other), progressCounter(other.progressCounter) {}
    Engine::Ref<BattleRoyaleCounter> progressCounter;
    // Passes the data on unchanged; the counter does the formatting, so both show the same text
    // for the same numbers.
    void UpdateVisuals(const BattleRoyaleCounterData& data) {
        if (auto* counter = progressCounter.get()) counter->UpdateVisuals(data);
    }
};

// The framework's intro with its two controls bound: play records the press, both close it.
class BattleRoyaleIntroView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroViewWithControls {};

// Adds no behaviour to the framework's view. The separate type gives the component its own name to
// be registered under and attached by in the info template.
class BattleRoyaleInfoView final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoViewWithClose {};

// ---- the asset model ------------------------------------------------------------------------------------

// Each operation is a new instance of its template, which the caller owns; null when the bundle
// lacks the template or its root carries no such component.
class IBattleRoyaleAssetModel {
public:
    virtual ~IBattleRoyaleAssetModel() = default;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView* CreateBattleRoyaleInfoView() = 0;
    // The return value is the routine, so the view itself comes through the result holder; it
    // should be read only once the routine has finished.
    virtual Fibers::Routine CreateBattleRoyaleInfoViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> result) = 0;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView*
    CreateBattleRoyaleIntroView() = 0;
    virtual Fibers::Routine CreateBattleRoyaleIntroViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> result) = 0;
    virtual IBattleRoyaleMainView* CreateBattleRoyaleMainView() = 0;
    virtual Fibers::Routine CreateBattleRoyaleMainViewAsync(AssetResult<IBattleRoyaleMainView> result) = 0;
    virtual BattleRoyaleRewardView* CreateBattleRoyaleRewardView() = 0;
    virtual Fibers::Routine CreateBattleRoyaleRewardViewAsync(AssetResult<BattleRoyaleRewardView> result) = 0;
    virtual BattleRoyaleLobbyView* CreateBattleRoyaleLobbyView() = 0;
    virtual Fibers::Routine CreateBattleRoyaleLobbyViewAsync(AssetResult<BattleRoyaleLobbyView> result) = 0;
    virtual BattleRoyaleProgressionFeatureButton* CreateBattleRoyaleFeatureButton() = 0;
    virtual Fibers::Routine
    CreateBattleRoyaleFeatureButtonAsync(AssetResult<BattleRoyaleProgressionFeatureButton> result) = 0;
    virtual BattleRoyaleConsequenceWidget* CreateBattleRoyaleConsequenceWidget() = 0;
    virtual Fibers::Routine
    CreateBattleRoyaleConsequenceWidgetAsync(AssetResult<BattleRoyaleConsequenceWidget> result) = 0;
};

// Knows which path and component type belong to each view, but not which bundle is loaded. That
// part stays with the class that wraps it, so the mapping is written once, whatever the source of
// the templates.
class BattleRoyaleAssetModelBase : public IBattleRoyaleAssetModel,
                                   public KorvaneModules::AssetModels::TemplateLookup {
public:
    FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView* CreateBattleRoyaleInfoView() override;
    Fibers::Routine CreateBattleRoyaleInfoViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> result) override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView* CreateBattleRoyaleIntroView() override;
    Fibers::Routine CreateBattleRoyaleIntroViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> result) override;
    IBattleRoyaleMainView* CreateBattleRoyaleMainView() override;
    Fibers::Routine CreateBattleRoyaleMainViewAsync(AssetResult<IBattleRoyaleMainView> result) override;
    BattleRoyaleRewardView* CreateBattleRoyaleRewardView() override;
    Fibers::Routine CreateBattleRoyaleRewardViewAsync(AssetResult<BattleRoyaleRewardView> result) override;
    BattleRoyaleLobbyView* CreateBattleRoyaleLobbyView() override;
    Fibers::Routine CreateBattleRoyaleLobbyViewAsync(AssetResult<BattleRoyaleLobbyView> result) override;
    BattleRoyaleProgressionFeatureButton* CreateBattleRoyaleFeatureButton() override;
    Fibers::Routine
    CreateBattleRoyaleFeatureButtonAsync(AssetResult<BattleRoyaleProgressionFeatureButton> result) override;
    BattleRoyaleConsequenceWidget* CreateBattleRoyaleConsequenceWidget() override;
    Fibers::Routine
    CreateBattleRoyaleConsequenceWidgetAsync(AssetResult<BattleRoyaleConsequenceWidget> result) override;
};

// Combines the mapping above with the bundle model and inherits its constructors; it has no state
// or behaviour of its own.
class BattleRoyaleAssetModel final
    : public KorvaneModules::AssetModels::BundleAssetModel<BattleRoyaleAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;
};

// ---- the facade -----------------------------------------------------------------------------------------

class IBattleRoyaleAssets {
public:
    // Covers the views that the framework's asset interface does not know. Intro, info and feature
    // button are created through IProgressionFeatureAssets, and one facade object implements both
    // interfaces.
    virtual ~IBattleRoyaleAssets() = default;
    virtual IBattleRoyaleMainView* CreateMainView() = 0;
    virtual BattleRoyaleRewardView* CreateRewardView() = 0;
    virtual BattleRoyaleLobbyView* CreateLobbyView() = 0;
    virtual BattleRoyaleConsequenceWidget* CreateConsequenceWidget() = 0;
};

// Every view from the asset model of the bundle the feature's theme names now; nothing without one.
class BattleRoyaleProgressionFeatureAssets final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets,
      public IBattleRoyaleAssets {
public:
    // A null argument is accepted: the assets then count as unavailable and every creator returns
    // null.
    explicit BattleRoyaleProgressionFeatureAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IBattleRoyaleAssetModel>> assets)
        : assets_(std::move(assets)) {}
    // Worth asking before creating views, though the creators still check for a model themselves,
    // since the answer holds only for the moment of the call.
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }
    // Returns the framework's interface, while the model returns the concrete view; the pointer is
    // converted on the way out.
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;
    IBattleRoyaleMainView* CreateMainView() override;
    BattleRoyaleRewardView* CreateRewardView() override;
    BattleRoyaleLobbyView* CreateLobbyView() override;
    BattleRoyaleConsequenceWidget* CreateConsequenceWidget() override;

private:
    // Returns a shared pointer by value, so the caller holds the model for the length of its own
    // call and no longer.
    std::shared_ptr<IBattleRoyaleAssetModel> Model();

    // The source of the models and not a model itself, so the facade can outlive any single
    // bundle.
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<IBattleRoyaleAssetModel>> assets_;
};

// The feature's id for its view bundles ("BattleRoyale").
class BattleRoyaleFeatureAssetsIdentification final
    : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    // Takes the id from the feature's own identification, so the view bundles and the feature
    // cannot end up with different ids.
    std::string FeatureId() const override { return BattleRoyaleFeatureIdentification::FeatureId; }
};

// The templates of the shipped "BattleRoyaleDefault" bundle: the views' and the bundle's widgets.
void RegisterBattleRoyaleBundleTemplates();

} // namespace Client::BattleRoyale
