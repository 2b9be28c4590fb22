/*
 * Exercises the settings manager from loading through change tracking to writing, over storage in
 * memory that records each write and flush. Changing a state only alters memory; a save request
 * marks work as pending, and ApplyPendingSave then validates and writes what changed. Several
 * tests build a second store on the same storage to stand for a restart. Others cover restoring
 * from a document, the cached cloud document, and passes that fail and must be repeated.
 */
#include "services/user_settings/UserSettingsManager.h"

#include "core/json/JsonText.h"
#include "services/user_settings/UserSettingsGetters.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace UserSettingsManagerTest {

namespace {

using namespace UserSettingsTests;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// The text must hold a JSON object, because the result is dereferenced unchecked. The table is
// returned by value, as the parsed document lives only for this statement.
Hashtable Table(const std::string& json) {
    return *JsonText::Read(json)->AsObject();
}

class UserSettingsManagerTest : public ::testing::Test {
protected:
    // Owned by the fixture and not by a store, so the contents outlive one store and can be loaded
    // by the next.
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
};

TEST_F(UserSettingsManagerTest, AFirstStartGetsFreshStatesAndTheFirstPassWritesEveryProviderOnce) {
    int defaultsGiven = 0;
    Korvane::UserSettingsInitializationData data;
    // Runs while the store is being built, which is why the count is already 1 on the line after
    // construction.
    data.defaultSettingsHandler = [&](Korvane::UserSettingsManager& store) {
        ++defaultsGiven;
        store.GetSettings<CoinsState>()->coins = 50;
    };
    Store store(storage, TestProviders(), data);
    EXPECT_EQ(defaultsGiven, 1);
    EXPECT_TRUE(storage->writes.empty()) << "nothing is written before a save is asked for";

    int saved = 0;
    auto subscription = store.manager->SettingsSaved().Subscribe([&] { ++saved; });
    // Two requests before one pass are merged: each provider is written once, with a single flush
    // and a single SettingsSaved notification.
    store.manager->SaveLocalSettings();
    store.manager->SaveLocalSettings();
    store.manager->ApplyPendingSave();
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kCoinsKey, kFlagKey, kBadgeKey}));
    EXPECT_EQ(storage->values.at(kCoinsKey), "{\"c\":50,\"t\":[]}");
    EXPECT_EQ(storage->flushes, 1);
    EXPECT_EQ(saved, 1);

    storage->writes.clear();
    // This pass has no request behind it, while the next has a request but no changed state.
    // Neither may write, flush or notify.
    store.manager->ApplyPendingSave();
    store.manager->SaveLocalSettings();
    store.manager->ApplyPendingSave();
    EXPECT_TRUE(storage->writes.empty()) << "no request, or no change: nothing is written";
    EXPECT_EQ(storage->flushes, 1);
    EXPECT_EQ(saved, 1);

    store.manager->GetSettings<FlagState>()->shown = true;
    store.manager->SaveLocalSettings();
    store.manager->ApplyPendingSave();
    // Only the changed provider is written, although the request named none.
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kFlagKey}));
    EXPECT_EQ(saved, 2);

    Store restarted(storage);
    EXPECT_EQ(restarted.manager->GetSettings<CoinsState>()->coins, 50);
    EXPECT_TRUE(restarted.manager->GetSettings<FlagState>()->shown);
}

TEST_F(UserSettingsManagerTest, AStoredValueThatDoesNotReadIsKeptAsideOnceBeforeItIsOverwritten) {
    // The samples fail in different ways: cut-off JSON, an array instead of an object, a number
    // too large for the field, and a bare number. The last three are valid JSON, so parsing alone
    // would not catch them.
    for (const char* stored : {"{\"c\":", "[1,2]", "{\"c\":1e20}", "7"}) {
        SCOPED_TRACE(stored);
        // Each round needs its own storage, or the copy set aside by the previous sample would
        // still be there.
        storage = std::make_shared<MemoryStorage>();
        storage->values[kCoinsKey] = stored;
        storage->values[kFlagKey] = "{\"s\":true}";
        TestSupport::LogCapture log;
        Store store(storage);
        EXPECT_EQ(store.manager->GetSettings<CoinsState>()->coins, 0);
        EXPECT_TRUE(store.manager->GetSettings<FlagState>()->shown) << "the other providers still load";
        EXPECT_EQ(storage->values.at(kCoinsKey), stored) << "kept in place until the provider is written";

        // The coins were never changed, yet this pass replaces the unreadable text with a fresh
        // state. The old text is therefore copied under the ".unreadable" key, and that key is
        // named in the one error logged.
        store.manager->SaveLocalSettings();
        store.manager->ApplyPendingSave();
        const std::string aside = std::string(kCoinsKey) + ".unreadable";
        EXPECT_EQ(storage->values.at(aside), stored);
        EXPECT_EQ(storage->values.at(kCoinsKey), "{\"c\":0,\"t\":[]}");
        EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
        EXPECT_TRUE(log.Logged(aside));

        // A second write of the same provider must not touch the copy, since by now the main key
        // holds good data and copying it would destroy the only trace of the original text.
        store.manager->GetSettings<CoinsState>()->coins = 3;
        store.manager->SaveLocalSettings();
        store.manager->ApplyPendingSave();
        EXPECT_EQ(storage->values.at(aside), stored);
        EXPECT_EQ(std::count(storage->writes.begin(), storage->writes.end(), aside), 1) << "copied once";
    }
}

TEST_F(UserSettingsManagerTest, TypesOutsideTheProviderListAreRefusedEachInItsOwnWay) {
    Store store(storage);
    TestSupport::LogCapture log;
    // An unlisted type gives null and a log entry here, is ignored by the reset below, and makes
    // the raw data read throw. Callers of GetSettings therefore have to allow for null.
    EXPECT_EQ(store.manager->GetSettings<UnlistedState>(), nullptr);
    EXPECT_TRUE(
        log.Logged("UserSettingsManager does not recognize class as settings provider : UnlistedState"));
    store.manager->ResetSettings<UnlistedState>();
    EXPECT_THROW(store.manager->GetSettingsFromRawData<UnlistedState>("{}"), System::KeyNotFoundException);
}

TEST_F(UserSettingsManagerTest, SettingsTablesSplitByVisibilityAndCarryTheDataVersion) {
    Store store(storage);
    store.manager->GetSettings<BadgeState>()->level = 4;
    Hashtable privateSettings, publicSettings;
    store.manager->UserSettingsToHashTable(privateSettings, publicSettings);
    // Badge is the public provider, coins and flag the private ones. Both halves carry their own
    // _settingsVersion, so each can be read without the other.
    EXPECT_EQ(JsonText::Write(Value(publicSettings)), "{\"_settingsVersion\":0,\"badge\":{\"l\":4}}");
    EXPECT_EQ(JsonText::Write(Value(privateSettings)),
              "{\"_settingsVersion\":0,\"coins\":{\"c\":0,\"t\":[]},\"flag\":{\"s\":false}}");
    publicSettings.Set("badge", Value(Hashtable()));
    EXPECT_EQ(store.manager->GetSettings<BadgeState>()->level, 4) << "the tables are copies";
}

TEST_F(UserSettingsManagerTest, RestoreReplacesEachHalfThatReadsAndReportsWhetherBothDid) {
    Store store(storage);
    // Made before any restore, so a getter that held on to the first state object would go on
    // answering 0 instead of 12.
    auto getter = Korvane::UserSettingsGetterFactory(store.manager).GetUserSettings<CoinsState>();
    store.manager->GetSettings<FlagState>()->shown = true;
    store.manager->GetSettings<BadgeState>()->level = 2;

    EXPECT_TRUE(store.manager->Restore(
        R"({"publicSettings":{"badge":{"l":9}},"privateSettings":{"coins":{"c":12}}})"));
    EXPECT_EQ(getter->Get()->coins, 12) << "a getter serves the restored state";
    EXPECT_FALSE(store.manager->GetSettings<FlagState>()->shown)
        << "a provider missing from the half is fresh";
    EXPECT_EQ(store.manager->GetSettings<BadgeState>()->level, 9);
    EXPECT_TRUE(store.manager->SavePending());
    // Clears the request left by the successful restore; without this the later SavePending check
    // could not show that a failed restore asks for no save.
    store.manager->ApplyPendingSave();

    // Kept on purpose: a half that succeeded stays replaced though the call reports failure.
    EXPECT_FALSE(store.manager->Restore(R"({"privateSettings":{"coins":{"c":30}}})"));
    EXPECT_EQ(getter->Get()->coins, 30);
    EXPECT_EQ(store.manager->GetSettings<BadgeState>()->level, 9);
    EXPECT_FALSE(store.manager->SavePending());

    // The coins value cannot be read, so the private half is rejected whole: coins stay at 30 and
    // the valid flag beside them is not applied. The empty public half does read, which resets
    // badge from 9 to 0.
    EXPECT_FALSE(store.manager->Restore(
        R"({"publicSettings":{},"privateSettings":{"coins":{"c":1e20},"flag":{"s":true}}})"));
    EXPECT_EQ(getter->Get()->coins, 30) << "a half that fails keeps all its states";
    EXPECT_FALSE(store.manager->GetSettings<FlagState>()->shown);
    EXPECT_EQ(store.manager->GetSettings<BadgeState>()->level, 0) << "the public half read and was replaced";
}

TEST_F(UserSettingsManagerTest, RawDataIsReadWithoutTouchingTheLiveStates) {
    Store store(storage);
    store.manager->GetSettings<CoinsState>()->coins = 5;
    const std::string document =
        R"({"privateSettings":{"coins":{"c":77}},"publicSettings":{"badge":{"l":"bad"}}})";
    // The type asked for selects the provider entry inside the document, and the result is
    // separate from the live state, which still holds 5 coins afterwards.
    EXPECT_EQ(store.manager->GetSettingsFromRawData<CoinsState>(document)->coins, 77);
    EXPECT_EQ(store.manager->GetSettingsFromRawData<BadgeState>(document)->level, 0)
        << "unreadable reads fresh";
    // The document has no flag entry, which gives a fresh state just as an unreadable entry does.
    EXPECT_FALSE(store.manager->GetSettingsFromRawData<FlagState>(document)->shown);
    EXPECT_EQ(store.manager->GetSettings<CoinsState>()->coins, 5);

    store.manager->ResetSettings<CoinsState>();
    EXPECT_EQ(store.manager->GetSettings<CoinsState>()->coins, 0);
    EXPECT_FALSE(store.manager->SavePending()) << "a reset asks for no save";
}

TEST_F(UserSettingsManagerTest, TheVersionConverterSeesTheStoredTablesBeforeTheyBecomeStates) {
    storage->values[kCoinsKey] = "{\"c\":1}";
    storage->values[kBadgeKey] = "";
    Korvane::UserSettingsInitializationData data;
    std::string seen;
    // The converter edits the tables in place through the pointers. It sees the stored count of 1
    // and replaces it with 2, and the state is built from the replacement. A provider with nothing
    // stored, such as flag, appears as null, so a converter must not assume an object.
    data.versionConverter = [&](Hashtable* privateSettings, Hashtable* publicSettings) {
        seen = JsonText::Write(Value(*privateSettings)) + " " + JsonText::Write(Value(*publicSettings));
        (*privateSettings)["coins"] = Value(Table("{\"c\":2}"));
    };
    Store store(storage, TestProviders(), data);
    EXPECT_EQ(
        seen,
        "{\"_settingsVersion\":0,\"coins\":{\"c\":1},\"flag\":null} {\"_settingsVersion\":0,\"badge\":null}");
    EXPECT_EQ(store.manager->GetSettings<CoinsState>()->coins, 2);
}

TEST_F(UserSettingsManagerTest, DataVersionIsReadFromTheTextFormOfTheMember) {
    struct Case {
        const char* table;
        int version;
    };
    // A number and a string of digits are both accepted, so 3 and "12" give 3 and 12. A missing
    // member counts as version 0, and a negative version is passed on unchanged.
    for (const Case& c : {Case{"{}", 0}, Case{"{\"_settingsVersion\":3}", 3},
                          Case{"{\"_settingsVersion\":\"12\"}", 12}, Case{"{\"_settingsVersion\":-1}", -1}}) {
        const Hashtable table = Table(c.table);
        EXPECT_EQ(Korvane::UserSettingsManager::GetDataVersionFromSettingsTable(&table), c.version)
            << c.table;
    }
    // A null table is treated like one without the member, whereas text that is not a number
    // throws and is not taken as 0.
    EXPECT_EQ(Korvane::UserSettingsManager::GetDataVersionFromSettingsTable(nullptr), 0);
    const Hashtable broken = Table("{\"_settingsVersion\":\"x\"}");
    EXPECT_THROW(Korvane::UserSettingsManager::GetDataVersionFromSettingsTable(&broken),
                 System::FormatException);
}

TEST_F(UserSettingsManagerTest, TheCachedCloudDocumentIsStoredAndForgottenWhenTheUserSwitches) {
    Store store(storage);
    EXPECT_FALSE(store.manager->HasCloudData());
    // Unlike the provider states, the cloud document reaches storage during this call, with no
    // save request or pass.
    store.manager->Set(Table(R"({"_id":"d1","userId":"u1","version":3})"));
    EXPECT_EQ(storage->values.at(Korvane::UserSettingsManager::CachedCloudKey),
              R"({"_id":"d1","userId":"u1","version":3})");
    // The second store finds the document in storage, so what is cleared below was loaded and not
    // set.
    Store reloaded(storage);
    EXPECT_TRUE(reloaded.manager->HasCloudData());
    reloaded.manager->ClearUserCache();
    EXPECT_FALSE(reloaded.manager->HasCloudData());
    EXPECT_EQ(storage->values.at(Korvane::UserSettingsManager::CachedCloudKey), "");
}

TEST_F(UserSettingsManagerTest, TheCachedDocumentIsForgottenOnlyWhenTheAttachedUserChanges) {
    struct Case {
        std::optional<std::string> attached;
        std::string newUser;
        bool kept;
    };
    // Only the change from u1 to u2 drops the document. In the first case the document belongs to
    // u1 and the new user is u2, yet it is kept because no user was attached: the attached id
    // decides, not the document's userId.
    for (const Case& c : {Case{std::nullopt, "u2", true}, Case{"u1", "u1", true}, Case{"u1", "u2", false},
                          Case{"u1", "", true}}) {
        auto record = std::make_shared<MemoryText>();
        // This instance only fills the record. The store below gets another one over the same
        // record, and since the text is loaded at construction, the id has to be set before that
        // one is made.
        auto userStore = std::make_shared<Korvane::UserStore>(record);
        if (c.attached) userStore->SetAttachedUserId(*c.attached);
        Store store(storage, TestProviders(), {},
                    std::make_shared<Korvane::ProductionUserSettingsValidation>(),
                    std::make_shared<Korvane::UserStore>(record));
        store.manager->Set(Table(R"({"userId":"u1","version":1})"));
        store.manager->HandleUserSwitched(c.newUser);
        EXPECT_EQ(store.manager->HasCloudData(), c.kept)
            << c.attached.value_or("none") << " -> " << c.newUser;
    }
    auto record = std::make_shared<MemoryText>();
    Korvane::UserStore(record).SetAttachedUserId("u9");
    EXPECT_EQ(*record->text, R"({"attachedUserId":"u9"})");
    EXPECT_EQ(Korvane::UserStore(record).GetAttachedUserId(), "u9") << "loaded once, at construction";
}

TEST_F(UserSettingsManagerTest, ASavePassThatFailsValidationStaysPendingAndRetries) {
    auto providers = TestProviders();
    // Adds a provider whose member names come from map keys, which lets the test put a forbidden
    // name into the saved data.
    providers.push_back(Korvane::MakeSettingsProvider<CountsState>("counts", false));
    Store store(storage, providers, {}, std::make_shared<Korvane::DevelopmentUserSettingsValidation>());
    store.manager->GetSettings<CountsState>()->counts = {{"a.b", 1}};
    store.manager->SaveLocalSettings();
    // The dot in "a.b" is refused by the development validation during the pass. The exception
    // reaches the caller, the request survives, and nothing is stored for this provider.
    EXPECT_THROW(store.manager->ApplyPendingSave(), Korvane::InvalidKeyException);
    EXPECT_TRUE(store.manager->SavePending());
    EXPECT_FALSE(storage->values.contains("UserSettingsManagerLocalPrivateUserSettings_counts"));

    // Correcting the state is enough. No new save request is made, so the pass that follows runs
    // on the one left pending.
    store.manager->GetSettings<CountsState>()->counts = {{"ab", 1}};
    store.manager->ApplyPendingSave();
    EXPECT_FALSE(store.manager->SavePending());
    EXPECT_EQ(storage->values.at("UserSettingsManagerLocalPrivateUserSettings_counts"), "{\"n\":{\"ab\":1}}");
}

TEST_F(UserSettingsManagerTest, ASaveNamingItsStatesWritesThoseAndAPlainOneOrAPauseWritesEveryChange) {
    Store store(storage);
    auto& manager = *store.manager;
    // Writes every provider once so that all are clean; otherwise the first-time writes would hide
    // which states the later requests select. It also accounts for the first of the two flushes
    // counted below.
    manager.SaveLocalSettings();
    manager.ApplyPendingSave();
    storage->writes.clear();

    manager.GetSettings<CoinsState>()->coins = 7;
    manager.GetSettings<BadgeState>()->level = 2;
    manager.GetSettings<FlagState>()->shown = true; // changed without a request of its own
    // Named requests add up until the next pass, so both coins and badge are written while the
    // changed flag stays behind.
    manager.SaveLocalSettingsOf<CoinsState>();
    manager.SaveLocalSettingsOf<BadgeState>();
    manager.ApplyPendingSave();
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kCoinsKey, kBadgeKey}));
    EXPECT_EQ(storage->values.at(kCoinsKey), "{\"c\":7,\"t\":[]}");
    EXPECT_EQ(storage->flushes, 2);

    storage->writes.clear();
    // Coins have not changed since the last pass, so naming them writes nothing. The argument true
    // on the next line widens the pass to all providers, which picks up the flag left over from
    // before.
    manager.SaveLocalSettingsOf<CoinsState>();
    manager.ApplyPendingSave(true); // as on pause or quit
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kFlagKey})) << "the unnamed change is not left";

    storage->writes.clear();
    manager.GetSettings<FlagState>()->shown = false;
    manager.GetSettings<CoinsState>()->coins = 8;
    manager.SaveLocalSettingsOf<CoinsState>();
    // A plain request after a named one widens the pending pass. Were the name to win, the flag
    // change would be missed.
    manager.SaveLocalSettings();
    manager.ApplyPendingSave();
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kCoinsKey, kFlagKey}))
        << "a plain request checks all";

    storage->writes.clear();
    manager.GetSettings<CoinsState>()->coins = 9;
    // With coins changed but not named, their write below proves that the pass checked every
    // provider.
    manager.SaveLocalSettingsOf<UnlistedState>(); // no provider: taken as a plain request
    manager.ApplyPendingSave();
    EXPECT_EQ(storage->writes, (std::vector<std::string>{kCoinsKey}));
}

// Refuses the writes of one key while `failing` is set.
class RefusingStorage final : public Korvane::IStorage {
public:
    // Forwards to the wrapped storage, which the test also holds, so the recorded writes and
    // values can be inspected directly.
    explicit RefusingStorage(std::shared_ptr<MemoryStorage> inner) : inner_(std::move(inner)) {}
    void SetSecuredString(const std::string& key, const std::string& value) override {
        // Throws before forwarding, so a refused write leaves neither a new value nor an entry in
        // the list of writes.
        if (failing && key == refused) throw std::runtime_error("disk full");
        inner_->SetSecuredString(key, value);
    }
    std::string GetSecuredString(const std::string& key, const std::string& defaultValue) override {
        return inner_->GetSecuredString(key, defaultValue);
    }
    bool Has(const std::string& key) override { return inner_->Has(key); }
    void Save() override { inner_->Save(); }
    void SetBool(const std::string& key, bool value) override { inner_->SetBool(key, value); }
    bool GetBool(const std::string& key) override { return inner_->GetBool(key); }

    // The key to refuse; it has no effect until the switch below is set, which lets a test save
    // normally first.
    std::string refused;
    bool failing = false;

private:
    std::shared_ptr<MemoryStorage> inner_;
};

TEST_F(UserSettingsManagerTest, AStateWhoseWriteFailedStaysDirtyAndTheNextPassWritesIt) {
    // Named and plain requests are both tried, because the failed pass must keep either kind
    // pending.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named request" : "plain request");
        storage = std::make_shared<MemoryStorage>();
        auto refusing = std::make_shared<RefusingStorage>(storage);
        // The manager is assembled by hand so that the refusing storage can sit in front of the
        // recording one. Initialize then has to be called explicitly before the states are used.
        Korvane::UserSettingsManager manager(
            0, nullptr, std::make_shared<Korvane::ProductionUserSettingsValidation>(), refusing,
            std::make_shared<Korvane::DirtyTrackingUsingMd5>(
                std::make_shared<Korvane::PersistableStateAsString>()),
            std::make_shared<Korvane::FixedSettingsProviders>(TestProviders()), {}, nullptr);
        manager.Initialize();
        // This good pass stores coins at 0 and flag as false, the baseline that the checks after
        // the failure compare with.
        manager.SaveLocalSettings();
        manager.ApplyPendingSave();

        manager.GetSettings<CoinsState>()->coins = 4;
        manager.GetSettings<FlagState>()->shown = true;
        refusing->refused = kFlagKey;
        refusing->failing = true;
        if (named) {
            manager.SaveLocalSettingsOf<CoinsState>();
            manager.SaveLocalSettingsOf<FlagState>();
        } else {
            manager.SaveLocalSettings();
        }
        // Coins are written before flag, so their 4 has already reached storage when the flag
        // write throws. The exception ends the pass before the flush, and the flag keeps its old
        // stored value.
        EXPECT_THROW(manager.ApplyPendingSave(), std::runtime_error);
        EXPECT_TRUE(manager.SavePending());
        EXPECT_EQ(storage->values.at(kCoinsKey), "{\"c\":4,\"t\":[]}");
        EXPECT_EQ(storage->values.at(kFlagKey), "{\"s\":false}");

        refusing->failing = false;
        storage->writes.clear();
        manager.ApplyPendingSave(); // the states are as they were: only the failed one is written
        EXPECT_FALSE(manager.SavePending());
        EXPECT_EQ(storage->writes, (std::vector<std::string>{kCoinsKey, kFlagKey}))
            << "coins was written but not flushed, so it stays dirty too";
        EXPECT_EQ(storage->values.at(kFlagKey), "{\"s\":true}");
    }
}

TEST(UserSettingsValidationTest, DevelopmentValidationNamesEveryBadMemberOfNestedObjects) {
    Korvane::DevelopmentUserSettingsValidation validation;
    // Holds bad names at the top level, in a nested object and one level deeper, plus one inside
    // an array element.
    const Value bad(Table(R"({"a.b":1,"ok":{"$x":{"y.z":2}},"list":[{"q.r":1}]})"));
    try {
        validation.Validate(bad);
        FAIL() << "expected InvalidKeyException";
    } catch (const Korvane::InvalidKeyException& e) {
        // All bad names are gathered before throwing, with a parent listed ahead of its children.
        // "q.r" is absent because arrays are not searched, which the next check confirms with
        // "a.b" inside a list.
        EXPECT_STREQ(e.what(), "Invalid key found in patch data: a.b, $x, y.z.");
    }
    EXPECT_NO_THROW(validation.Validate(Value(Table(R"({"fine":{"also":[{"a.b":1}]}})"))));
    // The production validation accepts the very table that the development one rejects, so bad
    // names raise an error only where the development validation is installed.
    EXPECT_NO_THROW(Korvane::ProductionUserSettingsValidation().Validate(bad));
}

} // namespace

} // namespace UserSettingsManagerTest
