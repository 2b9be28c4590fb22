#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/system/DateTime.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/team_views/TeamTabs.h"
#include "social/teams/ChatMessages.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI {
class RectTransform;
class Text;
} // namespace Engine::UI
namespace KorvaneModules::UserImages {
class IUserImageWidget;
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

    // "Online {0}/{1}" with at least one online: the player is.
    void SetOnlineCount(int online, int memberCount) override;
    void ShowNewMessageIndicator() override;
    void HideNewMessageIndicator() override;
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

protected:
    // The bubble grows to its text on the frame after an update, never shrinks.
    void Update() override;

private:
    bool forceUpdateSizes_ = false;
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

class ChatMessageButton final : public Engine::ScriptBehaviour, public IChatMessageButton {
public:
    static constexpr int MESSAGE_CHARACTER_LIMIT = 300;
    Engine::Ref<RichText::KeyboardHandler> keyboardHandler;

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

private:
    void Connect();
    Engine::Signal<> pressed_;
    Engine::Signal<const std::string&> completed_;
    Engine::Subscription done_;
    bool connected_ = false;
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

private:
    template <class T> T* Copy(int row);
    std::shared_ptr<ITeamsAssets> assets_;
};

// The chat's templates: the tab content, the tab button, the entries and the report popup.
bool BuildTeamChatRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
