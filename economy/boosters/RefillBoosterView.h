/*
 * Carries a request to refill a booster from the flow runner down to a view on the canvas and
 * brings a BoosterPurchaseResult back. Run passes the request to the displayer, which holds an
 * instantiator as its source of views and a factory that pairs a view with a controller. Data
 * moves the other way through EnumeratorResult holders: the caller creates one, shares it with the
 * routine and reads it once the routine has ended. The controller sits between the view's two
 * click signals and the purchaser. Interfaces separate the steps, so one can be replaced without
 * touching its neighbours.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterInventory.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::Boosters {

// What a view needs for one Refresh. Sharing the booster keeps it alive as long as the data is
// held; both members can be null, so a view has to check them before use.
struct RefillBoosterViewData {
    std::shared_ptr<IBooster> booster;
    SpritePtr icon;
};

class IRefillBoosterViewDataGatherer {
public:
    virtual ~IRefillBoosterViewDataGatherer() = default;
    virtual RefillBoosterViewData Gather(const std::shared_ptr<IBooster>& booster) = 0;
};

class RefillBoosterViewDataGatherer final : public IRefillBoosterViewDataGatherer {
public:
    RefillBoosterViewData Gather(const std::shared_ptr<IBooster>& booster) override {
        // The test guards the Icon call, so a null booster gives a pair of nulls instead of a
        // crash. The icon is read at this moment: a later change of icon shows up only after
        // another Gather and Refresh.
        return {booster, booster ? booster->Icon() : nullptr};
    }
};

// The offer to buy one booster for coins.
class IRefillBoosterView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& ConfirmClicked() = 0;
    virtual Engine::Signal<>& CancelClicked() = 0;
    virtual void Refresh(const RefillBoosterViewData& data) = 0;
    // GameCoreRefillBoosterView also runs this from OnDestroy, so an explicit call followed by
    // destruction arrives here twice. An implementation has to accept the second call.
    virtual void TearDown() = 0;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IRefillBoosterView> CreateRefillBoosterView() = 0;
    // The view comes back through `result`, not as a return value. The caller keeps its own
    // pointer to the holder, waits for the routine to end, then reads the value and checks it for
    // null.
    virtual Fibers::Routine CreateRefillBoosterViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>> result) = 0;
};

// The refill view from the template "Boosters/RefillBoosterView"; null (logged) when the
// template is missing or carries no refill view.
class AssetModel final : public IAssetModel {
public:
    // The key under which the template is looked up. RegisterRefillBoosterViewTemplate registers
    // under the same text, so a change in one place has to be made in the other.
    static constexpr const char* RefillBoosterViewPath = "Boosters/RefillBoosterView";

    std::shared_ptr<IRefillBoosterView> CreateRefillBoosterView() override;
    Fibers::Routine CreateRefillBoosterViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>> result) override;
};

class IRefillBoosterViewInstantiator {
public:
    virtual ~IRefillBoosterViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>> result) = 0;
};

class RefillBoosterViewInstantiator final : public IRefillBoosterViewInstantiator {
public:
    explicit RefillBoosterViewInstantiator(std::shared_ptr<IAssetModel> assets)
        : assets_(std::move(assets)) {}
    Fibers::Routine InstantiateView(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IRefillBoosterView>>> result) override {
        // Returns the asset model's routine directly instead of wrapping it in another coroutine,
        // so no frame of this class has to stay alive while the load runs. A null view passes
        // through unchanged.
        return assets_->CreateRefillBoosterViewAsync(std::move(result));
    }

private:
    std::shared_ptr<IAssetModel> assets_;
};

class IRefillBoosterViewController {
public:
    virtual ~IRefillBoosterViewController() = default;
    // Both pointers are taken by value because a coroutine copies its parameters into its frame.
    // References could dangle as soon as the routine yields and the caller's variables go away.
    virtual Fibers::Routine
    ShowView(std::shared_ptr<IBooster> booster,
             std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) = 0;
};

// One display of the refill view: buys on confirm, stays open after a purchase that did not
// complete, closes on the first result.
class RefillBoosterViewController final : public IRefillBoosterViewController,
                                          public std::enable_shared_from_this<RefillBoosterViewController> {
public:
    RefillBoosterViewController(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                                std::shared_ptr<IRefillBoosterView> view,
                                std::shared_ptr<IRefillBoosterViewDataGatherer> dataGatherer,
                                std::shared_ptr<IBoosterPurchaser> boosterPurchaser);
    ~RefillBoosterViewController() override;

    Fibers::Routine
    ShowView(std::shared_ptr<IBooster> booster,
             std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override;

private:
    // Static, with the controller passed as `self`: the coroutine frame then holds a strong
    // reference, and the controller lives at least as long as the display, even if the caller
    // drops its own pointer.
    static Fibers::Routine Show(std::shared_ptr<RefillBoosterViewController> self,
                                std::shared_ptr<IBooster> booster,
                                std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result);
    // Takes a weak pointer so that a suspended purchase does not keep the controller alive. A
    // strong one, held by a routine on the controller's own purchaseFiber_, would form a cycle.
    // The pointer has to be locked again after each suspension, as the controller may be gone by
    // then.
    static Fibers::Routine PurchaseRoutine(std::weak_ptr<RefillBoosterViewController> self);
    // Read from the fiber itself, so there is no separate flag that could fall out of step when a
    // purchase ends or is stopped.
    bool IsPurchasing() const { return !purchaseFiber_.IsTerminated(); }
    void OnConfirmClicked();
    void OnCancelClicked();
    void SetResultAndClose(BoosterPurchaseResult result);

    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IRefillBoosterView> view_;
    std::shared_ptr<IRefillBoosterViewDataGatherer> dataGatherer_;
    std::shared_ptr<IBoosterPurchaser> boosterPurchaser_;
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Update};
    bool isViewShowing_ = false;
    // Needed next to finalResult_, which starts as Cancelled: the value alone cannot tell a
    // player's cancel from a display that has no result yet.
    bool hasResult_ = false;
    BoosterPurchaseResult finalResult_ = BoosterPurchaseResult::Cancelled;
    std::shared_ptr<IBooster> currentBooster_;
    // Declared after view_ and so destroyed before it: the click subscriptions go first, then the
    // reference to the view whose signals they listen to.
    Engine::Subscription onConfirm_, onCancel_;
};

class IRefillBoosterViewControllerFactory {
public:
    virtual ~IRefillBoosterViewControllerFactory() = default;
    virtual std::shared_ptr<IRefillBoosterViewController>
    Create(std::shared_ptr<IRefillBoosterView> view) = 0;
};

class RefillBoosterViewControllerFactory final : public IRefillBoosterViewControllerFactory {
public:
    RefillBoosterViewControllerFactory(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                                       std::shared_ptr<IRefillBoosterViewDataGatherer> dataGatherer,
                                       std::shared_ptr<IBoosterPurchaser> boosterPurchaser)
        : viewPresenter_(std::move(viewPresenter)), dataGatherer_(std::move(dataGatherer)),
          boosterPurchaser_(std::move(boosterPurchaser)) {}
    std::shared_ptr<IRefillBoosterViewController> Create(std::shared_ptr<IRefillBoosterView> view) override {
        // The controller has to be created under a shared_ptr, since shared_from_this works only
        // on an object that one already owns. The view is moved in and belongs to this controller;
        // the three services are shared by all the controllers of this factory.
        return std::make_shared<RefillBoosterViewController>(viewPresenter_, std::move(view), dataGatherer_,
                                                             boosterPurchaser_);
    }

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IRefillBoosterViewDataGatherer> dataGatherer_;
    std::shared_ptr<IBoosterPurchaser> boosterPurchaser_;
};

class IRefillBoosterViewDisplayer {
public:
    virtual ~IRefillBoosterViewDisplayer() = default;
    virtual Fibers::Routine
    Display(std::shared_ptr<IBooster> booster,
            std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) = 0;
};

// A new view and a new controller for every display.
class RefillBoosterViewDisplayer final : public IRefillBoosterViewDisplayer {
public:
    RefillBoosterViewDisplayer(std::shared_ptr<IRefillBoosterViewInstantiator> instantiator,
                               std::shared_ptr<IRefillBoosterViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display(std::shared_ptr<IBooster> booster,
                            std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override;

private:
    std::shared_ptr<IRefillBoosterViewInstantiator> instantiator_;
    std::shared_ptr<IRefillBoosterViewControllerFactory> controllerFactory_;
};

// Fits the displayer to the IRefillBoosterFlowRunner interface, so code that starts a refill
// depends on that interface and not on views or controllers.
class RefillBoosterFlowRunner final : public IRefillBoosterFlowRunner {
public:
    explicit RefillBoosterFlowRunner(std::shared_ptr<IRefillBoosterViewDisplayer> displayer)
        : displayer_(std::move(displayer)) {}
    Fibers::Routine Run(std::shared_ptr<IBooster> booster,
                        std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result) override {
        return displayer_->Display(std::move(booster), std::move(result));
    }

private:
    std::shared_ptr<IRefillBoosterViewDisplayer> displayer_;
};

// Registers the template "Boosters/RefillBoosterView" unless one is registered.
void RegisterRefillBoosterViewTemplate();

namespace GameCore {
// Declared ahead because BuildRefillBoosterView names it in the type of its callback, while the
// full class needs IRefillBoosterView and comes at the end.
class GameCoreRefillBoosterView;
}

// Builds the refill view's look on `root` around the view `addView` puts there; a game core
// registers its own view type on the same look.
void BuildRefillBoosterView(
    Engine::GameObject& root,
    const std::function<GameCore::GameCoreRefillBoosterView*(Engine::GameObject&)>& addView);

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// Joins the canvas behaviour with the refill contract. IRefillBoosterView inherits IView
// virtually, which lets a class share a single IView with another base that does the same.
class GameCoreRefillBoosterView : public CanvasViewPresentation::CanvasView, public IRefillBoosterView {
public:
    // The sprite tag works only in a label that reads rich text, which is why priceLabel is a
    // RichTextLabel while quantityLabel is plain Text. A price of 900 reads as the coin, a space
    // and 900; a quantity of 3 reads x3.
    static constexpr const char* PriceFormat = "<sprite name=\"Currency_Coin\"> {0}";
    static constexpr const char* QuantityFormat = "x{0}";

    GameCoreRefillBoosterView() = default;
    // Declaring this constructor stops the compiler from supplying a default one, hence the
    // explicit default above it.
    GameCoreRefillBoosterView(const GameCoreRefillBoosterView& other);

    // Hands out a reference to a signal stored in the view, so it must not be used after the view
    // is gone.
    Engine::Signal<>& ConfirmClicked() override { return confirmClicked_; }
    Engine::Signal<>& CancelClicked() override { return cancelClicked_; }
    void Refresh(const RefillBoosterViewData& data) override;
    void TearDown() override;

    // Template settings.
    Engine::Ref<Engine::UI::Button> cancelButton;
    Engine::Ref<Engine::UI::Button> purchaseButton;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::RichTextLabel> priceLabel;
    Engine::Ref<Engine::UI::Text> quantityLabel;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::RichTextLabel> descriptionLabel;
    Engine::Ref<Engine::UI::RectTransform> layoutRoot;

protected:
    // Covers a view destroyed by the engine without an explicit TearDown.
    void OnDestroy() override { TearDown(); }

private:
    Engine::Signal<> confirmClicked_, cancelClicked_;
    // Declared after the signals and so destroyed before them: a button listener that raises one
    // of them cannot outlive it.
    Engine::Subscription cancelListener_, purchaseListener_;
};

} // namespace KorvaneModules::Boosters::GameCore
