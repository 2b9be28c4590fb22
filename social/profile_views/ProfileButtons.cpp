/*
 * Turns a press on the avatar button into an open profile, and keeps the button's picture in step
 * with the profile. ProfileButtonLifecycleHandler makes one ProfileButtonController per button and
 * routes profile events to it; the controller runs Show() in a pooled fiber, which asks the
 * creator for a profile and then opens the view. Nested routines answer through shared result
 * boxes, which the caller reads after its co_yield resumes. The fiber and the subscriptions use
 * the controller by raw pointer, so they must end before it does.
 */
#include "social/profile_views/ProfileButtons.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/profile/ProfileData.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/profile_views/ProfileEditViews.h"

namespace Client::ProfileViews {

namespace PS = KorvaneModules::ProfileSynchronization;

bool ProfileCreator::HasValidAccount() {
    return profileAccess_->HasValidLocalProfile();
}

Fibers::Routine ProfileCreator::TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) {
    if (profileAccess_->HasValidLocalProfile()) {
        hasProfile->value = true;
        co_return;
    }
    auto ensured = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<PS::IProfile>>>();
    co_yield profileAccess_->EnsureProfileExists(ensured);
    // No profile and a profile without an id are treated alike: the box is set to false and no
    // dialog is shown from here, so the caller has to tell the player.
    if (ensured->value == nullptr || ensured->value->Id().empty()) {
        hasProfile->value = false;
        co_return;
    }
    // Without edit views the default profile is accepted as it came, and that counts as success.
    if (!profileViews_) {
        hasProfile->value = true;
        co_return;
    }
    auto edited = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield profileViews_->ShowEditView(edited);
    hasProfile->value = edited->value;
    if (edited->value) co_return;
    co_yield ShowErrorDialog(
        sharedViews_,
        {L::Get("Error"), L::Get("Profile creation went wrong, try again through settings."), L::Get("OK")});
}

ProfileButtonController::ProfileButtonController(
    Profiles::ProfileButton* button, std::shared_ptr<IProfileViewControllersFactory> factory,
    std::shared_ptr<PS::IProfileAccess> profileAccess,
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<IProfileCreator> creator, ProfileButtonNotices notices)
    : button_(button), factory_(std::move(factory)), profileAccess_(std::move(profileAccess)),
      userImagesUpdater_(std::move(userImagesUpdater)), creator_(std::move(creator)),
      notices_(std::move(notices)) {
    clicked_ = button->Clicked().Subscribe([this] { Clicked(); });
    // The picture is first drawn when the button starts; later changes arrive through the
    // lifecycle handler.
    started_ = button->Started().Subscribe([this] { OnProfileUpdated(); });
}

ProfileButtonController::~ProfileButtonController() {
    // Show() works on this object's members, so a fiber still alive must be stopped before they
    // are destroyed.
    if (viewFiber_ && !viewFiber_->IsTerminated()) viewFiber_->Terminate();
}

bool ProfileButtonController::IsShowing() const {
    return viewFiber_ && !viewFiber_->IsTerminated();
}

void ProfileButtonController::OnProfileUpdated() {
    Profiles::ProfileButton* button = button_.get();
    if (!button || !userImagesUpdater_) return;
    auto* widget = dynamic_cast<KorvaneModules::UserImages::IUserImageWidget*>(button->UserImageWidget());
    if (widget == nullptr) return;
    // Without a valid local profile the null avatar is drawn, so losing the profile also replaces
    // the old picture.
    auto profile = profileAccess_->HasValidLocalProfile() ? profileAccess_->GetLocalProfile() : nullptr;
    auto avatar = profile ? profile->GetAvatar() : PS::Avatar::Null();
    userImagesUpdater_->UpdateUserImageWidget({avatar->Type, avatar->Id, avatar->GetDefaultFeatures().Frame},
                                              widget);
}

void ProfileButtonController::Clicked() {
    // A press while the profile is open is ignored: one view per button.
    if (IsShowing()) return;
    viewFiber_ = Fibers::FiberCtrl::Pool().AllocateFiber(Show());
}

Fibers::Routine ProfileButtonController::Show() {
    // Without a network no profile can be made or loaded: say so at once, as the other online
    // screens do, rather than wait on the back end for nothing.
    const bool offline = notices_.connection && !notices_.connection->IsConnected();
    // Being offline stops only a player without a local profile; with one, the flow goes on to the
    // view.
    if (offline && !profileAccess_->HasValidLocalProfile()) {
        co_yield ShowNoProfileDialog();
        co_return;
    }
    auto hasProfile = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield creator_->TryCreateProfile(hasProfile);
    if (!hasProfile->value) {
        // No profile could be had from the back end; a failed edit has had its own dialog.
        if (!profileAccess_->HasValidLocalProfile()) co_yield ShowNoProfileDialog();
        co_return;
    }
    // The controller is a temporary of this co_yield expression, so its pointer is held in the
    // coroutine frame until the view routine has finished.
    co_yield factory_->CreateProfileViewController()->ShowView();
}

Fibers::Routine ProfileButtonController::ShowNoProfileDialog() {
    if (!notices_.sharedViews) co_return;
    co_yield ShowErrorDialog(notices_.sharedViews,
                             {L::Get(NoProfileTitle), L::Get(NoProfileMessage), L::Get("OK")});
}

void ProfileButtonLifecycleHandler::InitializeComponent(Profiles::ProfileButton* button) {
    Bound bound;
    bound.controller = std::make_unique<ProfileButtonController>(button, factory_, profileAccess_,
                                                                 userImagesUpdater_, creator_, notices_);
    // Moving the unique_ptr into the map does not move the controller itself, so this raw pointer
    // stays good in both lambdas for as long as the entry exists.
    ProfileButtonController* controller = bound.controller.get();
    bound.updated = events_->ProfileUpdated().Subscribe([controller] { controller->OnProfileUpdated(); });
    bound.synchronized =
        profileAccess_->ProfileSynchronized().Subscribe([controller] { controller->OnProfileUpdated(); });
    controllers_[button] = std::move(bound);
}

void ProfileButtonLifecycleHandler::TeardownComponent(Profiles::ProfileButton* button) {
    controllers_.erase(button);
}

ProfileButtonController* ProfileButtonLifecycleHandler::ControllerOf(Profiles::ProfileButton* button) {
    auto found = controllers_.find(button);
    return found == controllers_.end() ? nullptr : found->second.controller.get();
}

} // namespace Client::ProfileViews
