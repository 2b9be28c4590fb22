#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/ui/Forward.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamTabScreens.h"
#include "social/teams/LivesInbox.h"
#include "social/teams/TeamInboxItems.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::UserImages {
class IUserImageWidget;
}
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::Inbox {
class IInbox;
}

// The inbox tab's components and the lives widgets inside and outside the team view.
namespace KorvaneModules::Teams {

class IInboxListEntry : public virtual IListEntryWidget<InboxItem> {
public:
    virtual Engine::Signal<IInboxListEntry*>& AcceptPressed() = 0;
    virtual Engine::Signal<>& RejectPressed() = 0;
    // Shown as given: the caller has localized it.
    virtual void ShowResponse(const std::string& responseText) = 0;
};

class IInboxEntryWithUserImage {
public:
    virtual ~IInboxEntryWithUserImage() = default;
    virtual UserImages::IUserImageWidget* GetUserImageWidget() = 0;
};

class ILivesInboxListEntry : public virtual IInboxListEntry, public virtual IInboxEntryWithUserImage {
public:
    virtual void SetName(const std::string& name) = 0;
    virtual void SetState(bool canReceiveLives) = 0;
    virtual void SetNumberOfLives(std::int32_t numberOfLivesGiven) = 0;
    virtual void SetSenderInfo(const std::string& senderInfo) = 0;
    virtual Fibers::Routine AnimateRemoval() = 0;
};

class IInboxTabContent : public virtual ITabContentWithList {
public:
    virtual void ShowInboxInfo(const std::string& infoText) = 0;
    virtual void ShowInboxItems() = 0;
};

// Asked of the tab's button beside its ITeamsTabButton.
class IInboxTeamsTabButton {
public:
    virtual ~IInboxTeamsTabButton() = default;
    virtual void ShowNewItemIndicator() = 0;
    virtual void HideNewItemIndicator() = 0;
};

// A fresh entry shows its buttons; an answer swaps them for the response.
class InboxListEntryBase : public ListEntryWidgetBase<InboxItem>, public virtual IInboxListEntry {
public:
    Engine::Ref<Engine::GameObject> buttonsPivot;
    Engine::Ref<Engine::GameObject> responsePivot;
    Engine::Ref<Engine::UI::Text> responseLabel;

    void Initialize(const std::shared_ptr<InboxItem>& data) override;
    void UpdateEntry(const std::shared_ptr<InboxItem>&, int) override {}
    void Emphasize() override {}
    void DeEmphasize() override {}
    Engine::Signal<IInboxListEntry*>& AcceptPressed() override { return acceptPressed_; }
    Engine::Signal<>& RejectPressed() override { return rejectPressed_; }
    void ShowResponse(const std::string& responseText) override;

    void AcceptPressRegistered() { acceptPressed_.Raise(this); }
    void RejectPressRegistered() { rejectPressed_.Raise(); }
    void PressRegistered() { OnEntryPressed(); }

private:
    Engine::Signal<IInboxListEntry*> acceptPressed_;
    Engine::Signal<> rejectPressed_;
};

class InviteInboxListEntry final : public InboxListEntryBase {
public:
    Engine::Ref<Engine::UI::Text> senderNameLabel;
    Engine::Ref<Engine::UI::Text> teamNameLabel;
    // The sender and the inviting team; anything but an invite leaves the labels alone.
    void UpdateEntry(const std::shared_ptr<InboxItem>& data, int listIndex) override;
};

// Finds its picture widget on the picture object, else among that object's descendants.
class InboxEntryPicture {
public:
    UserImages::IUserImageWidget* Find(Engine::GameObject* pictureObject);

private:
    UserImages::IUserImageWidget* widget_ = nullptr;
    bool looked_ = false;
};

class JoinRequestInboxEntry final : public InboxListEntryBase, public IInboxEntryWithUserImage {
public:
    Engine::Ref<Engine::UI::Text> senderNameLabel;
    Engine::Ref<Engine::GameObject> userImage;
    // The sender's name and the default picture until the updater brings the avatar.
    void UpdateEntry(const std::shared_ptr<InboxItem>& data, int listIndex) override;
    UserImages::IUserImageWidget* GetUserImageWidget() override { return picture_.Find(userImage.get()); }

private:
    InboxEntryPicture picture_;
};

class InboxTabContent final : public TabContentWithListBase, public IInboxTabContent {
public:
    Engine::Ref<Engine::GameObject> listPivot;
    Engine::Ref<Engine::GameObject> infoPivot;
    Engine::Ref<Engine::UI::Text> infoLabel;
    void ShowInboxInfo(const std::string& infoText) override;
    void ShowInboxItems() override;
};

// Unlike the chat's button, it never hides itself.
class InboxTeamsTabButton final : public TabButton, public IInboxTeamsTabButton {
public:
    Engine::Ref<Engine::GameObject> newMessagesPivot;
    void ShowNewItemIndicator() override;
    void HideNewItemIndicator() override;
};

class LivesInboxListEntry final : public InboxListEntryBase, public ILivesInboxListEntry {
public:
    Engine::Ref<Engine::UI::Text> senderNameLabel;
    Engine::Ref<Engine::UI::Text> senderInfoLabel;
    Engine::Ref<Engine::UI::Text> numberOfLivesLabel;
    Engine::Ref<Engine::GameObject> claimButton;
    Engine::Ref<Engine::GameObject> cantClaimButton;
    Engine::Ref<Engine::GameObject> userImage;

    using Engine::Component::SetName;
    void UpdateEntry(const std::shared_ptr<InboxItem>& data, int listIndex) override;
    void SetName(const std::string& name) override;
    void SetState(bool canReceiveLives) override;
    void SetNumberOfLives(std::int32_t numberOfLivesGiven) override;
    void SetSenderInfo(const std::string& senderInfo) override;
    // The entry has no removal animation of its own: the reward flight follows at once.
    Fibers::Routine AnimateRemoval() override { co_return; }
    UserImages::IUserImageWidget* GetUserImageWidget() override { return picture_.Find(userImage.get()); }

private:
    InboxEntryPicture picture_;
};

// A counter of the lives waiting in the profile inbox.
class LivesInboxIndicator final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    Engine::Ref<Engine::UI::Text> inboxItemCount;
    void SetInboxCount(std::int32_t count);
};

// Keeps every indicator on screen at the number of waiting lives, hidden at none.
class LivesInboxIndicatorLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<LivesInboxIndicator> {
public:
    LivesInboxIndicatorLifecycleHandler(std::shared_ptr<ILifeInboxItemRetriever> livesRetriever,
                                        std::shared_ptr<KorvaneModules::Inbox::IInbox> inbox,
                                        std::shared_ptr<Lives::ILives> lives);
    void InitializeComponent(LivesInboxIndicator* indicator) override;
    void TeardownComponent(LivesInboxIndicator* indicator) override;
    void UpdateWidgets();

private:
    std::shared_ptr<ILifeInboxItemRetriever> livesRetriever_;
    std::vector<LivesInboxIndicator*> widgets_;
    Engine::Subscription inboxUpdated_, livesChanged_;
};

// Marks the team view's lives icon; the object's lifecycle broadcaster reports it.
class LivesIcon final : public Engine::ScriptBehaviour {};

class LivesIconLifecycleHandler final : public ComponentLifecycle::ComponentLifecycleHandler<LivesIcon> {
public:
    LivesIconLifecycleHandler(std::shared_ptr<ILivesIconHandler> livesIconHandler,
                              std::shared_ptr<ITeamTabEvents> teamTabEvents);
    void InitializeComponent(LivesIcon* icon) override;

private:
    std::shared_ptr<ILivesIconHandler> livesIconHandler_;
    Engine::Subscription tabShown_;
};

class IFloatingTextMessage {
public:
    virtual ~IFloatingTextMessage() = default;
    virtual void Show(const std::string& message) = 0;
    virtual Engine::UI::RectTransform* MessageRect() = 0;
};

// Rises and fades out, then removes itself; destroyed earlier, it stops at once.
class FloatingTextMessage final : public Engine::ScriptBehaviour, public IFloatingTextMessage {
public:
    Engine::Ref<Engine::UI::Text> text;
    float duration = 1.75f;
    float floatDistance = 100.0f;
    Engine::AnimationCurve positionCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve alphaCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);

    void Show(const std::string& message) override;
    Engine::UI::RectTransform* MessageRect() override;

protected:
    void OnDestroy() override;

private:
    Fibers::Routine Animate();
    bool destroying_ = false;
    Fibers::Fiber animationFiber_{Fibers::FiberBucket::Update};
};

// The lives choice of the request selector: it removes itself when it starts, so it never stays
// in the selector; until then it forwards to the select button that does the work.
class LivesRequestSelectButton final : public Engine::ScriptBehaviour, public IRequestSelectButton {
public:
    Engine::Ref<RequestSelectButton> button;

    Engine::GameObject* ButtonObject() override { return gameObject(); }
    Engine::Signal<>& Clicked() override { return clicked_; }
    void Initialize() override;
    void SetLocalPosition(Engine::Vector2 position) override;
    void SetSize(Engine::Vector2) override {}
    void SetLocalScale(Engine::Vector2 localScale) override;
    void SetSelected() override;
    void Deselect() override;
    void SetActive() override;
    void SetInactive() override;

protected:
    void Start() override;

private:
    Engine::Signal<> clicked_;
    Engine::Subscription forwarded_;
};

// The inbox tab's templates: its button, its content and the invitation, join-request and lives
// entries.
bool BuildTeamInboxRow(Engine::GameObject& root, int row);

} // namespace KorvaneModules::Teams
