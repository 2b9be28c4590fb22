/*
 * Covers what happens to settings around start-up: patching stored tables, handing out starting
 * inventory to a new save, and answering account questions when no view exists. Small fakes supply
 * fixed amounts and limits and record what was asked or written, so the tests can compare exact
 * sequences. The starting amounts travel through the initialization data into a store, which
 * decides whether to apply them.
 */
#include "services/user_settings/UserSettingsInitialization.h"

#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "tests/services/user_settings/UserSettingsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace UserSettingsInitializationTest {

namespace {

using Client::UserSettings::IStartingInventoryAmountRetriever;
using Client::UserSettings::StartingInventoryAmount;
using Client::UserSettings::UserSettingsPatcher;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using TestSupport::LogCapture;

// Patches a private table given as JSON and returns the result as JSON. Each call also passes a
// public table holding an empty key under "sk", the same shape that is removed under private
// "props", to prove that the public side is left alone.
std::string Patched(const std::string& privateJson) {
    auto table = JsonText::Read(privateJson);
    Hashtable privateSettings = *table->AsObject();
    Hashtable publicSettings{{"sk", *JsonText::Read(R"({"":1})")}};
    UserSettingsPatcher::PatchUpUserSettings(&privateSettings, &publicSettings);
    EXPECT_EQ(JsonText::Write(KorvaneModules::JSON::Value(publicSettings)), R"({"sk":{"":1}})")
        << "public untouched";
    return JsonText::Write(KorvaneModules::JSON::Value(privateSettings));
}

TEST(UserSettingsPatcherTest, OnlyTheEmptyKeysOfTheSkillAndTileTablesUnderPropsGo) {
    // The empty key goes from "sk" and "ti" but stays in "x". A table that becomes empty is kept
    // as {} and not dropped.
    EXPECT_EQ(Patched(R"({"props":{"sk":{"":1,"a":2},"ti":{"":3},"x":{"":4}}})"),
              R"({"props":{"sk":{"a":2},"ti":{},"x":{"":4}}})");
    EXPECT_EQ(Patched(R"({"other":{"":1}})"), R"({"other":{"":1}})");
    // Values of an unexpected type, here a number for "props" and below a number and an array for
    // its tables, pass through unchanged.
    EXPECT_EQ(Patched(R"({"props":5})"), R"({"props":5})");
    EXPECT_EQ(Patched(R"({"props":{"sk":7,"ti":[1]}})"), R"({"props":{"sk":7,"ti":[1]}})");
    // Null tables are accepted; the check is simply that the call returns.
    UserSettingsPatcher::PatchUpUserSettings(nullptr, nullptr);
}

class FixedAmount final : public IStartingInventoryAmountRetriever {
public:
    explicit FixedAmount(StartingInventoryAmount amount) : amount(std::move(amount)) {}
    StartingInventoryAmount Get() override { return amount; }
    StartingInventoryAmount amount;
};

// Keeps the writes as a list, not a map, so that order and repeated writes both show up in the
// comparison.
class RecordingInventory final : public Client::UserSettings::IStartingInventoryState {
public:
    void SetAmount(Korvane::UserSettingsManager&, const std::string& item, std::int32_t amount) override {
        written.emplace_back(item, amount);
    }
    std::vector<std::pair<std::string, std::int32_t>> written;
};

// Answers 5 for whatever item is asked and notes the name, which lets the test see both the amount
// and which item it was looked up for.
class FixedLimits final : public Client::UserSettings::IInventoryItemLimits {
public:
    std::int32_t GetLimit(const std::string& item) override {
        asked.push_back(item);
        return 5;
    }
    std::vector<std::string> asked;
};

TEST(UserSettingsInitializerTest, ANewSaveGetsEveryPositiveStartingAmountInOrder) {
    auto limits = std::make_shared<FixedLimits>();
    // The starting number of lives is the item limit itself, so the fake's 5 comes back as the
    // amount.
    EXPECT_EQ(Client::UserSettings::LivesStartingInventoryAmountRetriever(limits).Get().Amount, 5);
    EXPECT_EQ(limits->asked, std::vector<std::string>{"Life"});
    auto inventory = std::make_shared<RecordingInventory>();
    // Coin has amount 0 and sits between two positive entries, so the expected list of Life 5 and
    // Gem 1 shows that a zero is skipped without ending the loop.
    auto initializer = std::make_shared<Client::UserSettings::UserSettingsInitializer>(
        std::vector<std::shared_ptr<IStartingInventoryAmountRetriever>>{
            std::make_shared<FixedAmount>(StartingInventoryAmount{"Life", 5}),
            std::make_shared<FixedAmount>(StartingInventoryAmount{"Coin", 0}),
            std::make_shared<FixedAmount>(StartingInventoryAmount{"Gem", 1})},
        inventory);
    const auto data = Client::UserSettings::UserSettingsInitializationDataRetriever(
                          initializer, std::make_shared<UserSettingsPatcher>())
                          .Get();
    // A fresh store runs it once; a store that finds saved data does not.
    auto storage = std::make_shared<UserSettingsTests::MemoryStorage>();
    UserSettingsTests::Store fresh(storage, UserSettingsTests::TestProviders(), data);
    EXPECT_EQ(inventory->written,
              (std::vector<std::pair<std::string, std::int32_t>>{{"Life", 5}, {"Gem", 1}}));
    // The first store has to be saved, since the second one tells an existing save from a new one
    // by what it finds in the shared storage.
    fresh.manager->SaveLocalSettingsForAllTypes();
    fresh.manager->ApplyPendingSave();
    UserSettingsTests::Store loaded(storage, UserSettingsTests::TestProviders(), data);
    // Both stores were given the same data and recorder, so a second run of the defaults would
    // have raised the count from 2 to 4.
    EXPECT_EQ(inventory->written.size(), 2u);
}

TEST(UserSettingsProviderTest, EveryQuestionLogsThatItHasNoViewAndAnswersCancel) {
    Client::UserSettings::UserSettingsProvider provider;
    LogCapture capture;
    // The answers are shared with the routines, so they can still be read after the fibers that
    // ran them are gone.
    auto switchAnswer = std::make_shared<Fibers::EnumeratorResult<Korvane::LoginPickResult>>();
    auto cloudAnswer = std::make_shared<Fibers::EnumeratorResult<Korvane::LoginPickResult>>();
    std::vector<Fibers::Routine> routines;
    routines.push_back(provider.ShowApplicationQuitView());
    routines.push_back(provider.ChooseUserSettingsForUserSwitch("TestAccount", {}, {}, switchAnswer));
    routines.push_back(provider.ChooseLocalOrCloudUserSettings({}, {}, cloudAnswer));
    // Each routine is moved into its own fiber and stepped to its end before the next starts,
    // which makes the order of the logged errors match the order of the list.
    for (auto& routine : routines) {
        Fibers::Fiber fiber;
        fiber.Start(std::move(routine));
        while (!fiber.IsTerminated())
            fiber.Step();
    }
    EXPECT_EQ(switchAnswer->value, Korvane::LoginPickResult::Cancel);
    EXPECT_EQ(cloudAnswer->value, Korvane::LoginPickResult::Cancel);
    EXPECT_EQ(capture.Console(Engine::LogType::Error),
              (std::vector<std::string>{"ShowApplicationQuitView needs implementing",
                                        "ChooseUserSettingsForUserSwitch needs implementing",
                                        "ChooseLocalOrCloudUserSettings needs implementing"}));
}

} // namespace

} // namespace UserSettingsInitializationTest
