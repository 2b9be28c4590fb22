/*
 * Fills in and wires the widgets of the about, edit, leave and search screens. The views keep no
 * team data of their own: controllers push in names, banners and levels through the Set and Update
 * methods, and presses go back out as signals. Start and InitializeSearch do the wiring, so the
 * arrows, the owner's buttons and the search button report nothing until those have run. The
 * extended about views add score lines after the plain labels are filled.
 */
#include "social/team_views/TeamScreenViewComponents.h"

#include "platform/engine/ui/InputField.h"
#include "social/team_views/TeamScreenHelpers.h"

#include <cctype>

namespace KorvaneModules::Teams {

using Detail::SetActive;
using Detail::SetText;
using Detail::ShowButton;
using Detail::TypeText;

// Compares object identity, so the pivot that is the given object is turned on and the others off.
// With errorPivot given, loading and info are switched off in the same call, which keeps two
// states from showing together.
void AboutTeamViewBase::ShowOnly(const Engine::Ref<Engine::GameObject>& pivot) {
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
    // Both texts are lookup keys for L::Get, the value too, so a number such as "12" takes the
    // same route as a type name.
    SetText(label, L::Get(prefix));
    SetText(valueLabel, L::Get(value));
}

void AboutTeamViewBase::UpdateLabels(const ITeam& team) {
    // Names and descriptions are the players' own texts: shown as they are.
    SetText(teamNameLabel, team.Name());
    SetText(teamDescriptionLabel, team.Description());
    // Only the first letter is raised, so "open" becomes "Open" before it is used as a lookup key.
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    std::string type = team.Type();
    // An answer without a type shows an empty value.
    if (!type.empty()) type[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    SetTextWithColouredValue(teamTypeLabel, teamTypeLabelValue, teamTypePrefix, type);
    SetTextWithColouredValue(teamRequiredLevelLabel, teamRequiredLevelLabelValue, teamRequiredLevelPrefix,
                             std::to_string(team.RequiredLevelHumanNumber()));
    SetText(teamMemberCountLabel, std::to_string(team.MemberCount()) + "/30");
}

void AboutTeamViewBase::UpdateBannerSprite(const IBanner& banner) {
    if (TeamBannerWidget* widget = bannerWidget.get()) widget->UpdateBannerSprite(banners_.get(), banner);
}

void AboutMyTeamView::Start() {
    // The base start runs first, then the buttons are wired. Each button is optional, and both
    // leave buttons raise the same signal, so a listener can't tell which one was pressed.
    AboutTeamViewBase::Start();
    if (auto* edit = editButtonForOwner.get())
        edit_ = edit->ButtonPressed().Subscribe([this] { editPressed_.Raise(); });
    if (auto* leave = leaveButtonForOwner.get())
        leaveOwner_ = leave->ButtonPressed().Subscribe([this] { leavePressed_.Raise(); });
    if (auto* leave = leaveButtonForAll.get())
        leaveAll_ = leave->ButtonPressed().Subscribe([this] { leavePressed_.Raise(); });
}

// One leave button is shown at a time: owners get theirs beside the edit button, and
// ShowMemberButtons reverses all three states. The two methods must stay exact opposites, or a
// button of the earlier role stays on screen.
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
// Unset labels are skipped one by one, so a template may carry only some of the four texts. The
// prefixes are translated and the numbers are shown as plain digits.
void UpdateScoreLines(const TeamScoreLines& lines, const ITeam& team) {
    if (auto* label = lines.teamScore.get()) label->SetText(L::Get(lines.teamScorePrefix));
    if (auto* value = lines.teamScoreValue.get()) value->SetText(std::to_string(team.Score()));
    if (auto* label = lines.weeklyHelps.get()) label->SetText(L::Get(lines.weeklyHelpsPrefix));
    if (auto* value = lines.weeklyHelpsValue.get()) value->SetText(std::to_string(team.WeeklyHelps()));
}
} // namespace

void ExtendedAboutMyTeamInfo::UpdateLabels(const ITeam& team) {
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
    // Set without notifying, so filling the field from code doesn't reach its value listeners as
    // typing would.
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
        // Starts disabled: no change event has been seen yet, and OnInputChanged enables it once
        // the text is long enough.
        button->DisableButton();
    }
    if (Engine::UI::InputField* field = inputFields.get()) {
        changed_ = field->onValueChanged().AddListener([this](std::string input) { OnInputChanged(input); });
        submitted_ = field->onSubmit().AddListener([this](std::string input) { OnInputChanged(input); });
    }
}

namespace {
// The length players count: UTF-16 code units.
std::size_t Utf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Takes the byte count from the lead byte, which needs well-formed UTF-8. Four-byte
        // characters become a surrogate pair in UTF-16: "a" plus one emoji is 5 bytes and gives 1
        // + 2 = 3 units.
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
    // More than two units means three letters, or two emoji at 4 units; one emoji counts 2 and
    // isn't enough.
    if (Utf16Length(input) > 2)
        button->EnableButton();
    else
        button->DisableButton();
}

void SearchView::SearchClicked() {
    const Engine::UI::InputField* field = inputFields.get();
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

} // namespace KorvaneModules::Teams
