// The game's answers to the support package: backups, message metadata, configuration, the
// support button with its badge, and the support forms' clear button.

#include "core/json/JsonSerializer.h"
#include "economy/ads/PayingUser.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/items/items_service/IItems.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "social/user_support/UserSupportDisplayers.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "social/user_support/integration/UserSupportIntegration.h"
#include "social/user_support/wrapper/WrapperUserSupportService.h"
#include "tests/social/user_support/SupportFakes.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/economy/EconomyWorld.h"
#include "ui/input_fields/CanvasInputField.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace SupportIntegrationTest {

using namespace Client::UserSupport;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::UserSupport::ConversationViewController;
using KorvaneModules::UserSupport::RecordingUserSupportDisplayers;
namespace Model = KorvaneModules::UserSupport::Model;
namespace SupportService = KorvaneModules::UserSupport::Service;

// A store whose restore and raw reads answer as set up.
class ScriptedSettings final : public TestSupport::UserSettingsStub {
public:
    // No test here needs a live settings object, so the typed lookup answers null for every type.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    // Records only whether each half arrived as a non-null table, not what was in it, and answers
    // with acceptRestore. Saves are counted apart in SaveLocalSettings, so a test can tell a
    // refused restore from one that was accepted and then persisted.
    bool Restore(const Hashtable* publicSettings, const Hashtable* privateSettings) override {
        ++restores;
        restoredPublic = publicSettings != nullptr;
        restoredPrivate = privateSettings != nullptr;
        return acceptRestore;
    }
    // Only the text "unreadable" matters here: it throws, as a parser would. For any other text
    // the answer is picked by type alone, so a test sets inventory and progression and may pass
    // any placeholder as the backup.
    std::shared_ptr<void> GetSettingsFromRawDataOfType(std::type_index type,
                                                       const std::string& raw) override {
        if (raw == "unreadable") throw std::runtime_error("not a settings document");
        if (type == typeid(KorvaneModules::InventoryItems::PersistableState)) return inventory;
        if (type == typeid(KorvaneModules::MainLevelsProgression::MainLevelsProgressionState))
            return progression;
        return nullptr;
    }
    // Assigns whole tables, so whatever the caller had in them is replaced. The two keys differ,
    // which lets a test notice if the halves were swapped.
    void UserSettingsToHashTable(Hashtable& privateSettings, Hashtable& publicSettings) override {
        privateSettings = Hashtable{{"in", KorvaneModules::JSON::Value(1.0)}};
        publicSettings = Hashtable{{"profile", KorvaneModules::JSON::Value(2.0)}};
    }

    bool acceptRestore = true;
    int restores = 0;
    int saves = 0;
    bool restoredPublic = false;
    bool restoredPrivate = false;
    // Null until a test fills them, which stands for a backup that lacks that record.
    std::shared_ptr<KorvaneModules::InventoryItems::PersistableState> inventory;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState> progression;
};

class CoinItems final : public KorvaneModules::Items::IItems {
public:
    void Give(const std::vector<GameItemAmount>&, const KorvaneModules::Items::ItemContext&) override {}
    void Spend(const GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    // Only the pair Inventory and Coin has an amount. A caller asking for any other id gets 0, so
    // seeing 700 proves that the right item was looked up.
    std::int32_t GetAmount(const GameItemId& id) override {
        return id == GameItemId("Inventory", "Coin") ? 700 : 0;
    }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        // Makes the body a coroutine that ends at once. The result holder is never written.
        co_return;
    }
};

class FixedProgression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed_; }
    // Index and number differ by one on purpose: a reader that takes the index reports 11 where 12
    // is expected.
    std::int32_t CurrentLevelIndex() override { return 11; }
    std::int32_t CurrentLevelNumber() override { return 12; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 100; }

private:
    std::function<void()> changed_;
};

class PayingFlag final : public KorvaneModules::Ads::IPayingUserProvider {
public:
    bool IsPayingUser() override { return paying; }
    // Public, so a test can flip it after the provider has been built around this object.
    bool paying = true;
};

// Each row gives the backup text, the store's answer, and then what must follow: the result, the
// number of Restore calls, and which halves reached the store.
TEST(BackupRestorerTest, OnlyAJsonObjectIsHandedToTheStoreAndSavedWhenAccepted) {
    struct Case {
        const char* backup;
        bool accept;
        bool restored;
        int restores;
        bool publicHalf;
        bool privateHalf;
    };
    // The first three rows are malformed text, an array and a string, so none of them reaches
    // Restore. In the fifth row the public half is text and not an object: it arrives as null
    // while the private half still goes through, and the restore counts as done. In the last row
    // the store refuses, giving one restore and no save.
    for (const Case& c :
         {Case{"not json", true, false, 0, false, false}, Case{"[1, 2]", true, false, 0, false, false},
          Case{"\"text\"", true, false, 0, false, false},
          Case{R"({"publicSettings": {}, "privateSettings": {"in": {}}})", true, true, 1, true, true},
          Case{R"({"publicSettings": "text", "privateSettings": {}})", true, true, 1, false, true},
          Case{R"({"publicSettings": {}, "privateSettings": {}})", false, false, 1, true, true}}) {
        // A new store for each row keeps the counters from adding up across rows.
        auto settings = std::make_shared<ScriptedSettings>();
        settings->acceptRestore = c.accept;
        EXPECT_EQ(BackupRestorer(settings).TryRestore(c.backup), c.restored) << c.backup;
        EXPECT_EQ(settings->restores, c.restores) << c.backup;
        // The save must follow the store's acceptance. Saving after a refusal would write settings
        // that the store did not take.
        EXPECT_EQ(settings->saves, c.restored ? 1 : 0) << c.backup;
        // If Restore never ran, the two flags still hold their initial values and say nothing
        // about the backup.
        if (c.restores == 0) continue;
        EXPECT_EQ(settings->restoredPublic, c.publicHalf) << c.backup;
        EXPECT_EQ(settings->restoredPrivate, c.privateHalf) << c.backup;
    }
}

TEST(BackupSummaryTest, TheCurrentSummaryReadsTheCoinsAndTheLevelReached) {
    UserSettingsBackupSummaryProvider provider(std::make_shared<CoinItems>(),
                                               std::make_shared<FixedProgression>(),
                                               std::make_shared<ScriptedSettings>());
    const auto summary = provider.GetCurrentUserSettingsDetails();
    EXPECT_EQ(summary.Coins, 700);
    // 12 is the level number; the fake's index would have given 11.
    EXPECT_EQ(summary.MaxReachedLevel, 12);
}

TEST(BackupSummaryTest, ABackupSummaryFallsBackToNoCoinsAndTheFirstLevel) {
    auto settings = std::make_shared<ScriptedSettings>();
    UserSettingsBackupSummaryProvider provider(std::make_shared<CoinItems>(),
                                               std::make_shared<FixedProgression>(), settings);
    settings->inventory = std::make_shared<KorvaneModules::InventoryItems::PersistableState>();
    settings->inventory->Set("Coin", 4200);
    settings->progression =
        std::make_shared<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState>();
    // The stored index counts from zero, so 41 is shown to the staff as level 42.
    settings->progression->MainLevelIndex = 41;
    auto full = provider.GetNewBackupSummary("backup");
    EXPECT_EQ(full.Coins, 4200);
    EXPECT_EQ(full.MaxReachedLevel, 42);

    // Leaves an inventory that exists but has no Coin entry. The 3 stars must not be taken for
    // coins, and a missing progression record must give level 1.
    settings->inventory->Items().clear();
    settings->inventory->Set("Star", 3);
    settings->progression = nullptr;
    auto partial = provider.GetNewBackupSummary("backup");
    EXPECT_EQ(partial.Coins, 0);
    EXPECT_EQ(partial.MaxReachedLevel, 1);

    // The store throws for this text. The provider has to absorb that and return the fallback
    // summary, since an exception escaping here would fail the test.
    auto unreadable = provider.GetNewBackupSummary("unreadable");
    EXPECT_EQ(unreadable.Coins, 0);
    EXPECT_EQ(unreadable.MaxReachedLevel, 1);
}

TEST(ClientMessageMetaDataTest, SettingsTablesAnEmptyCustomTableAndThePayingFlag) {
    auto paying = std::make_shared<PayingFlag>();
    ClientMessageMetaDataProvider provider(std::make_shared<ScriptedSettings>(), paying);
    Hashtable privateSettings;
    Hashtable publicSettings;
    provider.AddUserSettings(privateSettings, publicSettings);
    EXPECT_TRUE(privateSettings.ContainsKey("in"));
    EXPECT_TRUE(publicSettings.ContainsKey("profile"));
    // Starts with an entry in the table to show that AddCustomData empties it, rather than just
    // adding nothing.
    Hashtable custom{{"stale", KorvaneModules::JSON::Value(1.0)}};
    provider.AddCustomData(custom);
    EXPECT_TRUE(custom.empty());
    EXPECT_TRUE(provider.UserIsPaying());
    // The same provider must now answer false, so it asks the flag on each call and keeps no copy
    // from its construction.
    paying->paying = false;
    EXPECT_FALSE(provider.UserIsPaying());
}

TEST(UserSupportConfigurationTest, TheModuleOrItsDefaultsAreCopiedOnEveryCall) {
    auto configuration = std::make_shared<TestSupport::FakeConfiguration>();
    UserSupportConfigurationProvider provider(configuration);
    // Nothing has been set in the configuration yet, so these are the defaults, true and 3. The
    // module below uses false and 5, so the two sources cannot be confused.
    auto defaults = provider.GetConfiguration();
    EXPECT_TRUE(defaults.AskForNotificationAuthorizationRequestAfterBoot);
    EXPECT_EQ(defaults.NotificationAuthorizationRequestRepeatStep, 3);

    auto module = std::make_shared<UserSupportConfig>();
    module->AskForNotificationAuthorizationRequestAfterBoot = false;
    module->NotificationAuthorizationRequestRepeatStep = 5;
    // The module arrives after the provider was built and has already answered once. The next call
    // must still see it, so the first answer may not be cached.
    configuration->Set(module);
    auto configured = provider.GetConfiguration();
    EXPECT_FALSE(configured.AskForNotificationAuthorizationRequestAfterBoot);
    EXPECT_EQ(configured.NotificationAuthorizationRequestRepeatStep, 5);
}

TEST(UserSupportConfigurationTest, TheModuleReadsItsShortKeys) {
    // Both values differ from the defaults (false against true, 7 against 3), so a key that the
    // decoder failed to match would show up as a default.
    auto decoded = ::JsonSerializer::Decode<UserSupportConfig>(R"({"afnarab": false, "narrs": 7})");
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->AskForNotificationAuthorizationRequestAfterBoot);
    EXPECT_EQ(decoded->NotificationAuthorizationRequestRepeatStep, 7);
}

// Runs the button against the real service classes, with a scripted back end below them and
// recording displayers beside them. Tests start with the button inactive and switch it on
// themselves.
class SupportButtonTest : public ::testing::Test {
protected:
    SupportButtonTest() {
        root = Engine::GameObject::Create("SupportButton");
        // Must come before the components are added. The button is then first enabled by a test's
        // SetActive(true), when its badge and label are already wired.
        root->SetActive(false);
        button = root->AddComponent<UserSupportButton>();
        // The badge is a child with its own active flag, so it can be hidden while the button
        // stays visible. The tests read activeSelf for that reason.
        Engine::GameObject* badgeObject = Engine::GameObject::Create("Badge", root->transform());
        badge = badgeObject->AddComponent<KorvaneModules::UserSupport::MessagesBadgeBehaviour>();
        badge->label = badgeObject->AddComponent<Engine::UI::Text>();
        button->badge = badge;
    }
    // A destructor's body runs before the members are destroyed, so the handler, service and
    // displayers are still alive while the button is torn down.
    ~SupportButtonTest() override { Engine::Object::DestroyImmediate(root); }

    // Ids come from a counter shared by the whole fixture class, so two messages never get the
    // same id, even across tests.
    static Model::Message Message(bool silent, bool read = false) {
        Model::Message message = SupportFakes::Staff(std::to_string(++made).c_str(), read);
        message.IsSilent = silent;
        return message;
    }
    // Works on a copy of the list and hands the whole of it back through SetMessages. The badge is
    // expected to follow that call, not a change to the list in place.
    void Add(Model::Message message) {
        auto messages = service->Conversation()->Messages();
        messages.push_back(std::move(message));
        service->Conversation()->SetMessages(messages);
    }
    // Sums the three signals a controller listens to. Tests compare the sum with an earlier one,
    // because other listeners may be counted in it too.
    std::size_t Subscriptions() {
        return button->Clicked().Count() + service->Loaded().Count() +
               service->Conversation()->Updated().Count();
    }

    Engine::Player player;
    static inline int made = 0;
    std::shared_ptr<SupportFakes::ScriptedApi> api = std::make_shared<SupportFakes::ScriptedApi>();
    // Members are initialised in the order they are declared, and the wrappers below call into
    // core while they are built. It has to stay above service, and service above handler.
    std::shared_ptr<SupportService::UserSupportService> core =
        std::make_shared<SupportService::UserSupportService>(
            api, std::make_shared<SupportFakes::ScriptedUploader>(),
            std::make_shared<KorvaneModules::UserSupport::SupportedAttachmentsCollector>(),
            std::make_shared<KorvaneModules::UserSupport::DataProviders::MessageMetaDataRegistry>(),
            std::make_shared<SupportFakes::MemoryUsers>());
    std::shared_ptr<SupportService::WrapperUserSupportService> service =
        std::make_shared<SupportService::WrapperUserSupportService>(
            core, std::make_shared<SupportService::WrapperConversation>(core->Conversation()),
            std::make_shared<SupportService::WrapperUser>(core->User(), nullptr), nullptr);
    std::shared_ptr<RecordingUserSupportDisplayers> displayers =
        std::make_shared<RecordingUserSupportDisplayers>();
    UserSupportButtonLifecycleHandler handler{
        std::make_shared<UserSupportButtonControllerFactory>(service, displayers)};
    // Plain pointers into the engine's object tree. The constructor body fills them, and
    // destroying root in the destructor ends their use.
    Engine::GameObject* root = nullptr;
    UserSupportButton* button = nullptr;
    KorvaneModules::UserSupport::MessagesBadgeBehaviour* badge = nullptr;
};

// Of the first four messages two are silent and one is already read, which leaves a count of 1.
// One more unread message makes it 2 without the button being enabled again.
TEST_F(SupportButtonTest, TheBadgeCountsUnreadMessagesThatWereNotSilent) {
    Add(Message(true));
    Add(Message(true));
    Add(Message(false));
    Add(Message(false, true));
    root->SetActive(true);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->label->text(), "1");

    Add(Message(false));
    EXPECT_EQ(badge->label->text(), "2");
    // With nothing unread the badge object is switched off, instead of showing a zero.
    service->SetRead(nullptr, nullptr);
    EXPECT_FALSE(badge->gameObject()->activeSelf());

    // A load from the back end brings the staff's replies to the badge.
    api->thread = {Message(false), Message(false), Message(false, true)};
    // Three messages come back and one of them is read, so the label shows 2. The badge was hidden
    // just before, so the load alone must refresh it.
    service->LoadMessages(nullptr, nullptr);
    EXPECT_EQ(badge->label->text(), "2");
}

TEST_F(SupportButtonTest, EachEnableGetsAFreshControllerAndEachTearDownRemovesExactlyItsSubscriptions) {
    // Someone else listens too: a tear-down must not touch it.
    Engine::Subscription other = service->Loaded().Subscribe([] {});
    // Taken after the extra listener was added, so the baseline includes it and the differences
    // below belong to the controller alone.
    const std::size_t before = Subscriptions();
    root->SetActive(true);
    EXPECT_EQ(handler.ControllerCount(), 1u);
    EXPECT_EQ(Subscriptions(), before + 3);
    root->SetActive(false);
    EXPECT_EQ(handler.ControllerCount(), 0u);
    EXPECT_EQ(Subscriptions(), before);
    root->SetActive(true);
    // Still three above the baseline and not six: the second enable does not stack on the first.
    EXPECT_EQ(Subscriptions(), before + 3);

    // A load re-subscribes to the thread without piling up subscriptions.
    service->LoadMessages(nullptr, nullptr);
    EXPECT_EQ(Subscriptions(), before + 3);
    // The count alone would not show that the controller listens to the current thread. The label
    // moving to 1 does.
    Add(Message(false));
    EXPECT_EQ(badge->label->text(), "1");
    root->SetActive(false);
    EXPECT_EQ(Subscriptions(), before);
    // What remains is the other listener's own subscription, so the tear-down did not clear the
    // whole signal.
    EXPECT_EQ(service->Loaded().Count(), 1u);
}

TEST_F(SupportButtonTest, AClickShowsTheConversationUnlessItIsShowing) {
    root->SetActive(true);
    button->Click();
    // The view is already showing, so this second click must add no request.
    button->Click();
    ASSERT_EQ(displayers->ShowRequests().size(), 1u);
    EXPECT_EQ(displayers->ShowRequests()[0],
              KorvaneModules::UserSupport::IUserSupportDisplayers::Key<ConversationViewController>());
    // Hiding the view makes the next click count again, which brings the requests to 2.
    displayers->HideView(
        KorvaneModules::UserSupport::IUserSupportDisplayers::Key<ConversationViewController>());
    button->Click();
    EXPECT_EQ(displayers->ShowRequests().size(), 2u);
    // Disabling removes the controller, so the click after it reaches nobody and the count stays
    // at 2.
    root->SetActive(false);
    button->Click();
    EXPECT_EQ(displayers->ShowRequests().size(), 2u);
}

TEST(CanvasInputFieldClearButtonTest, ClearingEmptiesTheFieldAndSelectsIt) {
    Engine::Player player;
    Engine::GameObject* form = Engine::GameObject::Create("Form");
    auto* field = form->AddComponent<KorvaneModules::UserSupport::CanvasInputField>();
    field->SetText("My progress is gone");
    auto* clear = form->AddComponent<CanvasInputFieldClearButton>();
    clear->inputField = field;
    // The callback captures this list by reference. The form and its field are destroyed at the
    // end of the test, while the list is still in scope.
    std::vector<KorvaneModules::UserSupport::CanvasInputField*> selected;
    Engine::Subscription onSelected = field->Selected().Subscribe(
        [&](KorvaneModules::UserSupport::CanvasInputField* f) { selected.push_back(f); });
    clear->Clear();
    EXPECT_EQ(field->Text(), "");
    // Compares the whole list, so the field must be selected exactly once.
    EXPECT_EQ(selected, std::vector<KorvaneModules::UserSupport::CanvasInputField*>{field});
    Engine::Object::DestroyImmediate(form);
}

} // namespace SupportIntegrationTest
