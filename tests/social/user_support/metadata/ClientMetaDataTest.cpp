// The account's and the game's metadata for the staff, and the default ads-off attachment kind.
#include "social/user_support/metadata/ClientMetaData.h"

#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "social/user_support/metadata/AccountMetaData.h"
#include "tests/social/user_support/SupportAccount.h"

#include <gtest/gtest.h>

namespace ClientMetaDataTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::DataProviders;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

class Game final : public IClientMessageMetaDataProvider {
public:
    // One small entry in each half, of different kinds, keeps the expected JSON text short enough
    // to compare in full.
    void AddUserSettings(Hashtable& privateSettings, Hashtable& publicSettings) override {
        privateSettings.Set("coins", Value(std::int32_t{120}));
        publicSettings.Set("name", Value("Ana"));
    }
    void AddCustomData(Hashtable&) override {}
    bool UserIsPaying() override { return paying; }
    bool paying = false;
};

// An absent key and a value that is not a string both give "<missing>". A match with any other
// text therefore also proves that the value was stored as a string.
std::string Text(const Hashtable& table, const char* key) {
    const Value* v = table.Find(key);
    return v && v->AsString() ? *v->AsString() : "<missing>";
}

TEST(ClientMessageMetaDataTest, JsonTextsInsideTheTableAndThePayingFlagAsText) {
    auto game = std::make_shared<Game>();
    ClientMessageMetaData meta(game);
    const Hashtable table = meta.CreateMetaData();
    // The flag travels as the word "False", with a capital, and not as a JSON boolean.
    EXPECT_EQ(Text(table, "UserIsPaying"), "False");
    EXPECT_EQ(Text(table, "customData"), "{}");
    // The value is one string that itself holds JSON, with the private half first and no spaces. A
    // nested object in its place would read as "<missing>".
    EXPECT_EQ(Text(table, "userSettings"),
              R"({"privateSettings":{"coins":120},"publicSettings":{"name":"Ana"}})");
    // The same meta object is asked again, so the flag must be read afresh for each table.
    game->paying = true;
    EXPECT_EQ(Text(meta.CreateMetaData(), "UserIsPaying"), "True");
}

// A player far into the game: a few records of many kilobytes beside the small ones the staff read.
class LongGame final : public IClientMessageMetaDataProvider {
public:
    // Three records are far too big to send: LevelResults, StoryProgress and Map. The others are
    // tiny, so a correct result keeps each small record and drops each big one, in both halves.
    void AddUserSettings(Hashtable& privateSettings, Hashtable& publicSettings) override {
        privateSettings.Set("dataVersion", Value(std::int32_t{3}));
        privateSettings.Set("Inventory", Value(Hashtable{{"Coin", Value(std::int32_t{4210})}}));
        KorvaneModules::JSON::ArrayList levels;
        // A record such as {"level":0,"result":"won \"fast\""} takes 34 characters plus its
        // digits, so 2600 of them come to about 100,000. The quotes inside the result need
        // escaping, and need it again when the settings text is placed in another JSON text, so
        // the written size is larger than the raw one.
        for (int i = 0; i < 2600; ++i)
            levels.push_back(Value(Hashtable{{"level", Value(i)}, {"result", Value("won \"fast\"")}}));
        privateSettings.Set("LevelResults", Value(std::move(levels)));
        privateSettings.Set("StoryProgress", Value(std::string(30000, 's')));
        publicSettings.Set("Profile", Value(Hashtable{{"name", Value("Moss Badger")}}));
        publicSettings.Set("Map", Value(std::string(20000, 'm')));
    }
    void AddCustomData(Hashtable&) override {}
    bool UserIsPaying() override { return false; }
};

TEST(ClientMessageMetaDataTest, ALongGamesSettingsFitTheBackEndsBoundWithWhatWasLeftOutNamed) {
    const Hashtable table = ClientMessageMetaData(std::make_shared<LongGame>()).CreateMetaData();
    // Rebuilds the settings with nothing left out, only to measure them.
    Hashtable whole;
    {
        Hashtable privateSettings, publicSettings;
        LongGame().AddUserSettings(privateSettings, publicSettings);
        whole.Set("privateSettings", Value(std::move(privateSettings)));
        whole.Set("publicSettings", Value(std::move(publicSettings)));
    }
    // Guards the test itself: about 100,000 characters of levels plus 30,000 and 20,000 of filler
    // pass 150,000. With a small fixture the size check below would hold without anything being
    // dropped.
    ASSERT_GT(KorvaneModules::JSON::JsonText::Write(Value(whole)).size(), 150000u)
        << "the fixture is a long game";
    // The back end refuses a meta over 16 KB, the device and account keys included.
    EXPECT_LE(KorvaneModules::JSON::JsonText::Write(Value(table)).size() + 1024, std::size_t{16} << 10);

    // The shortened text must still parse. Records are dropped whole; cutting the string at a
    // length would leave broken JSON.
    const auto settings = KorvaneModules::JSON::JsonText::Read(Text(table, "userSettings"));
    ASSERT_TRUE(settings && settings->AsObject()) << "still the two halves as JSON text";
    const Hashtable* privateHalf = settings->AsObject()->Find("privateSettings")->AsObject();
    const Hashtable* publicHalf = settings->AsObject()->Find("publicSettings")->AsObject();
    ASSERT_TRUE(privateHalf && publicHalf);
    // A record that is kept must be complete, with its value unchanged.
    EXPECT_EQ(KorvaneModules::JSON::JsonText::Write(*privateHalf->Find("Inventory")), R"({"Coin":4210})");
    EXPECT_NE(privateHalf->Find("dataVersion"), nullptr);
    EXPECT_NE(publicHalf->Find("Profile"), nullptr);
    EXPECT_EQ(privateHalf->Find("LevelResults"), nullptr);
    // Each dropped record is named by its half and key, private ones first, so the staff can tell
    // missing data from data that was held back.
    EXPECT_EQ(Text(table, "userSettingsLeftOut"),
              "privateSettings.LevelResults, privateSettings.StoryProgress, publicSettings.Map");
    EXPECT_EQ(Text(table, "customData"), "{}");

    // A short game's settings go whole, with nothing named left out.
    EXPECT_EQ(ClientMessageMetaData(std::make_shared<Game>()).CreateMetaData().Find("userSettingsLeftOut"),
              nullptr);
}

// Collects the known keys in a fixed order, so the comparison does not depend on the table's own
// order. A key whose value is null still counts as present, and a key outside this list goes
// unnoticed, which is why the caller compares the table's size as well.
std::vector<std::string> Keys(const Hashtable& table) {
    std::vector<std::string> keys;
    for (const char* key : {"DisplayName", "ExternalAccountID", "AccountType", "Email", "KorvaneDeviceID",
                            "PlayerId", "KorvaneUserID"})
        if (table.Find(key) != nullptr) keys.emplace_back(key);
    return keys;
}

TEST(AccountMessageMetaDataTest, EachKeyAppearsOnlyWhenTheAccountHasWhatItNames) {
    // The flags say which parts the account has. An empty email stands for an external user
    // without one.
    struct Case {
        bool external;
        bool loggedIn;
        std::string email;
        bool device;
        bool user;
        std::vector<std::string> keys;
    };
    // The device flag brings two keys, KorvaneDeviceID and PlayerId, and the user flag one. In the
    // third row the empty email removes only Email and the other external keys stay. In the fourth
    // the account is logged in without an external user, so nothing external appears.
    const Case cases[] = {
        {true,
         true,
         "mira@example.org",
         true,
         true,
         {"DisplayName", "ExternalAccountID", "AccountType", "Email", "KorvaneDeviceID", "PlayerId",
          "KorvaneUserID"}},
        // Logged out with the external user still on the device: only the cloud keys.
        {true, false, "mira@example.org", true, true, {"KorvaneDeviceID", "PlayerId", "KorvaneUserID"}},
        {true, true, "", false, false, {"DisplayName", "ExternalAccountID", "AccountType"}},
        {false, true, "", false, true, {"KorvaneUserID"}},
        {false, false, "", false, false, {}},
    };
    for (const Case& c : cases) {
        // A new account for each row, so no user or device is left over from the row before.
        auto account = std::make_shared<SupportFakes::NamedAccount>();
        if (c.external) {
            account->externalUser = std::make_shared<KorvaneModules::Analytics::ExternalUser>();
            account->externalUser->Id = "ext-7";
            account->externalUser->DisplayName = "Mira";
            account->externalUser->AccountType = "Platform";
            account->externalUser->Email = c.email;
            // Filled in so that a leak would show: the token must not appear in the table under
            // any key.
            account->externalUser->AccessToken = "secret-token";
        }
        account->loggedIn = c.loggedIn;
        if (c.device) {
            account->cloudDevice = std::make_shared<KorvaneModules::DeviceSynchronization::CloudDevice>();
            account->cloudDevice->CloudId = "dev-1";
        }
        if (c.user) {
            account->cloudUser = std::make_shared<KorvaneModules::UserSynchronization::CloudUser>();
            account->cloudUser->CloudId = "user-1";
            account->cloudUser->AuthSecret = "secret-auth";
        }
        const Hashtable table = AccountMessageMetaData(account).CreateMetaData();
        EXPECT_EQ(Keys(table), c.keys);
        // The first row expects 7 entries, so a credential added under an unlisted key would make
        // 8 and fail here, although Keys would not see it.
        EXPECT_EQ(table.size(), c.keys.size()) << "nothing else, no credential";
        if (c.device) {
            EXPECT_EQ(Text(table, "KorvaneDeviceID"), "dev-1");
            EXPECT_TRUE(table.Find("PlayerId")->IsNull()); // a missing id stays missing
        }
        if (c.user) EXPECT_EQ(Text(table, "KorvaneUserID"), "user-1");
        // The external keys need both the user and the login; the second row has the user but is
        // logged out.
        if (c.external && c.loggedIn) EXPECT_EQ(Text(table, "AccountType"), "Platform");
    }
}

TEST(DefaultSupportedAttachmentsTest, TheAdsOffKind) {
    DefaultSupportedAttachments defaults;
    EXPECT_EQ(defaults.GetSupportedAttachments(), std::vector<std::string>{"AdsOff"});
    const std::vector<AttachmentData> data = defaults.GetAttachmentData();
    // Stops the test here if the list is empty, since the lines below index its first element.
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].GameEnum, "AdsOff");
    EXPECT_EQ(data[0].Name, "Ads off");
    EXPECT_EQ(data[0].MaxAmount, 1);
    EXPECT_EQ(data[0].Type, AttachmentDisplayType::Boolean);
    EXPECT_EQ(data[0].DisplayGroup, 0);
    // Under no named group: the name is missing, so the staff's tools get none rather than an empty one.
    EXPECT_FALSE(data[0].DisplayGroupName.has_value());
    // Reads the encoded text back to look at its keys. The unset name must be absent altogether,
    // while the group number is written even though it is 0.
    auto encoded = KorvaneModules::JSON::JsonText::Read(JsonSerializer::Encode(data[0]));
    ASSERT_TRUE(encoded && encoded->AsObject());
    EXPECT_EQ(encoded->AsObject()->Find("displayGroupName"), nullptr);
    EXPECT_NE(encoded->AsObject()->Find("displayGroup"), nullptr);
}

} // namespace ClientMetaDataTest
