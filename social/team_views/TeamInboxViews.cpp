/*
 * Drives what the inbox rows, the tab content and the lives widgets show, by switching objects on
 * or off and writing labels through helpers that tolerate empty references. A row starts on its
 * buttons, gets its labels from UpdateEntry and swaps to a text when ShowResponse is called. One
 * lifecycle handler refreshes the lives indicators together, recounting the waiting items on each
 * inbox or life-count change. Another hands over the lives icon and shows or hides it as tabs
 * change. The floating message runs its own fiber, whose exit destroys the object.
 */
#include "social/team_views/TeamInboxViews.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "economy/items/lives/ILives.h"
#include "liveops/inbox/Inbox.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/user_images/UserImages.h"

#include <algorithm>

namespace KorvaneModules::Teams {

namespace TeamInboxViewsHelpers {

// An empty reference is skipped, so a template that lacks the object still works.
void Activate(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.get()) o->SetActive(active);
}

void Write(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* t = label.get()) t->SetText(text);
}

// A missing sender and a sender without a name both give an empty string, so callers can write the
// result straight to a label.
std::string SenderName(const InboxItem& item) {
    return item.Sender ? item.Sender->Name.value_or("") : "";
}

} // namespace TeamInboxViewsHelpers

// Undoes an earlier ShowResponse, so an entry initialized again offers its buttons instead of an
// old answer. The data isn't read here; the labels are filled by UpdateEntry.
void InboxListEntryBase::Initialize(const std::shared_ptr<InboxItem>&) {
    TeamInboxViewsHelpers::Activate(buttonsPivot, true);
    TeamInboxViewsHelpers::Activate(responsePivot, false);
}

void InboxListEntryBase::ShowResponse(const std::string& responseText) {
    TeamInboxViewsHelpers::Activate(buttonsPivot, false);
    TeamInboxViewsHelpers::Activate(responsePivot, true);
    TeamInboxViewsHelpers::Write(responseLabel, responseText);
}

void InviteInboxListEntry::UpdateEntry(const std::shared_ptr<InboxItem>& data, int) {
    // The cast gives null both for null data and for another item type. An invite without a team,
    // by contrast, blanks the team label.
    auto invite = std::dynamic_pointer_cast<InviteInboxItem>(data);
    if (!invite) return;
    TeamInboxViewsHelpers::Write(senderNameLabel, TeamInboxViewsHelpers::SenderName(*invite));
    TeamInboxViewsHelpers::Write(teamNameLabel, invite->Team ? invite->Team->Name.value_or("") : "");
}

// The first non-null object settles the answer: later calls return the cached pointer, even a null
// one, without looking at their argument. A null object before that doesn't count as a search, so
// a later call can still succeed.
UserImages::IUserImageWidget* InboxEntryPicture::Find(Engine::GameObject* pictureObject) {
    if (!looked_ && pictureObject) {
        looked_ = true;
        widget_ = pictureObject->GetComponent<UserImages::IUserImageWidget>();
        if (!widget_) widget_ = pictureObject->GetComponentInChildren<UserImages::IUserImageWidget>(true);
    }
    return widget_;
}

void JoinRequestInboxEntry::UpdateEntry(const std::shared_ptr<InboxItem>& data, int) {
    if (!data) return;
    TeamInboxViewsHelpers::Write(senderNameLabel, TeamInboxViewsHelpers::SenderName(*data));
    // Set on each update, so a row given new data doesn't go on showing the previous sender's
    // picture.
    if (UserImages::IUserImageWidget* picture = GetUserImageWidget()) picture->ShowDefault();
}

void InboxTabContent::ShowInboxInfo(const std::string& infoText) {
    TeamInboxViewsHelpers::Activate(listPivot, false);
    TeamInboxViewsHelpers::Activate(infoPivot, true);
    TeamInboxViewsHelpers::Write(infoLabel, infoText);
}

void InboxTabContent::ShowInboxItems() {
    TeamInboxViewsHelpers::Activate(listPivot, true);
    TeamInboxViewsHelpers::Activate(infoPivot, false);
}

void InboxTeamsTabButton::ShowNewItemIndicator() {
    TeamInboxViewsHelpers::Activate(newMessagesPivot, true);
}

void InboxTeamsTabButton::HideNewItemIndicator() {
    TeamInboxViewsHelpers::Activate(newMessagesPivot, false);
}

// Fills in just the sender's name and the default picture. The life count, claim state and sender
// info have their own setters and keep their old values until those are called.
void LivesInboxListEntry::UpdateEntry(const std::shared_ptr<InboxItem>& data, int) {
    if (!data) return;
    TeamInboxViewsHelpers::Write(senderNameLabel, TeamInboxViewsHelpers::SenderName(*data));
    if (UserImages::IUserImageWidget* picture = GetUserImageWidget()) picture->ShowDefault();
}

void LivesInboxListEntry::SetName(const std::string& name) {
    TeamInboxViewsHelpers::Write(senderNameLabel, name);
}

// Both buttons follow one flag with opposite states, so the row offers either the claim or its
// blocked form.
void LivesInboxListEntry::SetState(bool canReceiveLives) {
    TeamInboxViewsHelpers::Activate(claimButton, canReceiveLives);
    TeamInboxViewsHelpers::Activate(cantClaimButton, !canReceiveLives);
}

void LivesInboxListEntry::SetNumberOfLives(std::int32_t numberOfLivesGiven) {
    TeamInboxViewsHelpers::Write(numberOfLivesLabel, std::to_string(numberOfLivesGiven));
}

void LivesInboxListEntry::SetSenderInfo(const std::string& senderInfo) {
    TeamInboxViewsHelpers::Write(senderInfoLabel, senderInfo);
}

void LivesInboxIndicator::SetInboxCount(std::int32_t count) {
    TeamInboxViewsHelpers::Write(inboxItemCount, std::to_string(count));
}

// Either event source may be null and then triggers no refresh, but the retriever must be set
// because UpdateWidgets dereferences it. The callbacks capture this, so their subscriptions are
// kept as members.
LivesInboxIndicatorLifecycleHandler::LivesInboxIndicatorLifecycleHandler(
    std::shared_ptr<ILifeInboxItemRetriever> livesRetriever,
    std::shared_ptr<KorvaneModules::Inbox::IInbox> inbox, std::shared_ptr<Lives::ILives> lives)
    : ComponentLifecycleHandler(InitializationTiming::Creation), livesRetriever_(std::move(livesRetriever)) {
    if (inbox) inboxUpdated_ = inbox->InboxUpdated().Subscribe([this] { UpdateWidgets(); });
    if (lives) livesChanged_ = lives->SubscribeLifeCountChanged([this] { UpdateWidgets(); });
}

void LivesInboxIndicatorLifecycleHandler::InitializeComponent(LivesInboxIndicator* indicator) {
    // Joins the list before the refresh, so a new indicator gets the current count at once and not
    // at the next event.
    widgets_.push_back(indicator);
    UpdateWidgets();
}

void LivesInboxIndicatorLifecycleHandler::TeardownComponent(LivesInboxIndicator* indicator) {
    ComponentLifecycleHandler::TeardownComponent(indicator);
    // The list holds raw pointers, so the indicator must leave it here, or a later UpdateWidgets
    // would still call into it.
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), indicator), widgets_.end());
}

// Counts once and gives each indicator the same number: three waiting items show "3", while zero
// items hide the indicator and still write "0".
void LivesInboxIndicatorLifecycleHandler::UpdateWidgets() {
    const auto count = static_cast<std::int32_t>(livesRetriever_->GetInboxItems().size());
    for (LivesInboxIndicator* indicator : widgets_) {
        indicator->gameObject()->SetActive(count > 0);
        indicator->SetInboxCount(count);
    }
}

LivesIconLifecycleHandler::LivesIconLifecycleHandler(std::shared_ptr<ILivesIconHandler> livesIconHandler,
                                                     std::shared_ptr<ITeamTabEvents> teamTabEvents)
    : ComponentLifecycleHandler(InitializationTiming::Creation),
      livesIconHandler_(std::move(livesIconHandler)) {
    if (teamTabEvents)
        tabShown_ = teamTabEvents->TabContentShown().Subscribe([this](const std::string& identifier) {
            // Decided anew on each tab event: the inbox identifier shows the icon, another one
            // hides it.
            livesIconHandler_->Show(identifier == TabContentConstants::INBOX_IDENTIFIER);
        });
}

void LivesIconLifecycleHandler::InitializeComponent(LivesIcon* icon) {
    livesIconHandler_->SetIcon(icon->gameObject());
}

void FloatingTextMessage::Show(const std::string& message) {
    TeamInboxViewsHelpers::Write(text, message);
    animationFiber_.Start(Animate());
}

Engine::UI::RectTransform* FloatingTextMessage::MessageRect() {
    return gameObject()->GetComponent<Engine::UI::RectTransform>();
}

void FloatingTextMessage::OnDestroy() {
    // Must be set before Terminate, because the exit action in Animate reads it to avoid calling
    // Destroy on an object already being destroyed.
    destroying_ = true;
    if (!animationFiber_.IsTerminated()) animationFiber_.Terminate();
}

Fibers::Routine FloatingTextMessage::Animate() {
    // Registered ahead of the animation, so it covers an early end as well as a normal one.
    co_yield Fibers::Fiber::OnExit{[this] {
        if (!destroying_ && !gameObject()->IsDestroyPending()) Engine::Object::Destroy(gameObject());
    }};
    const Engine::Vector3 start = transform()->position();
    // Fixed once from the starting position: with a floatDistance of 100, a message at y 250 rises
    // to 350.
    const Engine::Vector3 target = start + Engine::Vector3{0, floatDistance, 0};
    Engine::Ref<Engine::UI::Text> label = text;
    auto fade = FiberAnimation::Animate(
        duration, alphaCurve,
        [label](float v) {
            // The reference is resolved on each step, so a label that has gone is skipped. Only
            // alpha is replaced; the other channels are read back and kept.
            if (Engine::UI::Text* t = label.get()) {
                Engine::Color c = t->color();
                c.a = v;
                t->SetColor(c);
            }
        },
        false);
    auto rise = FiberAnimation::MoveTransform(FiberAnimation::TransformRef(transform()), start, target,
                                              positionCurve, duration);
    // Waits for both animations, so the object isn't removed while one of them is still running.
    co_yield Fibers::FiberHelper::RunParallel(std::move(fade), std::move(rise));
}

void LivesRequestSelectButton::Initialize() {
    if (RequestSelectButton* b = button.get()) b->Initialize();
}

// Moves this object's own transform, not the inner button's, and sets its local depth to zero.
void LivesRequestSelectButton::SetLocalPosition(Engine::Vector2 position) {
    transform()->SetLocalPosition({position.x, position.y, 0});
}

void LivesRequestSelectButton::SetLocalScale(Engine::Vector2 localScale) {
    transform()->SetLocalScale({localScale.x, localScale.y, 0});
}

void LivesRequestSelectButton::SetSelected() {
    if (RequestSelectButton* b = button.get()) b->SetSelected();
}

void LivesRequestSelectButton::Deselect() {
    if (RequestSelectButton* b = button.get()) b->Deselect();
}

void LivesRequestSelectButton::SetActive() {
    if (RequestSelectButton* b = button.get()) b->SetActive();
}

void LivesRequestSelectButton::SetInactive() {
    if (RequestSelectButton* b = button.get()) b->SetInactive();
}

void LivesRequestSelectButton::Start() {
    Engine::Object::Destroy(gameObject());
    if (RequestSelectButton* b = button.get())
        forwarded_ = b->Clicked().Subscribe([this] { clicked_.Raise(); });
}

} // namespace KorvaneModules::Teams
