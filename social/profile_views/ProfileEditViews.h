/*
 * Lets the player type a name, pick one of the game's avatars and send both to the profile back
 * end. ProfileEditViewController ties the parts together: ProfileEditViewDataGatherer supplies the
 * starting values, ProfileEditView shows them, and a command from ICommandFactory carries the
 * confirmed choice. A tap climbs through signals from AvatarSelectorWidget to its controller and
 * on to AvatarSelectionController, where GetSelectedAvatar reads the pick back. Steps that take
 * time are Fibers::Routine, and they report through a shared EnumeratorResult that the caller
 * creates and passes in.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "services/profile/ProfileData.h"
#include "social/profile_views/ProfileViews.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Code::UI {
// This type and the ones declared below it appear in this header only inside a Ref, a shared_ptr
// or a reference, so a declaration is enough. Code that fills or calls them needs the full
// headers, as the template builders do for GrayableButton and InputFieldsForm.
class GrayableButton;
}
namespace KorvaneModules::RichText {
class InputFieldsForm;
}
namespace KorvaneModules::ProfileAvatars {
class IAvatarSprite;
class IProfileAvatars;
} // namespace KorvaneModules::ProfileAvatars
namespace KorvaneModules::RuntimeTools {
class IInternetConnectionStatus;
}

namespace Client::ProfileViews {

using KorvaneModules::ProfileSynchronization::Avatar;

// Keys under which RegisterProfileEditViewTemplates stores the builders. Registration and lookup
// should both use these constants, since a path spelled differently on one side would name another
// template.
inline constexpr const char* ProfileEditViewPath = "ProfileViews/ProfileEditView";
inline constexpr const char* ProfileAvatarSelectorWidgetPath = "ProfileViews/ProfileAvatarSelectorWidget";

// Whether a picture of the catalogue must still be earned. The award state lives with the
// game's avatar catalogue, above this package; the game adapts it.
class IAvatarAwardState {
public:
    virtual ~IAvatarAwardState() = default;
    // True for a picture that must be awarded and has not been yet.
    virtual bool IsWaitingForAward(const KorvaneModules::ProfileAvatars::IAvatarSprite& sprite) = 0;
};

// Same picture: equal id and type (two missing texts are equal).
bool IsSameAvatar(const Avatar& a, const Avatar& b);

// One cell of the avatar grid. It knows nothing of avatars or profiles: it holds the visuals,
// reports taps through Pressed(), and leaves it to AvatarSelectorWidgetController to decide what a
// tap means. The public references are filled in by the template builder, so a cell made in
// another way has to set them itself.
class AvatarSelectorWidget final : public Engine::ScriptBehaviour {
public:
    Engine::Signal<>& Pressed() { return pressed_; }
    void PressRegistered() { pressed_.Raise(); }
    bool IsSelected() const { return isSelected_; }
    // The check mark and the selection are independent marks. The check belongs to the avatar the
    // profile has now, the selection to the one picked in this form, so after a tap on another
    // cell two different cells can be marked.
    void ShowCheckMark();
    void HideCheckMark();
    void Select();
    void Deselect();
    ProfileAvatarImage* GetUserImageWidget() const { return userImageWidget.get(); }

    Engine::Ref<Engine::GameObject> checkMark;
    Engine::Ref<ProfileAvatarImage> userImageWidget;
    Engine::Ref<Engine::UI::Button> button;

protected:
    void Awake() override;

private:
    // The controller keeps a flag of its own with the same name, and the widget has no pointer
    // back to it. Select and deselect through the controller, or the two can disagree.
    bool isSelected_ = false;
    Engine::Signal<> pressed_;
    // Declared after pressed_, so it is destroyed first and the click subscription is gone before
    // the signal is.
    Engine::Subscription click_;
};

// Pairs one widget with one Avatar. Selected() passes the controller itself as its argument, so a
// single handler, AvatarSelectionController::OnSelected, can serve the whole grid and still know
// which cell was tapped.
class AvatarSelectorWidgetController {
public:
    AvatarSelectorWidgetController(AvatarSelectorWidget* widget,
                                   std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater)
        : widget_(widget), updater_(std::move(updater)) {}
    bool IsSelected() const { return isSelected_; }
    Engine::Signal<AvatarSelectorWidgetController*>& Selected() { return selected_; }
    void Setup(Avatar avatar);
    void SetAsCurrent();
    // Drops the same subscription as SetLocked(true): after either call, taps on the widget no
    // longer reach this controller. The avatar, the selected flag and the widget reference stay as
    // they are.
    void TearDown() { pressed_.Reset(); }
    void Select();
    void Deselect();
    const Avatar& GetAvatar() const { return avatar_; }
    AvatarSelectorWidget* GetAvatarSelectorWidget() const { return widget_.get(); }
    // Locked widgets ignore taps; unlocking is not offered.
    void SetLocked(bool locked) {
        if (locked) pressed_.Reset();
    }

private:
    Engine::Ref<AvatarSelectorWidget> widget_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater_;
    Avatar avatar_;
    bool isSelected_ = false;
    Engine::Signal<AvatarSelectorWidgetController*> selected_;
    Engine::Subscription pressed_;
};

// Declared ahead because the types refer to each other: AvatarSelectionController holds the
// factory that makes its cells, while that factory also creates AvatarSelectionController, and
// ShowAvatarsInGrid takes the view by reference before its class is defined.
class ProfileEditView;
class IProfileWidgetControllersFactory;

// The grid of the game's own avatars in the edit view: exactly one selected after a tap, the
// profile's current one checked.
class AvatarSelectionController {
public:
    // The type half of an avatar's identity. IsSameAvatar compares id and type, so an avatar with
    // id "7" and this type does not match one with id "7" and another type.
    static constexpr const char* INTERNAL_AVATAR_TYPE_NAME = "game";

    AvatarSelectionController(
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<IProfileWidgetControllersFactory> factory, std::shared_ptr<IAvatarAwardState> awards)
        : avatars_(std::move(avatars)), profileAccess_(std::move(profileAccess)),
          factory_(std::move(factory)), awards_(std::move(awards)) {}
    void Setup();
    void TearDown();
    // Pictures still waiting for their award count: the catalogue is not empty.
    bool HasAnyAvatars();
    void ShowAvatarsInGrid(ProfileEditView& editView);
    // An empty avatar when none is selected, which the update refuses.
    Avatar GetSelectedAvatar() const;
    const std::vector<std::shared_ptr<AvatarSelectorWidgetController>>& Controllers() const {
        return controllers_;
    }

private:
    void SelectAvatar(const Avatar& avatar);
    // The pointer is borrowed from the signal; the shared pointers in controllers_ are what keep
    // the cells' controllers alive.
    void OnSelected(AvatarSelectorWidgetController* selected);

    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<IProfileWidgetControllersFactory> factory_;
    std::shared_ptr<IAvatarAwardState> awards_;
    std::vector<std::shared_ptr<AvatarSelectorWidgetController>> controllers_;
    // Subscriptions to the controllers' Selected() signals. Being declared after controllers_,
    // they are released before the controllers when this object is destroyed.
    std::vector<Engine::Subscription> selected_;
};

class IProfileWidgetControllersFactory {
public:
    virtual ~IProfileWidgetControllersFactory() = default;
    // Null, with an Error logged, when the widget template is missing or carries no widget.
    virtual std::shared_ptr<AvatarSelectorWidgetController> CreateAvatarSelectorWidgetController() = 0;
    virtual std::shared_ptr<AvatarSelectionController> CreateAvatarSelectionController() = 0;
};

// AvatarSelectionController wants a shared_ptr to a factory, and shared_from_this lets this object
// supply itself. That works only while the factory is already owned by a shared_ptr; on a stack
// object or a bare new it throws std::bad_weak_ptr. The factory stores none of the controllers it
// creates, so the pointer back to it forms no ownership cycle.
class ProfileWidgetControllersFactory final
    : public IProfileWidgetControllersFactory,
      public std::enable_shared_from_this<ProfileWidgetControllersFactory> {
public:
    ProfileWidgetControllersFactory(
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<IAvatarAwardState> awards, std::shared_ptr<IProfileViewsAssetModel> assetModel)
        : avatars_(std::move(avatars)), updater_(std::move(updater)),
          profileAccess_(std::move(profileAccess)), awards_(std::move(awards)),
          assetModel_(std::move(assetModel)) {}
    std::shared_ptr<AvatarSelectorWidgetController> CreateAvatarSelectorWidgetController() override;
    std::shared_ptr<AvatarSelectionController> CreateAvatarSelectionController() override;

private:
    std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> avatars_;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> updater_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<IAvatarAwardState> awards_;
    std::shared_ptr<IProfileViewsAssetModel> assetModel_;
};

// Starting values for the form. A default-constructed one describes a player without a valid
// account, with an empty name and title.
struct ProfileEditViewData {
    bool HasValidAccount = false;
    std::string ProfileName;
    std::string Title;
};

// The name and avatar form. Confirm stays greyed until the name has 3 to 15 UTF-16 units and,
// when creating, an avatar was chosen.
class ProfileEditView final : public KorvaneModules::CanvasViewPresentation::CanvasView {
public:
    static constexpr const char* PROFILE_NAME_INPUT_KEY = "Name";
    // Both limits are inclusive and count UTF-16 units, so "Ann" just passes with 3, and a
    // character outside the basic plane counts as 2. The names here are std::string, whose size()
    // counts bytes, so it must not be compared with these limits directly.
    static constexpr std::size_t MIN_LENGTH = 3;
    static constexpr std::size_t MAX_LENGTH = 15;

    Engine::Signal<>& ConfirmPressed() { return confirmPressed_; }
    Engine::Signal<>& ClosePressed() { return closePressed_; }
    void Initialize(const ProfileEditViewData& viewData);
    void ShowGrid();
    void ShowMissingAvatars();
    // Empty when the form's sanitizers and validators refuse the entry.
    std::string GetTypedName();
    void HandleGridWidgets(const std::vector<AvatarSelectorWidget*>& widgets);
    // The field's text; its placeholder counts as nothing typed.
    std::string CurrentName() const;
    bool IsDestroyed() const;

    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<KorvaneModules::RichText::InputFieldsForm> input;
    Engine::Ref<Code::UI::GrayableButton> confirmButton;
    Engine::Ref<Engine::GameObject> avatarsGrid;
    Engine::Ref<Engine::GameObject> missingAvatars;
    Engine::Ref<Engine::UI::Button> closeButton;

protected:
    void Update() override;

private:
    // Input to the confirm button's rule: a pick is required when creating a profile, while an
    // existing profile can be confirmed with only its name in order.
    bool isAnySelected_ = false;
    bool isEditing_ = false;
    ProfileEditViewData viewData_;
    Engine::Signal<> confirmPressed_, closePressed_;
    // Last member, so these are released before the confirm and close signals are destroyed.
    std::vector<Engine::Subscription> subscriptions_;
};

struct DialogStrings {
    std::string Title;
    std::string Message;
    std::string Button;
};

// Holds no state; the three texts match the reasons an update can be turned down before the back
// end is asked: no connection, no name, no avatar.
class ErrorMessageProvider {
public:
    DialogStrings GetNoInternetErrorStrings() const;
    DialogStrings GetMissingNameErrorStrings() const;
    DialogStrings GetMissingAvatarErrorStrings() const;
};

// One dialog with one button, answered before going on.
Fibers::Routine ShowErrorDialog(
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews,
    DialogStrings strings);

class IUpdateProfileCommand {
public:
    virtual ~IUpdateProfileCommand() = default;
    // Fills the result only when the back end was asked.
    virtual Fibers::Routine
    Execute(std::shared_ptr<
            Fibers::EnumeratorResult<KorvaneModules::ProfileSynchronization::ProfileRequestResult>>
                result) = 0;
};

// Carries one update with the name and avatar fixed at construction, so what the player changes in
// the form afterwards does not reach it. Since the result is filled only when the back end was
// asked, a caller must treat an unfilled result as a separate case and not read it as an answer.
class UpdateProfileCommand final : public IUpdateProfileCommand {
public:
    UpdateProfileCommand(
        std::string profileName, Avatar avatar,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews)
        : profileName_(std::move(profileName)), avatar_(std::move(avatar)),
          profileAccess_(std::move(profileAccess)), sharedViews_(std::move(sharedViews)) {}
    Fibers::Routine
    Execute(std::shared_ptr<
            Fibers::EnumeratorResult<KorvaneModules::ProfileSynchronization::ProfileRequestResult>>
                result) override;

private:
    std::string profileName_;
    Avatar avatar_;
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews_;
    ErrorMessageProvider errors_;
};

class ICommandFactory {
public:
    virtual ~ICommandFactory() = default;
    virtual std::shared_ptr<IUpdateProfileCommand> CreateUpdateProfileCommand(std::string profileName,
                                                                              Avatar avatar) = 0;
};

// Keeps the long-lived services, so that whoever asks for a command passes only the name and
// avatar. Each command gets its own shared pointers to those services.
class CommandFactory final : public ICommandFactory {
public:
    CommandFactory(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews)
        : profileAccess_(std::move(profileAccess)), sharedViews_(std::move(sharedViews)) {}
    std::shared_ptr<IUpdateProfileCommand> CreateUpdateProfileCommand(std::string profileName,
                                                                      Avatar avatar) override;

private:
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews_;
};

// A view that is there, live, and whose object still exists.
bool IsViewValid(const ProfileEditView* view);

// A new profile's form starts from a name the player already gave the game elsewhere (to
// support), when there is one, rather than asking for it again in an empty field.
class ProfileEditViewDataGatherer {
public:
    // givenName may be left out, which makes it an empty std::function. Calling an empty one
    // throws std::bad_function_call, so it has to be tested before use.
    ProfileEditViewDataGatherer(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<const ProfileEditViewStrings> strings, std::function<std::string()> givenName = {})
        : profileAccess_(std::move(profileAccess)), strings_(std::move(strings)),
          givenName_(std::move(givenName)) {}
    ProfileEditViewData Get() const;

private:
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess_;
    std::shared_ptr<const ProfileEditViewStrings> strings_;
    std::function<std::string()> givenName_;
};

class IProfileEditViewController {
public:
    virtual ~IProfileEditViewController() = default;
    // True when closed without confirming or saved, false when a confirmed update failed; left
    // as it was when offline.
    virtual Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Finer than the bool from ShowView. Closed and Saved both give true there, Failed gives false and
// Offline leaves the result alone, so Outcome() is the way to tell a save from a plain close.
enum class ProfileEditOutcome { Running, Offline, Closed, Saved, Failed, Dismiss };

class ProfileEditViewController final : public IProfileEditViewController {
public:
    // Grouped in one struct so each service is set by name; a new dependency becomes a field here
    // and leaves the constructor's signature alone.
    struct Services {
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connection;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess;
        std::shared_ptr<IProfileWidgetControllersFactory> widgets;
        std::shared_ptr<IProfileViewsAssetModel> assetModel;
        std::shared_ptr<ICommandFactory> commands;
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> sharedViews;
        std::shared_ptr<ProfileEditViewDataGatherer> viewData;
        std::shared_ptr<const ProfileEditViewStrings> strings;
        std::shared_ptr<ProfileViewsEvents> events;
    };
    explicit ProfileEditViewController(Services services) : services_(std::move(services)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    ProfileEditOutcome Outcome() const { return outcome_; }

private:
    void OnConfirm();
    // Name and avatar are taken by value, so the routine works on the entry as it was when called,
    // whatever happens to the form while the update is under way.
    Fibers::Routine Update(std::string name, Avatar avatar);

    Services services_;
    Fibers::Fiber editProfileFiber_;
    // A non-null pointer does not prove the view is usable, as its engine object can be gone
    // already. IsViewValid covers null, not live and destroyed together, so use it after any wait.
    std::shared_ptr<ProfileEditView> view_;
    std::shared_ptr<AvatarSelectionController> avatarSelection_;
    bool isRunning_ = true;
    bool updateRequested_ = false;
    bool didUpdate_ = false;
    bool dismissed_ = false;
    ProfileEditOutcome outcome_ = ProfileEditOutcome::Running;
};

// Has to run before anything asks for the edit view or the avatar cell by path.
void RegisterProfileEditViewTemplates();

} // namespace Client::ProfileViews
