#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"
#include "services/profile/GeneralInbox.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace KorvaneModules::Inbox {

// The items waiting for the player, gathered from every provider at the last synchronization.
class IInbox {
public:
    virtual ~IInbox() = default;
    // Raised after the held items changed.
    virtual Engine::Signal<>& InboxUpdated() = 0;
    // A new list on every call, in the order the items were added.
    virtual std::vector<std::shared_ptr<IInboxItem>> GetAll() const = 0;
    virtual bool IsEmpty() const = 0;
};

// What the synchronizer changes the inbox with.
class IInboxInternal {
public:
    virtual ~IInboxInternal() = default;
    virtual void AddItems(const std::vector<std::shared_ptr<IInboxItem>>& newInboxItems) = 0;
    virtual void Clear() = 0;
};

// Each item object is held once: two providers handing out the same object add it once.
class Inbox final : public IInbox, public IInboxInternal {
public:
    Engine::Signal<>& InboxUpdated() override { return inboxUpdated_; }
    std::vector<std::shared_ptr<IInboxItem>> GetAll() const override { return inboxItems_; }
    bool IsEmpty() const override { return inboxItems_.empty(); }

    // Announces once after the whole list, and only when something was new.
    void AddItems(const std::vector<std::shared_ptr<IInboxItem>>& newInboxItems) override;
    // An empty inbox stays silent.
    void Clear() override;

private:
    std::vector<std::shared_ptr<IInboxItem>> inboxItems_;
    std::unordered_set<const IInboxItem*> held_;
    Engine::Signal<> inboxUpdated_;
};

class InboxItemSynchronizer final : public IInboxItemSynchronizer {
public:
    explicit InboxItemSynchronizer(std::shared_ptr<IInboxInternal> inbox) : inbox_(std::move(inbox)) {}

    // Appended as given: a provider registered twice is asked twice.
    void RegisterProvider(std::shared_ptr<IInboxItemProvider> provider) override;
    // Empties the inbox, then refills it from the providers in registration order. Ending with
    // the same items as before still announces twice: once emptied, once refilled.
    void Synchronize() override;

private:
    std::shared_ptr<IInboxInternal> inbox_;
    std::vector<std::shared_ptr<IInboxItemProvider>> inboxItemProviders_;
};

class InboxSystemComposer final : public SystemComposition::ISystemComposer {
public:
    InboxSystemComposer();

    std::shared_ptr<IInbox> inbox;
    std::shared_ptr<IInboxItemSynchronizer> inboxItemSynchronizer;
};

void RegisterInboxTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Inbox
