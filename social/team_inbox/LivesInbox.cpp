/*
 * Turns the "life" items of the profile inbox into claimable entries and pays out their lives.
 * Retrievers filter the provider's items through LifeItemsOf, either into one combined entry or
 * into one entry per item. On accept, the entry controller asks LivesHelper how many lives fit,
 * has that many items consumed and paid for, and only then plays the animation, whose done signal
 * reports the entry as consumed. The order matters: items and lives are settled before anything is
 * shown, so a stopped animation costs no lives. A separate refresher fetches the profile inbox in
 * a fiber and then has the team inbox synchronize.
 */
#include "social/team_inbox/LivesInbox.h"

#include "core/localization/L.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/lives/ILives.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Format.h"
#include "services/profile/GeneralInbox.h"
#include "services/profile/ProfileInbox.h"
#include "services/user_images/UserImages.h"
#include "social/team_views/TeamsAccess.h"
#include "social/team_views/TeamsAssets.h"

#include <algorithm>

namespace KorvaneModules::Teams {

std::vector<std::shared_ptr<KorvaneModules::Inbox::IInboxItem>>
LifeItemsOf(KorvaneModules::Inbox::IInboxItemProvider& provider) {
    std::vector<std::shared_ptr<KorvaneModules::Inbox::IInboxItem>> lives;
    // Null items are skipped and the order is kept; the combined entry relies on that order for
    // its sender and for which ids are consumed first.
    for (auto& item : provider.GetInboxItems())
        if (item && item->ItemType() == LifeItemType) lives.push_back(std::move(item));
    return lives;
}

namespace {

// Only the name and the avatar's id and type: the entries show nothing else of the sender.
std::shared_ptr<ProfileData> SenderOf(const KorvaneModules::Inbox::IInboxItem& item) {
    // The profile and avatar are built anew for each call, so entries do not share them with one
    // another.
    const KorvaneModules::Inbox::InboxItemSender sender = item.Sender();
    auto profile = std::make_shared<ProfileData>();
    profile->Name = sender.Name;
    auto avatar = std::make_shared<Avatar>();
    avatar->Id = sender.Avatar->Id;
    avatar->Type = sender.Avatar->Type;
    profile->Avatar = std::move(avatar);
    return profile;
}

} // namespace

std::shared_ptr<LivesInboxItem> LivesInboxItemRetriever::GetInboxItem() {
    const auto lives = LifeItemsOf(*provider_);
    // Returning here also protects the front() below, which needs at least one item.
    if (lives.empty()) return nullptr;
    auto item = std::make_shared<LivesInboxItem>();
    item->Sender = SenderOf(*lives.front());
    // Each item counts as one life and one entry, and items of the same sender are not merged:
    // three items give 3 entries, 3 lives and 3 ids.
    item->numberOfEntries = item->numberOfLives = static_cast<std::int32_t>(lives.size());
    for (const auto& life : lives)
        item->itemIds.push_back(life->Id());
    return item;
}

// Filters the whole inbox again instead of remembering an earlier result, so it agrees with what
// GetInboxItem would find at that moment.
bool LivesInboxItemRetriever::HasUnclaimedItem() {
    return !LifeItemsOf(*provider_).empty();
}

std::int32_t LifeInboxItemRetriever::GetUnclaimedItemCount() {
    return static_cast<std::int32_t>(LifeItemsOf(*provider_).size());
}

std::vector<std::shared_ptr<LifeInboxItem>> LifeInboxItemRetriever::GetInboxItems() {
    std::vector<std::shared_ptr<LifeInboxItem>> items;
    // Unlike the combined entry, each life keeps its own sender and id here, so that ConsumeLife
    // can take a single one.
    for (const auto& life : LifeItemsOf(*provider_)) {
        auto item = std::make_shared<LifeInboxItem>();
        item->Sender = SenderOf(*life);
        item->ItemId = life->Id();
        items.push_back(std::move(item));
    }
    return items;
}

// At or above the regeneration maximum the answer is no: with a maximum of 5, 4 lives can receive
// and 5 cannot.
bool LivesHelper::CanReceiveLives() {
    return lives_->GetLivesCount() < lives_->LifeRegenerationMaxCount();
}

std::int32_t LivesHelper::GetLivesToFillUp(std::int32_t numberOfLivesGiven) {
    // Negative when the player holds more than the maximum. With a maximum of 5, 3 lives held and
    // 4 given, 2 are missing and the result is 2; with 7 held, missing is -2 and the outer max
    // makes it 0.
    const std::int32_t missing = lives_->LifeRegenerationMaxCount() - lives_->GetLivesCount();
    return std::max(0, std::min(missing, numberOfLivesGiven));
}

void GiveInboxLives(Items::IItems& items, const IItemsForTeams& itemsForTeams, std::int32_t amount) {
    // Nothing is given for zero or less, so a claim that consumed no item makes no Give call.
    if (amount <= 0) return;
    Items::ItemContext context;
    context.SourceCategory = "Lives";
    context.AnalyticsTag = "inboxReceivedLife";
    items.Give({GameItems::GameItemAmount(itemsForTeams.Lives(), amount)}, context);
}

std::int32_t InboxLivesConsumer::ConsumeInboxLives(std::int32_t livesToConsume,
                                                   const std::vector<std::string>& livesItemIds) {
    // The clamp keeps the loop inside the id list: 5 wanted with 3 ids gives 3, and -1 gives 0.
    // Ids past the count are not consumed and their lives are not given.
    const auto count =
        std::clamp<std::int32_t>(livesToConsume, 0, static_cast<std::int32_t>(livesItemIds.size()));
    for (std::int32_t i = 0; i < count; ++i)
        profileInboxConsumer_->ConsumeItem(livesItemIds[static_cast<std::size_t>(i)]);
    // One grant for the whole batch, with the same count as the loop, so lives given match items
    // consumed.
    GiveInboxLives(*items_, *itemsForTeams_, count);
    return count;
}

std::string SenderInfoTextProvider::GetSenderInfo(std::int32_t entries) {
    // The entry shows the first sender's name separately, so the text counts only the others: 1
    // entry has no number, 2 entries say 1 other, 5 entries say 4 others.
    if (entries <= 1) return L::Get(SentOneLifeText);
    if (entries == 2) return System::Format(L::Get(SentByOneOtherText), 1);
    return System::Format(L::Get(SentByOthersText), entries - 1);
}

void InboxItemAnimator::StartItemConsumedAnimation(std::int32_t livesToFillUp,
                                                   ILivesInboxListEntry* inboxListEntry) {
    // The fiber plays one animation at a time; a start that comes while it runs is dropped, not
    // queued.
    if (!animationFiber_->IsTerminated()) return;
    animationFiber_->Start(Animate(livesToFillUp, inboxListEntry));
}

Fibers::Routine InboxItemAnimator::Animate(std::int32_t livesToFillUp, ILivesInboxListEntry* inboxListEntry) {
    // The entry pointer is used again after this wait, so the entry must stay alive until the
    // fiber ends or is stopped.
    co_yield inboxListEntry->AnimateRemoval();
    // With no factory or no lives to show, only the removal plays and the done signal still
    // follows.
    if (rewardFlowFactory_ && livesToFillUp > 0) {
        auto flow = rewardFlowFactory_->CreateFloatAwayFlow(
            {GameItems::GameItemAmount(itemsForTeams_->Lives(), livesToFillUp)},
            inboxListEntry->EntryTransform(), 1.0f);
        if (flow) co_yield flow->Run();
    }
    // Reached only when the routine runs to its end; stopping the fiber earlier skips it.
    animationDone_.Raise();
}

// Gives exactly one life and does not check for room itself, so callers ask CanConsumeLife first.
// The event comes last, when the item is consumed and the life given.
void LifeInboxItemConsumer::ConsumeLife(const LifeInboxItem& item) {
    inboxConsumer_->ConsumeItem(item.ItemId);
    GiveInboxLives(*items_, *itemsForTeams_, 1);
    teamLifeEvents_->InvokeLifeReceived();
}

IListEntryWidget<InboxItem>* LivesListEntryProvider::InstantiateListEntry(const std::shared_ptr<InboxItem>&) {
    Engine::GameObject* copy = assets_->CreateLivesInboxEntry();
    return copy ? copy->GetComponent<IListEntryWidget<InboxItem>>() : nullptr;
}

void LivesInboxListEntryController::Setup(std::shared_ptr<InboxItem> item) {
    InboxListEntryControllerBase::Setup(item);
    // An item of another type leaves the lives fields as they were and sets nothing on the entry.
    auto lives = std::dynamic_pointer_cast<LivesInboxItem>(item);
    if (!lives) return;
    numberOfLivesGiven_ = lives->numberOfLives;
    numberOfEntries_ = lives->numberOfEntries;
    livesItemIds_ = lives->itemIds;
    if (ILivesInboxListEntry* entry = LivesEntry()) {
        entry->SetName(lives->Sender ? lives->Sender->Name.value_or("") : "");
        // Decided when the entry is set up; a press checks again, since the number of lives may
        // have changed by then.
        entry->SetState(livesHelper_->CanReceiveLives());
        entry->SetNumberOfLives(numberOfLivesGiven_);
        entry->SetSenderInfo(senderInfoTextProvider_->GetSenderInfo(numberOfEntries_));
    }
    ShowSenderPicture(userImagesUpdater_.get(), ListEntry(), *lives);
}

// The entry's redraw starts from the empty picture: the sender's comes back after it.
void LivesInboxListEntryController::Refresh() {
    InboxListEntryControllerBase::Refresh();
    if (EntryData()) ShowSenderPicture(userImagesUpdater_.get(), ListEntry(), *EntryData());
}

void LivesInboxListEntryController::InboxListEntryOnAcceptPressed(IInboxListEntry*) {
    // A press with full lives leaves claimed_ false, so a later press can still succeed once a
    // life is missing.
    if (claimed_ || !livesHelper_->CanReceiveLives()) return;
    ILivesInboxListEntry* entry = LivesEntry();
    // Checked before anything is consumed: without an entry to animate, the items stay unclaimed.
    if (!entry) return;
    claimed_ = true;
    // Subscribed before the animation starts, so the done signal cannot be missed however soon it
    // comes.
    animationDone_ = itemAnimator_->AnimationDone().Subscribe([this] {
        RaiseItemConsumed();
        animationDone_.Reset();
    });
    // The room is computed at the press, not at setup. With 5 lives sent and 2 missing, the first
    // 2 ids are consumed, 2 lives are given and the animation shows 2.
    const std::int32_t consumed = inboxLivesConsumer_->ConsumeInboxLives(
        livesHelper_->GetLivesToFillUp(numberOfLivesGiven_), livesItemIds_);
    itemAnimator_->StartItemConsumedAnimation(consumed, entry);
}

void LivesInboxListEntryController::TearDown() {
    InboxListEntryControllerBase::TearDown();
    // Dropped before the animation is stopped, so this controller no longer hears the done signal.
    animationDone_.Reset();
    itemAnimator_->StopItemConsumedAnimation();
    auto* withImage = dynamic_cast<IInboxEntryWithUserImage*>(ListEntry());
    if (userImagesUpdater_ && withImage)
        userImagesUpdater_->NotifyUserImageWidgetRemoved(withImage->GetUserImageWidget());
}

ProfileInboxRefresher::ProfileInboxRefresher(
    std::shared_ptr<ProfileInbox::IProfileInboxSynchronizer> synchronizer,
    std::shared_ptr<ITeamViewState> teamViewState, std::shared_ptr<IInbox> teamInbox,
    std::shared_ptr<ITeamTabEvents> teamTabEvents)
    : synchronizer_(std::move(synchronizer)), teamViewState_(std::move(teamViewState)),
      teamInbox_(std::move(teamInbox)) {
    // A missing view state is accepted: opening the view then triggers no fetch, and Fetch leaves
    // the team inbox alone.
    if (teamViewState_)
        viewChanged_ = teamViewState_->StateChanged().Subscribe([this] {
            // The signal covers any change of state; only one that leaves the view open starts a
            // fetch.
            if (teamViewState_->IsOpen()) Refresh();
        });
    // A player who waits in the chat for a team mate's life looks for it on the inbox tab: the
    // teams view stays open meanwhile, so its opening fetched before the life was sent.
    if (teamTabEvents)
        tabShown_ = teamTabEvents->TabContentShown().Subscribe([this](const std::string& identifier) {
            if (identifier == TabContentConstants::INBOX_IDENTIFIER) Refresh();
        });
}

ProfileInboxRefresher::~ProfileInboxRefresher() {
    // The routine uses this object's members, so it is ended before they are destroyed.
    fiber_.Terminate();
}

void ProfileInboxRefresher::Refresh() {
    // Without a synchronizer there is nothing to fetch and the call does nothing.
    if (synchronizer_ && fiber_.IsTerminated()) fiber_.Start(Fetch());
}

Fibers::Routine ProfileInboxRefresher::Fetch() {
    co_yield synchronizer_->SynchronizeAndApply();
    // The view may have been closed during the wait, so its state is read again here instead of
    // being taken from the start of the fetch.
    if (teamInbox_ && teamViewState_ && teamViewState_->IsOpen()) teamInbox_->Synchronize();
}

} // namespace KorvaneModules::Teams
