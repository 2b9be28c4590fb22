/*
 * Declares the pieces behind the profile button: a creator that makes sure a profile exists, a
 * controller that serves one button, and a lifecycle handler that owns the controllers. The
 * handler passes its own shared services to each controller it makes, and keeps the controller
 * from InitializeComponent until TeardownComponent. Some of the shared services may be null, which
 * switches off the part that needs them.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"
#include "social/profile_views/ProfileViews.h"
#include "social/profiles/ProfileButton.h"

#include <map>
#include <memory>

namespace Fibers {
class Fiber;
}
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}
namespace KorvaneModules::SharedViewControllers {
class ISharedViewControllersFactory;
}

namespace Client::ProfileViews {

class IProfileCreator {
public:
    virtual ~IProfileCreator() = default;
    virtual bool HasValidAccount() = 0;
    // The answer goes into hasProfile, since the routine hands back no value of its own; the box
    // is shared so that it lives as long as either side needs it. Read it only after the routine
    // has finished.
    virtual Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) = 0;
};

// Asks the back end for a default profile when the player has none, then lets the player name
// it. Unreachable or refused: no profile, silently; a failed edit: an error dialog.
class ProfileCreator final : public IProfileCreator {
public:
    explicit ProfileCreator(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<IProfileViews> profileViews = nullptr,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews =
            nullptr)
        : profileAccess_(std::move(profileAccess)), profileViews_(std::move(profileViews)),
          sharedViews_(std::move(sharedViews)) {}
    bool HasValidAccount() override;
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override;

private:
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    // May be null: the default profile is then accepted without an edit.
    std::shared_ptr<IProfileViews> profileViews_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews_;
};

// What a press says when no profile can be had: without a network, that one is needed.
struct ProfileButtonNotices {
    // Null counts as connected: the offline check is then skipped.
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connection;
    // Null means no dialog: the press then ends without a message.
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews;
};

// One per button: a press opens the player's own profile, one at a time; the picture follows the
// profile's avatar. A press that can open nothing says why.
class ProfileButtonController {
public:
    ProfileButtonController(
        Profiles::ProfileButton* button, std::shared_ptr<IProfileViewControllersFactory> factory,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<IProfileCreator> creator, ProfileButtonNotices notices = {});
    ~ProfileButtonController();
    // Redraws the picture from the local profile; does nothing when the button is gone, no updater
    // was given or the button has no user image widget.
    void OnProfileUpdated();
    // True from the press until the Show() fiber terminates, so also while a dialog or a back-end
    // request is pending.
    bool IsShowing() const;

    static constexpr const char* NoProfileTitle = "No internet connection";
    static constexpr const char* NoProfileMessage =
        "Your profile needs the internet. Please check your connection and try again.";

private:
    void Clicked();
    Fibers::Routine Show();
    Fibers::Routine ShowNoProfileDialog();

    Engine::Ref<Profiles::ProfileButton> button_;
    std::shared_ptr<IProfileViewControllersFactory> factory_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<IProfileCreator> creator_;
    ProfileButtonNotices notices_;
    std::shared_ptr<Fibers::Fiber> viewFiber_;
    // Both lambdas behind these capture this, so the subscriptions are members and end together
    // with the controller.
    Engine::Subscription clicked_, started_;
};

class ProfileButtonLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<Profiles::ProfileButton> {
public:
    ProfileButtonLifecycleHandler(
        std::shared_ptr<IProfileViewControllersFactory> factory, std::shared_ptr<ProfileViewsEvents> events,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<IProfileCreator> creator, ProfileButtonNotices notices = {})
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)),
          events_(std::move(events)), profileAccess_(std::move(profileAccess)),
          userImagesUpdater_(std::move(userImagesUpdater)), creator_(std::move(creator)),
          notices_(std::move(notices)) {}
    void InitializeComponent(Profiles::ProfileButton* button) override;
    void TeardownComponent(Profiles::ProfileButton* button) override;
    // The handler keeps ownership: the pointer is good until the button is torn down, and null for
    // a button that has no controller.
    ProfileButtonController* ControllerOf(Profiles::ProfileButton* button);

private:
    // Members are destroyed in reverse order, so the two subscriptions end before the controller
    // their lambdas point to. Keep controller first.
    struct Bound {
        std::unique_ptr<ProfileButtonController> controller;
        Engine::Subscription updated, synchronized;
    };
    std::shared_ptr<IProfileViewControllersFactory> factory_;
    std::shared_ptr<ProfileViewsEvents> events_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater_;
    std::shared_ptr<IProfileCreator> creator_;
    ProfileButtonNotices notices_;
    // Keyed by the button's address; lookups only compare it and do not touch the button.
    std::map<Profiles::ProfileButton*, Bound> controllers_;
};

} // namespace Client::ProfileViews
