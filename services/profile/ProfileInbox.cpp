/*
 * Keeps a local copy of the player's inbox in step with the back end and claims items in a way
 * that survives interruption. A sync first repeats the claims of items marked as consumed, then
 * fetches the server's list, drops kept items the server no longer has and adds the new ones.
 * Claiming marks the item, saves, and starts a fiber that removes it once the back end confirms.
 * The provider shows only unmarked items. All of this works on one list, owned by the state
 * handler that the composer passes to each part.
 */
#include "services/profile/ProfileInbox.h"

#include "base/logging/Log.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/profile/LogCategory.h"

#include <algorithm>

namespace KorvaneModules::ProfileInbox {

namespace Api = KorvaneCloud::Api;
using KorvaneCloud::RequestManagement::ReturnCode;

void DescribeJson(JSON::RecordBuilder<InboxItemData>& r) {
    // These names are the keys of the stored JSON; renaming one would lose that value from copies
    // already saved.
    r.Name("KorvaneModules.ProfileInbox.InboxItemData")
        .Field("ItemType", &InboxItemData::ItemType)
        .Field("Avatar", &InboxItemData::Avatar)
        .Field("ItemId", &InboxItemData::ItemId)
        .Field("IsConsumedLocally", &InboxItemData::IsConsumedLocally)
        .Field("Name", &InboxItemData::Name);
}

void DescribeJson(JSON::RecordBuilder<PersistableState>& r) {
    r.Name("KorvaneModules.ProfileInbox.PersistableState")
        .Field("InboxItemDatas", &PersistableState::InboxItemDatas);
}

// ---- state ---------------------------------------------------------------------------------------

PersistableStateHandler::PersistableStateHandler(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistableState>> storage)
    : storage_(std::move(storage)) {
    try {
        state_ = storage_->Load();
    } catch (const std::exception& error) {
        KorvaneLogging::Log::Error(ProfileSynchronization::Logging::LogCategory::Instance(),
                                   [message = std::string(error.what())] {
                                       return "The stored profile inbox could not be read: " + message;
                                   });
        // Starts over with an empty list. The next successful sync adds the server's items again,
        // but local consumed marks are lost.
        state_ = PersistableState();
    }
}

bool PersistableStateHandler::HasItemWithId(const std::string& itemId) {
    return std::any_of(state_.InboxItemDatas.begin(), state_.InboxItemDatas.end(),
                       [&](const InboxItemData& item) { return item.ItemId == itemId; });
}

// Changes memory only and leaves saving to the callers, so RemoveItems writes once for a whole
// batch.
bool PersistableStateHandler::RemoveFirst(const std::string& itemId) {
    auto& items = state_.InboxItemDatas;
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const InboxItemData& item) { return item.ItemId == itemId; });
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

void PersistableStateHandler::RemoveItem(const std::string& itemId) {
    if (RemoveFirst(itemId)) Save();
}

void PersistableStateHandler::RemoveItems(const std::vector<std::string>& itemIds) {
    bool removed = false;
    // RemoveFirst stands left of the || so that it runs for each id; with the operands swapped,
    // nothing more would be removed after the first hit.
    for (const std::string& id : itemIds)
        removed = RemoveFirst(id) || removed;
    if (removed) Save();
}

// Saves at once, so the mark is still there after a restart and the claim can be repeated. An
// unknown id changes nothing and causes no write.
void PersistableStateHandler::MarkItemForRemoval(const std::string& itemId) {
    for (InboxItemData& item : state_.InboxItemDatas) {
        if (item.ItemId == itemId) {
            item.IsConsumedLocally = true;
            Save();
            return;
        }
    }
}

void PersistableStateHandler::AddItems(const std::vector<InboxItemData>& inboxItemDatas) {
    bool added = false;
    for (const InboxItemData& item : inboxItemDatas) {
        // Checks the growing list, so duplicates in the input are caught too: ids a, a, b add one
        // a and one b. An item already kept is not overwritten and keeps its consumed mark.
        if (HasItemWithId(item.ItemId)) continue;
        state_.InboxItemDatas.push_back(item);
        added = true;
    }
    if (added) Save();
}

// ---- cloud ---------------------------------------------------------------------------------------

Fibers::Routine
ProfileInboxCloud::ConsumeItem(std::string itemId,
                               std::shared_ptr<Fibers::EnumeratorResult<ConsumeItemResult>> result) {
    Api::InboxUseItemParameters parameters;
    parameters.InboxItemId = std::move(itemId);
    auto request = requestFactory_->CreateUseProfileInboxItemRequest(std::move(parameters),
                                                                     Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    // The result decides whether the item is dropped. A refused operation counts as already
    // consumed and lets the consumer remove the item just as success does; a missing response
    // counts as a connection error and leaves it for another try.
    if (response && response->WasSuccessful())
        result->value = ConsumeItemResult::Success;
    else if (response && response->GetReturnCode() == ReturnCode::NotAllowedOperation)
        result->value = ConsumeItemResult::AlreadyConsumed;
    else if (!response || response->GetReturnCode() == ReturnCode::ClientConnectionError)
        result->value = ConsumeItemResult::ConnectionError;
    else
        result->value = ConsumeItemResult::Unknown;
}

Fibers::Routine ProfileInboxCloud::GetItems(
    std::shared_ptr<Fibers::EnumeratorResult<std::optional<std::vector<InboxItemData>>>> result) {
    // No value means "no answer", which differs from an empty vector, meaning the server's inbox
    // is empty. The first leaves the kept list alone, the second clears it.
    result->value.reset();
    if (!account_ || !account_->HasValidProfile()) co_return;
    auto request = requestFactory_->CreateGetProfileInboxRequest({}, Api::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful()) co_return;
    auto body = response->GetResult();
    // Treated as no answer: passing on an empty list instead would make ApplyItems remove every
    // kept item.
    if (!body || !body->ProfileInbox) {
        KorvaneLogging::Log::Warning(ProfileSynchronization::Logging::LogCategory::Instance(), [] {
            return "The profile inbox answer holds no \"profileInbox\" list";
        });
        co_return;
    }
    std::vector<InboxItemData> items;
    for (const Api::InboxGetResultProfileInbox& entry : *body->ProfileInbox) {
        InboxItemData item;
        item.ItemId = entry.Id.value_or("");
        item.ItemType = entry.Type.value_or("");
        // A missing sender and a sender without an avatar both pass null, which FromDto turns into
        // the shared null avatar.
        item.Avatar =
            ProfileSynchronization::Avatar::FromDto(entry.Sender ? entry.Sender->Avatar.get() : nullptr);
        item.Name = entry.Sender ? entry.Sender->UserName.value_or("") : "";
        items.push_back(std::move(item));
    }
    result->value = std::move(items);
}

// ---- consumer ------------------------------------------------------------------------------------

ProfileInboxConsumer::~ProfileInboxConsumer() {
    // The flows use inFlight_, handler_ and cloud_, so they are ended while those members still
    // exist. Their items remain marked and are claimed again by a later sync.
    for (auto& fiber : fibers_)
        fiber->Terminate();
}

// Looks at each fiber's state instead of the list's size, because finished fibers stay in the list
// until the next claim.
bool ProfileInboxConsumer::HasClaimsInFlight() const {
    return std::any_of(fibers_.begin(), fibers_.end(),
                       [](const std::unique_ptr<Fibers::Fiber>& fiber) { return !fiber->IsTerminated(); });
}

void ProfileInboxConsumer::ConsumeItem(const std::string& itemId) {
    // Finished fibers are cleared here because a flow does not remove its own fiber, which would
    // still be running at that point.
    fibers_.remove_if([](const std::unique_ptr<Fibers::Fiber>& fiber) { return fiber->IsTerminated(); });
    // Hidden from the inbox before the back end hears of it, so an interrupted claim is retried.
    handler_->MarkItemForRemoval(itemId);
    // One claim per item at a time: a sync while it runs must not send a second one.
    if (!inFlight_.insert(itemId).second) return;
    fibers_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    fibers_.back()->Start(ConsumeItemFlow(itemId));
}

Fibers::Routine ProfileInboxConsumer::ConsumeItemFlow(std::string itemId) {
    // Registered before the request, so the id leaves inFlight_ when the flow exits, whatever the
    // result. An id left behind would turn away each later claim of that item.
    co_yield Fibers::Fiber::OnExit{[this, itemId] { inFlight_.erase(itemId); }};
    auto result = std::make_shared<Fibers::EnumeratorResult<ConsumeItemResult>>();
    co_yield cloud_->ConsumeItem(itemId, result);
    // After a connection error or an unknown result the item stays kept and marked: hidden from
    // the player, and claimed again by the next sync.
    if (result->value == ConsumeItemResult::Success || result->value == ConsumeItemResult::AlreadyConsumed)
        handler_->RemoveItem(itemId);
}

Inbox::InboxItemSender ProfileInboxItem::Sender() const {
    return Inbox::InboxItemSender{"", data_.Avatar ? data_.Avatar : Avatar::Null(), data_.Name};
}

std::vector<std::shared_ptr<Inbox::IInboxItem>> ProfileInboxProvider::GetInboxItems() {
    std::vector<std::shared_ptr<Inbox::IInboxItem>> items;
    // Marked items are skipped, so an item whose claim is running or waiting for a retry is not
    // offered again.
    for (const InboxItemData& data : handler_->GetItems())
        if (!data.IsConsumedLocally) items.push_back(factory_->GetInboxItem(data));
    return items;
}

// ---- synchronizer --------------------------------------------------------------------------------

Fibers::Routine ProfileInboxSynchronizer::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<void>>> result) {
    // Copied first: a claim may change the kept list.
    const std::vector<InboxItemData> kept = handler_->GetItems();
    // Only starts the claims; they run in the consumer's fibers and are not waited for. An item
    // whose claim is still running is turned away there by inFlight_.
    for (const InboxItemData& item : kept)
        if (item.IsConsumedLocally) factory_->GetInboxItem(item)->Consume();
    auto fetched = std::make_shared<Fibers::EnumeratorResult<std::optional<std::vector<InboxItemData>>>>();
    co_yield cloud_->GetItems(fetched);
    if (fetched->value)
        result->value = std::make_shared<std::vector<InboxItemData>>(std::move(*fetched->value));
}

// The cast back from void is unchecked, so the type here must match the vector that Synchronize
// stores. Null means the sync brought no answer, and the kept list stays as it is.
void ProfileInboxSynchronizer::OnNewData(std::shared_ptr<void> data) {
    if (data) ApplyItems(*std::static_pointer_cast<std::vector<InboxItemData>>(data));
}

void ProfileInboxSynchronizer::ApplyItems(const std::vector<InboxItemData>& data) {
    // Ids are collected first and removed afterwards, so the list is not changed while it is being
    // walked. With a and b kept and b and c on the server, a goes, c is added and b stays.
    std::vector<std::string> gone;
    for (const InboxItemData& item : handler_->GetItems()) {
        const bool onServer = std::any_of(data.begin(), data.end(), [&](const InboxItemData& entry) {
            return entry.ItemId == item.ItemId;
        });
        if (!onServer) gone.push_back(item.ItemId);
    }
    handler_->RemoveItems(gone);
    std::vector<InboxItemData> fresh;
    // Entries already kept are not replaced, because the server's copy would wipe out a local
    // consumed mark.
    for (const InboxItemData& entry : data)
        if (!handler_->HasItemWithId(entry.ItemId)) fresh.push_back(entry);
    handler_->AddItems(fresh);
    // Comes last so that whoever reads the provider in response sees the updated list; it runs
    // even when nothing changed.
    if (inboxItemSynchronizer_) inboxItemSynchronizer_->Synchronize();
}

// Joins both halves of a sync for direct callers: OnNewData may read the result only after
// Synchronize has finished.
Fibers::Routine ProfileInboxSynchronizer::SynchronizeAndApply() {
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    co_yield Synchronize(result);
    OnNewData(result->value);
}

// ---- composition ---------------------------------------------------------------------------------

ProfileInboxSystemComposer::ProfileInboxSystemComposer(
    std::shared_ptr<Api::IRequestFactory> requestFactory,
    std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<ProfileSynchronization::IValidProfileCheck> account,
    std::shared_ptr<Inbox::IInboxItemSynchronizer> inboxItemSynchronizer,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage) {
    // A caller may bring its own storage; without one, the signed prefs entry is used.
    if (!storage)
        storage = std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(PersistableStateHandler::Domain,
                                                                          PersistableStateHandler::Key);
    auto handler = std::make_shared<PersistableStateHandler>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<PersistableState>>(std::move(storage)));
    auto cloud = std::make_shared<ProfileInboxCloud>(std::move(requestFactory), std::move(account));
    // The consumer has to exist before the factory, which receives it for the items it makes.
    consumer = std::make_shared<ProfileInboxConsumer>(cloud, handler);
    auto factory = std::make_shared<ProfileInboxItemFactory>(consumer);
    provider = std::make_shared<ProfileInboxProvider>(handler, factory);
    // Has to happen before the next statement moves the pointer away, after which it would be null
    // here.
    if (inboxItemSynchronizer) inboxItemSynchronizer->RegisterProvider(provider);
    synchronizer =
        std::make_shared<ProfileInboxSynchronizer>(handler, factory, cloud, std::move(inboxItemSynchronizer));
    // Optional: without a cloud synchronizer a sync runs only when someone calls the public
    // synchronizer directly.
    if (cloudSynchronizer) cloudSynchronizer->RegisterCloudSynchronizable(synchronizer, 0);
}

} // namespace KorvaneModules::ProfileInbox
