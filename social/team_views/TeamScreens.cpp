/*
 * Runs the team screens: views fill widgets and raise signals, and controllers open a view, react
 * to its signals and wait in a fiber until it should close. A controller's ShowView gets the view
 * from the provider, subscribes to it and yields until a flag is set, then drops its handlers
 * before closing the view. The signal handlers and the waiting loop share those flags. Downloads,
 * saves, joins and searches run in fibers of their own, so the wait goes on meanwhile. Search
 * opens the about screen, and the own team's about screen opens the edit and leave screens.
 */
#include "social/team_views/TeamScreens.h"

#include "core/localization/L.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/team_views/TeamGameAdapters.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamCache.h"
#include "social/teams/TeamDetails.h"
#include "social/teams/TeamEvents.h"
#include "social/teams/TeamOperations.h"
#include "social/teams/TeamSorters.h"
#include "social/teams/operations/TeamActionOperations.h"
#include "ui/buttons/GrayableButton.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace KorvaneModules::Teams {

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* field = label.get()) field->SetText(text);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.get()) target->SetActive(active);
}

// The button's state and its object's visibility change together, so a hidden button is also
// disabled. An unset reference is ignored.
void ShowButton(const Engine::Ref<Code::UI::GrayableButton>& button, bool shown) {
    Code::UI::GrayableButton* target = button.get();
    if (target == nullptr) return;
    if (shown)
        target->EnableButton();
    else
        target->DisableButton();
    target->gameObject()->SetActive(shown);
}

// Makes the box a routine writes its answer to. It is shared, so it stays valid for whichever of
// caller and routine lasts longer.
template <class T> std::shared_ptr<Fibers::EnumeratorResult<T>> Box() {
    return std::make_shared<Fibers::EnumeratorResult<T>>();
}

std::string TypeText(bool isTeamClosed) {
    return L::Get(isTeamClosed ? "Closed" : "Open");
}

} // namespace

// --- Level steps ---

std::int32_t LevelSelector::GetLevelClampedInRange(std::int32_t level) {
    // Snaps a level down to the grid of offset plus whole steps, takes one step back if that is
    // beyond the player's progress, and then applies the minimum. With offset 0, step 10, minimum
    // 1 and progress 34, level 27 gives 20, and level 44 gives 40, then 30.
    const std::int32_t step = teamEditDetails_->RequiredLevelStepSize();
    const std::int32_t offset = teamEditDetails_->RequiredLevelIncrementsOffset();
    const std::int32_t progress = progression_->CurrentLevelNumber();
    const std::int32_t minimum = teamEditDetails_->MinRequiredLevel();
    // A configuration without steps leaves the level where it is.
    if (step <= 0) return std::max(level, minimum);
    // floor rounds towards minus infinity where integer division would round towards zero: level 3
    // with offset 5 and step 10 gives q = -1 and candidate -5, which the minimum then lifts.
    const auto q = static_cast<std::int32_t>(
        std::floor((static_cast<float>(level) - static_cast<float>(offset)) / static_cast<float>(step)));
    std::int32_t candidate = offset + q * step;
    // One step back is enough for a caller moving a single step from a level within progress. With
    // offset 0, step 10 and progress 34, 30 + 10 = 40 falls back to 30, so the up arrow stops
    // there.
    if (candidate > progress) candidate -= step;
    // The minimum is applied last and wins even over the player's progress.
    return std::max(candidate, minimum);
}

std::int32_t LevelSelector::GetNextStep(std::int32_t currentLevel) {
    // Goes through the same snapping, so a level that lies off the grid is pulled onto it by the
    // first press: with step 10, offset 0 and enough progress, 27 becomes 37, then 30.
    return GetLevelClampedInRange(currentLevel + teamEditDetails_->RequiredLevelStepSize());
}

std::int32_t LevelSelector::GetPreviousStep(std::int32_t currentLevel) {
    return GetLevelClampedInRange(currentLevel - teamEditDetails_->RequiredLevelStepSize());
}

std::int32_t LevelSelector::GetClosestStepToUserLevel() {
    // Progress 34 with step 10 and offset 0 gives 30, the highest step reached, unless the minimum
    // is above it.
    return GetLevelClampedInRange(progression_->CurrentLevelNumber());
}

void ArrowSelectionWidget::SetLabel(const std::string& text) {
    SetText(label, text);
}

std::string ArrowSelectionWidget::Label() const {
    const Engine::UI::Text* shown = label.get();
    return shown ? shown->text() : std::string();
}

void ArrowSelectionWidget::Start() {
    if (Engine::UI::Button* left = leftArrowButton.get())
        leftClick_ = left->onClick().AddListener([this] { LeftArrowButtonPressRegistered(); });
    if (Engine::UI::Button* right = rightArrowButton.get())
        rightClick_ = right->onClick().AddListener([this] { RightArrowButtonPressRegistered(); });
}

// Works on a copy of the stored colour, so keeping one graphic's alpha doesn't carry over to the
// next. With keepAlphaValue set, a stored alpha of 1 leaves a graphic at 0.5 where it is.
void ColorObject::ApplyColor(Engine::UI::Graphic* graphic, bool keepAlphaValue) const {
    if (graphic == nullptr) return;
    Engine::Color next = color;
    if (keepAlphaValue) next.a = graphic->color().a;
    graphic->SetColor(next);
}

void ColorObject::ApplyColors(const std::vector<Engine::UI::Graphic*>& graphics, bool keepAlphaValues) const {
    for (Engine::UI::Graphic* graphic : graphics)
        ApplyColor(graphic, keepAlphaValues);
}

// --- View provider ---

template <class T> T* ScreenViewProvider::Shown(T* view) {
    // Null passes straight through, so each controller checks the returned view before it
    // subscribes.
    if (view == nullptr) return nullptr;
    view->Initialize(viewPresenter_);
    view->Show();
    return view;
}

IAboutOtherTeamView* ScreenViewProvider::ShowAboutOtherTeamView() {
    return Shown(viewAssets_->CreateAboutOtherTeamView());
}
IAboutMyTeamView* ScreenViewProvider::ShowAboutMyTeamView() {
    return Shown(viewAssets_->CreateAboutMyTeamView());
}
ILeaveView* ScreenViewProvider::ShowLeaveView() {
    return Shown(viewAssets_->CreateLeaveView());
}
IEditView* ScreenViewProvider::ShowEditView() {
    return Shown(viewAssets_->CreateEditView());
}
ISearchView* ScreenViewProvider::ShowSearchView() {
    return Shown(viewAssets_->CreateSearchView());
}

// --- About views ---

void AboutTeamViewBase::ShowOnly(const Engine::Ref<Engine::GameObject>& pivot) {
    // An unset pivot matches none of the set ones, so asking for a missing errorPivot still hides
    // the loading and info parts.
    SetActive(loadingPivot, pivot.get() == loadingPivot.get());
    SetActive(errorPivot, pivot.get() == errorPivot.get());
    SetActive(teamInfoPivot, pivot.get() == teamInfoPivot.get());
}

void AboutTeamViewBase::ShowLoadingGraphics() {
    ShowOnly(loadingPivot);
}
void AboutTeamViewBase::ShowErrorGettingTeam() {
    ShowOnly(errorPivot);
}
void AboutTeamViewBase::ShowTeamInfo() {
    ShowOnly(teamInfoPivot);
}

void AboutTeamViewBase::SetTextWithColouredValue(const Engine::Ref<Engine::UI::Text>& label,
                                                 const Engine::Ref<Engine::UI::Text>& valueLabel,
                                                 const std::string& prefix, const std::string& value) {
    SetText(label, L::Get(prefix));
    SetText(valueLabel, L::Get(value));
}

void AboutTeamViewBase::UpdateLabels(const ITeam& team) {
    // Names and descriptions are the players' own texts: shown as they are.
    SetText(teamNameLabel, team.Name());
    SetText(teamDescriptionLabel, team.Description());
    // A capital first letter turns a type such as "closed" into the key "Closed" that TypeText
    // uses as well, so the about and edit screens share one translation.
    std::string type = team.Type();
    // An answer without a type shows an empty value.
    if (!type.empty()) type[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    SetTextWithColouredValue(teamTypeLabel, teamTypeLabelValue, teamTypePrefix, type);
    SetTextWithColouredValue(teamRequiredLevelLabel, teamRequiredLevelLabelValue, teamRequiredLevelPrefix,
                             std::to_string(team.RequiredLevelHumanNumber()));
    // The count comes from the team, but the 30 is fixed text: 12 members show as 12/30.
    SetText(teamMemberCountLabel, std::to_string(team.MemberCount()) + "/30");
}

void AboutTeamViewBase::UpdateBannerSprite(const IBanner& banner) {
    if (TeamBannerWidget* widget = bannerWidget.get()) widget->UpdateBannerSprite(banners_.get(), banner);
}

void AboutMyTeamView::Start() {
    AboutTeamViewBase::Start();
    if (auto* edit = editButtonForOwner.get())
        edit_ = edit->ButtonPressed().Subscribe([this] { editPressed_.Raise(); });
    if (auto* leave = leaveButtonForOwner.get())
        leaveOwner_ = leave->ButtonPressed().Subscribe([this] { leavePressed_.Raise(); });
    if (auto* leave = leaveButtonForAll.get())
        leaveAll_ = leave->ButtonPressed().Subscribe([this] { leavePressed_.Raise(); });
}

void AboutMyTeamView::ShowOwnerButtons() {
    ShowButton(editButtonForOwner, true);
    ShowButton(leaveButtonForOwner, true);
    ShowButton(leaveButtonForAll, false);
}

void AboutMyTeamView::ShowMemberButtons() {
    ShowButton(editButtonForOwner, false);
    ShowButton(leaveButtonForOwner, false);
    ShowButton(leaveButtonForAll, true);
}

namespace {
void UpdateScoreLines(const TeamScoreLines& lines, const ITeam& team) {
    if (auto* label = lines.teamScore.get()) label->SetText(L::Get(lines.teamScorePrefix));
    if (auto* value = lines.teamScoreValue.get()) value->SetText(std::to_string(team.Score()));
    if (auto* label = lines.weeklyHelps.get()) label->SetText(L::Get(lines.weeklyHelpsPrefix));
    if (auto* value = lines.weeklyHelpsValue.get()) value->SetText(std::to_string(team.WeeklyHelps()));
}
} // namespace

void ExtendedAboutMyTeamInfo::UpdateLabels(const ITeam& team) {
    // The parent fills the plain labels; without this call the name, type and member count would
    // stay unset.
    AboutMyTeamView::UpdateLabels(team);
    UpdateScoreLines(scoreLines, team);
}

void ExtendedAboutOtherTeamView::UpdateLabels(const ITeam& team) {
    AboutOtherTeamView::UpdateLabels(team);
    UpdateScoreLines(scoreLines, team);
}

void AboutOtherTeamView::EnableJoinButton() {
    if (auto* button = joinButton.get()) button->EnableButton();
}

void AboutOtherTeamView::DisableJoinButton() {
    if (auto* button = joinButton.get()) button->DisableButton();
}

// --- Edit and leave views ---

void EditView::Start() {
    TeamsGenericView::Start();
    // The type has two values, so either arrow toggles it; the level needs left and right kept
    // apart.
    if (ArrowSelectionWidget* type = teamTypeSelectionWidget.get()) {
        typeLeft_ = type->LeftArrowButtonPressed().Subscribe([this] { ToggleTeamType(); });
        typeRight_ = type->RightArrowButtonPressed().Subscribe([this] { ToggleTeamType(); });
    }
    if (ArrowSelectionWidget* level = levelRequirementSelectionWidget.get()) {
        levelLeft_ = level->LeftArrowButtonPressed().Subscribe([this] { DecreaseRequiredLevel(); });
        levelRight_ = level->RightArrowButtonPressed().Subscribe([this] { IncreaseRequiredLevel(); });
    }
}

void EditView::SetTeamName(const std::string& teamName) {
    SetText(teamNameLabel, teamName);
}

void EditView::SetTeamDescription(const std::string& description) {
    if (Engine::UI::InputField* field = teamDescriptionLabel.get()) field->SetTextWithoutNotify(description);
}

std::string EditView::GetTypedDescription() {
    const Engine::UI::InputField* field = teamDescriptionLabel.get();
    return field ? field->text() : std::string();
}

void EditView::SetTeamType(bool isTeamClosed) {
    if (ArrowSelectionWidget* widget = teamTypeSelectionWidget.get())
        widget->SetLabel(TypeText(isTeamClosed));
}

void EditView::SetRequiredLevel(std::int32_t requiredLevel) {
    if (ArrowSelectionWidget* widget = levelRequirementSelectionWidget.get())
        widget->SetLabel(std::to_string(requiredLevel));
}

void EditView::SetBanner(const IBanner& banner) {
    if (TeamBannerWidget* widget = bannerWidget.get()) widget->UpdateBannerSprite(banners_.get(), banner);
}

void LeaveView::SetMessageText(const std::string& infoText) {
    SetText(leaveLabel, infoText);
}

void LeaveView::SetTeamName(const std::string& teamName) {
    SetText(teamNameLabel, teamName);
}

void LeaveView::SetTeamBanner(const IBanner& banner) {
    if (TeamBannerWidget* widget = bannerWidget.get()) widget->UpdateBannerSprite(banners_.get(), banner);
}

// --- Search view ---

void SearchView::InitializeSearch() {
    if (auto* button = searchButton.get()) {
        clicked_ = button->ButtonPressed().Subscribe([this] { SearchClicked(); });
        button->DisableButton();
    }
    if (Engine::UI::InputField* field = inputFields.get()) {
        changed_ = field->onValueChanged().AddListener([this](std::string input) { OnInputChanged(input); });
        // Submit runs the same length check and doesn't search: the search goes out from the
        // button.
        submitted_ = field->onSubmit().AddListener([this](std::string input) { OnInputChanged(input); });
    }
}

namespace {
// The length players count: UTF-16 code units.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Needs well-formed UTF-8, where the lead byte gives the length: an accented letter of 2
        // bytes counts 1, an emoji of 4 bytes counts 2.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}
} // namespace

void SearchView::OnInputChanged(const std::string& input) {
    auto* button = searchButton.get();
    if (button == nullptr) return;
    if (Utf16Length(input) > 2)
        button->EnableButton();
    else
        button->DisableButton();
}

void SearchView::SearchClicked() {
    const Engine::UI::InputField* field = inputFields.get();
    // Reads the field at press time and not from the last change event, so the term is what the
    // field holds now.
    search_.Raise(field ? field->text() : std::string());
}

void SearchView::ShowSearchInfo() {
    SetActive(searchInfoPivot, true);
    SetActive(searchListPivot, false);
}

void SearchView::ShowSearchResults() {
    SetActive(searchInfoPivot, false);
    SetActive(searchListPivot, true);
}

// --- Edit view controller ---

EditViewController::EditViewController(std::shared_ptr<IScreenViewProvider> viewProvider,
                                       std::shared_ptr<ITeamEditOperations> teamOperations,
                                       std::shared_ptr<ITeamBanners> teamBanners,
                                       std::shared_ptr<IBannerSelectionController> bannerSelectionController,
                                       std::shared_ptr<ILevelSelector> levelSelector,
                                       std::shared_ptr<ITeamEvents> teamEvents,
                                       std::shared_ptr<IHumanNumberConverter> humanNumberConverter,
                                       std::shared_ptr<IDialogDisplayer> dialogDisplayer)
    : ViewControllerBase(std::move(teamEvents)), viewProvider_(std::move(viewProvider)),
      teamOperations_(std::move(teamOperations)), teamBanners_(std::move(teamBanners)),
      bannerSelectionController_(std::move(bannerSelectionController)),
      levelSelector_(std::move(levelSelector)), humanNumberConverter_(std::move(humanNumberConverter)),
      dialogDisplayer_(std::move(dialogDisplayer)) {}

Fibers::Routine EditViewController::ShowView(TeamSettings teamSettings,
                                             std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) {
    // Resets the flags of an earlier showing first, or the wait below would end at once.
    isReadyToCloseView_ = false;
    didSaveChanges_ = false;
    viewClosed_ = false;
    // Two copies are kept: the existing settings as the point of comparison and fallback, the
    // edited ones as the draft that the handlers change.
    existingTeamSettings_ = teamSettings;
    editedTeamSettings_ = TeamSettings::Clone(teamSettings);
    isTeamClosed_ = teamSettings.IsTeamClosed();
    editView_ = viewProvider_->ShowEditView();
    if (editView_ == nullptr) {
        result->value = existingTeamSettings_;
        co_return;
    }
    editView_->SetTeamName(teamSettings.Name);
    editView_->SetTeamDescription(teamSettings.Description);
    editView_->SetBanner(Banner(teamSettings.Banner));
    // The level is converted just for display; the draft and the level steps keep working on the
    // unconverted value.
    editView_->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(teamSettings.RequiredLevel));
    editView_->SetTeamType(isTeamClosed_);
    // Handlers are attached after the view is filled, so filling it can't be mistaken for the
    // player's edits.
    SetEventHandlers();
    // A caller that stops waiting takes the screen with it.
    co_yield Fibers::Fiber::OnExit{[this] { CloseView(); }};
    // Closed by a lost connection the handlers are gone: the closed view itself ends the showing.
    while (!isReadyToCloseView_ && !viewClosed_)
        co_yield nullptr;
    // Unsaved edits are dropped here: closing gives the existing settings, which UpdateTeam has
    // already replaced if a save went through.
    result->value = didSaveChanges_ ? editedTeamSettings_ : existingTeamSettings_;
    CloseView();
}

void EditViewController::SetEventHandlers() {
    ViewControllerBase::SetEventHandlers();
    viewHandlers_.push_back(editView_->RequiredLevelDecreased().Subscribe([this] { OnLevelChanged(false); }));
    viewHandlers_.push_back(editView_->RequiredLevelIncreased().Subscribe([this] { OnLevelChanged(true); }));
    viewHandlers_.push_back(editView_->TeamTypeToggled().Subscribe([this] { OnTypeToggled(); }));
    viewHandlers_.push_back(editView_->ChangeBannerPressed().Subscribe([this] { OnBannerPressed(); }));
    viewHandlers_.push_back(editView_->SavePressed().Subscribe([this] { OnSavePressed(); }));
    viewHandlers_.push_back(editView_->ClosePressed().Subscribe([this] { OnClosePressed(); }));
    // A view closed from elsewhere also ends the wait, and viewClosed_ keeps CloseView from
    // closing it a second time.
    viewHandlers_.push_back(editView_->Closed().Subscribe([this] {
        viewClosed_ = true;
        OnClosePressed();
    }));
}

void EditViewController::ClearEventHandlers() {
    ViewControllerBase::ClearEventHandlers();
    viewHandlers_.clear();
}

// May run twice, after the wait and again from the exit step: the flag is set before Close, so the
// view is closed once. Handlers go first, so this closing isn't reported back as one from outside,
// and a save still running is ended.
void EditViewController::CloseView() {
    ClearEventHandlers();
    saveFiber_.Terminate();
    if (!viewClosed_ && editView_ != nullptr) {
        viewClosed_ = true;
        editView_->Close();
    }
}

void EditViewController::OnLevelChanged(bool up) {
    // The draft holds the level, not the view, so repeated presses step on from the last value
    // without parsing a label.
    editedTeamSettings_.RequiredLevel =
        up ? levelSelector_->GetNextStep(editedTeamSettings_.RequiredLevel)
           : levelSelector_->GetPreviousStep(editedTeamSettings_.RequiredLevel);
    editView_->SetRequiredLevel(humanNumberConverter_->GetHumanNumber(editedTeamSettings_.RequiredLevel));
}

void EditViewController::OnTypeToggled() {
    isTeamClosed_ = !isTeamClosed_;
    // isTeamClosed_ and the draft's Type must change together: the view shows the first, the save
    // sends the second.
    editedTeamSettings_.Type = isTeamClosed_ ? TeamTypes::CLOSED : TeamTypes::OPEN;
    editView_->SetTeamType(isTeamClosed_);
}

void EditViewController::OnBannerPressed() {
    bannerSelectFiber_.Start(ChangeBanner());
}

Fibers::Routine EditViewController::ChangeBanner() {
    auto chosen = Box<std::shared_ptr<IBanner>>();
    co_yield bannerSelectionController_->ShowBannerSelectView(editedTeamSettings_.Banner,
                                                              existingTeamSettings_.Banner, chosen);
    // No choice, an empty id or a screen closed meanwhile leaves the draft as it was. The
    // viewClosed_ test matters because CloseView doesn't end this fiber, so it can resume after
    // the view has gone.
    if (!chosen->value || chosen->value->Id().empty() || viewClosed_) co_return;
    editView_->SetBanner(*chosen->value);
    editedTeamSettings_.Banner = chosen->value->Id();
}

void EditViewController::OnSavePressed() {
    // The description is the one setting read at save time; level, type and banner went into the
    // draft as they changed.
    editedTeamSettings_.Description = editView_->GetTypedDescription();
    // Nothing changed means no request: the screen just closes, with the existing settings as the
    // result.
    if (editedTeamSettings_ == existingTeamSettings_) {
        didSaveChanges_ = false;
        isReadyToCloseView_ = true;
        return;
    }
    // The settings are passed by value, so edits made while the request runs don't alter what is
    // being saved.
    saveFiber_.Start(UpdateTeam(editedTeamSettings_));
}

Fibers::Routine EditViewController::UpdateTeam(TeamSettings settings) {
    auto saved = Box<bool>();
    co_yield teamOperations_->EditTeam(
        settings, std::make_shared<TeamEditValidation>(settings, dialogDisplayer_), saved);
    // A refused save leaves the screen open with the draft intact, so the player can change it and
    // save again.
    if (!saved->value) co_return;
    // The baseline moves to what was saved, so even if a close press clears didSaveChanges_ right
    // after, ShowView returns the saved settings.
    existingTeamSettings_ = settings;
    didSaveChanges_ = true;
    isReadyToCloseView_ = true;
}

void EditViewController::OnClosePressed() {
    didSaveChanges_ = false;
    isReadyToCloseView_ = true;
}

Fibers::Routine
EditViewDisplayer::ShowEditView(TeamSettings teamSettings,
                                std::shared_ptr<Fibers::EnumeratorResult<TeamSettings>> result) {
    // The local pointer lives in the coroutine frame and keeps the controller alive while its
    // ShowView is waiting.
    auto controller = std::make_shared<EditViewController>(
        viewProvider_, teamOperations_, teamBanners_, bannerSelectionController_, levelSelector_, teamEvents_,
        std::make_shared<HumanNumberConverter>(), dialogDisplayer_);
    co_yield controller->ShowView(std::move(teamSettings), result);
}

// --- Leave view controller ---

Fibers::Routine LeaveViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    hasResult_ = false;
    viewClosed_ = false;
    // The default is No, which is also the answer if no view can be made.
    result->value = false;
    leaveView_ = viewProvider_->ShowLeaveView();
    if (leaveView_ == nullptr) co_return;
    leaveView_->SetMessageText(
        teamUserAccount_->IsTeamOwner()
            ? L::Get("Are you sure you want to leave your team? You will lose your owner rights.")
            : L::Get("Are you sure you want to leave your team?"));
    const std::shared_ptr<ITeam> team = teamUserAccount_->MyTeam();
    leaveView_->SetTeamName(team ? team->Name() : std::string());
    leaveView_->SetTeamBanner(Banner(team ? team->Banner() : std::string()));
    Engine::Subscription yes = leaveView_->YesPressed().Subscribe([this] {
        confirmedLeave_ = true;
        hasResult_ = true;
    });
    Engine::Subscription no = leaveView_->NoPressed().Subscribe([this] {
        confirmedLeave_ = false;
        hasResult_ = true;
    });
    // Closed with every other teams view, the question is answered No.
    Engine::Subscription closed = leaveView_->Closed().Subscribe([this] {
        viewClosed_ = true;
        confirmedLeave_ = false;
        hasResult_ = true;
    });
    // confirmedLeave_ needs no reset at the start, because the loop ends only after a handler has
    // set it together with hasResult_.
    while (!hasResult_)
        co_yield nullptr;
    result->value = confirmedLeave_;
    // Handlers are dropped before Close, so closing the view from here isn't taken for a close
    // from outside.
    yes.Reset();
    no.Reset();
    closed.Reset();
    if (!viewClosed_) leaveView_->Close();
    leaveView_ = nullptr;
}

Fibers::Routine LeaveViewDisplayer::ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    auto controller = std::make_shared<LeaveViewController>(teamUserAccount_, viewProvider_);
    co_yield controller->ShowView(result);
}

// --- About-team controllers ---

Fibers::Routine AboutTeamViewControllerBase::ShowView() {
    // viewGone_ says that the view must no longer be touched, showsTeam_ that a real team is on
    // screen; both start anew with each showing.
    viewGone_ = false;
    showsTeam_ = false;
    aboutTeamView_ = ShowAndGetView();
    if (aboutTeamView_ == nullptr) co_return;
    aboutTeamView_->ShowLoadingGraphics();
    // The cleanup sits in this exit step, so it covers a normal close and a caller that stops
    // waiting alike. The load ends first, since it would write to the view, and the subscriptions
    // go before Close so that it isn't reported as an outside close.
    co_yield Fibers::Fiber::OnExit{[this] {
        loadFiber_.Terminate();
        ViewControllerBase::ClearEventHandlers();
        closePressed_.Reset();
        closed_.Reset();
        ViewWillBeClosed();
        if (!viewGone_) aboutTeamView_->Close();
        viewGone_ = true;
    }};
    // The download runs beside the wait, so the player can close the screen while it is still
    // loading.
    loadFiber_.Start(LoadTeam());
    SetEventHandlers();
    OnViewShown();
    viewShouldClose_ = false;
    closePressed_ = aboutTeamView_->ClosePressed().Subscribe([this] { viewShouldClose_ = true; });
    closed_ = aboutTeamView_->Closed().Subscribe([this] {
        viewGone_ = true;
        viewShouldClose_ = true;
    });
    while (!viewShouldClose_)
        co_yield nullptr;
}

Fibers::Routine AboutTeamViewControllerBase::LoadTeam() {
    co_yield DownloadTeamFromCloud();
    // Runs whether or not the download brought a team; UpdateView reads the outcome through
    // GetTeam and shows the error part if there is none.
    UpdateView();
}

void AboutTeamViewControllerBase::UpdateView() {
    if (viewGone_) return;
    const std::shared_ptr<ITeam> team = GetTeam();
    // A missing team comes in two forms, a null pointer and the Null team object, and both show
    // the error.
    if (!team || team->Equals(Team::Null().get())) {
        showsTeam_ = false;
        aboutTeamView_->ShowErrorGettingTeam();
        return;
    }
    showsTeam_ = true;
    // The info part is switched on before anything is written to it: the join button inside it
    // wakes at that moment, and UpdateViewSpecificData must set its state afterwards.
    aboutTeamView_->ShowTeamInfo();
    aboutTeamView_->UpdateLabels(*team);
    aboutTeamView_->UpdateBannerSprite(Banner(team->Banner()));
    UpdateViewSpecificData();
}

void AboutTeamMemberList::Build(IListWidget* listWidget,
                                const std::vector<std::shared_ptr<ITeamUser>>& members) {
    if (listWidget == nullptr) return;
    // UpdateView may run again, after an edit for example, so the former controller is taken down
    // before a new one uses the widget.
    TearDown();
    controller_ = listWidgetControllerFactory_->CreateMemberListWidgetController(listWidget);
    rowPressed_ = controller_->EntryPressed().Subscribe(
        [this](const PressedEntryData<ITeamUser>& data) { OnRowPressed(data); });
    controller_->ApplyNewListData(memberSorter_->Sort(members));
    controller_->ShowList();
}

void AboutTeamMemberList::TearDown() {
    rowPressed_.Reset();
    if (controller_) controller_->TearDown();
    controller_.reset();
}

void AboutTeamMemberList::OnRowPressed(const PressedEntryData<ITeamUser>& data) {
    // Taps are ignored while the routine of an earlier tap still runs, so profiles don't stack up.
    if (!rowTapFiber_.IsTerminated() || !data.EntryData) return;
    std::shared_ptr<TeamUserData> profile = data.EntryData->GetTeamUserData();
    if (!profile || !profileViewsForTeams_) return;
    rowTapFiber_.Start(profileViewsForTeams_->ShowProfile(profile, data.EntryData));
}

Fibers::Routine AboutMyTeamViewController::DownloadTeamFromCloud() {
    // The result box is thrown away: GetTeam reads the team from the user account instead.
    co_yield s_.teamSynchronizer->Synchronize(Box<std::shared_ptr<TeamSynchronizationResult>>());
}

IAboutTeamView* AboutMyTeamViewController::ShowAndGetView() {
    view_ = Views().ShowAboutMyTeamView();
    return view_;
}

std::shared_ptr<ITeam> AboutMyTeamViewController::GetTeam() {
    return s_.teamUserAccount->MyTeam();
}

void AboutMyTeamViewController::UpdateViewSpecificData() {
    const std::shared_ptr<ITeam> team = GetTeam();
    // Relies on UpdateView having found a team just before; the owner is told by comparing profile
    // ids.
    if (team->OwnerId() == s_.teamUserAccount->MyProfileId())
        view_->ShowOwnerButtons();
    else
        view_->ShowMemberButtons();
    if (memberList_) memberList_->Build(view_->GetUserListWidget(), team->GetMembers());
}

void AboutMyTeamViewController::OnViewShown() {
    edit_ = view_->EditPressed().Subscribe([this] {
        // A press while the same routine still runs is dropped, so no second edit screen opens on
        // top of the first.
        if (ShowsTeam() && editFiber_.IsTerminated()) editFiber_.Start(EditTeam());
    });
    leave_ = view_->LeavePressed().Subscribe([this] {
        if (ShowsTeam() && leaveFiber_.IsTerminated()) leaveFiber_.Start(LeaveTeam());
    });
}

void AboutMyTeamViewController::ViewWillBeClosed() {
    edit_.Reset();
    leave_.Reset();
    if (memberList_) memberList_->TearDown();
}

Fibers::Routine AboutMyTeamViewController::EditTeam() {
    co_yield s_.editViewDisplayer->ShowEditView(TeamSettings::CreateFromTeam(*GetTeam()),
                                                Box<TeamSettings>());
    // The settings in the result box aren't used; the labels are drawn again from the team that
    // GetTeam returns.
    UpdateView();
}

Fibers::Routine AboutMyTeamViewController::LeaveTeam() {
    auto confirmed = Box<bool>();
    co_yield s_.leaveViewDisplayer->ShowLeaveView(confirmed);
    // The question comes before the wait message, and No ends the routine without showing one.
    if (!confirmed->value) co_return;
    s_.dialogDisplayer->ShowWaitMessage();
    auto dialogs = s_.dialogDisplayer;
    // Registered right after the message is shown, so it is taken down however the routine ends.
    // The lambda holds its own pointer to the displayer and doesn't reach through the controller.
    co_yield Fibers::Fiber::OnExit{[dialogs] { dialogs->CloseWaitMessage(); }};
    auto left = Box<bool>();
    co_yield s_.teamOperations->LeaveTeam(left);
    // A failed request leaves the screen open; only a completed leave closes it.
    if (left->value) CloseView();
}

std::vector<std::string> AboutOtherTeamViewController::TeamFields() {
    // The request names its fields, so a label that needs more team data needs an entry here too.
    return {"_id",     "name",         "description", "banner", "type", "requiredLevel",
            "members", "membersCount", "score",       "helps",  "owner"};
}

AboutOtherTeamViewController::AboutOtherTeamViewController(
    std::string teamId, std::shared_ptr<IScreenViewProvider> viewProvider,
    std::shared_ptr<ITeamsAccessState> teamsAccessState, std::shared_ptr<ITeamGetOperations> getOperations,
    std::shared_ptr<ITeamJoinOperations> joinOperations, std::shared_ptr<ITeamEvents> teamEvents,
    std::unique_ptr<AboutTeamMemberList> memberList)
    : AboutTeamViewControllerBase(std::move(viewProvider), std::move(teamEvents)), teamId_(std::move(teamId)),
      teamsAccessState_(std::move(teamsAccessState)), getOperations_(std::move(getOperations)),
      joinOperations_(std::move(joinOperations)), memberList_(std::move(memberList)), team_(Team::Null()) {}

Fibers::Routine AboutOtherTeamViewController::DownloadTeamFromCloud() {
    auto found = Box<std::shared_ptr<ITeam>>();
    co_yield getOperations_->GetTeam(teamId_, TeamFields(), found);
    // team_ is not left null: it starts as the Null team in the constructor and falls back to it
    // here, which lets UpdateView show the error.
    team_ = found->value ? found->value : Team::Null();
}

IAboutTeamView* AboutOtherTeamViewController::ShowAndGetView() {
    view_ = Views().ShowAboutOtherTeamView();
    return view_;
}

void AboutOtherTeamViewController::UpdateViewSpecificData() {
    // The join button wakes with the details, enabled: its state is set again once they show.
    if (teamsAccessState_->IsUnlocked())
        view_->EnableJoinButton();
    else
        view_->DisableJoinButton();
    if (memberList_) memberList_->Build(view_->GetUserListWidget(), team_->GetMembers());
}

void AboutOtherTeamViewController::OnViewShown() {
    join_ = view_->JoinPressed().Subscribe([this] {
        // A new press restarts the join: starting the fiber ends the running one.
        if (ShowsTeam()) joinFiber_.Start(JoinTeam());
    });
    if (teamsAccessState_->IsUnlocked())
        view_->EnableJoinButton();
    else
        view_->DisableJoinButton();
}

void AboutOtherTeamViewController::ViewWillBeClosed() {
    join_.Reset();
    if (memberList_) memberList_->TearDown();
}

Fibers::Routine AboutOtherTeamViewController::JoinTeam() {
    auto joined = Box<bool>();
    co_yield joinOperations_->JoinTeam(team_, joined);
    if (joined->value) CloseView();
}

std::shared_ptr<IAboutTeamViewController>
AboutTeamViewControllerFactory::CreateAboutOtherTeamViewController(std::string teamId) {
    // Each controller gets its own member list and sorter, while the services come from s_ and are
    // shared.
    return std::make_shared<AboutOtherTeamViewController>(
        std::move(teamId), s_.viewProvider, s_.teamsAccessState, s_.getOperations, s_.joinOperations,
        s_.teamEvents,
        std::make_unique<AboutTeamMemberList>(s_.listWidgetControllerFactory,
                                              std::make_shared<HelpAndLevelUserSorter>(),
                                              s_.profileViewsForTeams));
}

std::shared_ptr<IAboutTeamViewController> AboutTeamViewControllerFactory::CreateAboutMyTeamViewController() {
    // Built without a member list, so this own-team screen gets no rows;
    // AboutMyTeamWithMemberListViewControllerFactory is the one that adds them.
    return std::make_shared<AboutMyTeamViewController>(s_.viewProvider, s_.myTeam, s_.teamEvents);
}

std::shared_ptr<IAboutTeamViewController> AboutMyTeamWithMemberListViewControllerFactory::Create() {
    return std::make_shared<AboutMyTeamViewController>(
        s_.viewProvider, s_.myTeam, s_.teamEvents,
        std::make_unique<AboutTeamMemberList>(s_.listWidgetControllerFactory,
                                              std::make_shared<ScoreUserSorter>(), s_.profileViewsForTeams));
}

Fibers::Routine AboutTeamViewDisplayer::ShowAboutTeamView(std::string teamId) {
    const std::shared_ptr<ITeam> mine = teamUserAccount_->MyTeam();
    // The player's own team opens with edit and leave controls, another one with the join button.
    // Without a team, mine is null and the second case applies.
    std::shared_ptr<IAboutTeamViewController> controller =
        mine && mine->Id() == teamId ? factory_->CreateAboutMyTeamViewController()
                                     : factory_->CreateAboutOtherTeamViewController(std::move(teamId));
    co_yield controller->ShowView();
}

void AboutMyTeamBannerWidget::SetTeam(const ITeam& team, ITeamBanners* teamBanners) {
    SetText(teamName, team.Name());
    if (TeamBannerWidget* widget = bannerWidget.get())
        widget->UpdateBannerSprite(teamBanners, Banner(team.Banner()));
}

AboutMyTeamBannerWidgetLifecycleHandler::AboutMyTeamBannerWidgetLifecycleHandler(
    std::shared_ptr<ITeamUserAccount> teamUserAccount, std::shared_ptr<ITeamBanners> teamBanners,
    std::shared_ptr<IAboutMyTeamWithMemberListViewControllerFactory> viewControllerFactory)
    : ComponentLifecycleHandler(InitializationTiming::Creation), teamUserAccount_(std::move(teamUserAccount)),
      teamBanners_(std::move(teamBanners)), viewControllerFactory_(std::move(viewControllerFactory)) {
    // Refreshes the registered widgets when the team changes; one registered later gets its first
    // team from InitializeComponent.
    teamChanged_ = teamUserAccount_->TeamChanged().Subscribe([this] {
        for (auto& [widget, pressed] : buttons_)
            SetTeam(*widget);
    });
}

void AboutMyTeamBannerWidgetLifecycleHandler::SetTeam(AboutMyTeamBannerWidget& widget) {
    const std::shared_ptr<ITeam> team =
        teamUserAccount_->IsTeamMember() ? teamUserAccount_->MyTeam() : nullptr;
    // Membership decides, not the pointer: a player outside a team sees the Null team's name and
    // banner even if MyTeam still returns something.
    widget.SetTeam(team ? *team : *Team::Null(), teamBanners_.get());
}

void AboutMyTeamBannerWidgetLifecycleHandler::InitializeComponent(AboutMyTeamBannerWidget* widget) {
    // The subscription is stored beside its widget, so TeardownComponent drops both by erasing one
    // entry.
    buttons_.emplace_back(widget, widget->ButtonPressed().Subscribe([this] { OnButtonPressed(); }));
    SetTeam(*widget);
}

void AboutMyTeamBannerWidgetLifecycleHandler::TeardownComponent(AboutMyTeamBannerWidget* widget) {
    buttons_.erase(std::remove_if(buttons_.begin(), buttons_.end(),
                                  [widget](const auto& button) { return button.first == widget; }),
                   buttons_.end());
}

void AboutMyTeamBannerWidgetLifecycleHandler::OnButtonPressed() {
    // Must return while a screen is still running: replacing shown_ would release the controller
    // that the running fiber works in.
    if (!viewFiber_.IsTerminated() || !teamUserAccount_->IsTeamMember()) return;
    shown_ = viewControllerFactory_->Create();
    viewFiber_.Start(shown_->ShowView());
}

// --- Search ---

void TeamSearch::Setup(ISearchView* searchView) {
    searchView_ = searchView;
    if (searchView_ == nullptr) return;
    searchView_->InitializeSearch();
    searchView_->ShowSearchInfo();
    searchPressed_ =
        searchView_->SearchPressed().Subscribe([this](const std::string& term) { OnSearchPressed(term); });
    list_ =
        listWidgetControllerFactory_->CreateSearchTeamListWidgetController(searchView_->GetTeamListWidget());
    entryPressed_ = list_->EntryPressed().Subscribe(
        [this](const PressedEntryData<ITeam>& data) { OnEntryPressed(data); });
    list_->ShowList();
}

void TeamSearch::TearDown() {
    // Both fibers end first, because the search writes to list_ when its answer arrives, and list_
    // is cleared below.
    searchFiber_.Terminate();
    aboutFiber_.Terminate();
    searchPressed_.Reset();
    entryPressed_.Reset();
    if (list_) list_->TearDown();
    list_.reset();
    searchView_ = nullptr;
}

void TeamSearch::OnSearchPressed(const std::string& searchTerm) {
    // A press during a running search is ignored, unlike a join press, which restarts the join.
    if (searchFiber_.IsTerminated()) searchFiber_.Start(SearchForTeam(searchTerm));
}

// The term is taken by value, since the signal's reference may not outlast the first yield.
Fibers::Routine TeamSearch::SearchForTeam(std::string searchTerm) {
    searchView_->ShowSearchResults();
    list_->ShowLoading();
    auto filters = std::make_shared<SearchFilters>();
    filters->SetNameFilter(searchTerm);
    auto found = Box<std::shared_ptr<SearchResult>>();
    co_yield teamOperations_->Search(filters, SortField, true, MaxResults, found);
    // No result object is treated as no hits: the list is emptied and not left in its loading
    // state.
    list_->ApplyNewListData(found->value ? found->value->FoundTeams : std::vector<std::shared_ptr<ITeam>>{});
    list_->ShowList();
    // Done after the new rows are in place, so the player's own team can be picked out among them.
    list_->EmphasizeEntry(teamUserAccount_->MyTeam());
}

void TeamSearch::OnEntryPressed(const PressedEntryData<ITeam>& data) {
    // One about screen at a time; an entry without data has no id to open.
    if (!aboutFiber_.IsTerminated() || !data.EntryData) return;
    aboutFiber_.Start(aboutTeamViewDisplayer_->ShowAboutTeamView(data.EntryData->Id()));
}

Fibers::Routine SearchViewController::ShowView() {
    isReadyToCloseView_ = false;
    viewClosed_ = false;
    searchView_ = viewProvider_->ShowSearchView();
    if (searchView_ == nullptr) co_return;
    search_->Setup(searchView_);
    SetEventHandlers();
    co_yield Fibers::Fiber::OnExit{[this] { CloseView(); }};
    while (!isReadyToCloseView_ && !viewClosed_)
        co_yield nullptr;
    CloseView();
}

void SearchViewController::SetEventHandlers() {
    ViewControllerBase::SetEventHandlers();
    // A join, for example from an about screen opened out of the results, also ends the search.
    joined_ = TeamEvents->PlayerJoinedTeam().Subscribe([this] { isReadyToCloseView_ = true; });
    closePressed_ = searchView_->ClosePressed().Subscribe([this] { isReadyToCloseView_ = true; });
    closed_ = searchView_->Closed().Subscribe([this] {
        viewClosed_ = true;
        isReadyToCloseView_ = true;
    });
}

void SearchViewController::ClearEventHandlers() {
    ViewControllerBase::ClearEventHandlers();
    joined_.Reset();
    closePressed_.Reset();
    closed_.Reset();
}

void SearchViewController::CloseView() {
    ClearEventHandlers();
    // The search part is taken down before the view closes, as its fibers and list still use the
    // view's widgets. A second call, from the exit step, finds viewClosed_ set and leaves the view
    // alone.
    search_->TearDown();
    if (!viewClosed_ && searchView_ != nullptr) {
        viewClosed_ = true;
        searchView_->Close();
    }
}

Fibers::Routine SearchViewDisplayer::ShowSearchView() {
    // The controller owns the search part and this frame holds the controller, so both last as
    // long as the screen is being shown.
    auto controller = std::make_shared<SearchViewController>(
        viewProvider_,
        std::make_unique<TeamSearch>(listWidgetControllerFactory_, teamOperations_, aboutTeamViewDisplayer_,
                                     teamUserAccount_),
        teamEvents_);
    co_yield controller->ShowView();
}

} // namespace KorvaneModules::Teams
