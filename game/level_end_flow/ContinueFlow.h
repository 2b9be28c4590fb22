/*
 * Declares the level-end offer to buy more moves with coins: the data it shows, two views, and the
 * objects that open and run them. For either view, a displayer pairs an instantiator, which
 * delivers the view, with a controller factory, which wraps that view in a controller. A
 * controller takes the Continue click and buys through its purchaser on a fiber of its own.
 * ContinueFlowRunner sits on top with one displayer per view and learns of a purchase through the
 * continue events, since showing a view returns no outcome. Routines hand their values back in
 * shared result objects, which are meaningful once the routine has ended.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "game/level_end_flow/ContinuePurchase.h"
#include "game/level_end_flow/LevelEndConsequences.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "ui/simple_views/DefaultViewController.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Consequences {
class IConsequenceState;
}
namespace KorvaneModules::Purchasing {
class IShop;
}

namespace Client::LevelEndFlow {

class IAskForContinueReasonState;
class IContinueCostRetriever;
class IContinueEvents;
class IContinueRewardDataGetter;

// The defaults spell out a declined offer, so a result that nobody has written to reads as no
// continue and no moves.
struct ContinueResults {
    bool ShouldContinue = false;
    std::int32_t MovesToAdd = 0;
};

// Copies of this struct share one Results object, because only the pointer is copied. A caller can
// keep its own copy, pass another to the runner and read the answer from the one it kept.
struct ContinueFlowData {
    std::string AskForContinueReason;
    // The initializer runs for each new ContinueFlowData, so separately made requests never write
    // into each other's result.
    std::shared_ptr<Fibers::EnumeratorResult<ContinueResults>> Results =
        std::make_shared<Fibers::EnumeratorResult<ContinueResults>>();
};

// What both continue views show, gathered once when a view opens.
struct ContinueViewData {
    std::int32_t CoinBalance = 0;
    std::int32_t MovesToAdd = 0;
    std::int32_t ContinueCost = 0;
    std::string ContinueReason;
};

// The sprite tag needs a label that reads rich text, which is why both views use a RichTextLabel
// for the cost. With 900 put in for {0}, the text is "Play On", the coin sprite and 900.
inline constexpr const char* ContinueCostFormat = "Play On <sprite name=\"Currency_Coin\"> {0}";
// With 5 put in for {0}, the label shows "Add 5 more moves" and, after the line break, "to keep
// playing!".
inline constexpr const char* MovesInfoFormat = "Add {0} more moves\n to keep playing!";

// The out-of-moves controller sees the view only through this interface, so another implementation
// can stand in for OutOfMovesView as long as it offers these signals.
class IOutOfMovesView : public Client::SimpleViews::ISimpleView<ContinueViewData> {
public:
    virtual Engine::Signal<>& ContinueClicked() = 0;
    virtual Engine::Signal<>& QuitClicked() = 0;
};

// Joins two roles in one object: a canvas view that can be presented, and the interface its
// controller listens to.
class OutOfMovesView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                             public IOutOfMovesView {
public:
    // Template settings.
    Engine::Ref<Engine::UI::RichTextLabel> continueCost;
    Engine::Ref<Engine::UI::Text> infoLabel;
    Engine::Ref<Engine::UI::Text> movesCountLabel;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<Engine::UI::Button> quitButton;

    Engine::Signal<>& ContinueClicked() override { return continueClicked_; }
    // Returns the same signal object as CloseViewTriggered, so one quit click reaches the
    // subscribers of both, and a listener attached to both is called twice.
    Engine::Signal<>& QuitClicked() override { return quitClicked_; }
    // Quitting is the view's way of closing.
    Engine::Signal<>& CloseViewTriggered() override { return quitClicked_; }
    void Refresh(ContinueViewData data) override;
    // What "Play on" adds, which an offer card on this view buys as well.
    std::int32_t MovesToAdd() const { return movesToAdd_; }

protected:
    void Awake() override;

private:
    Engine::Signal<> continueClicked_;
    Engine::Signal<> quitClicked_;
    // One slot for each of the two buttons. They are declared after the signals, so on destruction
    // the subscriptions go first, while the signals still exist.
    Engine::Subscription buttonClicks_[2];
    // Reads as 0 through MovesToAdd until the view has been given its data.
    std::int32_t movesToAdd_ = 0;
};

// Has no quit signal, unlike the out-of-moves interface: declining here is seen only as the view
// closing.
class IContinueView : public Client::SimpleViews::ISimpleView<ContinueViewData> {
public:
    virtual Engine::Signal<>& ContinueClicked() = 0;
    // A plain pointer that passes no ownership. The display belongs to the view, so don't delete
    // it or keep it longer than the view.
    virtual IConsequencesDisplay* Consequences() = 0;
};

class ContinueView final : public KorvaneModules::CanvasViewPresentation::CanvasView, public IContinueView {
public:
    // Template settings; the reason label may be absent.
    Engine::Ref<Engine::UI::Text> continueReason;
    Engine::Ref<Engine::UI::RichTextLabel> continueCost;
    Engine::Ref<ConsequencesDisplay> consequencesDisplay;
    Engine::Ref<Engine::UI::Button> continueButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& ContinueClicked() override { return continueClicked_; }
    // Has a signal of its own here, while OutOfMovesView reuses its quit signal for closing.
    Engine::Signal<>& CloseViewTriggered() override { return closeViewTriggered_; }
    IConsequencesDisplay* Consequences() override { return consequencesDisplay.get(); }
    void Refresh(ContinueViewData data) override;

protected:
    void Awake() override;

private:
    Engine::Signal<> continueClicked_;
    Engine::Signal<> closeViewTriggered_;
    Engine::Subscription buttonClicks_[2];
};

// Two shared pointers with different jobs: the outer one is the box that caller and routine share,
// the inner one is the view put into it. An inner pointer that is still null after the routine has
// ended means that no view was delivered.
template <class T> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>>;

// The level-end view templates, from the app's own resources. The failed and quit views join
// here with their flows.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IContinueView> CreateContinueView() = 0;
    // The result box is taken by value, so the routine holds its own share of it and the box stays
    // alive while the routine is suspended, even if the caller lets go.
    virtual Fibers::Routine CreateContinueViewAsync(ViewResult<IContinueView> result) = 0;
    virtual std::shared_ptr<IOutOfMovesView> CreateOutOfMovesView() = 0;
    virtual Fibers::Routine CreateOutOfMovesViewAsync(ViewResult<IOutOfMovesView> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    // Placeholder registration goes by the same paths, so a template that exists under this one is
    // used in place of the placeholder.
    static constexpr const char* ContinueViewPath = "RaviZezu/ContinueView";
    static constexpr const char* OutOfMovesViewPath = "RaviZezu/OutOfMovesView";

    std::shared_ptr<IContinueView> CreateContinueView() override;
    Fibers::Routine CreateContinueViewAsync(ViewResult<IContinueView> result) override;
    std::shared_ptr<IOutOfMovesView> CreateOutOfMovesView() override;
    Fibers::Routine CreateOutOfMovesViewAsync(ViewResult<IOutOfMovesView> result) override;
};

// Adds no methods. It gives the gatherer of ContinueViewData a type of its own for controllers and
// factories to depend on.
class IContinueViewDataGatherer : public Client::SimpleViews::IViewDataGatherer<ContinueViewData> {};

class ContinueViewDataGatherer final : public IContinueViewDataGatherer {
public:
    ContinueViewDataGatherer(std::shared_ptr<IContinueCostRetriever> costRetriever,
                             std::shared_ptr<IContinueRewardDataGetter> rewardDataGetter,
                             std::shared_ptr<IAskForContinueReasonState> reasonState,
                             std::shared_ptr<KorvaneModules::Purchasing::IShop> shop)
        : costRetriever_(std::move(costRetriever)), rewardDataGetter_(std::move(rewardDataGetter)),
          reasonState_(std::move(reasonState)), shop_(std::move(shop)) {}
    // Returns a value and not a reference, so the numbers are those of the moment of the call and
    // don't follow later changes of balance, cost or reason.
    ContinueViewData Get() override;

private:
    std::shared_ptr<IContinueCostRetriever> costRetriever_;
    std::shared_ptr<IContinueRewardDataGetter> rewardDataGetter_;
    std::shared_ptr<IAskForContinueReasonState> reasonState_;
    std::shared_ptr<KorvaneModules::Purchasing::IShop> shop_;
};

// ---- out of moves ------------------------------------------------------------------------------

class IOutOfMovesViewInstantiator {
public:
    virtual ~IOutOfMovesViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IOutOfMovesView> result) = 0;
};

// Narrows the asset model to the one operation the displayer needs. It has the same interface as
// the game-aware instantiator, so it can also serve as that one's fallback.
class OutOfMovesViewInstantiator final : public IOutOfMovesViewInstantiator {
public:
    explicit OutOfMovesViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(ViewResult<IOutOfMovesView> result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

// What the out-of-moves flow needs of the selected game's play-flow assets: its own view
// instantiator, or none.
class IOutOfMovesPlayFlowAssets {
public:
    virtual ~IOutOfMovesPlayFlowAssets() = default;
    // Null is a valid answer and means that the selected game has no view of its own. Inside this
    // interface the name refers to the method and hides the class of the same name.
    virtual std::shared_ptr<IOutOfMovesViewInstantiator> OutOfMovesViewInstantiator() = 0;
};

// The selected game's instantiator first; the level-end one when there is none or it makes none.
class GameAwareOutOfMovesViewInstantiator final : public IOutOfMovesViewInstantiator {
public:
    GameAwareOutOfMovesViewInstantiator(std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets,
                                        std::shared_ptr<IOutOfMovesViewInstantiator> fallback)
        : playFlowAssets_(std::move(playFlowAssets)), fallback_(std::move(fallback)) {}
    // The two reasons for falling back show up at different times. A missing instantiator is known
    // at once, but one that makes no view is known only when its routine has ended with the inner
    // pointer still null.
    Fibers::Routine InstantiateView(ViewResult<IOutOfMovesView> result) override;

private:
    std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets_;
    std::shared_ptr<IOutOfMovesViewInstantiator> fallback_;
};

// Buys a continue on Continue (one purchase at a time) and closes on any granted continue.
class OutOfMovesViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    // Both view and inner must concern the same view: clicks are heard on the first, while showing
    // and closing go through the second.
    OutOfMovesViewController(
        std::shared_ptr<IOutOfMovesView> view,
        std::shared_ptr<Client::SimpleViews::DefaultViewController<ContinueViewData>> inner,
        std::shared_ptr<IContinuePurchaser> purchaser, std::shared_ptr<IContinueEvents> continueEvents)
        : view_(std::move(view)), inner_(std::move(inner)), purchaser_(std::move(purchaser)),
          continueEvents_(std::move(continueEvents)) {}
    // PurchaseAndClose is a member routine and works on this object. If its fiber outlived the
    // controller, it would resume on destroyed members, so it is ended here first.
    ~OutOfMovesViewController() override { purchaseFiber_.Terminate(); }

    Fibers::Routine ShowView() override;
    // Calls inner_ without a check, so the constructor must be given a real inner controller.
    void CloseView() override { inner_->CloseView(); }

    const Fibers::Fiber& PurchaseFiber() const { return purchaseFiber_; }

private:
    void HandleContinueClicked();
    // A routine and not a plain function, because the purchaser suspends until the purchase has
    // been settled.
    Fibers::Routine PurchaseAndClose();
    void TearDown();

    std::shared_ptr<IOutOfMovesView> view_;
    std::shared_ptr<Client::SimpleViews::DefaultViewController<ContinueViewData>> inner_;
    std::shared_ptr<IContinuePurchaser> purchaser_;
    std::shared_ptr<IContinueEvents> continueEvents_;
    // The controller has just this one fiber for buying, which goes with the rule of one purchase
    // at a time.
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription continueClicked_;
    // Covers continues that don't come from this controller's own button, such as one bought
    // through an offer card on the view. Those never pass through HandleContinueClicked.
    Engine::Subscription continuePurchased_;
};

// Controllers come from a factory because they need their view at construction, and the view
// exists only once its instantiator has finished.
class IOutOfMovesViewControllerFactory {
public:
    virtual ~IOutOfMovesViewControllerFactory() = default;
    virtual std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IOutOfMovesView> view) = 0;
};

class OutOfMovesViewControllerFactory final : public IOutOfMovesViewControllerFactory {
public:
    OutOfMovesViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IContinuePurchaserFactory> purchaserFactory,
        std::shared_ptr<IContinueViewDataGatherer> dataGatherer,
        std::shared_ptr<IContinueEvents> continueEvents);
    std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IOutOfMovesView> view) override;

private:
    // Belongs to the factory and not to one view, so it must hold nothing specific to a view. The
    // continue view differs: its presentation is tied to one view and its consequences.
    std::shared_ptr<Client::SimpleViews::ISimpleViewPresentation> presentation_;
    // A factory and not a purchaser, so that a purchaser can be made for each controller.
    std::shared_ptr<IContinuePurchaserFactory> purchaserFactory_;
    std::shared_ptr<IContinueViewDataGatherer> dataGatherer_;
    std::shared_ptr<IContinueEvents> continueEvents_;
};

class IOutOfMovesViewDisplayer {
public:
    virtual ~IOutOfMovesViewDisplayer() = default;
    // Gives no result. Whoever needs to know whether a continue was bought has to listen to the
    // continue events.
    virtual Fibers::Routine Display() = 0;
};

class OutOfMovesViewDisplayer final : public IOutOfMovesViewDisplayer {
public:
    OutOfMovesViewDisplayer(std::shared_ptr<IOutOfMovesViewInstantiator> instantiator,
                            std::shared_ptr<IOutOfMovesViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    // The types fix the order: the view must have been delivered before a controller can be
    // created for it, and the controller must exist before anything can be shown.
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IOutOfMovesViewInstantiator> instantiator_;
    std::shared_ptr<IOutOfMovesViewControllerFactory> controllerFactory_;
};

// ---- continue view -----------------------------------------------------------------------------

class IContinueViewInstantiator {
public:
    virtual ~IContinueViewInstantiator() = default;
    virtual Fibers::Routine InstantiateView(ViewResult<IContinueView> result) = 0;
};

class ContinueViewInstantiator final : public IContinueViewInstantiator {
public:
    explicit ContinueViewInstantiator(std::shared_ptr<IAssetModel> assetModel)
        : assetModel_(std::move(assetModel)) {}
    Fibers::Routine InstantiateView(ViewResult<IContinueView> result) override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
};

// Fills the consequences and reports them shown when the view appears, dismissed when it goes.
class ContinueViewPresentation final : public Client::SimpleViews::ISimpleViewPresentation {
public:
    ContinueViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IContinueView> view, LevelEndConsequences consequences,
        std::shared_ptr<IConsequencesPopulator> populator,
        std::shared_ptr<ILevelEndConsequenceReporter> reporter)
        : viewPresenter_(std::move(viewPresenter)), view_(std::move(view)),
          consequences_(std::move(consequences)), populator_(std::move(populator)),
          reporter_(std::move(reporter)) {}
    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    // The same view that Show and Hide receive, kept under its wider interface because
    // Consequences() can't be reached through a plain IView.
    std::shared_ptr<IContinueView> view_;
    // Held by value, so the set is fixed when the presentation is built, and the consequences
    // reported as dismissed are the ones reported as shown.
    LevelEndConsequences consequences_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
};

// Unlike the out-of-moves controller, it is not handed a ready inner controller or the continue
// events. It keeps the parts needed to build a ContinueViewPresentation, because that takes the
// consequences by value and they must be known first.
class ContinueViewController final : public Client::SimpleViews::ISimpleViewController {
public:
    ContinueViewController(
        std::shared_ptr<IContinueView> view,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IContinuePurchaser> purchaser,
        std::shared_ptr<IContinueViewDataGatherer> dataGatherer,
        std::shared_ptr<ILevelEndConsequencesProvider> consequencesProvider,
        std::shared_ptr<IConsequencesPopulator> populator,
        std::shared_ptr<ILevelEndConsequenceReporter> reporter)
        : view_(std::move(view)), viewPresenter_(std::move(viewPresenter)), purchaser_(std::move(purchaser)),
          dataGatherer_(std::move(dataGatherer)), consequencesProvider_(std::move(consequencesProvider)),
          populator_(std::move(populator)), reporter_(std::move(reporter)) {}
    // Ends a purchase still in progress, because its routine uses this controller's members.
    ~ContinueViewController() override { purchaseFiber_.Terminate(); }

    Fibers::Routine ShowView() override;
    void CloseView() override {
        // The constructor leaves inner_ null, so a close that comes before the inner controller
        // exists does nothing and is not remembered for later.
        if (inner_) inner_->CloseView();
    }

private:
    void HandleContinueClicked();
    Fibers::Routine PurchaseAndClose();
    void TearDown();

    std::shared_ptr<IContinueView> view_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IContinuePurchaser> purchaser_;
    std::shared_ptr<IContinueViewDataGatherer> dataGatherer_;
    std::shared_ptr<ILevelEndConsequencesProvider> consequencesProvider_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
    std::shared_ptr<Client::SimpleViews::DefaultViewController<ContinueViewData>> inner_;
    Fibers::Fiber purchaseFiber_{Fibers::FiberBucket::Update};
    Engine::Subscription continueClicked_;
};

class IContinueViewControllerFactory {
public:
    virtual ~IContinueViewControllerFactory() = default;
    virtual std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IContinueView> view) = 0;
};

// Stores what is common to all its controllers; only the view differs from one Create call to the
// next.
class ContinueViewControllerFactory final : public IContinueViewControllerFactory {
public:
    ContinueViewControllerFactory(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<IContinuePurchaserFactory> purchaserFactory,
        std::shared_ptr<IContinueViewDataGatherer> dataGatherer,
        std::shared_ptr<ILevelEndConsequencesProvider> consequencesProvider,
        std::shared_ptr<IConsequencesPopulator> populator,
        std::shared_ptr<ILevelEndConsequenceReporter> reporter)
        : viewPresenter_(std::move(viewPresenter)), purchaserFactory_(std::move(purchaserFactory)),
          dataGatherer_(std::move(dataGatherer)), consequencesProvider_(std::move(consequencesProvider)),
          populator_(std::move(populator)), reporter_(std::move(reporter)) {}
    std::shared_ptr<Client::SimpleViews::ISimpleViewController>
    Create(std::shared_ptr<IContinueView> view) override;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<IContinuePurchaserFactory> purchaserFactory_;
    std::shared_ptr<IContinueViewDataGatherer> dataGatherer_;
    std::shared_ptr<ILevelEndConsequencesProvider> consequencesProvider_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
};

class IContinueViewDisplayer {
public:
    virtual ~IContinueViewDisplayer() = default;
    virtual Fibers::Routine Display() = 0;
};

class ContinueViewDisplayer final : public IContinueViewDisplayer {
public:
    ContinueViewDisplayer(std::shared_ptr<IContinueViewInstantiator> instantiator,
                          std::shared_ptr<IContinueViewControllerFactory> controllerFactory)
        : instantiator_(std::move(instantiator)), controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Display() override;

private:
    std::shared_ptr<IContinueViewInstantiator> instantiator_;
    std::shared_ptr<IContinueViewControllerFactory> controllerFactory_;
};

// ---- the flow ----------------------------------------------------------------------------------

class IContinueFlowRunner {
public:
    virtual ~IContinueFlowRunner() = default;
    // Takes data by value because the routine goes on after the call has returned. A reference
    // could outlive the caller's object, while a copy still points to the shared Results.
    virtual Fibers::Routine Run(ContinueFlowData data) = 0;
};

// The out-of-moves view, then, when declined and consequences are shown, the continue view. A
// configuration without a price or reward for the reason ends the run declined at once, so the
// board is never left waiting on a view that cannot be filled.
class ContinueFlowRunner final : public IContinueFlowRunner {
public:
    ContinueFlowRunner(std::shared_ptr<IContinueViewDisplayer> continueViewDisplayer,
                       std::shared_ptr<IOutOfMovesViewDisplayer> outOfMovesViewDisplayer,
                       std::shared_ptr<IContinueEvents> continueEvents,
                       std::shared_ptr<IAskForContinueReasonState> reasonState,
                       std::shared_ptr<IContinueRewardDataGetter> rewardDataGetter,
                       std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
                       std::shared_ptr<IContinueCostRetriever> costRetriever)
        : continueViewDisplayer_(std::move(continueViewDisplayer)),
          outOfMovesViewDisplayer_(std::move(outOfMovesViewDisplayer)),
          continueEvents_(std::move(continueEvents)), reasonState_(std::move(reasonState)),
          rewardDataGetter_(std::move(rewardDataGetter)), consequenceState_(std::move(consequenceState)),
          costRetriever_(std::move(costRetriever)) {}

    Fibers::Routine Run(ContinueFlowData data) override;

private:
    // Asked before any view opens: both a price and a reward must exist for the reason, as one
    // without the other can't fill a view.
    bool IsConfigured(const std::string& reason);
    // The const covers the pointer in data and not the object behind it, so the answer can still
    // be written to Results. A continue worth 5 moves reads as true and 5, a declined one as false
    // and 0.
    void Finish(const ContinueFlowData& data);

    std::shared_ptr<IContinueViewDisplayer> continueViewDisplayer_;
    std::shared_ptr<IOutOfMovesViewDisplayer> outOfMovesViewDisplayer_;
    std::shared_ptr<IContinueEvents> continueEvents_;
    std::shared_ptr<IAskForContinueReasonState> reasonState_;
    std::shared_ptr<IContinueRewardDataGetter> rewardDataGetter_;
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState_;
    std::shared_ptr<IContinueCostRetriever> costRetriever_;
    // Carries the purchase from the event to the end of the run, as the displayers return nothing.
    // It belongs to the runner and not to a run, so runs on the same runner must not overlap.
    bool wasContinuePurchased_ = false;
    // Declared last and so destroyed first, which ends the subscription before the flag and the
    // services go away.
    Engine::Subscription continuePurchased_;
};

// The placeholder templates of the continue views, unless templates of their paths exist.
void RegisterContinueViewTemplates();

} // namespace Client::LevelEndFlow
