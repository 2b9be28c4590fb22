/*
 * Checks the move from the two old records, one private and one public, to one record per settings
 * provider. Migrate builds the manager over a storage kept in memory, which runs the migration
 * first and loads the store afterwards. The storage stays with the fixture, so a second Migrate
 * acts as a later start of the game and must find the done flag.
 */
#include "services/user_settings/StorageMigration.h"

#include "core/json/JsonText.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace StorageMigrationTest {

namespace {

using namespace UserSettingsTests;
using Korvane::FullUserSettingsStorageMigration;

constexpr const char* kLegacyPrivate = "UserSettingsManagerLocalPrivateUserSettings";
constexpr const char* kLegacyPublic = "UserSettingsManagerLocalPublicUserSettings";

class StorageMigrationTest : public ::testing::Test {
protected:
    // The store as the game composes it: migrated, then loaded.
    std::shared_ptr<Korvane::UserSettingsManager>
    Migrate(Korvane::UserSettingsInitializationData::VersionConverter converter = {}) {
        Korvane::UserSettingsInitializationData data;
        data.versionConverter = std::move(converter);
        return Korvane::UserSettingsSystemBuilder::BuildManager(
            storage, std::make_shared<Korvane::FixedSettingsProviders>(TestProviders()), nullptr, data);
    }
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
};

TEST_F(StorageMigrationTest, LegacyTablesBecomeOneRecordPerProviderOnce) {
    storage->values[kLegacyPrivate] = R"({"_settingsVersion":0,"coins":{"c":40},"flag":{"s":true}})";
    storage->values[kLegacyPublic] = R"({"badge":{"l":3}})";
    // The converter sees the old tables before they are split up, so its 41 replaces the 40 and
    // ends up in the new record. That record also gains "t":[], which the old data did not have,
    // because the state is written out in full.
    auto store = Migrate([](auto* privateSettings, auto*) {
        if (privateSettings->ContainsKey("coins"))
            (*privateSettings)["coins"] = *KorvaneModules::JSON::JsonText::Read(R"({"c":41})");
    });
    EXPECT_EQ(store->GetSettings<CoinsState>()->coins, 41) << "the store loads what the migration wrote";
    EXPECT_EQ(storage->values.at(kCoinsKey), R"({"c":41,"t":[]})");
    EXPECT_EQ(storage->values.at(kFlagKey), R"({"s":true})");
    EXPECT_EQ(storage->values.at(kBadgeKey), R"({"l":3})");
    EXPECT_TRUE(storage->bools.at(FullUserSettingsStorageMigration::MigrationDoneKey));
    EXPECT_TRUE(storage->values.contains(kLegacyPrivate)) << "the legacy records stay";

    // Built directly on the storage, so the value comes from the new record and not from anything
    // the migrating manager kept.
    Store loaded(storage);
    EXPECT_EQ(loaded.manager->GetSettings<CoinsState>()->coins, 41);

    // The old record gets a different value and the write log is emptied, so running the migration
    // again would show up as a write.
    storage->values[kLegacyPrivate] = R"({"coins":{"c":99}})";
    storage->writes.clear();
    Migrate();
    EXPECT_TRUE(storage->writes.empty()) << "later starts skip the migration";
}

// Three kinds of bad record: an array, a text cut short and a plain string. None may stop the
// migration; the providers start from defaults, and the old text is left as it was.
TEST_F(StorageMigrationTest, ALegacyRecordThatIsNoObjectMigratesAsEmptyAndTheFlagIsSet) {
    for (const char* legacy : {"[1,2]", "{\"coins\":", "\"text\""}) {
        SCOPED_TRACE(legacy);
        // The flag set in the previous round would make the migration skip this one.
        storage = std::make_shared<MemoryStorage>();
        storage->values[kLegacyPrivate] = legacy;
        TestSupport::LogCapture log;
        Migrate();
        EXPECT_EQ(storage->values.at(kCoinsKey), R"({"c":0,"t":[]})");
        EXPECT_EQ(storage->values.at(kLegacyPrivate), legacy);
        EXPECT_TRUE(storage->bools.at(FullUserSettingsStorageMigration::MigrationDoneKey));
        EXPECT_TRUE(log.Logged("is no JSON object"));
    }
}

// A new player has nothing to move. The flag is kept apart from the logged writes and still has to
// be flushed once, or each later start would check for old records again.
TEST_F(StorageMigrationTest, WithoutALegacyRecordOnlyTheFlagIsSet) {
    Migrate();
    EXPECT_TRUE(storage->writes.empty());
    EXPECT_TRUE(storage->bools.at(FullUserSettingsStorageMigration::MigrationDoneKey));
    EXPECT_EQ(storage->flushes, 1);
}

} // namespace

} // namespace StorageMigrationTest
