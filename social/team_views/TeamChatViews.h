#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Routine.h"
#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/system/DateTime.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamTabs.h"
#include "social/team_views/TeamsView.h"
#include "social/teams/ChatMessages.h"
#include "ui/keyboard/KeyboardHandler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Code::UI {
class GrayableButton;
}
namespace KorvaneModules::UserImages {
class IUserImageWidget;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::RichText {
class KeyboardHandler;
}

// The views of the team chat: the chat tab's button and content, the entries of the messages, the
// report popup and the message button. They show what they are told and report presses.
namespace KorvaneModules::Teams {

// One of the player's actions under the chat list.
class IChatContentButton {
public:
    virtual ~IChatContentButton() = default;
    virtual Engine::Transform* Element() = 0;
};

class IChatTabContent : public virtual ITabContentWithList {
public:
    virtual std::vector<IChatContentButton*> GetButtons() = 0;
    virtual void LayoutButtons() = 0;
    virtual void ShowSynchronizationSpinner() = 0;
    virtual void HideSynchronizationSpinner() = 0;
};

class ChatTabContent final : public TabContentWithListBase, public IChatTabContent {
public:
    Engine::Ref<Engine::GameObject> syncSpinner;
    Engine::Ref<Engine::GameObject> buttonsLayout;

    // Every content button under the layout, inactive ones too, in hierarchy order.
    std::vector<IChatContentButton*> GetButtons() override;
    void LayoutButtons() override {}
    void ShowSynchronizationSpinner() override;
    void HideSynchronizationSpinner() override;
};

// The chat's tab button. Each of its operations ends by switching the button itself off: the
// member's tab set shows its content without a button for it.
class IChatTeamsTabButton {
public:
    virtual ~IChatTeamsTabButton() = default;
    virtual void SetOnlineCount(int online, int memberCount) = 0;
    virtual void ShowNewMessageIndicator() = 0;
    virtual void HideNewMessageIndicator() = 0;
};

class ChatTabButton final : public TabButton, public IChatTeamsTabButton {
public:
    Engine::Ref<Engine::UI::Text> onlineLabelActive;
    Engine::Ref<Engine::UI::Text> onlineLabelInactive;
    Engine::Ref<Engine::GameObject> newMessagesPivot;
    // The chat alone in its tab set needs no button; beside other tabs it is the way back to it.
    bool hidesItself = true;

    // "Online {0}/{1}" with at least one online: the player is.
    void SetOnlineCount(int online, int memberCount) override;
    void ShowNewMessageIndicator() override;
    void HideNewMessageIndicator() override;

private:
    void HideItself();
};

// --- Entries ---

class IChatListEntry : public virtual IListEntryWidget<IChatMessage> {
public:
    virtual void AdjustToContent() = 0;
    virtual float GetMessageHeight() = 0;
};

class IUserChatListEntry : public virtual IChatListEntry {
public:
    virtual UserImages::IUserImageWidget* GetUserImageWidget() = 0;
    virtual void RefreshVisuals() = 0;
};

class ChatListEntryBase : public ListEntryWidgetBase<IChatMessage>, public virtual IChatListEntry {
public:
    float speechBubbleHeightPadding = 0;
    void Initialize(const std::shared_ptr<IChatMessage>&) override {}
    void UpdateEntry(const std::shared_ptr<IChatMessage>&, int) override {}
    void Emphasize() override {}
    void DeEmphasize() override {}
    void AdjustToContent() override {}
};

// A message a member wrote: the sender's name and picture.
class UserChatListEntryBase : public ChatListEntryBase, public virtual IUserChatListEntry {
public:
    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::GameObject> userImage;

    void UpdateEntry(const std::shared_ptr<IChatMessage>& data, int listIndex) override;
    float GetMessageHeight() override;
    UserImages::IUserImageWidget* GetUserImageWidget() override;
    void RefreshVisuals() override {}
    // Bound to the press of the message bubble.
    void PressMessageClickRegistered() { OnEntryPressed(); }

protected:
    void Awake() override;

private:
    UserImages::IUserImageWidget* userImageWidget_ = nullptr;
};

class PlainChatListEntry final : public UserChatListEntryBase {
public:
    Engine::Ref<Engine::UI::Text> messageLabel;
    Engine::Ref<Engine::UI::Text> dateLabel;
    Engine::Ref<Engine::UI::RectTransform> parent;
    Engine::Ref<Engine::UI::RectTransform> messageBackground;
    float bottomPadding = 0;

    void UpdateEntry(const std::shared_ptr<IChatMessage>& data, int listIndex) override;
    float GetMessageHeight() override;
    bool SizesPending() const { return forceUpdateSizes_; }

    // The age of a message in words; "More than a month ago." when its time does not read as a
    // date or lies more than a month back.
    static std::string AgeText(const std::string& createdAt);
    // The age is told again every few seconds: set once, it stayed "just now" while the chat was
    // open.
    static constexpr float AgeRefreshSeconds = 5.0f;

protected:
    // The bubble grows to its text on the frame after an update, never shrinks.
    void Update() override;

private:
    bool forceUpdateSizes_ = false;
    std::string createdAt_;
    float sinceAgeShown_ = 0;
};

class SystemChatListEntry final : public ChatListEntryBase {
public:
    Engine::Ref<Engine::UI::Text> messageLabel;
    void UpdateEntry(const std::shared_ptr<IChatMessage>& data, int listIndex) override;
    float GetMessageHeight() override;
};

class IRequestChatListEntry : public virtual IUserChatListEntry {
public:
    virtual Engine::Signal<>& InfoPressed() = 0;
    virtual void ShowInfoBox() = 0;
    virtual void HideInfoBox() = 0;
};

// The base of the entries of a member's help request.
class RequestChatListEntry : public UserChatListEntryBase, public virtual IRequestChatListEntry {
public:
    Engine::Ref<Engine::GameObject> infoBoxPivot;
    Engine::Signal<>& InfoPressed() override { return infoPressed_; }
    void InfoPressRegistered() { infoPressed_.Raise(); }
    void ShowInfoBox() override;
    void HideInfoBox() override;

private:
    Engine::Signal<> infoPressed_;
};

// Another player's request to join the team: accept or reject it in the chat.
class OtherJoinRequestChatListEntry final : public UserChatListEntryBase {
public:
    Engine::Ref<Engine::UI::Text> messageLabel;
    Engine::Signal<const std::shared_ptr<IChatMessage>&>& Confirm() { return confirm_; }
    Engine::Signal<const std::shared_ptr<IChatMessage>&>& Deny() { return deny_; }
    void InvokeConfirm() {
        if (data_) confirm_.Raise(data_);
    }
    void InvokeDeny() {
        if (data_) deny_.Raise(data_);
    }
    void Initialize(const std::shared_ptr<IChatMessage>& message) override { data_ = message; }
    void UpdateEntry(const std::shared_ptr<IChatMessage>& message, int listIndex) override;
    const std::shared_ptr<IChatMessage>& Data() const { return data_; }

private:
    Engine::Signal<const std::shared_ptr<IChatMessage>&> confirm_, deny_;
    std::shared_ptr<IChatMessage> data_;
};

// --- Report popup ---

class IReportChatMessagePopupWidget : public virtual IPopupWidget {
public:
    virtual Engine::Signal<>& ReportMessagePressed() = 0;
};

class ReportChatMessagePopupWidget final : public PopupWidget, public IReportChatMessagePopupWidget {
public:
    Engine::Signal<>& ReportMessagePressed() override { return report_; }
    void ReportClickRegistered() { report_.Raise(); }

private:
    Engine::Signal<> report_;
};

// --- Message button ---

class IChatMessageButton : public virtual IChatContentButton {
public:
    virtual Engine::Signal<>& MessagePressed() = 0;
    // The text as typed; a cancelled input reports nothing.
    virtual Engine::Signal<const std::string&>& MessageCompleted() = 0;
    virtual void ShowKeyboardInput() = 0;
    virtual void HideKeyboardInput() = 0;
};

// The chat field's keyboard: Return sends the line; a tap elsewhere puts the keyboard down and
// keeps the line, unsent, for the next tap on the field.
class ChatKeyboardHandler final : public CanvasKeyboardHandler {
public:
    ChatKeyboardHandler() { SetMultiline(false); }
    ChatKeyboardHandler(const ChatKeyboardHandler&) = default;

protected:
    void Update() override;
};

class ChatMessageButton final : public Engine::ScriptBehaviour, public IChatMessageButton {
public:
    static constexpr int MESSAGE_CHARACTER_LIMIT = 300;
    Engine::Ref<RichText::KeyboardHandler> keyboardHandler;
    // The field's text: the line as it is typed, the kept line, or `hintText` while there is none.
    Engine::Ref<Engine::UI::Text> textLabel;
    std::string hintText;

    Engine::Transform* Element() override { return transform(); }
    Engine::Signal<>& MessagePressed() override { return pressed_; }
    Engine::Signal<const std::string&>& MessageCompleted() override { return completed_; }
    void ShowKeyboardInput() override;
    void HideKeyboardInput() override;
    void ShowKeyboardClickRegistered() { pressed_.Raise(); }

protected:
    void Awake() override { Connect(); }
    // Again at start: a template sets its keyboard after the component woke.
    void Start() override { Connect(); }
    // After the keyboard took the frame's typing.
    void LateUpdate() override { ShowText(); }

private:
    void Connect();
    void ShowText();
    Engine::Signal<> pressed_;
    Engine::Signal<const std::string&> completed_;
    Engine::Subscription done_;
    bool connected_ = false;
};

// --- Help requests: the request button, the selector, the request entries ---

class IRequestButton : public virtual IChatContentButton {
public:
    virtual Engine::Signal<>& RequestPressed() = 0;
    virtual void SwitchedToGrayedOut() = 0;
    virtual void SwitchToDefault() = 0;
    virtual void SetCooldownRemaining(std::int64_t remainingSeconds) = 0;
    virtual void ClearCooldown() = 0;
    virtual void ShowProcessingGraphics() = 0;
    virtual void HideProcessingGraphics() = 0;
};

// The button that asks the team for general help.
class IGeneralRequestButton : public virtual IRequestButton {};

class RequestButtonBase : public Engine::ScriptBehaviour, public virtual IRequestButton {
public:
    Engine::Ref<Engine::GameObject> processingGraphicsPivot;
    Engine::Ref<Code::UI::GrayableButton> grayableButton;

    Engine::Transform* Element() override { return transform(); }
    Engine::Signal<>& RequestPressed() override { return requestPressed_; }
    void RequestPressRegistered() { requestPressed_.Raise(); }
    void SwitchedToGrayedOut() override;
    void SwitchToDefault() override;
    // "m:ss", the hours shown only when there are some.
    void SetCooldownRemaining(std::int64_t remainingSeconds) override;
    void ClearCooldown() override;
    void ShowProcessingGraphics() override;
    void HideProcessingGraphics() override;

protected:
    void Awake() override;
    virtual std::string GetDefaultButtonText() const = 0;

private:
    void SetLabel(const std::string& text);
    Engine::Signal<> requestPressed_;
};

class GeneralRequestButton final : public RequestButtonBase, public IGeneralRequestButton {
protected:
    std::string GetDefaultButtonText() const override;
};

// One choice of the request selector.
class IRequestSelectButton {
public:
    virtual ~IRequestSelectButton() = default;
    virtual Engine::GameObject* ButtonObject() = 0;
    virtual Engine::Signal<>& Clicked() = 0;
    virtual void Initialize() = 0;
    virtual void SetLocalPosition(Engine::Vector2 position) = 0;
    virtual void SetSize(Engine::Vector2 size) = 0;
    virtual void SetLocalScale(Engine::Vector2 localScale) = 0;
    virtual void SetSelected() = 0;
    virtual void Deselect() = 0;
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
};

class RequestSelectButton : public Engine::ScriptBehaviour, public IRequestSelectButton {
public:
    Engine::Ref<Engine::GameObject> selectionFramePivot;
    Engine::Ref<Engine::GameObject> activeFramePivot;
    Engine::Ref<Engine::GameObject> inactiveFramePivot;

    Engine::GameObject* ButtonObject() override { return gameObject(); }
    Engine::Signal<>& Clicked() override { return clicked_; }
    void ClickRegistered() { clicked_.Raise(); }
    void Initialize() override {}
    void SetLocalPosition(Engine::Vector2 position) override;
    void SetSize(Engine::Vector2) override {}
    void SetLocalScale(Engine::Vector2 localScale) override;
    void SetSelected() override;
    void Deselect() override;
    void SetActive() override;
    void SetInactive() override;

private:
    Engine::Signal<> clicked_;
};

class IRequestSelectButtonController {
public:
    virtual ~IRequestSelectButtonController() = default;
    virtual Engine::Signal<IRequestSelectButtonController*>& Selected() = 0;
    virtual Engine::Signal<IRequestSelectButtonController*>& Deselected() = 0;
    virtual bool IsSelected() const = 0;
    virtual bool IsActive() const = 0;
    virtual ChatMessageType RequestType() const = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    virtual void SetPosition(Engine::Vector2 position) = 0;
    virtual void SetSize(Engine::Vector2 size) = 0;
    virtual void SetParent(Engine::Transform* parent) = 0;
    virtual void SetLocalScale(Engine::Vector2 localScale) = 0;
    virtual void SetSelected() = 0;
    virtual void Deselect() = 0;
    virtual void SetActive() = 0;
    virtual void SetInactive() = 0;
};

class IRequestSelectorView : public virtual ITeamsClosableView {
public:
    virtual Engine::Signal<>& RequestPressed() = 0;
    virtual Engine::Signal<>& InfoPressed() = 0;
    virtual Engine::Signal<>& ClosePressed() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void SetupButtons(const std::vector<IRequestSelectButtonController*>& requestSelectButtons) = 0;
    virtual void DisableRequestButton() = 0;
    virtual void EnableRequestButton() = 0;
};

class RequestSelectorView final : public TeamsGenericView, public IRequestSelectorView {
public:
    Engine::Ref<Code::UI::GrayableButton> requestButton;
    Engine::Ref<Engine::GameObject> buttonsParent;
    std::vector<ChatMessageType> acceptedRequestTypes;

    Engine::Signal<>& RequestPressed() override { return request_; }
    Engine::Signal<>& InfoPressed() override { return info_; }
    Engine::Signal<>& ClosePressed() override { return close_; }
    void RequestClickRegistered() { request_.Raise(); }
    void InfoClickRegistered() { info_.Raise(); }
    void CloseClickRegistered() { close_.Raise(); }
    void Show() override { TeamsGenericView::Show(); }
    void Close() override { TeamsGenericView::Close(); }
    // Looks each button's type up among the accepted ones and places nothing.
    void SetupButtons(const std::vector<IRequestSelectButtonController*>& requestSelectButtons) override;
    void DisableRequestButton() override;
    void EnableRequestButton() override;

private:
    Engine::Signal<> request_, info_, close_;
};

class IProgressBarWidget {
public:
    virtual ~IProgressBarWidget() = default;
    virtual void SetProgress(std::int32_t value, std::int32_t total) = 0;
    virtual Fibers::Routine AnimateProgressBarValue(std::int32_t fromValue, std::int32_t toValue,
                                                    std::int32_t total) = 0;
};

// "{0}/{1}" and a fill of value over total; a total of 0 reads as empty (nothing) or full
// (something), never as a division by zero.
class ProgressBarWidget final : public Engine::ScriptBehaviour, public IProgressBarWidget {
public:
    Engine::Ref<Engine::UI::Image> progressFill;
    Engine::Ref<Engine::UI::Text> progressLabel;
    float duration = 0.5f;
    std::function<float(float)> animationCurve = [](float t) { return t; };

    void SetProgress(std::int32_t value, std::int32_t total) override;
    Fibers::Routine AnimateProgressBarValue(std::int32_t fromValue, std::int32_t toValue,
                                            std::int32_t total) override;
    static float Fill(float value, std::int32_t total);

private:
    void Show(float fill, std::int32_t shownValue, std::int32_t total);
};

class IChatRewardWidget {
public:
    virtual ~IChatRewardWidget() = default;
    virtual Fibers::Routine ShowRewardGiven(std::vector<GameItems::GameItemAmount> reward) = 0;
};

// Where the helper's reward floats away from, once the help was sent.
class ChatRewardWidget final : public ComponentLifecycle::ComponentLifecycleBroadcaster,
                               public IChatRewardWidget {
public:
    Engine::Ref<Engine::GameObject> rewardAnchor;
    void Inject(std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory) {
        rewardFlowFactory_ = std::move(rewardFlowFactory);
    }
    // Nothing without a factory or without items; the anchor, else the widget itself.
    Fibers::Routine ShowRewardGiven(std::vector<GameItems::GameItemAmount> reward) override;

private:
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
};

class ChatRewardWidgetLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<ChatRewardWidget> {
public:
    explicit ChatRewardWidgetLifecycleHandler(
        std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          rewardFlowFactory_(std::move(rewardFlowFactory)) {}
    void InitializeComponent(ChatRewardWidget* component) override { component->Inject(rewardFlowFactory_); }

private:
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory_;
};

class IOtherRequestChatListEntry : public virtual IRequestChatListEntry {
public:
    virtual Engine::Signal<>& HelpPressed() = 0;
    virtual void EnableDonateButton() = 0;
    virtual void GrayOutDonateButton() = 0;
    virtual void SetButtonLabel(const std::string& label) = 0;
    virtual std::string GetButtonLabel() = 0;
    virtual IChatRewardWidget* GetRewardWidget() = 0;
};

// A request entry with the bar of the help received.
class RequestChatListWithProgressBarEntry : public RequestChatListEntry {
public:
    float progressBarHeight = 0;
    Engine::Ref<ProgressBarWidget> progressBarWidget;
    float GetMessageHeight() override { return RequestChatListEntry::GetMessageHeight() + progressBarHeight; }
    IProgressBarWidget* GetProgressBarWidget() { return progressBarWidget.get(); }
};

// Marks an entry as a lives request; it adds nothing to the request entry.
class ILivesRequestChatListEntry : public virtual IRequestChatListEntry {};

// The player's own lives request.
class MyLivesRequestChatListEntry final : public RequestChatListWithProgressBarEntry,
                                          public virtual ILivesRequestChatListEntry {};

// Another member's request: a help button beside the bar.
class OtherRequestChatListEntry : public RequestChatListWithProgressBarEntry,
                                  public virtual IOtherRequestChatListEntry {
public:
    Engine::Ref<Code::UI::GrayableButton> helpButton;
    Engine::Ref<ChatRewardWidget> rewardWidget;
    Engine::Signal<>& HelpPressed() override { return helpPressed_; }
    void DonatePressRegistered() { helpPressed_.Raise(); }
    void EnableDonateButton() override;
    void GrayOutDonateButton() override;
    void SetButtonLabel(const std::string& label) override;
    std::string GetButtonLabel() override;
    IChatRewardWidget* GetRewardWidget() override { return rewardWidget.get(); }

private:
    Engine::Signal<> helpPressed_;
};

// The chat's views from the teams assets: each a new unparented copy its caller owns, or none
// when the copy does not carry the view.
class ITeamChatAssets {
public:
    virtual ~ITeamChatAssets() = default;
    virtual IChatListEntry* CreateMyPlainChatMessage() = 0;
    virtual IChatListEntry* CreateOtherPlainChatMessage() = 0;
    virtual IChatListEntry* CreateSystemChatMessage() = 0;
    virtual IChatListEntry* CreateOtherJoinRequestMessage() = 0;
    virtual IReportChatMessagePopupWidget* CreateReportChatMessagePopup() = 0;
    virtual IRequestSelectorView* CreateRequestSelectorView() = 0;
};

class ITeamsAssets;

class TeamChatAssets final : public ITeamChatAssets {
public:
    explicit TeamChatAssets(std::shared_ptr<ITeamsAssets> assets) : assets_(std::move(assets)) {}
    IChatListEntry* CreateMyPlainChatMessage() override;
    IChatListEntry* CreateOtherPlainChatMessage() override;
    IChatListEntry* CreateSystemChatMessage() override;
    IChatListEntry* CreateOtherJoinRequestMessage() override;
    IReportChatMessagePopupWidget* CreateReportChatMessagePopup() override;
    IRequestSelectorView* CreateRequestSelectorView() override;

private:
    template <class T> T* Copy(int row);
    std::shared_ptr<ITeamsAssets> assets_;
};

// The chat's templates: the tab content, the tab button, the entries and the report popup.
bool BuildTeamChatRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
