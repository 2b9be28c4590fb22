// The profile inbox fills the general inbox through the synchronizer it is composed with.

#include "core/signed_prefs/ILocalStorageString.h"
#include "liveops/inbox/Inbox.h"
#include "services/profile/ProfileInbox.h"

#include <gtest/gtest.h>

namespace ProfileInboxIntoInboxTest {

namespace {

using namespace KorvaneModules;

class MemoryString final : public KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text; }
    bool Exists() override { return !text.empty(); }
    void Delete() override { text.clear(); }
    std::string text;
};

ProfileInbox::InboxItemData Entry(std::string id, std::string name) {
    ProfileInbox::InboxItemData entry;
    entry.ItemType = "life";
    entry.ItemId = std::move(id);
    entry.Name = std::move(name);
    return entry;
}

TEST(ProfileInboxIntoInbox, NewProfileDataRefillsTheInboxWithTheProfilesItems) {
    Inbox::InboxSystemComposer inbox;
    int updated = 0;
    auto subscription = inbox.inbox->InboxUpdated().Subscribe([&] { ++updated; });
    // Offline: no request factory, no cloud synchronizer, no account; the data is applied directly.
    ProfileInbox::ProfileInboxSystemComposer profile(nullptr, nullptr, nullptr, inbox.inboxItemSynchronizer,
                                                     std::make_shared<MemoryString>());
    auto* synchronizer = dynamic_cast<ProfileInbox::ProfileInboxSynchronizer*>(profile.synchronizer.get());
    ASSERT_NE(synchronizer, nullptr);

    synchronizer->ApplyItems({Entry("l1", "Ada"), Entry("l2", "Bo")});
    const auto items = inbox.inbox->GetAll();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Id(), "l1");
    EXPECT_EQ(items[0]->ItemType(), "life");
    EXPECT_EQ(items[1]->Sender().Name, "Bo");
    // The entries carry no avatar: the sender shows the shared empty one.
    EXPECT_EQ(items[0]->Sender().Avatar, ProfileSynchronization::Avatar::Null());
    EXPECT_EQ(updated, 1);

    // Gone from the back end, gone from the inbox.
    synchronizer->ApplyItems({Entry("l2", "Bo")});
    ASSERT_EQ(inbox.inbox->GetAll().size(), 1u);
    EXPECT_EQ(inbox.inbox->GetAll().front()->Id(), "l2");
    EXPECT_EQ(updated, 3);
    synchronizer->ApplyItems({});
    EXPECT_TRUE(inbox.inbox->IsEmpty());
    EXPECT_EQ(updated, 4);
}

} // namespace

} // namespace ProfileInboxIntoInboxTest
