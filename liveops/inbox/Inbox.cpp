/*
 * Collects items from registered providers into one inbox and signals when its content changes. A
 * synchronization clears the inbox, asks the providers in turn and adds everything gathered in a
 * single call, so listeners hear of the refill once.
 */
#include "liveops/inbox/Inbox.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::Inbox {

void Inbox::AddItems(const std::vector<std::shared_ptr<IInboxItem>>& newInboxItems) {
    bool added = false;
    for (const std::shared_ptr<IInboxItem>& item : newInboxItems) {
        // The insertion fails for an address already held, which also catches repeats within this
        // same list.
        if (!item || !held_.insert(item.get()).second) continue;
        inboxItems_.push_back(item);
        added = true;
    }
    if (added) inboxUpdated_.Raise();
}

void Inbox::Clear() {
    if (inboxItems_.empty()) return;
    // The list and the address set are emptied together, before the signal: an address left behind
    // would keep that item from being added again.
    inboxItems_.clear();
    held_.clear();
    inboxUpdated_.Raise();
}

void InboxItemSynchronizer::RegisterProvider(std::shared_ptr<IInboxItemProvider> provider) {
    inboxItemProviders_.push_back(std::move(provider));
}

void InboxItemSynchronizer::Synchronize() {
    inbox_->Clear();
    // With no providers the clearing above still happens, so old items do not linger.
    if (inboxItemProviders_.empty()) return;
    // A listener of the clearing may register a provider: it is asked from the next time on.
    const auto providers = inboxItemProviders_;
    std::vector<std::shared_ptr<IInboxItem>> items;
    for (const std::shared_ptr<IInboxItemProvider>& provider : providers) {
        if (!provider) continue;
        std::vector<std::shared_ptr<IInboxItem>> provided = provider->GetInboxItems();
        items.insert(items.end(), provided.begin(), provided.end());
    }
    inbox_->AddItems(items);
}

InboxSystemComposer::InboxSystemComposer() {
    auto created = std::make_shared<Inbox>();
    // Both fields work on one object: what the synchronizer adds is what readers of the inbox see.
    inbox = created;
    inboxItemSynchronizer = std::make_shared<InboxItemSynchronizer>(created);
}

void RegisterInboxTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.inbox");
    assembly.Interface<IInbox>("KorvaneModules.Inbox.IInbox");
    // The profile inbox declares the synchronizer it calls; the inbox offers it.
    assembly.Interface<IInboxItemSynchronizer>("KorvaneModules.Inbox.IInboxItemSynchronizer");
    assembly.Class<InboxSystemComposer>("KorvaneModules.Inbox.InboxSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("inbox", &InboxSystemComposer::inbox)
        .Field("inboxItemSynchronizer", &InboxSystemComposer::inboxItemSynchronizer);
}

} // namespace KorvaneModules::Inbox
