// The game's metadata for the staff and the default ads-off attachment kind.
#include "social/user_support/metadata/ClientMetaData.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvaneModules::UserSupport;
using namespace KorvaneModules::UserSupport::DataProviders;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Stands in for the game. The paying flag stays public so that the test can flip it after the
// metadata object has been built, which shows that the answer is asked for again with each
// CreateMetaData call.
class Game final : public IClientMessageMetaDataProvider {
public:
    void AddUserSettings(Hashtable& privateSettings, Hashtable& publicSettings) override {
        privateSettings.Set("coins", Value(std::int32_t{120}));
        publicSettings.Set("name", Value("Ana"));
    }
    void AddCustomData(Hashtable&) override {}
    bool UserIsPaying() override { return paying; }
    bool paying = false;
};

// An absent key and a value that is not text both give "<missing>", so a wrong type fails the
// comparison instead of dereferencing null.
std::string Text(const Hashtable& table, const char* key) {
    const Value* v = table.Find(key);
    return v && v->AsString() ? *v->AsString() : "<missing>";
}

TEST(ClientMessageMetaDataTest, JsonTextsInsideTheTableAndThePayingFlagAsText) {
    auto game = std::make_shared<Game>();
    ClientMessageMetaData meta(game);
    const Hashtable table = meta.CreateMetaData();
    EXPECT_EQ(Text(table, "UserIsPaying"), "False");
    EXPECT_EQ(Text(table, "customData"), "{}");
    // The settings travel as one JSON text and not as a nested table, so the whole string is
    // compared, private part first, with 120 as a bare number.
    EXPECT_EQ(Text(table, "userSettings"),
              R"({"privateSettings":{"coins":120},"publicSettings":{"name":"Ana"}})");
    game->paying = true;
    EXPECT_EQ(Text(meta.CreateMetaData(), "UserIsPaying"), "True");
}

TEST(DefaultSupportedAttachmentsTest, TheAdsOffKind) {
    DefaultSupportedAttachments defaults;
    EXPECT_EQ(defaults.GetSupportedAttachments(), std::vector<std::string>{"AdsOff"});
    const std::vector<AttachmentData> data = defaults.GetAttachmentData();
    // The size check must stop the test here, because the lines below index the first entry.
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].GameEnum, "AdsOff");
    EXPECT_EQ(data[0].Name, "Ads off");
    EXPECT_EQ(data[0].MaxAmount, 1);
    EXPECT_EQ(data[0].Type, AttachmentDisplayType::Boolean);
    EXPECT_EQ(data[0].DisplayGroup, 0);
}

} // namespace
