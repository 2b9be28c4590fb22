/*
 * Runs the profile editor from opening until it is saved, closed, failed or dismissed.
 * ProfileEditViewController::ShowView is the main path: it checks the connection, synchronises the
 * profile, builds the view and its avatar grid, then loops until a close press, a finished update
 * or a destroyed view ends it. A confirm press starts Update() in a second fiber, which ShowView
 * steps itself, and the two meet in isRunning_, updateRequested_ and didUpdate_. The chosen avatar
 * is read from the avatar controllers, while the view only tracks whether one was picked.
 */
#include "social/profile_views/ProfileEditViews.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Utf16.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileSynchronization.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/input_fields/CanvasInputField.h"
#include "ui/input_fields/InputFieldsForm.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <functional>

namespace Client::ProfileViews {

namespace {

namespace PS = KorvaneModules::ProfileSynchronization;
namespace SVC = KorvaneModules::SharedViewControllers;
using KorvaneModules::KorvaneLogging::Log;

class Category : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    Category() : NamedLogCategory("ProfileEditView") {}
    static const Category& Instance() {
        static const Category instance;
        return instance;
    }
};

// The layer is set object by object, so the whole subtree is walked; children would otherwise keep
// the layer they were made with.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

} // namespace

// An absent field equals an empty one: an avatar with no Type matches one whose Type is "" if the
// ids agree. Features are not compared, so two avatars that differ only there count as the same.
bool IsSameAvatar(const Avatar& a, const Avatar& b) {
    return a.Id.value_or("") == b.Id.value_or("") && a.Type.value_or("") == b.Type.value_or("");
}

void AvatarSelectorWidget::Awake() {
    if (Engine::UI::Button* pressed = button.get())
        click_ = pressed->onClick().AddListener([this] { PressRegistered(); });
}

// The check mark stands for the avatar the profile already has; the frames shown by Select() stand
// for the choice being made, so the two can be on different widgets.
void AvatarSelectorWidget::ShowCheckMark() {
    if (Engine::GameObject* mark = checkMark.get()) mark->SetActive(true);
}

void AvatarSelectorWidget::HideCheckMark() {
    if (Engine::GameObject* mark = checkMark.get()) mark->SetActive(false);
}

void AvatarSelectorWidget::Select() {
    if (ProfileAvatarImage* image = userImageWidget.get()) image->ShowFrames(true);
    isSelected_ = true;
}

void AvatarSelectorWidget::Deselect() {
    if (ProfileAvatarImage* image = userImageWidget.get()) image->ShowFrames(false);
    isSelected_ = false;
}

void AvatarSelectorWidgetController::Setup(Avatar avatar) {
    avatar_ = std::move(avatar);
    AvatarSelectorWidget* widget = widget_.get();
    if (widget == nullptr) return;
    // Selects itself first and then raises the signal, so that
    // AvatarSelectionController::OnSelected has only the others to deselect.
    pressed_ = widget->Pressed().Subscribe([this] {
        Select();
        selected_.Raise(this);
    });
    widget->HideCheckMark();
    if (updater_)
        if (ProfileAvatarImage* image = widget->GetUserImageWidget())
            updater_->UpdateUserImageWidget({avatar_.Type.value_or(""), avatar_.Id.value_or(""), ""}, image);
}

void AvatarSelectorWidgetController::SetAsCurrent() {
    if (AvatarSelectorWidget* widget = widget_.get()) widget->ShowCheckMark();
}

void AvatarSelectorWidgetController::Select() {
    if (AvatarSelectorWidget* widget = widget_.get()) widget->Select();
    // The flag is kept here as well as in the widget, so the choice is still known when the widget
    // is gone.
    isSelected_ = true;
}

void AvatarSelectorWidgetController::Deselect() {
    if (AvatarSelectorWidget* widget = widget_.get()) widget->Deselect();
    isSelected_ = false;
}

bool AvatarSelectionController::HasAnyAvatars() {
    return avatars_ && !avatars_->GetAllAvatarSprites().empty();
}

void AvatarSelectionController::Setup() {
    if (!HasAnyAvatars()) return;
    controllers_.clear();
    selected_.clear();
    for (const auto& sprite : avatars_->GetAllAvatarSprites()) {
        if (!sprite) continue;
        if (awards_ && awards_->IsWaitingForAward(*sprite)) continue;
        auto controller = factory_->CreateAvatarSelectorWidgetController();
        // The factory gives null when no widget could be made; that avatar is skipped and the rest
        // still appear.
        if (!controller) continue;
        Avatar avatar;
        avatar.Id = sprite->Id();
        avatar.Type = INTERNAL_AVATAR_TYPE_NAME;
        controller->Setup(std::move(avatar));
        selected_.push_back(controller->Selected().Subscribe(
            [this](AvatarSelectorWidgetController* tapped) { OnSelected(tapped); }));
        controllers_.push_back(std::move(controller));
    }
    if (!profileAccess_ || !profileAccess_->HasValidLocalProfile()) {
        // With no profile yet, the first offered avatar is chosen in advance. HandleGridWidgets
        // later finds its widget selected, which meets the avatar condition in
        // ProfileEditView::Update, so a new player can confirm without picking one.
        if (!controllers_.empty()) SelectAvatar(controllers_.front()->GetAvatar());
        return;
    }
    auto profile = profileAccess_->GetLocalProfile();
    auto current = profile ? profile->GetAvatar() : nullptr;
    if (!current) return;
    // If the current avatar is not among those offered, this deselects them all, and
    // GetSelectedAvatar() returns an empty id until one is pressed.
    SelectAvatar(*current);
    for (const auto& controller : controllers_)
        if (IsSameAvatar(controller->GetAvatar(), *current)) controller->SetAsCurrent();
}

void AvatarSelectionController::SelectAvatar(const Avatar& avatar) {
    for (const auto& controller : controllers_) {
        if (IsSameAvatar(controller->GetAvatar(), avatar))
            controller->Select();
        else
            controller->Deselect();
    }
}

void AvatarSelectionController::OnSelected(AvatarSelectorWidgetController* tapped) {
    for (const auto& controller : controllers_)
        if (controller.get() != tapped) controller->Deselect();
}

void AvatarSelectionController::ShowAvatarsInGrid(ProfileEditView& editView) {
    std::vector<AvatarSelectorWidget*> widgets;
    for (const auto& controller : controllers_)
        if (AvatarSelectorWidget* widget = controller->GetAvatarSelectorWidget()) widgets.push_back(widget);
    editView.HandleGridWidgets(widgets);
}

Avatar AvatarSelectionController::GetSelectedAvatar() const {
    // The first selected controller in list order wins; with none, the avatar returned has an
    // empty Id, which UpdateProfileCommand answers with the missing-avatar dialog.
    for (const auto& controller : controllers_)
        if (controller->IsSelected()) return controller->GetAvatar();
    Avatar none;
    none.Id = "";
    none.Type = "";
    return none;
}

void AvatarSelectionController::TearDown() {
    // The selection callbacks capture this and are dropped before the controllers are torn down,
    // so none can call back into this object meanwhile.
    selected_.clear();
    for (const auto& controller : controllers_)
        controller->TearDown();
}

std::shared_ptr<AvatarSelectorWidgetController>
ProfileWidgetControllersFactory::CreateAvatarSelectorWidgetController() {
    AvatarSelectorWidget* widget = assetModel_ ? assetModel_->CreateProfileAvatarSelectorWidget() : nullptr;
    if (widget == nullptr) return nullptr;
    return std::make_shared<AvatarSelectorWidgetController>(widget, updater_);
}

std::shared_ptr<AvatarSelectionController>
ProfileWidgetControllersFactory::CreateAvatarSelectionController() {
    // shared_from_this() needs this factory to be owned by a shared_ptr already; on a stack object
    // it throws std::bad_weak_ptr.
    return std::make_shared<AvatarSelectionController>(avatars_, profileAccess_, shared_from_this(), awards_);
}

void ProfileEditView::Initialize(const ProfileEditViewData& viewData) {
    viewData_ = viewData;
    // Drops all earlier subscriptions, those made by HandleGridWidgets included, so the grid has
    // to be filled after this call.
    subscriptions_.clear();
    if (Engine::UI::Button* close = closeButton.get())
        subscriptions_.push_back(close->onClick().AddListener([this] { closePressed_.Raise(); }));
    Code::UI::GrayableButton* confirm = confirmButton.get();
    if (confirm)
        subscriptions_.push_back(confirm->ButtonPressed().Subscribe([this] { confirmPressed_.Raise(); }));
    // An existing account means editing: the label is Save and no avatar pick is required.
    // Otherwise it is Create, and one is.
    isEditing_ = viewData.HasValidAccount;
    if (confirm) confirm->SetLabel(L::Get(isEditing_ ? "Save" : "Create"));
    if (!viewData.ProfileName.empty())
        if (auto* form = input.get()) form->SetFieldValues({{PROFILE_NAME_INPUT_KEY, viewData.ProfileName}});
    if (Engine::UI::Text* title = titleLabel.get()) title->SetText(viewData.Title);
    Update();
}

void ProfileEditView::ShowGrid() {
    if (Engine::GameObject* grid = avatarsGrid.get()) grid->SetActive(true);
    if (Engine::GameObject* missing = missingAvatars.get()) missing->SetActive(false);
}

void ProfileEditView::ShowMissingAvatars() {
    if (Engine::GameObject* grid = avatarsGrid.get()) grid->SetActive(false);
    if (Engine::GameObject* missing = missingAvatars.get()) missing->SetActive(true);
}

std::string ProfileEditView::CurrentName() const {
    auto* form = input.get();
    if (form == nullptr) return {};
    for (const auto& ref : form->fields) {
        const auto* field = ref.get();
        if (field == nullptr || field->Id != PROFILE_NAME_INPUT_KEY) continue;
        const std::string text = field->Text();
        // A field still showing its default text counts as empty: if the default is "Name" and the
        // text is "Name", the result is "", which Update() then measures as length 0.
        return text == field->DefaultValue() ? std::string() : text;
    }
    return {};
}

std::string ProfileEditView::GetTypedName() {
    auto* form = input.get();
    // Stricter than CurrentName(): text the form rejects comes back empty, and the update command
    // then answers with the missing-name dialog.
    if (form == nullptr || !form->IsInputValid()) return {};
    return CurrentName();
}

void ProfileEditView::HandleGridWidgets(const std::vector<AvatarSelectorWidget*>& widgets) {
    Engine::GameObject* grid = avatarsGrid.get();
    for (AvatarSelectorWidget* widget : widgets) {
        if (widget == nullptr) continue;
        if (grid) {
            widget->transform()->SetParent(grid->transform(), false);
            SetLayerRecursively(*widget->gameObject(), grid->layer());
        }
        // A press can only add a selection, so the flag is set and not cleared here; an avatar the
        // controllers chose beforehand is caught by the check that follows.
        subscriptions_.push_back(widget->Pressed().Subscribe([this] { isAnySelected_ = true; }));
        if (widget->IsSelected()) isAnySelected_ = true;
    }
    // Placed at once: the grid's layout puts the new cells side by side.
    if (auto* rect = grid ? grid->GetComponent<Engine::UI::RectTransform>() : nullptr)
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ProfileEditView::Update() {
    Code::UI::GrayableButton* confirm = confirmButton.get();
    if (confirm == nullptr) return;
    // Length is in UTF-16 code units, not bytes or visible characters: "Zoë" with a precomposed ë
    // is 3, while a single emoji outside the basic plane is 2.
    const std::size_t n = System::Utf16::CodeUnitCount(CurrentName());
    // Both length bounds are inclusive. Someone creating a profile also needs an avatar; while
    // editing, a name of valid length is enough.
    const bool invalid = n < MIN_LENGTH || n > MAX_LENGTH || (!isEditing_ && !isAnySelected_);
    if (confirm->IsButtonEnabled() && invalid) confirm->DisableButton();
    if (!confirm->IsButtonEnabled() && !invalid) confirm->EnableButton();
}

bool ProfileEditView::IsDestroyed() const {
    // The pointer alone is not enough: it can be non-null for an engine object already destroyed,
    // which the Ref detects.
    return gameObject() == nullptr || !Engine::Ref<Engine::GameObject>(gameObject());
}

DialogStrings ErrorMessageProvider::GetNoInternetErrorStrings() const {
    return {L::Get("No internet connection", ""),
            L::Get("You need to be connected to the internet to edit your profile.", ""), L::Get("OK", "")};
}

DialogStrings ErrorMessageProvider::GetMissingNameErrorStrings() const {
    return {L::Get("Error", ""), L::Get("You need to choose a profile name.", ""), L::Get("OK", "")};
}

DialogStrings ErrorMessageProvider::GetMissingAvatarErrorStrings() const {
    return {L::Get("Error", ""), L::Get("You need to choose an avatar.", ""), L::Get("OK", "")};
}

Fibers::Routine ShowErrorDialog(std::shared_ptr<SVC::ISharedViewControllersFactory> sharedViews,
                                DialogStrings strings) {
    if (!sharedViews) co_return;
    auto dialog = sharedViews->CreateBasicDialogViewController();
    dialog->ShowView(strings.Title, strings.Message, std::optional<std::string>(strings.Button),
                     std::nullopt);
    auto answer = std::make_shared<Fibers::EnumeratorResult<SVC::BasicDialogResult>>();
    co_yield dialog->WaitForResultAndClose(answer);
}

Fibers::Routine
UpdateProfileCommand::Execute(std::shared_ptr<Fibers::EnumeratorResult<PS::ProfileRequestResult>> result) {
    // Trimming is for the test only: a name of three spaces is refused, but " Ann " is sent with
    // its spaces.
    if (KorvaneModules::UserSupport::TrimWhiteSpace(profileName_).empty()) {
        co_yield ShowErrorDialog(sharedViews_, errors_.GetMissingNameErrorStrings());
        co_return;
    }
    if (avatar_.Id.value_or("").empty()) {
        co_yield ShowErrorDialog(sharedViews_, errors_.GetMissingAvatarErrorStrings());
        co_return;
    }
    std::shared_ptr<SVC::ISpinnerViewController> spinner;
    if (sharedViews_) {
        spinner = sharedViews_->CreateSpinnerViewController();
        spinner->ShowView(L::Get("Please wait"));
    }
    // The spinner closes also when the edit is left while the back end is asked.
    co_yield Fibers::Fiber::OnExit{[spinner] {
        if (spinner) spinner->CloseView();
    }};
    co_yield profileAccess_->SetProfileInformation(profileName_, std::make_shared<Avatar>(avatar_), result);
}

std::shared_ptr<IUpdateProfileCommand> CommandFactory::CreateUpdateProfileCommand(std::string profileName,
                                                                                  Avatar avatar) {
    return std::make_shared<UpdateProfileCommand>(std::move(profileName), std::move(avatar), profileAccess_,
                                                  sharedViews_);
}

bool IsViewValid(const ProfileEditView* view) {
    return view != nullptr && !view->IsDestroyed();
}

ProfileEditViewData ProfileEditViewDataGatherer::Get() const {
    ProfileEditViewData data;
    data.HasValidAccount = profileAccess_ && profileAccess_->HasValidLocalProfile();
    if (data.HasValidAccount) {
        if (auto profile = profileAccess_->GetLocalProfile()) data.ProfileName = profile->Name();
    } else if (givenName_) {
        data.ProfileName = givenName_();
    }
    data.Title = data.HasValidAccount ? strings_->EditProfileHeaderText : strings_->CreateProfileHeaderText;
    return data;
}

Fibers::Routine ProfileEditViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    // A null connection service counts as online. When offline, result keeps the value the caller
    // gave it, and outcome_ tells what happened.
    if (services_.connection && !services_.connection->IsConnected()) {
        outcome_ = ProfileEditOutcome::Offline;
        co_yield ShowErrorDialog(services_.sharedViews, ErrorMessageProvider().GetNoInternetErrorStrings());
        co_return;
    }
    std::shared_ptr<SVC::ISpinnerViewController> spinner;
    if (services_.sharedViews) {
        spinner = services_.sharedViews->CreateSpinnerViewController();
        spinner->ShowView(L::Get(services_.strings->LoadingText, "Profile Edit View"));
    }
    auto synchronized = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<PS::IProfile>>>();
    // The box is not read: the edit goes on with whatever local profile is there afterwards.
    // Waiting here lets the view data gathered below come from the synchronised profile.
    co_yield services_.profileAccess->Synchronize(synchronized);
    if (spinner) spinner->CloseView();

    view_ = services_.assetModel->CreateProfileEditView();
    if (!IsViewValid(view_.get())) {
        // Nothing to show: the edit ends as if dismissed, the profile untouched.
        outcome_ = ProfileEditOutcome::Dismiss;
        view_.reset();
        co_return;
    }
    view_->Initialize(services_.viewData->Get());
    avatarSelection_ = services_.widgets->CreateAvatarSelectionController();
    avatarSelection_->Setup();
    if (!avatarSelection_->HasAnyAvatars()) {
        view_->ShowMissingAvatars();
    } else {
        view_->ShowGrid();
        avatarSelection_->ShowAvatarsInGrid(*view_);
    }
    // A flow that stops the edit (the teams tab left while the editor waits) takes the editor with
    // it: a view left on screen without its routine answers no press.
    co_yield Fibers::Fiber::OnTerminate{
        [view = view_, presenter = services_.viewPresenter, avatars = avatarSelection_] {
            avatars->TearDown();
            if (view->IsDestroyed()) return;
            presenter->HideInstantly(view);
            if (Engine::GameObject* object = view->ViewGameObject()) Engine::Object::Destroy(object);
        }};
    Engine::Subscription subscriptions[] = {view_->ConfirmPressed().Subscribe([this] { OnConfirm(); }),
                                            view_->ClosePressed().Subscribe([this] {
                                                // Closing withdraws an update still under way: with
                                                // updateRequested_ cleared, the result is true and
                                                // the outcome Closed.
                                                updateRequested_ = false;
                                                didUpdate_ = false;
                                                isRunning_ = false;
                                            })};
    co_yield services_.viewPresenter->Show(view_);

    while (isRunning_) {
        // Something else destroyed the view; no press can come from it any more, so the wait is
        // ended here.
        if (view_->IsDestroyed()) {
            dismissed_ = true;
            break;
        }
        // Once started, the update advances only here, one step per pass, so it makes no progress
        // after this loop has ended.
        if (!editProfileFiber_.IsTerminated()) editProfileFiber_.Step();
        if (!isRunning_) break;
        co_yield nullptr;
    }
    // Closing without an update counts as true, as nothing went wrong. Confirm with success gives
    // !true || true = true, Saved; confirm with a refusal gives !true || false = false, Failed.
    result->value = !updateRequested_ || didUpdate_;
    outcome_ = dismissed_          ? ProfileEditOutcome::Dismiss
               : !updateRequested_ ? ProfileEditOutcome::Closed
               : didUpdate_        ? ProfileEditOutcome::Saved
                                   : ProfileEditOutcome::Failed;
    // A destroyed view is false whatever the flags say; with no update asked for, the first
    // assignment would have left true.
    if (dismissed_) result->value = false;
    // Raised for all outcomes that get this far, Closed and Failed too, so listeners must not take
    // it as proof of a change.
    services_.events->InvokeProfileUpdated();
    avatarSelection_->TearDown();
    // Disconnected before Hide, which is waited for: a confirm press while the view is going away
    // would otherwise start a new update.
    for (Engine::Subscription& subscription : subscriptions)
        subscription.Reset();
    // Closing can leave a request pending; terminating its fiber also runs the OnExit handler that
    // closes the spinner.
    if (!editProfileFiber_.IsTerminated()) editProfileFiber_.Terminate();
    if (!view_->IsDestroyed()) {
        co_yield services_.viewPresenter->Hide(view_);
        if (Engine::GameObject* object = view_->ViewGameObject()) Engine::Object::Destroy(object);
    } else {
        services_.viewPresenter->HideInstantly(view_);
    }
    view_.reset();
}

void ProfileEditViewController::OnConfirm() {
    std::string name = view_->GetTypedName();
    Avatar avatar = avatarSelection_->GetSelectedAvatar();
    auto profile = services_.profileAccess->HasValidLocalProfile()
                       ? services_.profileAccess->GetLocalProfile()
                       : nullptr;
    // GetSelectedAvatar() yields an avatar chosen by id and type alone, so the features of the
    // present avatar are carried over; without this a save would not keep them.
    if (auto current = profile ? profile->GetAvatar() : nullptr) avatar.Features = current->Features;
    if (!editProfileFiber_.IsTerminated()) editProfileFiber_.Terminate();
    editProfileFiber_.Start(Update(std::move(name), std::move(avatar)));
}

Fibers::Routine ProfileEditViewController::Update(std::string name, Avatar avatar) {
    updateRequested_ = true;
    // A box the command leaves untouched (a refused entry) must not read as a success.
    auto answer = std::make_shared<Fibers::EnumeratorResult<PS::ProfileRequestResult>>();
    answer->value.ReturnCode = KorvaneModules::KorvaneCloud::RequestManagement::ReturnCode::UnexpectedError;
    co_yield services_.commands->CreateUpdateProfileCommand(std::move(name), std::move(avatar))
        ->Execute(answer);
    // No yield lies between these two assignments, so ShowView cannot see the loop ended without
    // the final didUpdate_.
    isRunning_ = false;
    didUpdate_ = answer->value.WasSuccessful();
}

} // namespace Client::ProfileViews
