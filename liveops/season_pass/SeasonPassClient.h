/*
 * Builds the season pass in four composition steps and declares what each step hands to the next.
 * SeasonPassFeatureSystemComposer makes the feature side, SeasonPassClientIntegrationSystem uses
 * it to supply the reward items giver, SeasonPassSystemComposer joins the two into
 * SeasonPassRules, and SeasonPassClientSystemComposer takes feature and rules and holds the flows
 * and controllers. On screen, services are read into plain data structs, the structs are handed to
 * view components, and presses come back from the views as signals. SeasonPassMainFlow and the
 * purchase view controller pass control to each other over one shared Services bundle. The
 * progression framework reaches all this through SeasonPassProgressionFeatureClient and
 * SeasonPassFeatureButtonController.
 */
#pragma once

// The game side of the season pass: its composition, its screens and side button, and its client of
// the progression-feature framework.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "liveops/feature_themes/FeatureThemes.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "liveops/progression_features/ProgressionFeatures.h"
#include "liveops/progression_features/ThemedFeatureAssets.h"
#include "liveops/season_pass/SeasonPassAnalytics.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassLevelPoints.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassStatus.h"
#include "liveops/season_pass/SeasonPassVault.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "services/view_assets/AssetLoader.h"
#include "services/view_assets/BundleAssetModel.h"
#include "services/view_assets/FeatureAssets.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
// Forward declarations are enough for these services because the header only holds or passes them
// through shared_ptr and Ref. Code that calls one of them must include its full header.
class IViewPresenter;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
class IRewardFlowFactory;
} // namespace KorvaneModules::RewardGiver
namespace Client::Rewards {
class IRewardWidgetFactory;
}
namespace Client::CanvasElements {
class FeatureButtonNotifications;
class FeatureButtonBounceAnimator;
class FeatureButtonFlyingTokensAnimator;
} // namespace Client::CanvasElements
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace KorvaneModules::Purchasing {
class IPurchasePriceFormatter;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace FeaturesCommon::ProgressionFeature {
class IProgressionFeatureFactory;
class IProgressionFeatureAssetsFactory;
} // namespace FeaturesCommon::ProgressionFeature

namespace Client::SeasonPass2 {

// The names come in pairs: an Asset constant is a path with its .prefab extension, and the
// Template constant of the same stem is a name without one. Both are plain const char*, so the
// compiler does not notice when one is passed for the other.
inline constexpr const char* MainViewAsset = "Views/SeasonPassMainView.prefab";
inline constexpr const char* PurchaseViewAsset = "Views/SeasonPassPurchaseView.prefab";
inline constexpr const char* ButtonAsset = "SeasonPassFeatureButton.prefab";
inline constexpr const char* StageAsset = "SeasonPassRewardStage.prefab";
inline constexpr const char* GameItemAsset = "SeasonPassGameItem.prefab";
inline constexpr const char* MainViewTemplate = "SeasonPass/SeasonPassMainView";
inline constexpr const char* PurchaseViewTemplate = "SeasonPass/SeasonPassPurchaseView";
inline constexpr const char* ButtonTemplate = "SeasonPass/SeasonPassFeatureButton";
inline constexpr const char* StageTemplate = "SeasonPass/SeasonPassStage";
inline constexpr const char* GameItemTemplate = "SeasonPass/SeasonPassGameItem";
inline constexpr const char* IntroViewAsset = "Views/SeasonPassIntroView.prefab";
inline constexpr const char* InfoViewAsset = "Views/SeasonPassInfoView.prefab";
inline constexpr const char* IntroViewTemplate = "SeasonPass/SeasonPassIntroView";
inline constexpr const char* InfoViewTemplate = "SeasonPass/SeasonPassInfoView";

// ---- Screens ---------------------------------------------------------------------------------------

// One update of the main screen: every stage's two rewards and how far the player is.
struct SeasonPassMainViewData {
    // The table leads to shared reward states, while the other fields are plain values fixed when
    // the struct is built. After a claim or newly earned points the struct has to be built again
    // for the stage, progress and flags to be right.
    KorvaneModules::SeasonPass2::ISeasonPassRewardModel::Table SeasonPassRewardStates;
    std::int32_t CurrentStage = 0;
    // Points towards the next stage over what it needs.
    float CurrentStageProgress = 0;
    bool ShowVault = false;
    // The premium offer can still be opened from the screen.
    bool CanBuy = false;
};

// What one row of the stage list shows. IsLocked and ShowLock are separate because several rows
// can be locked at once while a single one draws the lock: when stage 3 is the last one reached,
// the stages from 4 on are locked, but only stage 4 shows it.
struct SeasonPassStageData {
    // Both rewards are held by shared_ptr, so copying a row copies pointers and the copies go on
    // seeing the same reward state.
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardState> FreeReward;
    std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardState> PremiumReward;
    std::int32_t StageNumber = 0;
    bool IsLocked = false;
    // Only the next stage to reach shows the lock.
    bool ShowLock = false;
    float Progress = 0;
};

// Works from the data of the whole screen, since a row's lock and progress depend on how far the
// player is and not just on the row's own rewards.
SeasonPassStageData StageRowData(const SeasonPassMainViewData& data, std::size_t row);
// The vertical scroll position that puts a stage's row at the top of the viewport, rows of
// `stageHeight` from the content's top: 1 for the first, less as the content scrolls up, 0 where
// the content's end meets the viewport's.
float StageScrollPosition(std::int32_t stage, float stageHeight, float contentHeight, float viewportHeight);
// The first row with a reward the player can take now, or `fallback` when none has.
std::int32_t FirstClaimableStage(const SeasonPassMainViewData& data, std::int32_t fallback);
// Reads five services once and returns a snapshot. They are taken by reference, so each must exist
// when this is called, and the returned struct keeps no reference to the resolvers, the vault or
// the status checker. SeasonPassMainFlow::Services has a field for each of them.
SeasonPassMainViewData BuildMainViewData(KorvaneModules::SeasonPass2::ISeasonPassRewardModel& model,
                                         KorvaneModules::SeasonPass2::SeasonPassStageResolver& stages,
                                         KorvaneModules::SeasonPass2::SeasonPassProgressResolver& progress,
                                         KorvaneModules::SeasonPass2::SeasonPassVault& vault,
                                         KorvaneModules::SeasonPass2::SeasonPassStatusChecker& status);

class SeasonPassMainView;

// One pass the purchase view can sell: its store purchase, price and the stages it advances.
struct SeasonPassPurchasablePass {
    // The store's own description of the purchase, shared and const: the view passes it on when
    // pressed and cannot alter it. It is null in a default-made pass.
    std::shared_ptr<const KorvaneModules::Purchasing::Purchase> Purchase;
    std::string FormattedPrice;
    std::int32_t UnlockedStages = 0;
    bool IsAvailable = false;
};

// Everything the purchase view needs for one showing, with texts and prices already formatted, so
// that the view itself never has to ask the shop or the rules.
struct SeasonPassPurchaseViewData {
    std::vector<SeasonPassPurchasablePass> PurchasablePasses;
    // Beside the offer: why nothing can be bought now (bought, over, no store), or the call to buy.
    std::string statusText;
    std::string perksText;
    bool AnyAvailable() const;
};

// The buy control of the purchase view: the price on each of its labels, and the stages the pass
// also advances ("{0}" of `extrasFormat`) on its extras label, hidden when it advances none.
class SeasonPassBuyButton final : public Engine::ScriptBehaviour {
public:
    using PurchasePtr = std::shared_ptr<const KorvaneModules::Purchasing::Purchase>;
    // Has to be spelled out: declaring the copy constructor below stops the compiler from
    // supplying a default one.
    SeasonPassBuyButton() = default;
    // Copies only what is set up on the template. cachedData_, pressed_ and click_ are left out of
    // the list and so start empty: a copy has no pass to sell, no listeners and no click
    // subscription until its own set-up runs. A new set-up field must be added to this list, or
    // copies silently fall back to its default.
    SeasonPassBuyButton(const SeasonPassBuyButton& other)
        : ScriptBehaviour(other), priceText(other.priceText), extrasText(other.extrasText),
          extrasFormat(other.extrasFormat), button(other.button) {}
    std::vector<Engine::Ref<Engine::UI::Text>> priceText;
    Engine::Ref<Engine::UI::Text> extrasText;
    // The "{0}" is replaced by the pass's UnlockedStages, so a pass that advances 10 stages reads
    // "+10 stages". A replacement text must keep the placeholder, or the number is lost.
    std::string extrasFormat = "+{0} stages";
    Engine::Ref<Engine::UI::Button> button;

    // Also decides what a later press will buy, because InvokePressed uses the pass shown last.
    // Price and purchase therefore have to arrive together in one struct.
    void UpdateVisuals(const SeasonPassPurchasablePass& pass);
    // Raises Pressed with the shown pass's purchase; without a pass a press buys nothing.
    void InvokePressed();
    // Handed out by reference so that listeners can subscribe. The signal is a member of the
    // component and ends with it.
    Engine::Signal<PurchasePtr>& Pressed() { return pressed_; }
    // Gives a reference to the button's own record, not a copy, so what it reads changes with the
    // pass shown. Until a pass is shown its Purchase is null and IsAvailable is false.
    const SeasonPassPurchasablePass& CachedData() const { return cachedData_; }

protected:
    void Awake() override;
    // Ends the click subscription along with the component, so that a later click cannot call into
    // a destroyed object.
    void OnDestroy() override { click_.Reset(); }

private:
    SeasonPassPurchasablePass cachedData_;
    Engine::Signal<PurchasePtr> pressed_;
    Engine::Subscription click_;
};

// IView is a virtual base, so the object holds one IView part even if another base should bring it
// in as well. The most derived class constructs a virtual base, and as the copy constructor does
// not list it, a copy gets a freshly made IView part.
class SeasonPassPurchaseView final : public Engine::ScriptBehaviour,
                                     public virtual KorvaneModules::ViewFramework::IView {
public:
    using PurchasePtr = SeasonPassBuyButton::PurchasePtr;
    SeasonPassPurchaseView() = default;
    // Follows the same rule as the buy button's copy constructor: references set on the template
    // are copied, while the two signals and the two subscriptions start empty. Without this,
    // listeners of the template could end up tied to its copies.
    SeasonPassPurchaseView(const SeasonPassPurchaseView& other)
        : ScriptBehaviour(other), seasonPassButton(other.seasonPassButton), statusText(other.statusText),
          perksText(other.perksText), closeButton(other.closeButton) {}
    Engine::Ref<SeasonPassBuyButton> seasonPassButton;
    Engine::Ref<Engine::UI::Text> statusText;
    Engine::Ref<Engine::UI::Text> perksText;
    Engine::Ref<Engine::UI::Button> closeButton;

    // Gives code that only knows IView the engine object behind the view.
    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // Each available pass goes to the buy button, whose press is forwarded once as BuyPressed.
    void UpdateVisuals(const SeasonPassPurchaseViewData& data);
    // Public so that closing can be triggered from code as well as by the close button. It only
    // raises the signal; taking the view down is left to whoever listens to Dismiss.
    void InvokeDismiss() { dismiss_.Raise(); }
    Engine::Signal<>& Dismiss() { return dismiss_; }
    // Relays the purchase from the inner buy button, so a listener needs the view alone and does
    // not depend on which button sits inside it.
    Engine::Signal<PurchasePtr>& BuyPressed() { return buyPressed_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> dismiss_;
    Engine::Signal<PurchasePtr> buyPressed_;
    // Held per instance and not copied, so that each view listens to its own buttons.
    Engine::Subscription close_, buttonPressed_;
};

// The resting state of the side button, with no notion of change.
// SeasonPassFeatureButtonAnimationData is its counterpart for a move from one state to the next.
struct SeasonPassFeatureButtonData {
    std::int32_t ClaimableRewards = 0;
    KorvaneModules::SeasonPass2::SeasonPassProgress Progress;
    // Stage n shows as n + 1.
    std::int32_t ShownStage = 1;
};

// What changed since the button was last drawn, plus where it ends up. PointsGiven and
// StagesUnlocked are differences; ClaimableRewards and NewProgress describe the new state.
struct SeasonPassFeatureButtonAnimationData {
    std::int32_t PointsGiven = 0;
    std::int32_t ClaimableRewards = 0;
    // The number of full runs the bar makes: with 2, it fills up twice for the stages passed
    // before it comes to rest on the fraction ButtonFill gives for NewProgress. With 0 it moves
    // within the current stage.
    std::int32_t StagesUnlocked = 0;
    KorvaneModules::SeasonPass2::SeasonPassProgress NewProgress;
};

// The bar's fraction; nothing left to fill towards (the last stage without a vault) reads as full.
float ButtonFill(const KorvaneModules::SeasonPass2::SeasonPassProgress& progress);

// The side button: the stage reached, a radial bar of the points towards the next, and a badge with
// the rewards ready to claim.
class SeasonPassFeatureButton final : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButton {
public:
    SeasonPassFeatureButton() = default;
    // Copies the base part, the references and the animation length, but not click_, so a copied
    // button has no click subscription of its own yet. A field added to the set-up must be added
    // here as well.
    SeasonPassFeatureButton(const SeasonPassFeatureButton& other)
        : ProgressionFeatureButton(other), button(other.button), stageText(other.stageText),
          radialBar(other.radialBar), notifications(other.notifications),
          bounceAnimator(other.bounceAnimator), tokensAnimator(other.tokensAnimator),
          fillAnimationDuration(other.fillAnimationDuration) {}
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> stageText;
    Engine::Ref<Engine::UI::Image> radialBar;
    Engine::Ref<Client::CanvasElements::FeatureButtonNotifications> notifications;
    Engine::Ref<Client::CanvasElements::FeatureButtonBounceAnimator> bounceAnimator;
    Engine::Ref<Client::CanvasElements::FeatureButtonFlyingTokensAnimator> tokensAnimator;
    float fillAnimationDuration = 0;
    // Expects the stage number as the player sees it, already raised by one: for stage 3 pass 4.
    // Passing the raw stage would show the player one stage too few.
    void Show(std::int32_t shownStage, const KorvaneModules::SeasonPass2::SeasonPassProgress& progress);
    void UpdateVisuals(const SeasonPassFeatureButtonData& data);
    // The points earned fly in as tokens and the button bounces, then the bar runs through a full
    // bar per stage passed.
    Fibers::Routine AnimateProgress(SeasonPassFeatureButtonAnimationData data);

protected:
    void Awake() override;
    // Drops the click subscription with the button, so that no click reaches it after it is
    // destroyed.
    void OnDestroy() override { click_.Reset(); }

private:
    Engine::Subscription click_;
};

void RegisterSeasonPassTemplates();

// ---- Assets ----------------------------------------------------------------------------------------

class SeasonPassRewardCard;
// These views are only named here. Pointers to them are all the asset interface needs, so code
// that merely passes them around does not have to include their headers.
class SeasonPassStage;
class SeasonPassReminderView;
class SeasonPassPurchasedView;
class SeasonPassEndView;

// The slot in which an asynchronous twin leaves its instance, as the routine itself returns no
// value. Caller and routine share it, so it stays alive while either still holds it. Read it only
// after the routine has ended.
template <class T> using AssetResult = std::shared_ptr<Fibers::EnumeratorResult<T*>>;

// The season's themed templates: each create operation makes a new instance its caller owns; the
// stage is the template itself, which its users copy and must not destroy. Each has a twin that
// loads over frames.
class ISeasonPassAssetModel {
public:
    virtual ~ISeasonPassAssetModel() = default;
    // The caller receives a raw pointer together with the duty to destroy the instance. Nothing in
    // the type says so, which makes the difference to GetSeasonPassRewardStage easy to overlook.
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateSeasonPassFeatureButton() = 0;
    virtual Fibers::Routine CreateSeasonPassFeatureButtonAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureButton> result) = 0;
    virtual SeasonPassEndView* CreateSeasonPassEndView() = 0;
    virtual Fibers::Routine CreateSeasonPassEndViewAsync(AssetResult<SeasonPassEndView> result) = 0;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView* CreateSeasonPassInfoView() = 0;
    virtual Fibers::Routine CreateSeasonPassInfoViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> result) = 0;
    virtual FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView* CreateSeasonPassIntroView() = 0;
    virtual Fibers::Routine CreateSeasonPassIntroViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> result) = 0;
    virtual SeasonPassMainView* CreateSeasonPassMainView() = 0;
    virtual Fibers::Routine CreateSeasonPassMainViewAsync(AssetResult<SeasonPassMainView> result) = 0;
    virtual SeasonPassPurchaseView* CreateSeasonPassPurchaseView() = 0;
    virtual Fibers::Routine CreateSeasonPassPurchaseViewAsync(AssetResult<SeasonPassPurchaseView> result) = 0;
    virtual SeasonPassPurchasedView* CreateSeasonPassPurchasedView() = 0;
    virtual Fibers::Routine
    CreateSeasonPassPurchasedViewAsync(AssetResult<SeasonPassPurchasedView> result) = 0;
    virtual SeasonPassReminderView* CreateSeasonPassReminderView() = 0;
    virtual Fibers::Routine CreateSeasonPassReminderViewAsync(AssetResult<SeasonPassReminderView> result) = 0;
    // Named Get and not Create because no instance is made. Destroying or altering the result
    // would affect everyone who copies the same template later.
    virtual SeasonPassStage* GetSeasonPassRewardStage() = 0;
    virtual Fibers::Routine GetSeasonPassRewardStageAsync(AssetResult<SeasonPassStage> result) = 0;
    // Typed only by its layout transform, which is what a caller needs to parent and place the
    // item. Any other component has to be looked up on the object.
    virtual Engine::UI::RectTransform* CreateSeasonPassGameItem() = 0;
    virtual Fibers::Routine CreateSeasonPassGameItemAsync(AssetResult<Engine::UI::RectTransform> result) = 0;
    virtual SeasonPassRewardCard* CreateSeasonPassRewardFreeCard() = 0;
    virtual Fibers::Routine CreateSeasonPassRewardFreeCardAsync(AssetResult<SeasonPassRewardCard> result) = 0;
    virtual SeasonPassRewardCard* CreateSeasonPassRewardPremiumCard() = 0;
    virtual Fibers::Routine
    CreateSeasonPassRewardPremiumCardAsync(AssetResult<SeasonPassRewardCard> result) = 0;
};

// Knows each template's sub path and what it must carry; a template missing from the bundle, or one
// without its view, raises.
class SeasonPassAssetModelBase : public ISeasonPassAssetModel,
                                 public KorvaneModules::AssetModels::TemplateLookup {
public:
    // The typed methods fix which view type belongs to which template, so callers never name a sub
    // path. Where the templates come from is left to the class built on top, here
    // BundleAssetModel.
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateSeasonPassFeatureButton() override;
    Fibers::Routine CreateSeasonPassFeatureButtonAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureButton> result) override;
    SeasonPassEndView* CreateSeasonPassEndView() override;
    Fibers::Routine CreateSeasonPassEndViewAsync(AssetResult<SeasonPassEndView> result) override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView* CreateSeasonPassInfoView() override;
    Fibers::Routine CreateSeasonPassInfoViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureInfoView> result) override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView* CreateSeasonPassIntroView() override;
    Fibers::Routine CreateSeasonPassIntroViewAsync(
        AssetResult<FeaturesCommon::ProgressionFeature::ProgressionFeatureIntroView> result) override;
    SeasonPassMainView* CreateSeasonPassMainView() override;
    Fibers::Routine CreateSeasonPassMainViewAsync(AssetResult<SeasonPassMainView> result) override;
    SeasonPassPurchaseView* CreateSeasonPassPurchaseView() override;
    Fibers::Routine CreateSeasonPassPurchaseViewAsync(AssetResult<SeasonPassPurchaseView> result) override;
    SeasonPassPurchasedView* CreateSeasonPassPurchasedView() override;
    Fibers::Routine CreateSeasonPassPurchasedViewAsync(AssetResult<SeasonPassPurchasedView> result) override;
    SeasonPassReminderView* CreateSeasonPassReminderView() override;
    Fibers::Routine CreateSeasonPassReminderViewAsync(AssetResult<SeasonPassReminderView> result) override;
    SeasonPassStage* GetSeasonPassRewardStage() override;
    Fibers::Routine GetSeasonPassRewardStageAsync(AssetResult<SeasonPassStage> result) override;
    Engine::UI::RectTransform* CreateSeasonPassGameItem() override;
    Fibers::Routine CreateSeasonPassGameItemAsync(AssetResult<Engine::UI::RectTransform> result) override;
    SeasonPassRewardCard* CreateSeasonPassRewardFreeCard() override;
    Fibers::Routine CreateSeasonPassRewardFreeCardAsync(AssetResult<SeasonPassRewardCard> result) override;
    SeasonPassRewardCard* CreateSeasonPassRewardPremiumCard() override;
    Fibers::Routine CreateSeasonPassRewardPremiumCardAsync(AssetResult<SeasonPassRewardCard> result) override;

private:
    // One generic pair behind the typed methods, with the expected view as T. It is private so
    // that a sub path and a view type cannot be combined wrongly from outside.
    template <class T> T* Create(const char* subPath);
    // The routine runs over several frames while holding subPath as a bare pointer, so the text
    // must outlive it. The constants at the top of the namespace do; the c_str() of a temporary
    // string would not.
    template <class T> Fibers::Routine CreateAsync(const char* subPath, AssetResult<T> result);
};

// Joins the knowledge of templates in SeasonPassAssetModelBase with a bundle as their source. It
// adds no state, and its constructors are those of BundleAssetModel.
class SeasonPassAssetModel final
    : public KorvaneModules::AssetModels::BundleAssetModel<SeasonPassAssetModelBase> {
public:
    using BundleAssetModel::BundleAssetModel;

    // What the bundle holds under the sub path's name, as the interface it implements.
    template <class T> T* GetAssetImplementingType(const std::string& subPathWithExtension) {
        // Dereferences bundle_, so the model must have its bundle by the time this is called. The
        // name needs its extension, as in "SeasonPassRewardStage.prefab"; the Template constants
        // do not fit here.
        return KorvaneModules::AssetModels::AssetLoader::GetAssetImplementingType<T>(
            *bundle_, subPathWithExtension, callback_);
    }
};

// Adapts the season's theme assets to the framework. The framework sees the intro, info and button
// through its own interface, while the season pass flows hold this concrete class because the main
// view, purchase view and stage exist only here.
class SeasonPassProgressionFeatureAssets final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets {
public:
    explicit SeasonPassProgressionFeatureAssets(
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ISeasonPassAssetModel>> assets)
        : assets_(std::move(assets)) {}
    // A missing assets_ counts as not available: the && stops before the call, so this can be
    // asked even when the object was built with a null pointer.
    bool AreAssetsAvailable() override { return assets_ && assets_->AreAssetsAvailable(); }
    FeaturesCommon::ProgressionFeature::IProgressionFeatureIntroView* CreateIntroView() override;
    FeaturesCommon::ProgressionFeature::IProgressionFeatureInfoView* CreateInfoView() override;
    FeaturesCommon::ProgressionFeature::ProgressionFeatureButton* CreateFeatureButton() override;
    // Not part of the framework's interface, so it is reached only through the concrete type. The
    // asset model's ownership rule carries over: the returned view is a new instance for the
    // caller to look after.
    SeasonPassMainView* CreateMainView();
    SeasonPassPurchaseView* CreatePurchaseView();
    // The template of one stage of the main view; its users copy it.
    SeasonPassStage* GetSeasonPassStage();
    Engine::UI::RectTransform* CreateSeasonPassGameItem();
    // None without the theme's assets.
    ISeasonPassAssetModel* Model();

private:
    std::shared_ptr<KorvaneModules::ViewAssetBundles::IFeatureAssets<ISeasonPassAssetModel>> assets_;
    // Starts empty, while assets_ is given at construction. Holding the model here keeps it alive
    // along with this object for those who use the templates it gives out.
    std::shared_ptr<ISeasonPassAssetModel> model_;
};

class SeasonPassFeatureIdentification final
    : public KorvaneModules::ViewAssetBundles::IFeatureIdentification {
public:
    // The namespace has to be written out: inside this class a plain FeatureId means the method
    // itself and not the constant.
    std::string FeatureId() const override { return KorvaneModules::SeasonPass2::FeatureId; }
};

// Names the instance's asset theme, and the feature itself for code that knows no feature type
// (the feature's local notifications say "Season Pass", whatever the season's theme).
class SeasonPassThemeNameRetriever final : public FeaturesCommon::ProgressionFeature::IThemeNameRetriever<
                                               KorvaneModules::SeasonPass2::SeasonPassMetaData>,
                                           public KorvaneModules::FeatureThemes::IFeatureThemeNameProvider {
public:
    static constexpr const char* SeasonPassDisplayName = "Season Pass";
    // Accepts any season, because the theme's name is worked out from the metadata in GetThemeName
    // and there is no season this class would leave to another retriever.
    bool CanUseTheme(const KorvaneModules::SeasonPass2::SeasonPassMetaData&) override { return true; }
    // Two different names come from this class: this one depends on the season and selects assets,
    // while Get returns a fixed name and ignores its argument. Using one in place of the other
    // would show an asset theme's name to players or look up assets by the display name.
    std::string GetThemeName(const KorvaneModules::SeasonPass2::SeasonPassMetaData& metaData) override {
        return KorvaneModules::SeasonPass2::SeasonPassThemeName(&metaData);
    }
    // The key under which generic code asks for this feature's name. It is fully qualified for the
    // same reason as FeatureId above, since the method hides the constant.
    std::string FeatureType() const override { return KorvaneModules::SeasonPass2::FeatureType; }
    std::string Get(const KorvaneModules::FeatureThemes::FeatureData&) override {
        return SeasonPassDisplayName;
    }
};

// ---- The feature's objects, by composer ----------------------------------------------------------------

// The feature side: the handler and what reads the active instance.
struct SeasonPassFeature {
    // Of the five services only configuration and featureManager stay as fields. The two analytics
    // services and the user settings are there for the objects built during construction.
    SeasonPassFeature(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            interactionAnalytics,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Korvane::IUserSettings> userSettings);
    // Fields are constructed in the order they are declared, whatever an initialiser list says.
    // The services therefore stand before the objects made from them, and reordering the fields
    // would let one be built from an empty pointer.
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureHandler> handler;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassActiveDataRetriever> data;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassActiveFeatureQuerier> active;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureIdRetriever> featureId;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureEvents> events;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPersistence> persistence;
    // The struct has no field for the client configuration, so code that needs it comes through
    // this call and does not keep its own way of reading it.
    std::shared_ptr<Client::SeasonPass2::SeasonPassClientConfig> ClientConfig() const;
};

// The package's rules over the feature side.
struct SeasonPassRules {
    // The feature is taken by reference and does not become a field: the rules share single
    // objects out of it, not the struct itself. The reference has to be valid only while the
    // constructor runs.
    SeasonPassRules(const SeasonPassFeature& feature,
                    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardItemsGiver> giver,
                    std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
                    std::shared_ptr<KorvaneModules::GameItems::IGameItemConsumerRegistry> consumers,
                    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);
    // The order matters here too: points and set-ups come first, then the stages and locks, then
    // the model, claims and purchases built over them. An object made from another must stay below
    // it.
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPointsStorage> points;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassSetupRetriever> setups;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassLockedTierStorage> tiers;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardLockQuerier> locks;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardModel> model;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardClaimer> claimer;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaser> purchaser;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaseFactory> purchases;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassExtraRewards> extra;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassUnclaimedRewards> unclaimed;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassGameItemConsumer> consumer;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageEvents> stageEvents;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassAnalytics> analytics;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassAnalyticsSender> analyticsSender;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureInitializer> initializers;
};

// The second step. It stands between the game's items and the season pass rules: the rules get a
// finished giver and need to know neither IItems nor the distributor.
class SeasonPassClientIntegrationSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    SeasonPassClientIntegrationSystem(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<SeasonPassFeature> feature);
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardItemsGiver> rewardItemsGiver;
};

class SeasonPassFeatureSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The first step, which the others depend on. It builds the feature in the initialiser list
    // and offers it as its single product; the services are moved on, so the composer keeps none
    // of them.
    SeasonPassFeatureSystemComposer(
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionAnalytics>
            featureInteractionAnalytics,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Korvane::IUserSettings> userSettings)
        : seasonPassFeature(std::make_shared<SeasonPassFeature>(
              std::move(configurationGetterFactory), std::move(featureManager),
              std::move(featureInteractionAnalytics), std::move(analytics), std::move(userSettings))) {}
    std::shared_ptr<SeasonPassFeature> seasonPassFeature;
};

class SeasonPassSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Dereferences feature while building, so the pointer must not be null. The composer keeps the
    // rules only, and the shared_ptr to the feature is let go when the constructor returns.
    SeasonPassSystemComposer(
        std::shared_ptr<SeasonPassFeature> feature,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardItemsGiver> rewardItemsGiver,
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemConsumerRegistry> consumerRegistry,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics)
        : seasonPassRules(std::make_shared<SeasonPassRules>(*feature, std::move(rewardItemsGiver),
                                                            std::move(shop), std::move(consumerRegistry),
                                                            std::move(analytics))) {}
    std::shared_ptr<SeasonPassRules> seasonPassRules;
};

class SeasonPassMainFlow;
class SeasonPassReminderPlacement;
class SeasonPassProgressionFeatureClient;
class SeasonPassFeatureButtonController;
class SeasonPassShowPurchasesButtonController;

class SeasonPassClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The last step, which turns feature and rules into screens and controllers. The five trailing
    // services default to null, so a composition can leave them out. As the defaults are
    // positional, giving a later one means giving those before it too.
    SeasonPassClientSystemComposer(
        std::shared_ptr<SeasonPassFeature> feature, std::shared_ptr<SeasonPassRules> rules,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureFactory>
            progressionFeatureFactory,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            featureAssetsFactory,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::InventoryItems::IMaxItemAdjusterRegistry> maxItemAdjusterRegistry,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchasePriceFormatter> priceFormatter,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRegistry = nullptr,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtons =
            nullptr,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory = nullptr,
        std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer> themeNames =
            nullptr,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory = nullptr);

    // What the tests drive; the composer has no products.
    const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>& Feature() const {
        return progressionFeature_;
    }
    // The accessors return a reference to the composer's own pointer. Copy the shared_ptr to keep
    // the object beyond the composer's life; a kept reference would dangle.
    const std::shared_ptr<SeasonPassProgressionFeatureClient>& Client() const { return client_; }
    const std::shared_ptr<SeasonPassMainFlow>& MainFlow() const { return mainFlow_; }
    const std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassVault>& Vault() const { return vault_; }
    const std::shared_ptr<SeasonPassReminderPlacement>& ReminderPlacement() const {
        return reminderPlacement_;
    }
    const std::shared_ptr<SeasonPassShowPurchasesButtonController>& ShowPurchasesButtons() const {
        return showPurchasesButtons_;
    }

private:
    // With these fields the composer has its own share in each object, so they live at least as
    // long as it does. They are released in reverse order of declaration: the progression feature
    // goes first, then the button controller, client and flow, then the vault, and this one last.
    std::shared_ptr<SeasonPassShowPurchasesButtonController> showPurchasesButtons_;
    std::shared_ptr<SeasonPassReminderPlacement> reminderPlacement_;
    // Components of the views get their services as they wake.
    std::shared_ptr<void> cardHandler_, tooltipHandler_, progressWidgetHandler_, vaultWidgetHandler_,
        packageWidgetHandler_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassVault> vault_;
    // No accessor leads to it; the field is there to keep the filler alive as long as the
    // composer.
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassLivesFiller> livesFiller_;
    std::shared_ptr<SeasonPassMainFlow> mainFlow_;
    std::shared_ptr<SeasonPassProgressionFeatureClient> client_;
    std::shared_ptr<SeasonPassFeatureButtonController> buttonController_;
    // Shared as const: whoever gets it through Feature() can use the feature but not rewire it.
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> progressionFeature_;
};

// ---- Flows and the progression client --------------------------------------------------------------

class ISeasonPassPurchaseViewController {
public:
    virtual ~ISeasonPassPurchaseViewController() = default;
    virtual Fibers::Routine ShowView() = 0;
    virtual Fibers::Routine ShowPurchasedView() = 0;
};

// The screens of a running season: the stage list with its claims, and the premium offer.
class SeasonPassMainFlow {
public:
    // Passed by value on purpose. A copy shares the same underlying objects, which is how the
    // purchase view controller can open a new main flow that sees the same claims, points and
    // purchases as the one before.
    struct Services {
        std::shared_ptr<SeasonPassProgressionFeatureAssets> assets;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardModel> model;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressResolver> progress;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassVault> vault;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStatusChecker> status;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardClaimer> claimer;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaser> purchaser;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassPurchaseFactory> purchases;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassSetupRetriever> setups;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassLockedTierStorage> tiers;
        std::shared_ptr<KorvaneModules::Purchasing::IPurchasePriceFormatter> priceFormatter;
        // A function and not a number, so the limit is asked for when it is needed and not frozen
        // at the moment of composition.
        std::function<std::int32_t()> maxLivesAfterPurchase;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageEvents> stageEvents;
    };
    explicit SeasonPassMainFlow(Services services) : s_(std::move(services)) {}
    // Ends at once while this flow's screen is open, or without an active season and its views.
    Fibers::Routine Run();
    // A press on a card: claims what can be claimed, and queues the offer for a tier not bought.
    void PressReward(const KorvaneModules::SeasonPass2::SeasonPassRewardIdentifier& identifier);
    // Builds the data anew on each call, so it can be compared with the rules at any moment,
    // whether or not the screen is open.
    SeasonPassMainViewData MainViewData();
    bool IsOpen() const { return open_; }
    // Tells that a press has asked for the premium offer. The press itself only sets this mark, so
    // the offer does not open from inside the handler of the card.
    bool PremiumQueued() const { return showPremiumPopup_; }
    SeasonPassMainView* View() const { return view_; }

private:
    void UpdateView();
    // A value, not a reference, so the flow does not depend on whoever composed the services.
    Services s_;
    // A bare pointer without ownership in its type: destroying the flow does not destroy the view.
    // It is null until there is a view to point to, which callers of View() must allow for.
    SeasonPassMainView* view_ = nullptr;
    // Belongs to this flow alone. It keeps Run from opening the screen twice on one flow, but a
    // second flow made over the same services has its own flag and does not see this one.
    bool open_ = false;
    bool showPremiumPopup_ = false;
};

// A new purchase view controller over the main flow's services; after a purchase it opens a new
// main flow over the same services (so neither factory holds the other).
std::shared_ptr<ISeasonPassPurchaseViewController>
CreateSeasonPassPurchaseViewController(const SeasonPassMainFlow::Services& services);

// One showing of the premium offer, from the view's creation to its close; a purchase made in it
// shows the purchased view, then a new main screen.
class SeasonPassPurchaseViewController final : public ISeasonPassPurchaseViewController {
public:
    using MainFlowFactory = std::function<std::shared_ptr<SeasonPassMainFlow>()>;
    // Takes a way to make a main flow and not a flow itself. Flow and controller each lead to the
    // other, and holding one another by shared_ptr would keep both alive for good.
    SeasonPassPurchaseViewController(SeasonPassMainFlow::Services services, MainFlowFactory mainFlows)
        : s_(std::move(services)), mainFlows_(std::move(mainFlows)) {}
    Fibers::Routine ShowView() override;
    Fibers::Routine ShowPurchasedView() override;
    // Gathers prices, availability and texts without needing an open view, so the offer can be
    // inspected on its own.
    SeasonPassPurchaseViewData PurchaseViewData();
    bool IsViewOpen() const { return isViewOpen_; }

private:
    void CloseView();
    SeasonPassMainFlow::Services s_;
    MainFlowFactory mainFlows_;
    // Counted, unlike the main flow's raw view_. CreatePurchaseView hands out a bare pointer, so
    // it may be wrapped in a shared_ptr only once; a second one made from the same bare pointer
    // would run its deleter a second time.
    std::shared_ptr<SeasonPassPurchaseView> view_;
    bool isViewOpen_ = false;
    // Carries the outcome over the closing of the offer, so that the purchased view comes after
    // the offer and not on top of it. It starts false, and an offer closed without a purchase
    // leads no further.
    bool shouldShowPurchasedView_ = false;
};

// Answers the framework's questions. Most answers are fixed; the ones that depend on the season's
// state go to rules_, and what the player sees goes to the main flow or the end flow.
class SeasonPassProgressionFeatureClient final
    : public FeaturesCommon::ProgressionFeature::IProgressionFeatureClient {
public:
    using EndFlow = std::function<Fibers::Routine()>;
    // Both pointers and the end flow must be set: the calls to rules_ below are made without a
    // check, and calling an empty std::function throws.
    SeasonPassProgressionFeatureClient(
        std::shared_ptr<SeasonPassMainFlow> mainFlow,
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressionRules> rules, EndFlow endFlow)
        : mainFlow_(std::move(mainFlow)), rules_(std::move(rules)), endFlow_(std::move(endFlow)) {}
    void OnFeatureActivated() override { rules_->OnFeatureActivated(); }
    // The season never asks to stop ahead of time. Whether it may stop at all is answered by
    // ReadyToDeactivate.
    bool ShouldDeactivateFeatureEarly() override { return false; }
    bool ShouldShowFeatureButton() override { return true; }
    bool ShouldFeatureButtonShowIntroView() override { return false; }
    Fibers::Routine FeatureButtonFlow() override;
    // The routine has no return value, so its answer to the caller travels in breakFlow, a slot
    // that both sides share and that outlives the frames in between.
    Fibers::Routine
    FeatureMainPlacementFlow(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;
    // The three level hooks are empty on purpose of the design here: this client takes no part in
    // level results, and changing points in them would add a second path beside the rules.
    void OnLevelLost(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {}
    void OnLevelWon(const KorvaneModules::LevelAbstractions::LevelPlayingContext&) override {}
    void OnLevelSessionFinalResult(
        const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData>&) override {}
    // The one answer here that can hold a season back, so the condition for ending has a single
    // home in the rules.
    bool ReadyToDeactivate() override { return rules_->ReadyToDeactivate(); }
    bool CanActivate() override { return true; }
    bool ShouldPlacementRunOnlyIfFeatureDataDistributed() override { return false; }

private:
    std::shared_ptr<SeasonPassMainFlow> mainFlow_;
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressionRules> rules_;
    EndFlow endFlow_;
};

// Decides when the side button is merely redrawn and when it plays an animation. It outlives the
// button instances, so what must survive a rebuilt button is remembered here and not in the
// button.
class SeasonPassFeatureButtonController final
    : public FeaturesCommon::ProgressionFeature::ProgressionFeatureButtonController {
public:
    struct Services {
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPointsReader> points;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStatusChecker> status;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassFeatureEvents> events;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassProgressResolver> progress;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassStageResolver> stages;
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassRewardModel> model;
        std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassRewardClaimer> claimer;
        std::shared_ptr<KorvaneModules::SeasonPass2::ISeasonPassPurchaser> purchaser;
    };
    explicit SeasonPassFeatureButtonController(Services services) : s_(std::move(services)) {}
    // Points were added since the button last showed them.
    bool HasAnimationsToPlay() override { return waitingToUpdate_; }
    Fibers::Routine PlayAnimations() override;
    void UpdateVisuals();
    // The plain state for a redraw, with ShownStage already raised by one: stage 0 is shown as 1.
    SeasonPassFeatureButtonData GetPayload();
    // Differences can only be told against something remembered, which is what latestStage_ and
    // latestPoints_ are for. Take this payload before they are brought up to date, or the change
    // reads as zero.
    SeasonPassFeatureButtonAnimationData GetAnimationPayload();

protected:
    void OnButtonInstanceCreated() override;
    // The subscriptions last as long as one button instance. Clearing the list drops them all, so
    // that an event raised later does not try to update a button that is gone.
    void OnButtonInstanceDestroyed() override { subscriptions_.clear(); }

private:
    // The framework works with ProgressionFeatureButton; this gives the instance as the season
    // pass's own type, on which Show and AnimateProgress are declared.
    SeasonPassFeatureButton* Button();
    Services s_;
    std::vector<Engine::Subscription> subscriptions_;
    // Remembers that points came in until the animation has its turn, since the moment of earning
    // and the moment of showing can lie far apart.
    bool waitingToUpdate_ = false;
    // The stage and points the button last showed. Both start at 0 and must move together, or the
    // next animation would pair the stages of one moment with the points of another.
    std::int32_t latestStage_ = 0;
    std::int32_t latestPoints_ = 0;
};

// ---- The end of a season --------------------------------------------------------------------------

struct SeasonPassEndGrant {
    std::string title;
    std::vector<KorvaneModules::GameItems::GameItemAmount> items;
    KorvaneModules::Items::ItemContext context;
};

struct SeasonPassEndFlowServices {
    // Records its hand-out in `grants`, vault first.
    std::shared_ptr<KorvaneModules::SeasonPass2::SeasonPassEndOfSeason> end;
    // Must be the very vector that `end` writes to. It is held by shared_ptr for that reason: with
    // a separate vector the flow would find no grants to show. The order of the entries is the
    // order of the hand-out.
    std::shared_ptr<std::vector<SeasonPassEndGrant>> grants;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver;
    // A function, so the activator is looked up when the flow runs. It therefore need not exist
    // yet when these services are put together.
    std::function<std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureActivator>()>
        activator;
    std::shared_ptr<SeasonPassProgressionFeatureAssets> assets;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter;
    // Weak: the side buttons hold the season pass's button factory, which holds the flow.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtons;
};
// Takes the services by value because the routine runs on over many frames, long after the
// caller's struct may be gone. sideButtons is weak and has to be locked at each use, which yields
// null once the side buttons no longer exist.
Fibers::Routine RunSeasonPassEndFlow(SeasonPassEndFlowServices services);

void RegisterSeasonPassTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::SeasonPass2
