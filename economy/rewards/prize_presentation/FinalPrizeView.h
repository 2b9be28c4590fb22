/*
 * Declares the parts that show a final prize: a view component, the controller that runs one
 * showing, the factories and adapters between them, and a composer that holds the shared services.
 * The controller factory keeps one set of services and passes them to a new controller on each
 * request. A showing enters through ShowView with a prize id, and the view reports the wish to
 * close through its CloseClicked signal. Separately, a lifecycle handler supplies model presenters
 * with the size calculator they need before they fit a model.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "economy/rewards/prize_presentation/Prize3DModelPresenter.h"
#include "economy/rewards/prize_presentation/PrizeInterfaces.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
// A forward declaration is enough here, because this header only stores and moves shared pointers
// to the type.
class IViewPresenter;
}

namespace KorvaneModules::Prize3DModelPresentation {

inline constexpr const char* FinalPrizeViewPath = "Prize3DModelPresentation/FinalPrizeView";
// A stand-in prize model: a flat shape with an idle and a shop-reaction clip.
inline constexpr const char* PlaceholderPrizeModelPath = "Prize3DModelPresentation/PlaceholderPrizeModel";

// The celebration of a final prize.
class FinalPrizeView final : public Engine::ScriptBehaviour, public IFinalPrizeView {
public:
    FinalPrizeView() = default;
    // Copies the base and the two authored references only. The copy starts with empty view data,
    // its own close signal without listeners and no button subscription, so it has to be
    // initialized itself before it can show a prize.
    FinalPrizeView(const FinalPrizeView& other)
        : ScriptBehaviour(other), closeButton(other.closeButton),
          prizePresenterPivot(other.prizePresenterPivot) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::Transform> prizePresenterPivot;

    Engine::GameObject* ViewGameObject() const override { return gameObject(); }
    // Returned by reference, so listeners subscribe to the signal this view owns and not to a
    // copy.
    Engine::Signal<>& CloseClicked() override { return closeClicked_; }
    void Initialize(const ViewData& viewData) override;
    // The reference points into the view, so it must not be kept longer than the view lives.
    const ViewData& Data() const { return viewData_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ViewData viewData_;
    Engine::Signal<> closeClicked_;
    // Declared after closeClicked_, so it is destroyed before the signal.
    Engine::Subscription closeButtonClick_;
};

// Implements this module's narrow show-and-hide interface on top of the canvas view presenter, so
// the controller depends only on the former.
class Prize3DModelPresentationViewPresenter final : public IPrize3DModelPresentationViewPresenter {
public:
    explicit Prize3DModelPresentationViewPresenter(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter)
        : viewPresenter_(std::move(viewPresenter)) {}
    void Show(std::shared_ptr<ViewFramework::IView> view) override;
    void Hide(std::shared_ptr<ViewFramework::IView> view) override;

private:
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
};

class AssetModel final : public IAssetModel {
public:
    // Raises the type query's error when the template has no final-prize view.
    std::shared_ptr<IFinalPrizeView> CreateFinalPrizeView() override;
};

// Serves one showing: shown, then closed once the view asks for it.
class FinalPrizeViewController final : public IFinalPrizeViewController,
                                       public std::enable_shared_from_this<FinalPrizeViewController> {
public:
    // Takes shared ownership of all four services. The instance must itself be owned by a shared
    // pointer, or shared_from_this has no owner to share; the factory below ensures this with
    // make_shared.
    FinalPrizeViewController(std::shared_ptr<IPrize3DModelPresentationViewPresenter> viewPresenter,
                             std::shared_ptr<IAssetModel> assetModel,
                             std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory,
                             std::shared_ptr<IPrizePresenterLoaderFactory> prizePresenterLoaderFactory)
        : viewPresenter_(std::move(viewPresenter)), assetModel_(std::move(assetModel)),
          prizeAssetDataFactory_(std::move(prizeAssetDataFactory)),
          prizePresenterLoaderFactory_(std::move(prizePresenterLoaderFactory)) {}

    // The id is taken by value, so the routine does not depend on a string the caller may already
    // have destroyed.
    Fibers::Routine ShowView(std::string prizeId) override;

private:
    // Being static, it reaches the controller only through self. That argument is an owner, so the
    // controller stays alive for as long as the routine holds it, even if the caller drops its own
    // pointer.
    static Fibers::Routine ShowViewRoutine(std::shared_ptr<FinalPrizeViewController> self,
                                           std::string prizeId);

    std::shared_ptr<IPrize3DModelPresentationViewPresenter> viewPresenter_;
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory_;
    std::shared_ptr<IPrizePresenterLoaderFactory> prizePresenterLoaderFactory_;
    // Starts false in each new controller and belongs to one showing, so controllers are not meant
    // to be shared between showings.
    bool closeView_ = false;
};

class Prize3DModelPresentationControllerFactory final : public IPrize3DModelPresentationControllerFactory {
public:
    // The view presenter comes last here but first in the controller's constructor. The interfaces
    // are unrelated types, so swapped arguments fail to compile.
    Prize3DModelPresentationControllerFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory,
        std::shared_ptr<IPrizePresenterLoaderFactory> prizePresenterLoaderFactory,
        std::shared_ptr<IPrize3DModelPresentationViewPresenter> viewPresenter)
        : assetModel_(std::move(assetModel)), prizeAssetDataFactory_(std::move(prizeAssetDataFactory)),
          prizePresenterLoaderFactory_(std::move(prizePresenterLoaderFactory)),
          viewPresenter_(std::move(viewPresenter)) {}

    // Makes a new controller on every call, which gives each showing its own close flag while the
    // services stay shared.
    std::shared_ptr<IFinalPrizeViewController> CreateFinalPrizeViewController() override {
        return std::make_shared<FinalPrizeViewController>(viewPresenter_, assetModel_, prizeAssetDataFactory_,
                                                          prizePresenterLoaderFactory_);
    }

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory_;
    std::shared_ptr<IPrizePresenterLoaderFactory> prizePresenterLoaderFactory_;
    std::shared_ptr<IPrize3DModelPresentationViewPresenter> viewPresenter_;
};

// Hands every presenter that awakens on a broadcasting object the run's size calculator.
class Prize3DModelPresenterLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<Prize3DModelPresenter> {
public:
    // Creation timing is chosen in the base call. The calculator matters before the first model is
    // presented, since a presenter without one falls back to a scale of 1.
    explicit Prize3DModelPresenterLifecycleHandler(std::shared_ptr<IPrize3DModelUISizeCalculator> calculator)
        : ComponentLifecycleHandler(InitializationTiming::Creation), calculator_(std::move(calculator)) {}
    // All presenters handled here receive the same calculator instance, so any state it keeps is
    // shared between them.
    void InitializeComponent(Prize3DModelPresenter* presenter) override {
        presenter->Initialize(calculator_);
    }

private:
    std::shared_ptr<IPrize3DModelUISizeCalculator> calculator_;
};

class Prize3DModelPresentationSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit Prize3DModelPresentationSystemComposer(
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter);

    // The services are exposed as interfaces with shared ownership, so code that takes one can
    // keep it after the composer is gone and never names the concrete class.
    std::shared_ptr<IPrizeAssetProviderRegistry> prizeAssetProviderRegistry;
    std::shared_ptr<IPrizeAssetDataFactory> prizeAssetDataFactory;
    std::shared_ptr<IPrizePresenterLoaderFactory> prizePresenterLoaderFactory;
    std::shared_ptr<IPrize3DModelPresentationControllerFactory> prize3DModelPresentationControllerFactory;
    std::shared_ptr<IPrize3DModelUISizeCalculator> prize3DModelUISizeCalculator;
    std::shared_ptr<IPrize3DModelPresentationViewPresenter> prize3DModelPresentationViewPresenter;

private:
    // Held as a member so that the composer co-owns the handler for its own lifetime.
    std::shared_ptr<Prize3DModelPresenterLifecycleHandler> presenterLifecycleHandler_;
};

// The view and placeholder model templates, unless present.
void RegisterPrize3DModelPresentationTemplates();
void RegisterPrize3DModelPresentationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Prize3DModelPresentation
