#pragma once

#include "boot/placements/Placements.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Debug.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>
#include <string>

// The flows of the two templates that show their intro and main view themselves (the progression
// template leaves that to the progression framework).
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace Client::TemplateFeatures {

class IIntroViewController {
public:
    virtual ~IIntroViewController() = default;
    virtual Fibers::Routine ShowIntroView(std::shared_ptr<Fibers::EnumeratorResult<bool>> playClicked) = 0;
};

class IEndFlow {
public:
    virtual ~IEndFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

// What an intro controller works with; each template shows its intro its own way, and the intro
// counts as seen however the player leaves it.
template <class TInterface, class TAssets, class TPersistence>
class IntroViewControllerOf : public TInterface {
public:
    IntroViewControllerOf(
        std::shared_ptr<TAssets> assets,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<TPersistence> persistence)
        : assets_(std::move(assets)), viewPresenter_(std::move(viewPresenter)),
          persistence_(std::move(persistence)) {}

protected:
    std::shared_ptr<TAssets> assets_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<TPersistence> persistence_;
};

// The side button's press: the end flow once the instance is over; else the intro until it has been
// seen, and the main view unless the intro was left without play.
template <class Kit> class SelfShownMainFlow {
public:
    using TActivation = typename Kit::IActivation;
    using TPersistence = typename Kit::IPersistence;
    using TIntroController = typename Kit::IIntroViewController;
    using TEndFlow = typename Kit::IEndFlow;

    SelfShownMainFlow(
        std::shared_ptr<TIntroController> introViewController,
        std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
        std::shared_ptr<TEndFlow> endFlow, std::shared_ptr<TActivation> activation,
        std::shared_ptr<TPersistence> persistence,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher)
        : introViewController_(std::move(introViewController)),
          mainViewController_(std::move(mainViewController)), endFlow_(std::move(endFlow)),
          activation_(std::move(activation)), persistence_(std::move(persistence)),
          refresher_(std::move(refresher)) {}

    Fibers::Routine Run() {
        if (!activation_->HasActiveFeature()) {
            // A button left on screen after its instance ended: there is no state to show.
            Engine::Debug::LogWarning(std::string(Kit::FeatureId) +
                                      ": the main flow started without an active instance");
            if (auto refresher = refresher_.lock()) refresher->RefreshActiveContainers();
            co_return;
        }
        if (activation_->HasExpired()) {
            co_yield endFlow_->Run();
            co_return;
        }
        if (!persistence_->GetIntroSeen()) {
            auto playClicked = std::make_shared<Fibers::EnumeratorResult<bool>>();
            co_yield introViewController_->ShowIntroView(playClicked);
            if (!playClicked->value) co_return;
        }
        co_yield mainViewController_->ShowView();
    }

private:
    std::shared_ptr<TIntroController> introViewController_;
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController_;
    std::shared_ptr<TEndFlow> endFlow_;
    std::shared_ptr<TActivation> activation_;
    std::shared_ptr<TPersistence> persistence_;
    // The containers hold the flow through the button factory.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
};

// The home placement: once the bundle is present, the end flow of an instance that is over, or the
// intro of a running one not yet seen (and the main view after play). Never breaks the placement.
template <class Kit>
class SelfShownPlacement : public KorvaneModules::Placements::IPlacementRunnableCanBreak,
                           public KorvaneModules::Placements::IPlacementRunnableAllowUnconfigured {
public:
    using TActivation = typename Kit::IActivation;
    using TAssets = typename Kit::Assets;
    using TEndFlow = typename Kit::IEndFlow;
    using TIntroController = typename Kit::IIntroViewController;
    using TPersistence = typename Kit::IPersistence;

    SelfShownPlacement(std::shared_ptr<TActivation> activation, std::shared_ptr<TAssets> assets,
                       std::shared_ptr<TEndFlow> endFlow,
                       std::shared_ptr<TIntroController> introViewController,
                       std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController,
                       std::shared_ptr<TPersistence> persistence)
        : activation_(std::move(activation)), assets_(std::move(assets)), endFlow_(std::move(endFlow)),
          introViewController_(std::move(introViewController)),
          mainViewController_(std::move(mainViewController)), persistence_(std::move(persistence)) {}

    std::string ID() const override { return Kit::FeatureId; }
    bool WillRun() override { return true; }
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        if (!assets_->AreAssetsAvailable()) co_return;
        if (!activation_->HasActiveFeature()) co_return;
        if (activation_->HasExpired()) {
            co_yield endFlow_->Run();
            co_return;
        }
        if (persistence_->GetIntroSeen()) co_return;
        auto playClicked = std::make_shared<Fibers::EnumeratorResult<bool>>();
        co_yield introViewController_->ShowIntroView(playClicked);
        if (playClicked->value) co_yield mainViewController_->ShowView();
    }

private:
    std::shared_ptr<TActivation> activation_;
    std::shared_ptr<TAssets> assets_;
    std::shared_ptr<TEndFlow> endFlow_;
    std::shared_ptr<TIntroController> introViewController_;
    std::shared_ptr<Client::SimpleViews::ISimpleViewController> mainViewController_;
    std::shared_ptr<TPersistence> persistence_;
};

} // namespace Client::TemplateFeatures
