// What the game feeds the support core: supported attachment names, message metadata, links and the
// exported attachment descriptions.
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "core/localization/LanguageDetection.h"
#include "services/analytics/InstallId.h"
#include "social/user_support/Attachments.h"
#include "social/user_support/UserSupportGameHooks.h"
#include "social/user_support/metadata/MessageMetaData.h"
#include "social/user_support/model/UrlCollection.h"
#include "tests/services/cloud/CloudTestSupport.h"
#include "tests/services/cloud/FakeSystemInfo.h"

#include <gtest/gtest.h>

namespace SupportProvidersTest {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::DataProviders;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Counts how often it is asked, which is the one way for the test to see whether the collector
// still queries its providers or answers from what it has kept.
class Names final : public ISupportedAttachments {
public:
    explicit Names(std::vector<std::string> names) : names(std::move(names)) {}
    std::vector<std::string> GetSupportedAttachments() override {
        ++asked;
        return names;
    }
    std::vector<AttachmentData> GetAttachmentData() override { return {}; }
    std::vector<std::string> names;
    int asked = 0;
};

// Gives back a copy of a fixed table, so merging cannot alter what the provider returns next time.
class Table final : public IMessageMetaData {
public:
    explicit Table(Hashtable table) : table(std::move(table)) {}
    Hashtable CreateMetaData() override { return table; }
    Hashtable table;
};

// Pins the language to German so that the expected device table does not depend on the machine
// that runs the test.
class Application final : public KorvaneModules::Localization::IApplicationQuery {
public:
    bool isPlaying() override { return true; }
    bool isEditor() override { return false; }
    KorvaneModules::Localization::SystemLanguage systemLanguage() override {
        return KorvaneModules::Localization::SystemLanguage::German;
    }
};

// Tells an absent key from a value of another type, so a failure shows which of the two happened.
std::string Text(const Hashtable& table, const char* key) {
    const Value* v = table.Find(key);
    if (v == nullptr) return "<missing>";
    return v->AsString() == nullptr ? "<not text>" : *v->AsString();
}

TEST(SupportedAttachmentsTest, NamesAreCollectedOnceTheyExistAndMatchExactly) {
    auto empty = std::make_shared<Names>(std::vector<std::string>{});
    SupportedAttachmentsCollector collector;
    collector.AddProvider(empty);
    EXPECT_FALSE(collector.IsAttachmentSupported("Coin"));
    EXPECT_FALSE(collector.IsAttachmentSupported("Coin"));
    EXPECT_EQ(empty->asked, 2); // nothing found yet: asked again each time

    auto coins = std::make_shared<Names>(std::vector<std::string>{"Coin", "AdsOff"});
    // Providers can still be added here because the earlier queries found no names. The first
    // query that finds some fixes the list.
    collector.AddProvider(coins);
    EXPECT_TRUE(collector.IsAttachmentSupported("Coin"));
    EXPECT_FALSE(collector.IsAttachmentSupported("coin"));
    EXPECT_TRUE(collector.IsAttachmentSupported("AdsOff"));
    // Three queries and one call: the names were kept after the first. The match is
    // case-sensitive, so "coin" is not "Coin".
    EXPECT_EQ(coins->asked, 1);

    // Comes after the names were fixed, so it is never asked and "Star" stays unsupported.
    // Providers therefore have to be added before the first query that finds a name.
    auto late = std::make_shared<Names>(std::vector<std::string>{"Star"});
    collector.AddProvider(late);
    EXPECT_FALSE(collector.IsAttachmentSupported("Star"));
    EXPECT_EQ(late->asked, 0);
    EXPECT_EQ(collector.SupportedIds(), (std::vector<std::string>{"Coin", "AdsOff"}));
}

TEST(AttachmentDataTest, TheTypeNameIsWrittenBeforeEncodingAndIgnoredWhenDecoding) {
    // Encodes a default record and reads it back as plain JSON, so the test sees the keys and
    // texts that were written and not what the decoder makes of them.
    auto encoded = KorvaneModules::JSON::JsonText::Read(JsonSerializer::Encode(AttachmentData()));
    ASSERT_TRUE(encoded && encoded->AsObject());
    ASSERT_NE(encoded->AsObject()->Find("maxAmount"), nullptr);
    // JSON numbers are read as floating point here, hence 500.0 for an amount of 500.
    EXPECT_EQ(encoded->AsObject()->Find("maxAmount")->AsFiniteNumber(), 500.0);
    EXPECT_EQ(Text(*encoded->AsObject(), "type"), "number");

    for (auto [type, name] : {std::pair{AttachmentDisplayType::Boolean, "boolean"},
                              std::pair{AttachmentDisplayType::Time, "time"}}) {
        AttachmentData data;
        data.Type = type;
        auto text = KorvaneModules::JSON::JsonText::Read(JsonSerializer::Encode(data));
        ASSERT_TRUE(text && text->AsObject());
        EXPECT_EQ(Text(*text->AsObject(), "type"), name);
    }
    // The written type name works one way only: "time" in the text leaves Type at its default,
    // Number, while the other key is taken over. A round trip therefore does not restore the type.
    auto decoded = JsonSerializer::Decode<AttachmentData>(R"({"gameEnum": "Life", "type": "time"})");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GameEnum, "Life");
    EXPECT_EQ(decoded->Type, AttachmentDisplayType::Number);
}

TEST(MessageMetaDataTest, LaterProvidersWinAndTheDeviceTableNamesTheInstall) {
    MessageMetaDataRegistry registry;
    // Both tables hold "Version". The one registered second replaces that value, and "A", which it
    // lacks, stays from the first, so registration order matters for shared keys.
    registry.Register(std::make_shared<Table>(Hashtable{{"Version", Value("1")}, {"A", Value("a")}}));
    registry.Register(std::make_shared<Table>(Hashtable{{"Version", Value("2")}}));
    const Hashtable merged = registry.CreateMetaData();
    EXPECT_EQ(Text(merged, "Version"), "2");
    EXPECT_EQ(Text(merged, "A"), "a");

    auto system = std::make_shared<CloudTests::FakeSystemInfo>();
    system->model = "Pixel 9";
    system->manufacturer = "Acme";
    system->localeCountryCode = "DE";
    system->operatingSystem = "Linux 6.8";
    auto installIdText = std::make_shared<CloudTests::MemoryString>();
    auto installId = std::make_shared<KorvaneModules::Analytics::InstallId>(installIdText);
    InstallIdMessageMetaData device(installId, system, std::make_shared<Application>());

    const Hashtable withoutId = device.CreateMetaData();
    // The seven entries are the ones checked below. Without an install id the key is left out
    // altogether, not written with an empty text.
    EXPECT_EQ(withoutId.size(), 7u);
    EXPECT_EQ(withoutId.Find("InstallID"), nullptr);
    EXPECT_EQ(Text(withoutId, "Version"), "1.2.3-1234");
    EXPECT_EQ(Text(withoutId, "DeviceType"), "Android");
    EXPECT_EQ(Text(withoutId, "DeviceModel"), "Pixel 9");
    EXPECT_EQ(Text(withoutId, "DeviceManufacturer"), "Acme");
    EXPECT_EQ(Text(withoutId, "DeviceOperatingSystem"), "Linux 6.8");
    EXPECT_EQ(Text(withoutId, "DeviceLanguage"), "German");
    EXPECT_EQ(Text(withoutId, "DeviceCountry"), "DE");

    // The same provider object is asked again after both changes, so it must read the id and the
    // device kind at each call and not keep them from its construction.
    installId->Set("install-7");
    system->kindleFire = true;
    const Hashtable withId = device.CreateMetaData();
    EXPECT_EQ(Text(withId, "InstallID"), "install-7");
    EXPECT_EQ(Text(withId, "DeviceType"), "FireOS");
}

TEST(UrlCollectionTest, OnlySecureLinksPass) {
    struct Case {
        std::string url;
        bool valid;
    };
    for (const Case& c :
         {Case{"https://example.com", true}, Case{"see https://a.b/c?d=1 now", true}, Case{"https://x", true},
          Case{"http://example.com", false}, Case{"https://", false}, Case{"https:// example", false},
          Case{"xhttps://example.com", false}, Case{"(https://example.com)", true},
          Case{"https://...", false}, Case{"HTTPS://example.com", false}, Case{"", false},
          Case{std::string(200000, 'h') + " https://ok.example", true},
          Case{"https://" + std::string(200000, '/'), false}}) {
        EXPECT_EQ(UrlCollection::IsValid(c.url), c.valid) << c.url.substr(0, 40);
    }

    UrlCollection none({});
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.Count(), 0u);
    UrlCollection two({"https://a.example", "https://b.example"});
    EXPECT_EQ(two.Count(), 2u);
    try {
        // Two of the three links are bad. The message names the first of them, so checking follows
        // the order of the list and ends at the first failure.
        UrlCollection bad({"https://a.example", "http://plain.example", "nope"});
        ADD_FAILURE() << "a plain link was accepted";
    } catch (const InvalidUrlException& e) {
        EXPECT_STREQ(e.what(), "Url http://plain.example is not valid.");
    }
}

TEST(UserSupportConfigurationTest, ANewRecordAsksNothing) {
    const UserSupportConfiguration configuration;
    EXPECT_FALSE(configuration.AskForNotificationAuthorizationRequestAfterBoot);
    // With step 0 a request is due only while the counter itself is 0.
    EXPECT_EQ(configuration.NotificationAuthorizationRequestRepeatStep, 0);
}

} // namespace SupportProvidersTest
