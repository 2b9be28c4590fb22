/*
 * Runs the inbox tab from opening to closing. Showing the tab starts Refresh, which synchronizes
 * the inbox, waits and then draws its items or an info text. A press on accept or reject starts
 * the entry's Answer routine; when the operation succeeds, the entry signals that its item is
 * consumed, the list controller passes the signal on, and the tab refreshes again. Later
 * synchronizations redraw the list only if the items differ from those last drawn. Routines run on
 * fibers that are terminated before the widgets they touch are torn down.
 */
#include "social/team_inbox/InboxTab.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/localization/L.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Format.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamAboutScreens.h"
#include "social/team_views/TeamsAssets.h"
#include "social/teams/TeamCache.h"
#include "social/teams/operations/TeamActionOperations.h"

namespace KorvaneModules::Teams {

IListEntryWidget<InboxItem>*
AssetsInboxEntryProvider::InstantiateListEntry(const std::shared_ptr<InboxItem>&) {
    // An empty create function and a failed copy both end in null, so a caller sees one kind of
    // failure.
    Engine::GameObject* copy = create_ ? create_() : nullptr;
    return copy ? copy->GetComponent<IListEntryWidget<InboxItem>>() : nullptr;
}

std::shared_ptr<IInboxListEntryProvider> InviteListEntryProvider(std::shared_ptr<ITeamInboxAssets> assets) {
    // The lambda holds its own shared pointer, which keeps the assets alive as long as the
    // provider. The assets must not be null, as they are used without a check once an entry is
    // made.
    return std::make_shared<AssetsInboxEntryProvider>(InboxItemTypes::INVITE,
                                                      [assets] { return assets->CreateInviteInboxEntry(); });
}

std::shared_ptr<IInboxListEntryProvider>
JoinRequestListEntryProvider(std::shared_ptr<ITeamInboxAssets> assets) {
    return std::make_shared<AssetsInboxEntryProvider>(
        InboxItemTypes::JOIN_REQUEST, [assets] { return assets->CreateJoinRequestInboxEntry(); });
}

void InboxListEntryControllerBase::SetEventHandlers() {
    ListEntryWidgetController::SetEventHandlers();
    // An entry widget that isn't an IInboxListEntry has no buttons to listen to, and the
    // controller then works without the two subscriptions.
    if (IInboxListEntry* entry = InboxEntry()) {
        accept_ = entry->AcceptPressed().Subscribe(
            [this](IInboxListEntry* e) { InboxListEntryOnAcceptPressed(e); });
        reject_ = entry->RejectPressed().Subscribe([this] { InboxListEntryOnRejectPressed(); });
    }
}

void InboxListEntryControllerBase::ClearEventHandlers() {
    ListEntryWidgetController::ClearEventHandlers();
    // Both handlers capture this, so they must be dropped when the base clears its own.
    accept_.Reset();
    reject_.Reset();
}

void InviteInboxListEntryController::InboxListEntryOnAcceptPressed(IInboxListEntry*) {
    // Accept and reject share this one fiber, so a reject pressed while an accept is still waiting
    // is dropped as well, and the server can't get two opposite answers from one entry.
    if (!responseFiber_.IsTerminated()) return;
    responseFiber_.Start(Answer(true));
}

void InviteInboxListEntryController::InboxListEntryOnRejectPressed() {
    if (!responseFiber_.IsTerminated()) return;
    responseFiber_.Start(Answer(false));
}

Fibers::Routine InviteInboxListEntryController::Answer(bool accept) {
    auto invite = std::dynamic_pointer_cast<InviteInboxItem>(EntryData());
    if (!invite) co_return;
    // Shared with the operation, which fills it in while the routine waits; shared ownership keeps
    // it valid for whichever of the two ends last.
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    if (accept)
        co_yield teamOperations_->AcceptInvite(invite->Id, invite->Team, result);
    else
        co_yield teamOperations_->RejectInvite(invite->Id, result);
    // An answer that failed shows no response and consumes nothing: the entry stays in the list
    // and can be pressed again.
    if (!result->value) co_return;
    if (IInboxListEntry* entry = InboxEntry())
        entry->ShowResponse(L::Get(accept ? AcceptedResponseText : RejectedResponseText));
    // Comes last because the signal reaches the tab, which starts a refresh that can replace this
    // entry.
    RaiseItemConsumed();
}

void InviteInboxListEntryController::TearDown() {
    // Stopped before the base tears down, so that an answer arriving late can't resume and write
    // to the entry.
    responseFiber_.Terminate();
    InboxListEntryControllerBase::TearDown();
}

void ShowSenderPicture(UserImages::IUserImagesUpdater* updater, IListEntryWidget<InboxItem>* entry,
                       const InboxItem& item) {
    auto* withImage = dynamic_cast<IInboxEntryWithUserImage*>(entry);
    if (!updater || !withImage) return;
    // A missing sender or a sender without an avatar gets Avatar::Null(), so the widget is still
    // updated and doesn't keep an earlier picture.
    const std::shared_ptr<Avatar> avatar =
        item.Sender && item.Sender->Avatar ? item.Sender->Avatar : Avatar::Null();
    updater->UpdateUserImageWidget(
        UserImages::UserImageUpdateParameters{avatar->Type, avatar->Id, avatar->GetDefaultFeatures().Frame},
        withImage->GetUserImageWidget());
}

void JoinRequestInboxListEntryController::Setup(std::shared_ptr<InboxItem> item) {
    InboxListEntryControllerBase::Setup(item);
    // Follows the base Setup, because the picture is drawn on the widget that ListEntry() returns.
    if (item) ShowSenderPicture(userImagesUpdater_.get(), ListEntry(), *item);
}

// The entry's redraw starts from the empty picture: the sender's comes back after it.
void JoinRequestInboxListEntryController::Refresh() {
    InboxListEntryControllerBase::Refresh();
    if (EntryData()) ShowSenderPicture(userImagesUpdater_.get(), ListEntry(), *EntryData());
}

void JoinRequestInboxListEntryController::TearDown() {
    // A waiting answer is stopped first, as in the invite's controller. The updater is also told
    // that the picture widget goes away, so the notice pairs with the updates made in Setup and
    // Refresh.
    responseFiber_.Terminate();
    InboxListEntryControllerBase::TearDown();
    auto* withImage = dynamic_cast<IInboxEntryWithUserImage*>(ListEntry());
    if (userImagesUpdater_ && withImage)
        userImagesUpdater_->NotifyUserImageWidgetRemoved(withImage->GetUserImageWidget());
}

void JoinRequestInboxListEntryController::InboxListEntryOnAcceptPressed(IInboxListEntry*) {
    if (!responseFiber_.IsTerminated()) return;
    responseFiber_.Start(Answer(true));
}

void JoinRequestInboxListEntryController::InboxListEntryOnRejectPressed() {
    if (!responseFiber_.IsTerminated()) return;
    responseFiber_.Start(Answer(false));
}

Fibers::Routine JoinRequestInboxListEntryController::Answer(bool accept) {
    // The local pointer keeps the item alive across the wait, even if the controller is given
    // other data meanwhile.
    const std::shared_ptr<InboxItem> item = EntryData();
    if (!item) co_return;
    auto result = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Accepting sends the sender's id along with the request's id; without a sender, or without an
    // id, an empty string goes out. Rejecting needs the request's id alone.
    if (accept)
        co_yield teamOperations_->AcceptJoinRequest(
            item->Id, item->Sender ? item->Sender->Id.value_or("") : "", result);
    else
        co_yield teamOperations_->RejectJoinRequest(item->Id, result);
    if (!result->value) co_return;
    if (IInboxListEntry* entry = InboxEntry())
        entry->ShowResponse(L::Get(accept ? AcceptedResponseText : RejectedResponseText));
    RaiseItemConsumed();
}

InboxListEntryControllerFactory::InboxListEntryControllerFactory(
    std::shared_ptr<IInboxListEntryProvider> inviteListEntryProvider,
    std::shared_ptr<IInboxListEntryProvider> joinRequestListEntryProvider,
    std::shared_ptr<ITeamInviteOperations> inviteOperations,
    std::shared_ptr<ITeamJoinOperations> joinOperations,
    std::shared_ptr<UserImages::IUserImagesUpdater> userImagesUpdater,
    std::shared_ptr<IInboxItemContributionRegistry> contributions)
    : inviteListEntryProvider_(std::move(inviteListEntryProvider)),
      joinRequestListEntryProvider_(std::move(joinRequestListEntryProvider)),
      inviteOperations_(std::move(inviteOperations)), joinOperations_(std::move(joinOperations)),
      userImagesUpdater_(std::move(userImagesUpdater)), contributions_(std::move(contributions)) {}

// The item must not be null, since its type picks the controller. Join requests and invites are
// built in; other types go to the registry, so a new kind of entry needs a registered consumer and
// no new case here.
std::shared_ptr<ListEntryWidgetController<InboxItem>>
InboxListEntryControllerFactory::CreateListEntryController(const std::shared_ptr<InboxItem>& item) {
    switch (item->Type) {
    case InboxItemTypes::JOIN_REQUEST:
        return std::make_shared<JoinRequestInboxListEntryController>(joinRequestListEntryProvider_,
                                                                     joinOperations_, userImagesUpdater_);
    case InboxItemTypes::INVITE:
        return std::make_shared<InviteInboxListEntryController>(inviteListEntryProvider_, inviteOperations_);
    default:
        if (auto consumer = contributions_->GetConsumerFor(item->Type))
            return consumer->CreateController(item);
        return nullptr;
    }
}

void InboxListWidgetController::OnEntryControllerWasCreated(Controller& controller) {
    ListWidgetController::OnEntryControllerWasCreated(controller);
    // Only controllers derived from InboxListEntryControllerBase have the signal. A contributed
    // controller of another class is still listed, but its consumption isn't passed on through
    // here.
    if (auto* entry = dynamic_cast<InboxListEntryControllerBase*>(&controller))
        consumed_[&controller] = entry->ItemConsumed().Subscribe([this] { itemConsumed_.Raise(); });
}

void InboxListWidgetController::OnEntryControllerWillBeTornDown(Controller& controller) {
    // Dropped before the base tears the controller down. The map is keyed by address, so an entry
    // left behind could be taken for a later controller at the same address; erasing a key that
    // isn't there does nothing.
    consumed_.erase(&controller);
    ListWidgetController::OnEntryControllerWillBeTornDown(controller);
}

std::unique_ptr<InboxListWidgetController>
InboxListWidgetControllerFactory::CreateInboxListWidgetController(IListWidget* listWidget) {
    return std::make_unique<InboxListWidgetController>(
        listWidget, std::make_unique<ListEntryControllerRepository<InboxItem>>(entryFactory_));
}

void InboxTabButtonController::Setup() {
    TabButtonController::Setup();
    // Subscribed before the first state is set, and SetInactive then draws the indicator once, so
    // the mark is right before any change arrives.
    stateChanged_ = inbox_->StateChanged().Subscribe([this] { UpdateIndicator(); });
    SetInactive();
}

void InboxTabButtonController::TearDown() {
    TabButtonController::TearDown();
    stateChanged_.Reset();
}

void InboxTabButtonController::SetActive() {
    TabButtonController::SetActive();
    // The mark depends on unread items alone, not on whether the tab is active, and is set again
    // after the base has switched the button.
    UpdateIndicator();
}

void InboxTabButtonController::SetInactive() {
    TabButtonController::SetInactive();
    UpdateIndicator();
}

void InboxTabButtonController::UpdateIndicator() {
    auto* button = dynamic_cast<IInboxTeamsTabButton*>(TeamsTabButton());
    if (!button) return;
    if (inbox_->HasUnreadItems())
        button->ShowNewItemIndicator();
    else
        button->HideNewItemIndicator();
}

InboxTabContentController::InboxTabContentController(
    std::shared_ptr<ITabContentProvider> contentProvider, std::shared_ptr<ITeamTabEvents> teamTabEvents,
    std::shared_ptr<InboxListWidgetControllerFactory> listWidgetControllerFactory,
    std::shared_ptr<IInbox> inbox, std::shared_ptr<IViewInboxStateWriter> viewInboxStateWriter,
    std::shared_ptr<ITeamUserAccount> teamUserAccount,
    std::shared_ptr<IAboutTeamViewDisplayer> aboutTeamViewDisplayer)
    : TabContentControllerBase(ContentAs<IInboxTabContent>(std::move(contentProvider)),
                               std::move(teamTabEvents)),
      listWidgetControllerFactory_(std::move(listWidgetControllerFactory)), inbox_(std::move(inbox)),
      viewInboxStateWriter_(std::move(viewInboxStateWriter)), teamUserAccount_(std::move(teamUserAccount)),
      aboutTeamViewDisplayer_(std::move(aboutTeamViewDisplayer)) {}

// Covers a controller destroyed without OnContentWillBeDestroyed; the fibers' routines use this
// object's members.
InboxTabContentController::~InboxTabContentController() {
    refreshFiber_.Terminate();
    viewFiber_.Terminate();
}

void InboxTabContentController::OnContentInstantiated() {
    IInboxTabContent* content = MadeContent();
    if (!content) return;
    // Content without a list widget leaves listController_ null, which is why Refresh, ShowItems
    // and the cleanup test it.
    if (IListWidget* listWidget = content->GetListWidget()) {
        listController_ = listWidgetControllerFactory_->CreateInboxListWidgetController(listWidget);
        consumed_ = listController_->ItemConsumed().Subscribe([this] { refreshFiber_.Start(Refresh()); });
        pressed_ = listController_->EntryPressed().Subscribe(
            [this](const PressedEntryData<InboxItem>& pressed) { OnEntryPressed(pressed); });
    }
    content->ShowInboxItems();
}

// The order matters: fibers and subscriptions can reach listController_, so they are ended before
// the list is torn down and released.
void InboxTabContentController::OnContentWillBeDestroyed() {
    refreshFiber_.Terminate();
    viewFiber_.Terminate();
    consumed_.Reset();
    pressed_.Reset();
    if (listController_) listController_->TearDown();
    listController_.reset();
}

void InboxTabContentController::OnContentShown() {
    if (!MadeContent()) return;
    // Started before subscribing to updates. While this refresh runs, OnItemsUpdated returns
    // early, so one synchronization doesn't draw the list twice.
    refreshFiber_.Start(Refresh());
    // Lives a team mate sent arrive after the tab's own read (the profile inbox is fetched as the
    // tab opens): the list follows every later synchronization while it is shown.
    updated_ = inbox_->ItemsUpdated().Subscribe([this] { OnItemsUpdated(); });
    viewInboxStateWriter_->SetIsBeingViewed(true);
    inbox_->SetItemsRead();
}

void InboxTabContentController::OnContentHidden() {
    // Updates are followed only while the tab is shown; the next OnContentShown subscribes again
    // and reads afresh.
    updated_.Reset();
    viewInboxStateWriter_->SetIsBeingViewed(false);
}

Fibers::Routine InboxTabContentController::Refresh() {
    if (listController_) listController_->ShowLoading();
    inbox_->Synchronize();
    co_yield inbox_->WaitForSynchronization();
    // No result is checked after the wait: whatever the inbox holds by then is drawn.
    ShowItems();
}

namespace {

// Makes one key per item from type, id and, for lives, the ids gathered in it. With type value 2,
// id "a" and lives "x" and "y" the key is "2:a,x,y"; one more life "z" makes it "2:a,x,y,z" and so
// counts as a change. Order counts too, while other fields, such as the sender's picture, do not.
std::vector<std::string> ItemsShown(const std::vector<std::shared_ptr<InboxItem>>& items) {
    std::vector<std::string> shown;
    for (const auto& item : items) {
        std::string key = std::to_string(static_cast<int>(item->Type)) + ":" + item->Id;
        if (const auto* lives = dynamic_cast<const LivesInboxItem*>(item.get()))
            for (const std::string& id : lives->itemIds)
                key += "," + id;
        shown.push_back(std::move(key));
    }
    return shown;
}

} // namespace

void InboxTabContentController::OnItemsUpdated() {
    // The tab's own refresh shows what it read; the same items again leave the entries (and a claim
    // under way) as they are.
    if (!refreshFiber_.IsTerminated()) return;
    // Compares with the keys stored by the last ShowItems, whichever path called it.
    if (ItemsShown(inbox_->GetItems()) == shownItems_) return;
    ShowItems();
}

void InboxTabContentController::ShowItems() {
    IInboxTabContent* content = MadeContent();
    if (!content) return;
    // Stored before the empty case returns, so an emptied inbox is remembered as an empty list and
    // the first new item is seen as a difference.
    shownItems_ = ItemsShown(inbox_->GetItems());
    if (inbox_->IsEmpty()) {
        // The owner's text has a {0} that takes the team name; the member's text has no
        // placeholder and is shown without formatting.
        if (teamUserAccount_->IsTeamOwner())
            content->ShowInboxInfo(
                System::Format(L::Get(InboxOwnerInfoText), teamUserAccount_->MyTeam()->Name()));
        else
            content->ShowInboxInfo(L::Get(InboxMemberInfoText));
        return;
    }
    content->ShowInboxItems();
    if (listController_) {
        // The data goes in before ShowList, which ends the loading state that Refresh began.
        listController_->ApplyNewListData(inbox_->GetItems());
        listController_->ShowList();
    }
}

void InboxTabContentController::OnEntryPressed(const PressedEntryData<InboxItem>& pressed) {
    // Only invites open the team view; a press on another kind of entry ends here. An invite
    // without a team or team id asks for the view with an empty id.
    auto invite = std::dynamic_pointer_cast<InviteInboxItem>(pressed.EntryData);
    if (!invite || !aboutTeamViewDisplayer_) return;
    viewFiber_.Start(
        aboutTeamViewDisplayer_->ShowAboutTeamView(invite->Team ? invite->Team->Id.value_or("") : ""));
}

std::unique_ptr<ITabContentController> InboxTabFactory::CreateTabContentController() {
    // The members are copied, not moved, so the factory can make further controllers.
    return std::make_unique<InboxTabContentController>(
        tabContentProvider_, teamTabEvents_, listWidgetControllerFactory_, inbox_, viewInboxStateWriter_,
        teamUserAccount_, aboutTeamViewDisplayer_);
}

std::unique_ptr<ITabButtonController> InboxTabFactory::CreateTabButtonController() {
    return std::make_unique<InboxTabButtonController>(tabButtonProvider_, inbox_);
}

} // namespace KorvaneModules::Teams
