/*
 * Checks that the inbox is a cleared and refilled collection of what the registered providers
 * offer, and that it announces a change only when its content was touched. Synchronize asks the
 * providers in registration order, the inbox drops null and already held items by object identity,
 * and InboxUpdated then fires. The fixture records the inbox content inside that signal, so the
 * tests can compare the sequence of states a listener sees as well as the final one.
 */
#include "liveops/inbox/Inbox.h"

#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"

#include <gtest/gtest.h>

namespace InboxTest {

namespace {

using namespace KorvaneModules::Inbox;
using KorvaneModules::ProfileSynchronization::Avatar;

// Items differ only by id here; type and sender are fixed, and consuming does nothing, so an item
// leaves the inbox only through a synchronization or Clear.
class Item final : public IInboxItem {
public:
    explicit Item(std::string id) : id_(std::move(id)) {}
    std::string ItemType() const override { return "life"; }
    InboxItemSender Sender() const override { return InboxItemSender("sender", nullptr, "Ada"); }
    std::string Id() const override { return id_; }
    void Consume() override {}

private:
    std::string id_;
};

// Returns whatever items holds at the time of the call, so a test can change the offer between
// synchronizations, and counts how often it was asked.
class Provider final : public IInboxItemProvider {
public:
    std::vector<std::shared_ptr<IInboxItem>> GetInboxItems() override {
        ++asked;
        return items;
    }
    std::vector<std::shared_ptr<IInboxItem>> items;
    int asked = 0;
};

// Reduces items to their ids, keeping the order, so that failures print readable lists. It
// dereferences each entry, so it must not be given null items.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<IInboxItem>>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item->Id());
    return ids;
}

// Subscribes before a test can synchronize, so no announcement is missed. The seen list grows with
// updated, one snapshot per announcement.
class InboxTest : public ::testing::Test {
protected:
    InboxTest() {
        updates = composer.inbox->InboxUpdated().Subscribe([this] {
            ++updated;
            // What a lives indicator reads when told.
            seen.push_back(Ids(composer.inbox->GetAll()));
        });
    }
    // Returns the provider so the test can change its items after registration; the synchronizer
    // sees the change on its next call.
    std::shared_ptr<Provider> AddProvider(std::vector<std::shared_ptr<IInboxItem>> items) {
        auto provider = std::make_shared<Provider>();
        provider->items = std::move(items);
        composer.inboxItemSynchronizer->RegisterProvider(provider);
        return provider;
    }

    InboxSystemComposer composer;
    int updated = 0;
    std::vector<std::vector<std::string>> seen;
    // Declared after the composer, the counter and the snapshots, so it is destroyed before the
    // things its handler uses.
    Engine::Subscription updates;
    std::shared_ptr<IInboxItem> a = std::make_shared<Item>("a"), b = std::make_shared<Item>("b"),
                                c = std::make_shared<Item>("c");
};

TEST_F(InboxTest, SynchronizingGathersEveryProviderInOrderAndAnnouncesOnce) {
    auto first = AddProvider({a, b});
    auto second = AddProvider({c});
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(Ids(composer.inbox->GetAll()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(composer.inbox->IsEmpty());
    // One announcement after all were added, none for clearing an empty inbox.
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a", "b", "c"}}));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 1);
}

// Refilling is not compared with the old content: the second call announces the emptied inbox and
// then the same two items again, so listeners briefly see an empty list.
TEST_F(InboxTest, EachSynchronizationClearsAndRefillsEvenWhenNothingChanged) {
    auto provider = AddProvider({a, b});
    composer.inboxItemSynchronizer->Synchronize();
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a", "b"}, {}, {"a", "b"}}));
    // Items the provider no longer offers are gone; nothing is kept between synchronizations.
    provider->items = {c};
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(Ids(composer.inbox->GetAll()), (std::vector<std::string>{"c"}));
    // One announcement for the first fill, then two for each of the next two synchronizations, one
    // for clearing and one for adding: 1 + 2 + 2.
    EXPECT_EQ(updated, 5);
}

// Follows the inbox from no provider, through an empty one, to one that gains and loses an item.
// Only the last two steps change the content, so there are two announcements.
TEST_F(InboxTest, ProvidersWithNothingEmptyTheInboxWithOneAnnouncementOnlyWhenItHeldItems) {
    // No provider at all: an empty inbox stays silent.
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(updated, 0);
    auto provider = AddProvider({});
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(updated, 0);
    provider->items = {a};
    composer.inboxItemSynchronizer->Synchronize();
    provider->items = {};
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_TRUE(composer.inbox->IsEmpty());
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"a"}, {}}));
}

// Identity is the object, not the id. Of the six entries offered, the repeated a and b and the
// null are dropped, while twin stays although its id equals that of a.
TEST_F(InboxTest, TheSameItemObjectIsHeldOnceAndEqualLookingObjectsAreNot) {
    auto twin = std::make_shared<Item>("a"); // same id, another object
    AddProvider({a, b, a});
    AddProvider({b, twin, nullptr});
    composer.inboxItemSynchronizer->Synchronize();
    const auto all = composer.inbox->GetAll();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], b);
    EXPECT_EQ(all[2], twin);
    EXPECT_EQ(updated, 1);
}

// Uses an inbox of its own, without providers, to count announcements call by call.
TEST_F(InboxTest, AddingOnlyHeldItemsIsSilent) {
    auto inbox = std::make_shared<Inbox>();
    int raised = 0;
    auto subscription = inbox->InboxUpdated().Subscribe([&] { ++raised; });
    inbox->AddItems({a});
    inbox->AddItems({a});
    inbox->AddItems({});
    EXPECT_EQ(raised, 1);
    // One new item among those offered is enough for an announcement, and it is a single one.
    inbox->AddItems({a, b});
    EXPECT_EQ(raised, 2);
    // The first call empties the inbox and raises; the second finds it empty and stays silent.
    inbox->Clear();
    inbox->Clear();
    EXPECT_EQ(raised, 3);
    // Cleared items count as new again.
    inbox->AddItems({a});
    EXPECT_EQ(raised, 4);
}

// Changing the returned vector must not reach the inbox, or a caller could add and remove items
// without an announcement.
TEST_F(InboxTest, GetAllHandsOutACopy) {
    AddProvider({a, b});
    composer.inboxItemSynchronizer->Synchronize();
    auto all = composer.inbox->GetAll();
    all.clear();
    all.push_back(c);
    EXPECT_EQ(Ids(composer.inbox->GetAll()), (std::vector<std::string>{"a", "b"}));
}

// Registration keeps duplicates, so the provider is called once per registration. The inbox still
// holds one item, because the second answer brings the same object.
TEST_F(InboxTest, AProviderRegisteredTwiceIsAskedTwice) {
    auto provider = AddProvider({a});
    composer.inboxItemSynchronizer->RegisterProvider(provider);
    composer.inboxItemSynchronizer->Synchronize();
    EXPECT_EQ(provider->asked, 2);
    EXPECT_EQ(Ids(composer.inbox->GetAll()), (std::vector<std::string>{"a"}));
}

// Both a null avatar and the default constructor end in the shared empty avatar, so readers of a
// sender need no null check; an avatar that was passed in is kept as it is.
TEST(InboxItemSenderTest, AMissingAvatarIsTheSharedEmptyOne) {
    const InboxItemSender without("id", nullptr, "Ada");
    EXPECT_EQ(without.Avatar, Avatar::Null());
    EXPECT_EQ(without.SenderId, "id");
    EXPECT_EQ(without.Name, "Ada");
    EXPECT_EQ(InboxItemSender().Avatar, Avatar::Null());
    auto own = std::make_shared<Avatar>();
    EXPECT_EQ(InboxItemSender("id", own, "Ada").Avatar, own);
}

// Builds the composer through reflection, as a container would, instead of naming its constructor.
// The DI types and the inbox types have to be registered before the lookup.
TEST(InboxCompositionTest, TheContainerBuildsTheComposerWithBothProducts) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    KorvaneModules::DI::RegisterDITypes(registry);
    RegisterInboxTypes(registry);
    const auto* type = registry.Find(typeid(InboxSystemComposer));
    ASSERT_NE(type, nullptr);
    constexpr auto publicInstance = KorvaneModules::ReflectionUtilities::BindingFlags::Public |
                                    KorvaneModules::ReflectionUtilities::BindingFlags::Instance;
    const auto constructors = type->GetConstructors(publicInstance);
    // Exactly one public constructor leaves no choice of overload, and it is invoked without
    // arguments.
    ASSERT_EQ(constructors.size(), 1u);
    const auto composer = constructors.front()->Invoke({});
    int inboxes = 0, synchronizers = 0;
    // Looks at the value in each public field rather than its name, so renaming a field is
    // harmless, but a second field holding the same product would fail the counts.
    for (const auto* field : type->GetFields(publicInstance)) {
        const auto value = field->GetValue(composer);
        inboxes += value.IsInstanceOf(registry.TypeOf<IInbox>()) ? 1 : 0;
        synchronizers += value.IsInstanceOf(registry.TypeOf<IInboxItemSynchronizer>()) ? 1 : 0;
    }
    EXPECT_EQ(inboxes, 1);
    EXPECT_EQ(synchronizers, 1);
}

} // namespace

} // namespace InboxTest
