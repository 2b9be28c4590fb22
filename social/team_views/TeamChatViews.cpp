/*
 * Fills the chat's widgets from messages, counters and keyboard input, and makes new ones from
 * templates. An entry takes its texts in UpdateEntry; a plain message also sizes its bubble and
 * refreshes its age in the Update calls that follow. The message button hooks onto its keyboard
 * once, passes the finished line on and redraws its own label. Request buttons share one label
 * between the idle, cooldown and processing states, so the last call decides what it reads.
 * TeamChatAssets picks a template by row number and checks that the copy carries the wanted view.
 */
#include "social/team_views/TeamChatViews.h"

#include "core/fibers/FiberEnvironment.h"
#include "core/localization/L.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TouchScreenKeyboard.h"
#include "platform/system/Format.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamsAssets.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Teams {

namespace {

const Engine::Color HintInk(0.62f, 0.62f, 0.62f);
const Engine::Color TypedInk(0.15f, 0.12f, 0.22f);

// A missing label is skipped silently, so a template may leave one out.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* field = label.get()) field->SetText(text);
}

void Switch(const Engine::Ref<Engine::GameObject>& pivot, bool active) {
    if (Engine::GameObject* object = pivot.get()) object->SetActive(active);
}

// A select button's frames are its template's: a missing one is a template fault worth reporting.
void SwitchFrame(const Engine::Ref<Engine::GameObject>& pivot, bool active, const char* name) {
    if (Engine::GameObject* object = pivot.get())
        object->SetActive(active);
    else
        Engine::Debug::LogError(std::string(name) + " is null!");
}

float HeightOf(Engine::UI::RectTransform* rect) {
    return rect ? rect->rect().height : 0.0f;
}

// Measures the label's rectangle, not its text. A missing label or rectangle counts as 0, which
// lets callers add heights up without checks.
float LabelHeight(const Engine::Ref<Engine::UI::Text>& label) {
    Engine::UI::Text* text = label.get();
    return text ? HeightOf(text->gameObject()->GetComponent<Engine::UI::RectTransform>()) : 0.0f;
}

} // namespace

// Searches the layout on each call, so the list reflects the children of that moment; without a
// layout it is empty.
std::vector<IChatContentButton*> ChatTabContent::GetButtons() {
    std::vector<IChatContentButton*> buttons;
    if (Engine::GameObject* layout = buttonsLayout.get())
        for (IChatContentButton* button : layout->GetComponentsInChildren<IChatContentButton>(true))
            buttons.push_back(button);
    return buttons;
}

void ChatTabContent::ShowSynchronizationSpinner() {
    Switch(syncSpinner, true);
}

void ChatTabContent::HideSynchronizationSpinner() {
    Switch(syncSpinner, false);
}

// The count is raised to 1 before formatting: 0 online of 12 members reads 1/12. Both labels get
// the same text, so it does not matter which of them is visible.
void ChatTabButton::SetOnlineCount(int online, int memberCount) {
    const std::string text = System::Format(L::Get("Online {0}/{1}"), std::max(online, 1), memberCount);
    SetText(onlineLabelActive, text);
    SetText(onlineLabelInactive, text);
    HideItself();
}

void ChatTabButton::ShowNewMessageIndicator() {
    Switch(newMessagesPivot, true);
    HideItself();
}

void ChatTabButton::HideNewMessageIndicator() {
    Switch(newMessagesPivot, false);
    HideItself();
}

// Switches off the whole object, not just its graphics. With hidesItself false the button's active
// state is left alone.
void ChatTabButton::HideItself() {
    if (hidesItself) gameObject()->SetActive(false);
}

// Looks for the picture widget on the object itself first, then among its children, inactive ones
// included. The result is cached here, so UpdateEntry and GetUserImageWidget have no widget to
// work with before this has run.
void UserChatListEntryBase::Awake() {
    ChatListEntryBase::Awake();
    if (Engine::GameObject* object = userImage.get()) {
        userImageWidget_ = object->GetComponent<UserImages::IUserImageWidget>();
        if (!userImageWidget_)
            userImageWidget_ = object->GetComponentInChildren<UserImages::IUserImageWidget>(true);
    }
}

// Null when the template has no picture widget; callers must check.
UserImages::IUserImageWidget* UserChatListEntryBase::GetUserImageWidget() {
    return userImageWidget_;
}

void UserChatListEntryBase::UpdateEntry(const std::shared_ptr<IChatMessage>& data, int) {
    const auto sender = data ? data->Sender() : nullptr;
    // A name is shown as the player chose it, never translated.
    if (sender) SetText(nameLabel, sender->Name());
    // Runs on every update, even without data, so a reused entry does not keep the previous
    // sender's picture. Anyone setting the real picture must do so after UpdateEntry.
    if (userImageWidget_) userImageWidget_->ShowDefault();
}

float UserChatListEntryBase::GetMessageHeight() {
    return LabelHeight(nameLabel);
}

std::string PlainChatListEntry::AgeText(const std::string& createdAt) {
    std::optional<System::DateTime> created = System::DateTime::TryParse(createdAt);
    std::optional<std::string> age;
    if (created) {
        // Only a time marked as UTC is shifted; any other kind is taken as it stands.
        if (created->Kind() == System::DateTimeKind::Utc) created = created->ToLocalTime();
        age = RuntimeTools::PrettyDate::GetPrettyDate(*created);
    }
    // Two cases fall through to the fixed text: a string that did not parse, and a date for which
    // GetPrettyDate gave no wording.
    return age ? L::Get(*age) : L::Get("More than a month ago.");
}

void PlainChatListEntry::UpdateEntry(const std::shared_ptr<IChatMessage>& data, int listIndex) {
    UserChatListEntryBase::UpdateEntry(data, listIndex);
    if (!data) return;
    SetText(messageLabel, data->MessageText());
    // The raw time is kept so that Update can word the age again without holding the message.
    createdAt_ = data->CreatedAt();
    SetText(dateLabel, AgeText(createdAt_));
    sinceAgeShown_ = 0;
    // Only asks for the measuring. Update does it once and clears the flag, so several updates
    // within one frame cost a single pass.
    forceUpdateSizes_ = true;
}

// Adds the name and the message only; bottomPadding and the bubble's own size are not part of it.
float PlainChatListEntry::GetMessageHeight() {
    return UserChatListEntryBase::GetMessageHeight() + LabelHeight(messageLabel);
}

void PlainChatListEntry::Update() {
    // Unscaled time keeps the age moving while the game's time is slowed or paused.
    sinceAgeShown_ += Engine::Time::unscaledDeltaTime();
    if (sinceAgeShown_ >= AgeRefreshSeconds) {
        // Starting again from zero means one long frame causes one refresh, not a burst of them.
        sinceAgeShown_ = 0;
        if (Engine::UI::Text* date = dateLabel.get()) {
            const std::string age = AgeText(createdAt_);
            if (date->text() != age) date->SetText(age);
        }
    }
    if (!forceUpdateSizes_) return;
    // Cleared before the checks below, so an entry lacking a label or an outer rectangle is not
    // tried again every frame.
    forceUpdateSizes_ = false;
    Engine::UI::Text* text = messageLabel.get();
    Engine::UI::RectTransform* outer = parent.get();
    if (!text || !outer) return;
    auto* textRect = text->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!textRect) return;
    // The text's offset from its anchor, its height and the padding below it. With y at -40, a
    // height of 60 and a padding of 10, 110 is needed: an outer height of 90 grows to 110, one of
    // 120 stays.
    const float needed = std::abs(textRect->anchoredPosition().y) + HeightOf(textRect) + bottomPadding;
    if (HeightOf(outer) >= needed) return;
    if (Engine::UI::RectTransform* bubble = messageBackground.get())
        bubble->SetSizeDelta({bubble->sizeDelta().x, needed});
    outer->SetSizeDelta({outer->sizeDelta().x, needed});
}

void SystemChatListEntry::UpdateEntry(const std::shared_ptr<IChatMessage>& data, int) {
    if (data) SetText(messageLabel, data->MessageText());
}

float SystemChatListEntry::GetMessageHeight() {
    return LabelHeight(messageLabel);
}

// The fixed line replaces the message's own text. The message is kept for InvokeConfirm and
// InvokeDeny to pass on; with a null one they raise nothing.
void OtherJoinRequestChatListEntry::UpdateEntry(const std::shared_ptr<IChatMessage>& message, int listIndex) {
    UserChatListEntryBase::UpdateEntry(message, listIndex);
    data_ = message;
    SetText(messageLabel, L::Get("would like to join the team"));
}

void RequestChatListEntry::ShowInfoBox() {
    Switch(infoBoxPivot, true);
}

void RequestChatListEntry::HideInfoBox() {
    Switch(infoBoxPivot, false);
}

// Focus is dropped before the base update, so the base already works with the keyboard's new state
// in this frame. The position of the press is not looked at.
void ChatKeyboardHandler::Update() {
    using Engine::UI::TouchScreenKeyboard;
    if (const auto& open = keyboard(); open && open->status() == TouchScreenKeyboard::Status::Visible &&
                                       Engine::Input::GetMouseButtonDown(0))
        open->LoseFocus();
    CanvasKeyboardHandler::Update();
}

// Called from both Awake and Start; the flag keeps the second call from subscribing again. Without
// a keyboard the flag stays false, so the later call can still connect.
void ChatMessageButton::Connect() {
    if (connected_) return;
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) {
        connected_ = true;
        keyboard->SetCharacterLimit(MESSAGE_CHARACTER_LIMIT);
        done_ = keyboard->Done().Subscribe([this, keyboard](std::string text) {
            // The line is on its way: the field is empty for the next one.
            if (const auto& typed = keyboard->keyboard()) typed->SetText("");
            // The text is this handler's own copy, untouched by the clearing above. Clearing first
            // also means that a listener calling ShowKeyboardInput from here starts with an empty
            // line.
            completed_.Raise(text);
        });
    }
}

void ChatMessageButton::ShowKeyboardInput() {
    // The line typed before and not sent comes back.
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) {
        const auto& previous = keyboard->keyboard();
        keyboard->Show(previous ? previous->text() : std::string());
    }
}

void ChatMessageButton::HideKeyboardInput() {
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) keyboard->Hide();
}

// Runs every frame from LateUpdate and derives the label afresh. With "hi" in the field it shows
// "hi|" while typing and "hi" afterwards; an empty field shows "|" while typing and the translated
// hint otherwise.
void ChatMessageButton::ShowText() {
    Engine::UI::Text* label = textLabel.get();
    const RichText::KeyboardHandler* keyboard = keyboardHandler.get();
    if (label == nullptr || keyboard == nullptr) return;
    const auto& typed = keyboard->keyboard();
    const std::string line = typed ? typed->text() : std::string();
    const bool typing =
        typed && typed->active() && typed->status() == Engine::UI::TouchScreenKeyboard::Status::Visible;
    // While typing, a caret says where the keys go.
    const std::string shown = typing ? line + "|" : line.empty() ? L::Get(hintText) : line;
    if (label->text() != shown) label->SetText(shown);
    // Set apart from the text comparison, because a typed line can equal the hint and still needs
    // the other ink.
    label->SetColor(line.empty() && !typing ? HintInk : TypedInk);
}

// Starts the button idle. This belongs in Awake, not in the constructor, where the derived class's
// GetDefaultButtonText could not be reached yet.
void RequestButtonBase::Awake() {
    HideProcessingGraphics();
}

void RequestButtonBase::SetLabel(const std::string& text) {
    if (Code::UI::GrayableButton* button = grayableButton.get()) button->SetLabel(text);
}

void RequestButtonBase::SwitchedToGrayedOut() {
    if (Code::UI::GrayableButton* button = grayableButton.get()) button->DisableButton();
}

void RequestButtonBase::SwitchToDefault() {
    if (Code::UI::GrayableButton* button = grayableButton.get()) button->EnableButton();
}

// Writes one moment of the cooldown. The caller has to repeat it as time passes, and to gray the
// button out separately.
void RequestButtonBase::SetCooldownRemaining(std::int64_t remainingSeconds) {
    SetLabel(L::FormatSecondsAsColumnSeparated(static_cast<std::int32_t>(remainingSeconds), "",
                                               TimeFormatOptions::HideHoursIfZero));
}

void RequestButtonBase::ClearCooldown() {
    SetLabel(GetDefaultButtonText());
}

// The label is blanked so that it does not show along with the graphics. A cooldown update
// arriving meanwhile would write it again.
void RequestButtonBase::ShowProcessingGraphics() {
    SetLabel("");
    Switch(processingGraphicsPivot, true);
}

// Puts back the default text, not the one shown before, so a running cooldown must be set again
// after this.
void RequestButtonBase::HideProcessingGraphics() {
    SetLabel(GetDefaultButtonText());
    Switch(processingGraphicsPivot, false);
}

std::string GeneralRequestButton::GetDefaultButtonText() const {
    return L::Get("Request");
}

void RequestSelectButton::SetLocalPosition(Engine::Vector2 position) {
    transform()->SetLocalPosition({position.x, position.y, 0});
}

void RequestSelectButton::SetLocalScale(Engine::Vector2 localScale) {
    transform()->SetLocalScale({localScale.x, localScale.y, 0});
}

void RequestSelectButton::SetSelected() {
    SwitchFrame(selectionFramePivot, true, "SelectionFramePivot");
}

void RequestSelectButton::Deselect() {
    SwitchFrame(selectionFramePivot, false, "SelectionFramePivot");
}

// Keeps the two frames exclusive together with SetInactive. The selection frame is independent and
// stays as it was.
void RequestSelectButton::SetActive() {
    SwitchFrame(activeFramePivot, true, "ActiveFramePivot");
    SwitchFrame(inactiveFramePivot, false, "InactiveFramePivot");
}

void RequestSelectButton::SetInactive() {
    SwitchFrame(inactiveFramePivot, true, "InactiveFramePivot");
    SwitchFrame(activeFramePivot, false, "ActiveFramePivot");
}

void RequestSelectorView::SetupButtons(
    const std::vector<IRequestSelectButtonController*>& requestSelectButtons) {
    for (IRequestSelectButtonController* controller : requestSelectButtons) {
        if (!controller) continue;
        // The answer is looked up and left unused: the buttons stay where their controllers put them.
        [[maybe_unused]] const bool accepted =
            std::find(acceptedRequestTypes.begin(), acceptedRequestTypes.end(), controller->RequestType()) !=
            acceptedRequestTypes.end();
    }
}

void RequestSelectorView::DisableRequestButton() {
    if (Code::UI::GrayableButton* button = requestButton.get()) button->DisableButton();
}

void RequestSelectorView::EnableRequestButton() {
    if (Code::UI::GrayableButton* button = requestButton.get()) button->EnableButton();
}

// Gives a fraction from 0 to 1: 3 of 12 is 0.25, 15 of 12 is 1 and -1 of 12 is 0. A negative total
// is treated like 0.
float ProgressBarWidget::Fill(float value, std::int32_t total) {
    if (total <= 0) return value > 0 ? 1.0f : 0.0f;
    return std::clamp(value / static_cast<float>(total), 0.0f, 1.0f);
}

// The numbers are written unclamped, so 15 of 12 fills the bar and still reads "15/12".
void ProgressBarWidget::Show(float fill, std::int32_t shownValue, std::int32_t total) {
    if (Engine::UI::Image* image = progressFill.get()) image->SetFillAmount(fill);
    SetText(progressLabel, System::Format("{0}/{1}", shownValue, total));
}

void ProgressBarWidget::SetProgress(std::int32_t value, std::int32_t total) {
    Show(Fill(static_cast<float>(value), total), value, total);
}

// Reads duration and the curve anew on each step, so the widget must outlive the routine. From 2
// to 6 of 8 the fill runs from 0.25 to 0.75; halfway on a linear curve it is 0.5 and the label
// reads "4/8".
Fibers::Routine ProgressBarWidget::AnimateProgressBarValue(std::int32_t fromValue, std::int32_t toValue,
                                                           std::int32_t total) {
    const float start = Fill(static_cast<float>(fromValue), total);
    const float end = Fill(static_cast<float>(toValue), total);
    float timer = 0;
    // A duration of 0 or less skips the loop, and with it the division, and goes straight to the
    // final values.
    while (timer < duration) {
        // An empty curve means linear progress. The clamp cuts off curves that overshoot, so the
        // bar never leaves the span between start and end.
        const float a =
            std::clamp(animationCurve ? animationCurve(timer / duration) : timer / duration, 0.0f, 1.0f);
        // Rounding down makes a rising number reach its target only when the curve gives 1. A
        // falling one moves at once: from 6 to 2 at 0.1, -0.4 becomes -1 and 5 is shown.
        const auto shown =
            static_cast<std::int32_t>(std::floor(a * static_cast<float>(toValue - fromValue))) + fromValue;
        Show(start + a * (end - start), shown, total);
        co_yield nullptr;
        // Advanced after the yield, so the first frame is drawn at time 0 and each later one
        // counts the time that really passed.
        timer += Fibers::FiberEnvironment::Current().deltaTime();
    }
    // The loop ends without drawing the moment it passed duration, so the exact end is set here,
    // whatever the curve returned last.
    Show(end, toValue, total);
}

Fibers::Routine ChatRewardWidget::ShowRewardGiven(std::vector<GameItems::GameItemAmount> reward) {
    if (!rewardFlowFactory_ || reward.empty()) co_return;
    std::vector<GameItems::GameItemAmount> copied;
    for (const auto& item : reward)
        copied.emplace_back(item.Id, item.Amount);
    Engine::Transform* anchor = rewardAnchor.get() ? rewardAnchor->transform() : transform();
    const auto flow = rewardFlowFactory_->CreateFloatAwayFlow(std::move(copied), anchor, 1.0f);
    // The routine's own local holds the flow while the yielded run is under way.
    if (flow) co_yield flow->Run();
}

void OtherRequestChatListEntry::EnableDonateButton() {
    if (Code::UI::GrayableButton* button = helpButton.get()) button->EnableButton();
}

void OtherRequestChatListEntry::GrayOutDonateButton() {
    if (Code::UI::GrayableButton* button = helpButton.get()) button->DisableButton();
}

void OtherRequestChatListEntry::SetButtonLabel(const std::string& label) {
    if (Code::UI::GrayableButton* button = helpButton.get()) button->SetLabel(label);
}

// An empty result can mean no button, no text on it or a blank label; callers cannot tell these
// apart.
std::string OtherRequestChatListEntry::GetButtonLabel() {
    Code::UI::GrayableButton* button = helpButton.get();
    return button && button->text.get() ? button->text->text() : std::string();
}

// Looks for the view on the copy's own object, not its children. A copy without it is destroyed,
// since the caller gets only null and could never remove it.
template <class T> T* TeamChatAssets::Copy(int row) {
    Engine::GameObject* copy = assets_ ? assets_->CreateTemplateCopy(row) : nullptr;
    if (!copy) return nullptr;
    if (T* view = copy->GetComponent<T>()) return view;
    Engine::Object::Destroy(copy);
    return nullptr;
}

// The row must be the one whose template carries this entry. Rows 32, 33, 34 and 20 are all asked
// for the same interface, so a mix-up among them can yield the wrong entry instead of null.
IChatListEntry* TeamChatAssets::CreateMyPlainChatMessage() {
    return Copy<IChatListEntry>(32);
}
IChatListEntry* TeamChatAssets::CreateOtherPlainChatMessage() {
    return Copy<IChatListEntry>(33);
}
IChatListEntry* TeamChatAssets::CreateSystemChatMessage() {
    return Copy<IChatListEntry>(34);
}
IChatListEntry* TeamChatAssets::CreateOtherJoinRequestMessage() {
    return Copy<IChatListEntry>(20);
}
IReportChatMessagePopupWidget* TeamChatAssets::CreateReportChatMessagePopup() {
    return Copy<IReportChatMessagePopupWidget>(29);
}
IRequestSelectorView* TeamChatAssets::CreateRequestSelectorView() {
    return Copy<IRequestSelectorView>(30);
}

} // namespace KorvaneModules::Teams
