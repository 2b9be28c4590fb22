#include "social/team_views/TeamChatViews.h"

#include "core/localization/L.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamsAssets.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::Teams {

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* field = label.get()) field->SetText(text);
}

void Switch(const Engine::Ref<Engine::GameObject>& pivot, bool active) {
    if (Engine::GameObject* object = pivot.get()) object->SetActive(active);
}

float HeightOf(Engine::UI::RectTransform* rect) {
    return rect ? rect->rect().height : 0.0f;
}

float LabelHeight(const Engine::Ref<Engine::UI::Text>& label) {
    Engine::UI::Text* text = label.get();
    return text ? HeightOf(text->gameObject()->GetComponent<Engine::UI::RectTransform>()) : 0.0f;
}

} // namespace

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

void ChatTabButton::SetOnlineCount(int online, int memberCount) {
    const std::string text = System::Format(L::Get("Online {0}/{1}"), std::max(online, 1), memberCount);
    SetText(onlineLabelActive, text);
    SetText(onlineLabelInactive, text);
    gameObject()->SetActive(false);
}

void ChatTabButton::ShowNewMessageIndicator() {
    Switch(newMessagesPivot, true);
    gameObject()->SetActive(false);
}

void ChatTabButton::HideNewMessageIndicator() {
    Switch(newMessagesPivot, false);
    gameObject()->SetActive(false);
}

void UserChatListEntryBase::Awake() {
    ChatListEntryBase::Awake();
    if (Engine::GameObject* object = userImage.get()) {
        userImageWidget_ = object->GetComponent<UserImages::IUserImageWidget>();
        if (!userImageWidget_)
            userImageWidget_ = object->GetComponentInChildren<UserImages::IUserImageWidget>(true);
    }
}

UserImages::IUserImageWidget* UserChatListEntryBase::GetUserImageWidget() {
    return userImageWidget_;
}

void UserChatListEntryBase::UpdateEntry(const std::shared_ptr<IChatMessage>& data, int) {
    const auto sender = data ? data->Sender() : nullptr;
    // A name is shown as the player chose it, never translated.
    if (sender) SetText(nameLabel, sender->Name());
    if (userImageWidget_) userImageWidget_->ShowDefault();
}

float UserChatListEntryBase::GetMessageHeight() {
    return LabelHeight(nameLabel);
}

std::string PlainChatListEntry::AgeText(const std::string& createdAt) {
    std::optional<System::DateTime> created = System::DateTime::TryParse(createdAt);
    std::optional<std::string> age;
    if (created) {
        if (created->Kind() == System::DateTimeKind::Utc) created = created->ToLocalTime();
        age = RuntimeTools::PrettyDate::GetPrettyDate(*created);
    }
    return age ? L::Get(*age) : L::Get("More than a month ago.");
}

void PlainChatListEntry::UpdateEntry(const std::shared_ptr<IChatMessage>& data, int listIndex) {
    UserChatListEntryBase::UpdateEntry(data, listIndex);
    if (!data) return;
    SetText(messageLabel, data->MessageText());
    SetText(dateLabel, AgeText(data->CreatedAt()));
    forceUpdateSizes_ = true;
}

float PlainChatListEntry::GetMessageHeight() {
    return UserChatListEntryBase::GetMessageHeight() + LabelHeight(messageLabel);
}

void PlainChatListEntry::Update() {
    if (!forceUpdateSizes_) return;
    forceUpdateSizes_ = false;
    Engine::UI::Text* text = messageLabel.get();
    Engine::UI::RectTransform* outer = parent.get();
    if (!text || !outer) return;
    auto* textRect = text->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!textRect) return;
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

void RequestChatListEntry::ShowInfoBox() {
    Switch(infoBoxPivot, true);
}

void RequestChatListEntry::HideInfoBox() {
    Switch(infoBoxPivot, false);
}

void ChatMessageButton::Connect() {
    if (connected_) return;
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) {
        connected_ = true;
        keyboard->SetCharacterLimit(MESSAGE_CHARACTER_LIMIT);
        done_ = keyboard->Done().Subscribe([this](std::string text) { completed_.Raise(text); });
    }
}

void ChatMessageButton::ShowKeyboardInput() {
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) keyboard->Show("");
}

void ChatMessageButton::HideKeyboardInput() {
    if (RichText::KeyboardHandler* keyboard = keyboardHandler.get()) keyboard->Hide();
}

template <class T> T* TeamChatAssets::Copy(int row) {
    Engine::GameObject* copy = assets_ ? assets_->CreateTemplateCopy(row) : nullptr;
    if (!copy) return nullptr;
    if (T* view = copy->GetComponent<T>()) return view;
    Engine::Object::Destroy(copy);
    return nullptr;
}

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

} // namespace KorvaneModules::Teams
