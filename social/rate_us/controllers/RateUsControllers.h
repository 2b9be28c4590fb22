/*
 * Declares the logic behind the rate-us prompt, kept apart from the screens by abstract view
 * interfaces. For each of the four views there is a controller that runs it once, a factory that
 * creates the controller with its services, and a displayer that obtains the view and awaits the
 * controller. MainFlow picks the order of the views from their results, and MainPlacement offers
 * that flow to the placement system. The composer builds all these objects from the injected
 * services.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "foundation/view_framework/IView.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::AppStoreLauncher {
class IStoreLauncher;
}
namespace KorvaneModules::RewardGiver {
class IRewardGiver;
}
namespace KorvaneModules::UserSupport {
class IUserSupportDisplayers;
}
namespace KorvaneModules::UserSupport::Service {
class IWrapperUserSupportService;
}
namespace KorvaneModules::RateUs {
class IRateUs;
// Declared only, which is enough for the pointers and function declarations here. Code that
// creates or copies a reward list needs the full type, as the .cpp file does.
struct Reward;
} // namespace KorvaneModules::RateUs

namespace KorvaneModules::RateUsControllers {

// What the max rating view displays: the first configured reward, or an empty id and amount 0 when
// there is none.
struct MaxRatingViewData {
    std::string RewardItemId;
    std::int32_t RewardAmount = 0;
};

// Has the same fields as MaxRatingViewData but is a type of its own, so the compiler rejects a
// gatherer or view paired with the wrong rewards.
struct FeedbackViewData {
    std::string RewardItemId;
    std::int32_t RewardAmount = 0;
};

// The outcome of the main view. The stars mean something only when IsRated is true; otherwise they
// stay 0.
struct MainViewResult {
    bool IsRated = false;
    std::int32_t SelectedStars = 0;
};

struct FeedbackViewResult {
    // True once the support view was actually showing after the request, whether or not the player
    // wrote anything.
    bool WasUserSupportOpened = false;
    // The player sent support a message while it was open: what the thanks and its rewards are for.
    bool WroteToSupport = false;
};

// The controller's side of the main view. The virtual base lets an implementation that also gets
// IView through another class end up with a single IView.
class IRateUsView : public virtual ViewFramework::IView {
public:
    // The number of stars chosen.
    virtual Engine::Signal<std::int32_t>& RateClicked() = 0;
    // Carries the new state of the box, which the controller stores as it comes; the last value
    // before closing counts.
    virtual Engine::Signal<bool>& DoNotShowAgainToggled() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Refresh() = 0;
};

class IRateUsMaxRatingView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& LaunchStoreClicked() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    // The place the rewards fly from. It has to stay valid until the claim has finished, as the
    // claimer gets it as a plain pointer.
    virtual Engine::Transform* GetRewardPivot() = 0;
    virtual void Refresh(const MaxRatingViewData& data) = 0;
};

class IRateUsFeedbackView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& GiveFeedbackClicked() = 0;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Refresh() = 0;
};

// Unlike the other three views it has no close signal, so an implementation must raise
// ContinueClicked or the controller waits on.
class IRateUsThankYouView : public virtual ViewFramework::IView {
public:
    virtual Engine::Signal<>& ContinueClicked() = 0;
    virtual Engine::Transform* GetRewardPivot() = 0;
    virtual void Refresh(const FeedbackViewData& data) = 0;
};

// The slot an instantiator routine writes its view into, since a coroutine of this kind has no
// return value of its own for the caller.
template <class T> using ViewResult = std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<T>>>;

// Creates the views for the displayers. Each routine must have stored a view in the result by the
// time it ends, because the displayers pass the value to a controller without checking it.
class IRateUsViewInstantiator {
public:
    virtual ~IRateUsViewInstantiator() = default;
    virtual Fibers::Routine InstantiateRateUsView(ViewResult<IRateUsView> result) = 0;
    virtual Fibers::Routine InstantiateRateUsFeedbackView(ViewResult<IRateUsFeedbackView> result) = 0;
    virtual Fibers::Routine InstantiateRateUsThankYouView(ViewResult<IRateUsThankYouView> result) = 0;
    virtual Fibers::Routine InstantiateRateUsMaxRatingView(ViewResult<IRateUsMaxRatingView> result) = 0;
};

// Gives a controller the data for its view's Refresh. Controllers depend on this interface, not on
// where the data comes from.
template <class T> class IViewDataGatherer {
public:
    virtual ~IViewDataGatherer() = default;
    virtual T Get() = 0;
};

// Reads the reward list anew on each Get, so nothing is cached between two displays.
class MaxRatingViewDataGatherer final : public IViewDataGatherer<MaxRatingViewData> {
public:
    explicit MaxRatingViewDataGatherer(std::shared_ptr<RateUs::IRateUs> rateUs)
        : rateUs_(std::move(rateUs)) {}
    MaxRatingViewData Get() override;

private:
    std::shared_ptr<RateUs::IRateUs> rateUs_;
};

class FeedbackViewDataGatherer final : public IViewDataGatherer<FeedbackViewData> {
public:
    explicit FeedbackViewDataGatherer(std::shared_ptr<RateUs::IRateUs> rateUs) : rateUs_(std::move(rateUs)) {}
    FeedbackViewData Get() override;

private:
    std::shared_ptr<RateUs::IRateUs> rateUs_;
};

// Grants the rewards of one of the two lists. The returned routine ends when the giver's routine
// has ended, and controllers rely on that to time the closing of their views.
class IRateUsRewardClaimer {
public:
    virtual ~IRateUsRewardClaimer() = default;
    virtual Fibers::Routine ClaimMaxRatingRewardsAsync(Engine::Transform* rewardPivot) = 0;
    virtual Fibers::Routine ClaimFeedbackRewardsAsync(Engine::Transform* rewardPivot) = 0;
};

class RateUsRewardClaimer final : public IRateUsRewardClaimer {
public:
    // Used both as the source category and as the analytics tag of the granted items.
    static constexpr const char* Source = "RateUs";
    RateUsRewardClaimer(std::shared_ptr<RateUs::IRateUs> rateUs,
                        std::shared_ptr<RewardGiver::IRewardGiver> rewardGiver)
        : rateUs_(std::move(rateUs)), rewardGiver_(std::move(rewardGiver)) {}
    Fibers::Routine ClaimMaxRatingRewardsAsync(Engine::Transform* rewardPivot) override;
    Fibers::Routine ClaimFeedbackRewardsAsync(Engine::Transform* rewardPivot) override;

private:
    // Takes the list and the text by value, so they live in the coroutine's frame across its
    // suspension. The pivot is a plain pointer that the caller must keep valid.
    Fibers::Routine Claim(std::vector<RateUs::Reward> rewards, std::string sourceDetails,
                          Engine::Transform* rewardPivot);

    std::shared_ptr<RateUs::IRateUs> rateUs_;
    std::shared_ptr<RewardGiver::IRewardGiver> rewardGiver_;
};

using Presenter = std::shared_ptr<CanvasViewPresentation::IViewPresenter>;

// Runs the main view for one display. The flags are never reset, so an instance serves a single
// ShowView.
class MainViewController {
public:
    MainViewController(std::shared_ptr<RateUs::IRateUs> rateUs, Presenter presenter,
                       std::shared_ptr<IRateUsView> view)
        : rateUs_(std::move(rateUs)), presenter_(std::move(presenter)), view_(std::move(view)) {}
    // The result may be null. It is written at the very end, after the view has been hidden and
    // destroyed.
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<MainViewResult>> result);

private:
    std::shared_ptr<RateUs::IRateUs> rateUs_;
    Presenter presenter_;
    std::shared_ptr<IRateUsView> view_;
    // Set by a rating as well as by the close button; ShowView waits for it.
    bool isClosed_ = false;
    bool isRated_ = false;
    // Follows the box while the view is open and is acted on only after closing.
    bool isDoNotShowAgainSelected_ = false;
    std::int32_t selectedStars_ = 0;
};

// Runs the max rating view for one display. A tap on the launch button starts the claim, and from
// then on the close button has no effect and the end of the claim closes the view.
class MaxRatingViewController {
public:
    MaxRatingViewController(Presenter presenter, std::shared_ptr<IRateUsRewardClaimer> claimer,
                            std::shared_ptr<IViewDataGatherer<MaxRatingViewData>> gatherer,
                            std::shared_ptr<IRateUsMaxRatingView> view)
        : presenter_(std::move(presenter)), claimer_(std::move(claimer)), gatherer_(std::move(gatherer)),
          view_(std::move(view)) {}
    Fibers::Routine ShowView();

private:
    void OnLaunchStoreClicked();
    Fibers::Routine ClaimAndClose();

    Presenter presenter_;
    std::shared_ptr<IRateUsRewardClaimer> claimer_;
    std::shared_ptr<IViewDataGatherer<MaxRatingViewData>> gatherer_;
    std::shared_ptr<IRateUsMaxRatingView> view_;
    // Runs ClaimAndClose while ShowView keeps polling. Declared after the services and the view,
    // so it is destroyed before they are released.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    bool isClosed_ = false;
    // Marks that a claim has begun. It blocks a second claim and also the close button.
    bool isClaimHandled_ = false;
};

// Runs the feedback view for one display. It compares the player's support messages from before
// and after the support view was open to find out whether something was sent.
class FeedbackViewController {
public:
    FeedbackViewController(Presenter presenter,
                           std::shared_ptr<UserSupport::IUserSupportDisplayers> displayers,
                           std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> support,
                           std::shared_ptr<IRateUsFeedbackView> view)
        : presenter_(std::move(presenter)), displayers_(std::move(displayers)), support_(std::move(support)),
          view_(std::move(view)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<FeedbackViewResult>> result);

private:
    void OnGiveFeedbackClicked();
    Fibers::Routine OpenSupportAndWait();

    // The ids of the player's messages in the support thread.
    std::vector<std::string> PlayersMessages() const;

    Presenter presenter_;
    std::shared_ptr<UserSupport::IUserSupportDisplayers> displayers_;
    // May be null; the player's messages are then treated as an empty list.
    std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> support_;
    std::shared_ptr<IRateUsFeedbackView> view_;
    // Runs OpenSupportAndWait beside ShowView, so the view's own routine goes on while support is
    // open.
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    bool isClosed_ = false;
    // Keeps a second tap from opening support again.
    bool isGiveFeedbackHandled_ = false;
    bool wasUserSupportOpened_ = false;
    // Set when an id turns up after support has closed that was not there before. MainFlow shows
    // the thank-you view only in that case.
    bool wroteToSupport_ = false;
};

// Runs the thank-you view for one display and pays the feedback rewards when the player continues.
// With an empty reward list Continue simply closes the view.
class FeedbackThankYouViewController {
public:
    FeedbackThankYouViewController(Presenter presenter, std::shared_ptr<IRateUsRewardClaimer> claimer,
                                   std::shared_ptr<IViewDataGatherer<FeedbackViewData>> gatherer,
                                   std::shared_ptr<IRateUsThankYouView> view)
        : presenter_(std::move(presenter)), claimer_(std::move(claimer)), gatherer_(std::move(gatherer)),
          view_(std::move(view)) {}
    Fibers::Routine ShowView();

private:
    void OnContinueClicked();
    Fibers::Routine ClaimAndClose();

    Presenter presenter_;
    std::shared_ptr<IRateUsRewardClaimer> claimer_;
    std::shared_ptr<IViewDataGatherer<FeedbackViewData>> gatherer_;
    std::shared_ptr<IRateUsThankYouView> view_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    bool isClosed_ = false;
    // Set by the first tap on Continue, so the rewards are claimed once.
    bool isContinueHandled_ = false;
};

// Keeps the services that last longer than a view and adds the view at Create. Each call returns a
// new controller with fresh flags, which is what allows the prompt to run more than once.
class MainViewControllerFactory {
public:
    MainViewControllerFactory(std::shared_ptr<RateUs::IRateUs> rateUs, Presenter presenter)
        : rateUs_(std::move(rateUs)), presenter_(std::move(presenter)) {}
    std::shared_ptr<MainViewController> Create(std::shared_ptr<IRateUsView> view) {
        return std::make_shared<MainViewController>(rateUs_, presenter_, std::move(view));
    }

private:
    std::shared_ptr<RateUs::IRateUs> rateUs_;
    Presenter presenter_;
};

class MaxRatingViewControllerFactory {
public:
    MaxRatingViewControllerFactory(Presenter presenter, std::shared_ptr<IRateUsRewardClaimer> claimer,
                                   std::shared_ptr<MaxRatingViewDataGatherer> gatherer)
        : presenter_(std::move(presenter)), claimer_(std::move(claimer)), gatherer_(std::move(gatherer)) {}
    std::shared_ptr<MaxRatingViewController> Create(std::shared_ptr<IRateUsMaxRatingView> view) {
        // The concrete gatherer turns into the interface pointer the controller expects; both
        // share ownership of the same object.
        return std::make_shared<MaxRatingViewController>(presenter_, claimer_, gatherer_, std::move(view));
    }

private:
    Presenter presenter_;
    std::shared_ptr<IRateUsRewardClaimer> claimer_;
    std::shared_ptr<MaxRatingViewDataGatherer> gatherer_;
};

// Passes the support displayers and the support service on to each controller, which needs the
// first to open the conversation and the second to read its messages.
class FeedbackViewControllerFactory {
public:
    FeedbackViewControllerFactory(Presenter presenter,
                                  std::shared_ptr<UserSupport::IUserSupportDisplayers> displayers,
                                  std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> support)
        : presenter_(std::move(presenter)), displayers_(std::move(displayers)), support_(std::move(support)) {
    }
    std::shared_ptr<FeedbackViewController> Create(std::shared_ptr<IRateUsFeedbackView> view) {
        return std::make_shared<FeedbackViewController>(presenter_, displayers_, support_, std::move(view));
    }

private:
    Presenter presenter_;
    std::shared_ptr<UserSupport::IUserSupportDisplayers> displayers_;
    std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> support_;
};

// Works like the max rating factory but with the feedback gatherer, so the reward shown comes from
// the same list that the thank-you controller claims.
class FeedbackThankYouViewControllerFactory {
public:
    FeedbackThankYouViewControllerFactory(Presenter presenter, std::shared_ptr<IRateUsRewardClaimer> claimer,
                                          std::shared_ptr<FeedbackViewDataGatherer> gatherer)
        : presenter_(std::move(presenter)), claimer_(std::move(claimer)), gatherer_(std::move(gatherer)) {}
    std::shared_ptr<FeedbackThankYouViewController> Create(std::shared_ptr<IRateUsThankYouView> view) {
        return std::make_shared<FeedbackThankYouViewController>(presenter_, claimer_, gatherer_,
                                                                std::move(view));
    }

private:
    Presenter presenter_;
    std::shared_ptr<IRateUsRewardClaimer> claimer_;
    std::shared_ptr<FeedbackViewDataGatherer> gatherer_;
};

// Joins the instantiator and the factory into one awaitable step: get a view, create its
// controller, run it to the end. The other three displayers follow the same pattern.
class RateUsViewDisplayer {
public:
    RateUsViewDisplayer(std::shared_ptr<IRateUsViewInstantiator> instantiator,
                        std::shared_ptr<MainViewControllerFactory> factory)
        : instantiator_(std::move(instantiator)), factory_(std::move(factory)) {}
    // The result is filled only when the returned routine has finished, so it must not be read
    // earlier.
    Fibers::Routine Display(std::shared_ptr<Fibers::EnumeratorResult<MainViewResult>> result);

private:
    std::shared_ptr<IRateUsViewInstantiator> instantiator_;
    std::shared_ptr<MainViewControllerFactory> factory_;
};

class RateUsMaxRatingViewDisplayer {
public:
    RateUsMaxRatingViewDisplayer(std::shared_ptr<IRateUsViewInstantiator> instantiator,
                                 std::shared_ptr<MaxRatingViewControllerFactory> factory)
        : instantiator_(std::move(instantiator)), factory_(std::move(factory)) {}
    // Returns no outcome, because nothing in the flow depends on how this view ended.
    Fibers::Routine Display();

private:
    std::shared_ptr<IRateUsViewInstantiator> instantiator_;
    std::shared_ptr<MaxRatingViewControllerFactory> factory_;
};

class RateUsFeedbackViewDisplayer {
public:
    RateUsFeedbackViewDisplayer(std::shared_ptr<IRateUsViewInstantiator> instantiator,
                                std::shared_ptr<FeedbackViewControllerFactory> factory)
        : instantiator_(std::move(instantiator)), factory_(std::move(factory)) {}
    Fibers::Routine Display(std::shared_ptr<Fibers::EnumeratorResult<FeedbackViewResult>> result);

private:
    std::shared_ptr<IRateUsViewInstantiator> instantiator_;
    std::shared_ptr<FeedbackViewControllerFactory> factory_;
};

class RateUsThankYouViewDisplayer {
public:
    RateUsThankYouViewDisplayer(std::shared_ptr<IRateUsViewInstantiator> instantiator,
                                std::shared_ptr<FeedbackThankYouViewControllerFactory> factory)
        : instantiator_(std::move(instantiator)), factory_(std::move(factory)) {}
    Fibers::Routine Display();

private:
    std::shared_ptr<IRateUsViewInstantiator> instantiator_;
    std::shared_ptr<FeedbackThankYouViewControllerFactory> factory_;
};

// Decides which views appear and in which order. It keeps only its services in members and the
// state of a run in the coroutine's locals, so the same object can run again.
class MainFlow {
public:
    MainFlow(std::shared_ptr<RateUs::IRateUs> rateUs,
             std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
             std::shared_ptr<RateUsViewDisplayer> main,
             std::shared_ptr<RateUsMaxRatingViewDisplayer> maxRating,
             std::shared_ptr<RateUsFeedbackViewDisplayer> feedback,
             std::shared_ptr<RateUsThankYouViewDisplayer> thankYou)
        : rateUs_(std::move(rateUs)), storeLauncher_(std::move(storeLauncher)), main_(std::move(main)),
          maxRating_(std::move(maxRating)), feedback_(std::move(feedback)), thankYou_(std::move(thankYou)) {}
    Fibers::Routine RunAsync();

private:
    // Ratings from this number up lead to the store. It has to match the five stars built for the
    // main view: with fewer stars there, the store branch would be out of reach.
    static constexpr std::int32_t MaxStars = 5;

    std::shared_ptr<RateUs::IRateUs> rateUs_;
    std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher_;
    std::shared_ptr<RateUsViewDisplayer> main_;
    std::shared_ptr<RateUsMaxRatingViewDisplayer> maxRating_;
    std::shared_ptr<RateUsFeedbackViewDisplayer> feedback_;
    std::shared_ptr<RateUsThankYouViewDisplayer> thankYou_;
};

// The entry point the placement registry knows. It adds no logic of its own: WillRun asks for
// availability, and Run awaits the flow.
class MainPlacement final : public Placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* Id = "RateUs";
    MainPlacement(std::shared_ptr<RateUs::IRateUs> rateUs, std::shared_ptr<MainFlow> flow)
        : rateUs_(std::move(rateUs)), flow_(std::move(flow)) {}
    std::string ID() const override { return Id; }
    // Uses the same condition as the start of the flow, so a run announced here shows the prompt
    // unless availability changes in between.
    bool WillRun() override;
    Fibers::Routine Run() override;

private:
    std::shared_ptr<RateUs::IRateUs> rateUs_;
    std::shared_ptr<MainFlow> flow_;
};

// All the work is done in the constructor, and the object has no members to keep afterwards.
class RateUsControllersSystemComposer final : public SystemComposition::ISystemComposer {
public:
    // A change to these parameters or their order has to be repeated in
    // RegisterRateUsControllersTypes, which lists the same types together with their names.
    RateUsControllersSystemComposer(
        std::shared_ptr<RateUs::IRateUs> rateUs, Presenter viewPresenter,
        std::shared_ptr<AppStoreLauncher::IStoreLauncher> storeLauncher,
        std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<UserSupport::IUserSupportDisplayers> userSupportDisplayers,
        std::shared_ptr<UserSupport::Service::IWrapperUserSupportService> userSupportService,
        std::shared_ptr<IRateUsViewInstantiator> viewInstantiator);
};

// Makes the composer and the view instantiator interface known to the type registry by name,
// including the constructor signature.
void RegisterRateUsControllersTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::RateUsControllers
