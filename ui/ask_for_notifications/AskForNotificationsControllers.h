/*
 * Declares a notifications popup, from its view up to the composers that take part in wiring it.
 * Button clicks become two signals on the view, and a controller, whose factory receives the
 * presenter at creation, offers its own accepted and dismissed signals beside a routine to run.
 * The placement holds the factory and the conditions, and carries an answer from WillRun to Run.
 * One composer publishes the service, reporter and conditions as fields; the other takes objects
 * of those same types, so they must exist before it is constructed.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/platform/ask_for_notifications/AskForNotifications.h"

#include <array>
#include <memory>
#include <optional>

namespace KorvaneModules::CanvasViewPresentation {
// A forward declaration is enough because this header only holds shared pointers to the type; code
// that calls its methods needs the full definition.
class IViewPresenter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}

// The popup itself.
namespace Client::AskForNotifications {

// The virtual base keeps a single IView in a class that reaches it by several virtual paths.
class IAskForNotificationsView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& AcceptClicked() = 0;
    // True when closed by the "X" button.
    virtual Engine::Signal<bool>& DismissClicked() = 0;
};

class AskForNotificationsView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                                      public IAskForNotificationsView {
public:
    // Template settings: the accept control and the dismiss controls ("Not now" and "X").
    Engine::Ref<Engine::UI::Button> acceptButton;
    Engine::Ref<Engine::UI::Button> notNowButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    Engine::Signal<>& AcceptClicked() override { return acceptClicked_; }
    Engine::Signal<bool>& DismissClicked() override { return dismissClicked_; }

    // Only passes the click on to subscribers of AcceptClicked(); closing the popup is not done
    // here.
    void OnAcceptClicked() { acceptClicked_.Raise(); }
    void OnDismissClicked() { dismissClicked_.Raise(true); }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Signal<> acceptClicked_;
    Engine::Signal<bool> dismissClicked_;
    // Three slots, as many as there are buttons above. Declared after the signals, so they are
    // destroyed first.
    std::array<Engine::Subscription, 3> clicks_;
};

// The view's resource, built in code with placeholder art.
inline constexpr const char* AskForNotificationsViewPath = "AskForNotificationsView";
void RegisterAskForNotificationsViewTemplate();

} // namespace Client::AskForNotifications

namespace KorvaneModules::AskForNotifications {

using Client::AskForNotifications::IAskForNotificationsView;

// Wraps the main level progression, so users of the interface see level numbers and need not know
// IMainLevelsProgression.
class AskForNotificationsLevelProgressProvider final : public IAskForNotificationsLevelProgressProvider {
public:
    explicit AskForNotificationsLevelProgressProvider(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression)
        : progression_(std::move(progression)) {}
    std::int32_t FarthestUnlockedLevel() override;
    std::int32_t FarthestUnlockedHumanNumber() override;

private:
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression_;
};

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<IAskForNotificationsView> CreateAskForNotificationsView() = 0;
    // A routine has no view to return, so the view is delivered through result. The caller keeps
    // its own pointer to result and reads it after the routine has finished.
    virtual Fibers::Routine CreateAskForNotificationsViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IAskForNotificationsView>>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    AssetModel();
    // Raises when the resource has no popup view on it.
    std::shared_ptr<IAskForNotificationsView> CreateAskForNotificationsView() override;
    Fibers::Routine CreateAskForNotificationsViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<IAskForNotificationsView>>> result) override;
};

// Subscribe to the two signals before starting Run, so that no outcome is raised unheard.
class IAskForNotificationsViewController {
public:
    virtual ~IAskForNotificationsViewController() = default;
    virtual Engine::Signal<>& Accepted() = 0;
    virtual Engine::Signal<>& Dismissed() = 0;
    virtual Fibers::Routine Run() = 0;
};

class AskForNotificationsViewController final : public IAskForNotificationsViewController {
public:
    AskForNotificationsViewController(std::shared_ptr<IAskForNotifications> askForNotifications,
                                      std::shared_ptr<IAssetModel> assets,
                                      std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter,
                                      std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter);
    Engine::Signal<>& Accepted() override { return accepted_; }
    Engine::Signal<>& Dismissed() override { return dismissed_; }
    Fibers::Routine Run() override;

private:
    void OnAcceptClicked();
    // The parameter matches the bool carried by the view's DismissClicked signal; change both
    // together.
    void OnDismissClicked(bool closedManually);

    std::shared_ptr<IAskForNotifications> askForNotifications_;
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    // The three flags are members so that the click handlers and the routine can both reach them,
    // and so that they keep their values while the routine is suspended. They start false in a new
    // controller.
    bool close_ = false;
    bool acceptedFlag_ = false;
    bool closedManually_ = false;
    Engine::Signal<> accepted_;
    Engine::Signal<> dismissed_;
    // Members are destroyed in reverse order, so these subscriptions go before the accepted_ and
    // dismissed_ signals declared above them.
    Engine::Subscription noOpAccepted_, noOpDismissed_;
};

class IAskForNotificationsViewControllerFactory {
public:
    virtual ~IAskForNotificationsViewControllerFactory() = default;
    virtual std::shared_ptr<IAskForNotificationsViewController>
    Create(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) = 0;
};

// Holds the dependencies that stay the same for every popup; the presenter is the one the caller
// supplies with each Create.
class AskForNotificationsViewControllerFactory final : public IAskForNotificationsViewControllerFactory {
public:
    AskForNotificationsViewControllerFactory(std::shared_ptr<IAskForNotifications> askForNotifications,
                                             std::shared_ptr<IAssetModel> assets,
                                             std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter)
        : askForNotifications_(std::move(askForNotifications)), assets_(std::move(assets)),
          reporter_(std::move(reporter)) {}
    std::shared_ptr<IAskForNotificationsViewController>
    Create(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter) override;

private:
    std::shared_ptr<IAskForNotifications> askForNotifications_;
    std::shared_ptr<IAssetModel> assets_;
    std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter_;
};

class AskForNotificationsPlacement final : public Placements::IPlacementRunnableCanBreak {
public:
    // Shared by static users and ID(), so both give the same text.
    static constexpr const char* Id = "AskForNotifications";
    AskForNotificationsPlacement(std::shared_ptr<IAskForNotificationsViewControllerFactory> factory,
                                 std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                                 std::shared_ptr<IViewControllerConditions> conditions)
        : factory_(std::move(factory)), presenter_(std::move(presenter)), conditions_(std::move(conditions)) {
    }
    std::string ID() const override { return Id; }
    // Not a plain query, since asking the rule changes its record. If it says yes at level 12 and
    // records 12, a fresh question at level 12 gets no, so the first yes has to be kept for Run.
    // An empty pendingAnswer_ means no answer is waiting, which differs from a stored false.
    bool WillRun() override;
    // The bool result travels through breakFlow, because the routine itself returns none.
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> breakFlow) override;

private:
    std::shared_ptr<IAskForNotificationsViewControllerFactory> factory_;
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter_;
    std::shared_ptr<IViewControllerConditions> conditions_;
    // The answer of a WillRun not yet followed by its Run: the rule records the level it
    // answers for, so asking again at once would say no.
    std::optional<bool> pendingAnswer_;
};

class AskForNotificationsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AskForNotificationsSystemComposer(
        std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configuration,
        std::shared_ptr<PushNotifications::IPushNotification> push,
        std::shared_ptr<Analytics::IAnalytics> analytics);

    std::shared_ptr<IAskForNotifications> askForNotifications;
    std::shared_ptr<IAskForNotificationsAnalyticsReporter> askForNotificationsAnalyticsReporter;
    std::shared_ptr<IViewControllerConditions> viewControllerConditions;
};

// Exposes no fields, so what it sets up can reach other code only through the objects passed in,
// such as the placement registry.
class AskForNotificationsControllersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    AskForNotificationsControllersSystemComposer(
        std::shared_ptr<IAskForNotifications> askForNotifications,
        std::shared_ptr<IAskForNotificationsAnalyticsReporter> reporter,
        std::shared_ptr<IViewControllerConditions> conditions,
        std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry);
};

void RegisterAskForNotificationsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::AskForNotifications
