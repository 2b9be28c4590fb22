/*
 * Tests the user settings store at two levels: as a list of providers found through a type
 * registry, and as a built system that reads and writes signed player prefs in a temporary folder.
 * The on-disk tests share a fixture that sets the secret, opens the folder and registers the types
 * before a system is built. They change a state in place, request a save with SaveLocalSettings,
 * and let a player's step, a pause, a quit or ApplyPendingSave carry it out. NewProcess then drops
 * the system and reopens the folder, so the next Build has to read from disk.
 */
#include "app/composition/UserSettingsComposition.h"

#include "app/composition/ContainerTypeList.h"
#include "app/composition/GameComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "core/di/DIContainer.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/lives/LivesRecords.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "services/user_settings/UserSettingsManager.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "social/teams/TeamRecords.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace UserSettingsCompositionTest {

namespace {

using namespace KorvaneModules;
using Korvane::UserSettingsManager;
using MainLevelsProgression::MainLevelsProgressionState;

// Where the main level progress is stored; the tests seed and corrupt the record through this key
// and look for its rescued text under the same key plus ".unreadable".
constexpr const char* kHglpKey = "UserSettingsManagerLocalPrivateUserSettings_hglp";

std::vector<Korvane::SettingsProvider> BakedProviders() {
    // Static, so a second call registers into the same registry again; both registrations must
    // accept types that are already there.
    static ReflectionUtilities::TypeRegistry registry;
    Korvane::RegisterUserSettingsTypes(registry);
    Code::BootStrapping::RegisterUserSettingsCompositionTypes(registry);
    return Korvane::SettingsProviderUtilities(registry).GetAll();
}

// The store finds the game's providers by the class's name: the same ones, in the same order, as
// the game's baked map holds.
TEST(BakedSettingsProvidersTest, TheGamesProvidersAreFoundByNameInTheirOrder) {
    // Pairs of attribute name and type name in vectors, so the comparison fails on a changed order
    // as well as on a missing provider.
    std::vector<std::pair<std::string, std::string>> found, baked;
    for (const auto& provider : BakedProviders())
        found.emplace_back(provider.Attribute.Name, provider.TypeName);
    const auto map = UserSettings::BakedSettingsProviders::GetBakedMap();
    for (const auto& provider : map->Providers)
        baked.emplace_back(provider.Attribute.Name, provider.TypeName);
    // Without this, two empty lists would compare equal and the test would pass having found
    // nothing.
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(found, baked);
}

TEST(BakedSettingsProvidersTest, EveryProvidersFreshStateIsAnObjectThatReadsBack) {
    for (const auto& provider : BakedProviders()) {
        SCOPED_TRACE(provider.Attribute.Name);
        const auto state = provider.Create();
        // The states are handled without their types here, so the round trip is judged on tables:
        // fresh state to table, table to a second state, and that state to a table again.
        const auto table = provider.ToTable(state.get());
        ASSERT_NE(table.AsObject(), nullptr);
        const auto decoded = provider.FromTable(table);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(provider.ToTable(decoded.get()), table);
    }
}

TEST(BakedSettingsProvidersTest, AMissingBakedListIsABakedTypeNotFoundException) {
    // A registry of its own, because the shared one in BakedProviders also holds the composition's
    // types. With only the store's types registered, the lookup by name has nothing to find.
    ReflectionUtilities::TypeRegistry registry;
    Korvane::RegisterUserSettingsTypes(registry);
    try {
        Korvane::SettingsProviderUtilities(registry).GetAll();
        FAIL() << "expected BakedTypeNotFoundException";
    } catch (const Korvane::BakedTypeNotFoundException& e) {
        // Only the start of the message is fixed; the text after the type name is free to change.
        EXPECT_TRUE(std::string(e.what()).starts_with("Could not load baked settings provider type: "
                                                      "KorvaneModules.UserSettings.BakedSettingsProviders"));
    }
}

// The store on a real data folder through the signed player prefs.
class UserSettingsOnDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        KorvanePlayerPrefs::Initialize(kSecret);
        Engine::PlayerPrefs::Open(data.Path());
        RegisterTypes();
    }
    // As the game's composition does at every start: the registry goes with an engine's run.
    static void RegisterTypes() {
        Korvane::RegisterUserSettingsTypes(ReflectionUtilities::TypeRegistry::Default());
        Code::BootStrapping::RegisterUserSettingsCompositionTypes(
            ReflectionUtilities::TypeRegistry::Default());
    }
    void TearDown() override {
        // The system goes before the prefs close, so nothing it does on destruction meets a closed
        // store.
        system.reset();
        Engine::PlayerPrefs::Close();
    }
    // A new process on the same data folder: only what reached the disk survives; it sets the
    // secret again, as the engine's run that ended took it.
    void NewProcess() {
        system.reset();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(data.Path());
        KorvanePlayerPrefs::Initialize(kSecret);
        RegisterTypes();
    }
    static constexpr const char* kSecret = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    // Within one test, call NewProcess before building again: the assignment creates the new
    // system while an old one would still be alive.
    void Build() {
        system = std::dynamic_pointer_cast<Korvane::UserSettingsSystem>(
            Korvane::UserSettingsSystemBuilder().Build());
        ASSERT_TRUE(system);
    }
    // Wraps the current system's store anew on each call. Wrappers made from one system reach the
    // same state, so a change through a temporary one is still there for a later save; take a new
    // one after NewProcess.
    Code::BootStrapping::MainLevelsProgressionUserSettings Progression() {
        return Code::BootStrapping::MainLevelsProgressionUserSettings(system->userSettings);
    }

    TestSupport::TempFolder data;
    std::shared_ptr<Korvane::UserSettingsSystem> system;
};

TEST_F(UserSettingsOnDiskTest, WhatTheEarlierStoreWroteIsReadUnchanged) {
    // The earlier store kept each state as compact JSON in a signed string under the same name.
    MainLevelsProgressionState progress;
    progress.MainLevelIndex = 6;
    KorvanePrefs::PlayerPrefsSignedString("", kHglpKey).Save(JsonSerializer::Encode(progress));
    LivesForInventoryItems::LivesFirstTimePlayingState lives;
    lives.FirstTimeHandled = true;
    KorvanePrefs::PlayerPrefsSignedString("", "UserSettingsManagerLocalPrivateUserSettings_livesFirstTime")
        .Save(JsonSerializer::Encode(lives));
    // Closing and reopening makes the two seeded records come back from the folder.
    NewProcess();

    Build();
    EXPECT_EQ(Progression().GetSettings().MainLevelIndex, 6);
    EXPECT_TRUE(system->userSettings->GetSettings<LivesForInventoryItems::LivesFirstTimePlayingState>()
                    ->FirstTimeHandled);
    EXPECT_EQ(UserSettingsManager::Instance(), system->userSettings.get());
}

TEST_F(UserSettingsOnDiskTest, ProgressSavedAtTheEndOfAFrameSurvivesARestart) {
    {
        // Lives only in this block, so the player has ended before NewProcess imitates the
        // restart.
        Engine::Player player;
        Build();
        auto progression = Progression();
        EXPECT_EQ(progression.GetSettings().MainLevelIndex, 0);
        progression.GetSettings().MainLevelIndex = 1;
        progression.SaveLocalSettings();
        // Two requests in one frame: the single step below must leave nothing pending.
        progression.SaveLocalSettings();
        player.Step(1.0 / 60.0);
        EXPECT_FALSE(dynamic_cast<UserSettingsManager&>(*system->userSettings).SavePending());
    }
    NewProcess();
    Build();
    EXPECT_EQ(Progression().GetSettings().MainLevelIndex, 1) << "level 2 is current after the restart";

    // A stored record that fails to decode reads fresh, and its text is kept.
    KorvanePlayerPrefs::SetSecuredString(kHglpKey, "{\"mli\":1e20}");
    // The text is valid JSON, but 1e20 is beyond even a 64-bit integer (about 9.2e18), so it can't
    // become a level index.
    KorvanePlayerPrefs::Save();
    NewProcess();
    Build();
    EXPECT_EQ(Progression().GetSettings().MainLevelIndex, 0);
    system->userSettings->SaveLocalSettings();
    // The player ended with its block, so no frame will apply the save; it is done by hand.
    dynamic_cast<UserSettingsManager&>(*system->userSettings).ApplyPendingSave();
    EXPECT_EQ(KorvanePlayerPrefs::GetSecuredString(std::string(kHglpKey) + ".unreadable", ""),
              "{\"mli\":1e20}");
}

TEST_F(UserSettingsOnDiskTest, APendingSaveIsWrittenWhenTheApplicationPausesOrQuits) {
    // Never stepped in this test, so the end of a frame can't be what writes the saves.
    Engine::Player player;
    Build();
    Progression().GetSettings().MainLevelIndex = 3;
    system->userSettings->SaveLocalSettings();
    Engine::Scene::BroadcastApplicationPause(true);
    EXPECT_FALSE(dynamic_cast<UserSettingsManager&>(*system->userSettings).SavePending());
    Progression().GetSettings().MainLevelIndex = 4;
    system->userSettings->SaveLocalSettings();
    Engine::Scene::BroadcastApplicationQuit();
    NewProcess();
    Build();
    // 4 is the value set after the pause; reading 3 would mean that only the pause had written.
    EXPECT_EQ(Progression().GetSettings().MainLevelIndex, 4);
}

TEST_F(UserSettingsOnDiskTest, TheContainerServesTheTypedGettersOverTheOneStore) {
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    AutogeneratedDI generated(registry);
    DI::DIContainer container(generated.GetSupportedTypes(), std::nullopt, &registry);
    // The game's bindings say which of the configuration's two factories each consumer reads.
    Code::BootStrapping::BootPlugins plugins;
    Code::BootStrapping::GameComposition::ConfigureDI(container.Configuration(), plugins, {});
    auto store = container.Resolver().Resolve<Korvane::IUserSettings>();
    auto progression = container.Resolver().Resolve<MainLevelsProgression::IMainLevelsProgressionSettings>();
    auto tutorials = container.Resolver().Resolve<DynamicLevelTutorials::IDynamicTutorialUserSettings>();
    ASSERT_TRUE(store && progression && tutorials);
    // Written through the typed getter and read through the store: a getter holding a copy would
    // leave the store's index at 0.
    progression->GetSettings().MainLevelIndex = 2;
    EXPECT_EQ(store->GetSettings<MainLevelsProgressionState>()->MainLevelIndex, 2);
    EXPECT_EQ(tutorials->GetSettings(),
              store->GetSettings<DynamicLevelTutorials::PersistedDynamicTutorialState>());
    // The resolved store must also be the static instance, or code using Instance() would work on
    // different settings.
    EXPECT_EQ(UserSettingsManager::Instance(), store.get());
}

TEST_F(UserSettingsOnDiskTest,
       TheStreakCountersSurviveARestartAndAnUnreadableRecordReadsAsNewKeepingItsText) {
    using LevelStreakTracking::LevelStreakTrackingState;
    constexpr const char* kLatsKey = "UserSettingsManagerLocalPrivateUserSettings_lats";
    {
        Engine::Player player;
        Build();
        auto state = system->userSettings->GetSettings<LevelStreakTrackingState>();
        ASSERT_TRUE(state);
        state->Timestamp = 5'000'000'000; // beyond 32 bits
        state->LongestWinStreak = 6;
        state->LongestFirstAttemptStreak = 4;
        state->IsInitialized = true;
        system->userSettings->SaveLocalSettings();
        player.Step(1.0 / 60.0);
    }
    NewProcess();
    Build();
    auto restored = system->userSettings->GetSettings<LevelStreakTrackingState>();
    // Cut to 32 bits, the value would come back as 705032704.
    EXPECT_EQ(restored->Timestamp, 5'000'000'000);
    EXPECT_EQ(restored->LongestWinStreak, 6);
    EXPECT_EQ(restored->LongestFirstAttemptStreak, 4);

    // Three ways to fail: a number past a double's range (about 1.8e308), an array where the
    // record is an object, and text that breaks off.
    for (const char* bad : {"{\"t\":1e400}", "[1,2]", "{\"cws\":"}) {
        SCOPED_TRACE(bad);
        KorvanePlayerPrefs::SetSecuredString(kLatsKey, bad);
        KorvanePlayerPrefs::Save();
        NewProcess();
        Build();
        auto fresh = system->userSettings->GetSettings<LevelStreakTrackingState>();
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->LongestWinStreak, 0);
        // The record saved earlier had this flag set, so false shows that nothing of it leaked
        // into the new one.
        EXPECT_FALSE(fresh->IsInitialized) << "reads as a new record";
        system->userSettings->SaveLocalSettings();
        dynamic_cast<UserSettingsManager&>(*system->userSettings).ApplyPendingSave();
        // Each pass expects its own text, so a later unreadable record replaces the one kept
        // before it.
        EXPECT_EQ(KorvanePlayerPrefs::GetSecuredString(std::string(kLatsKey) + ".unreadable", ""), bad);
    }
}

} // namespace

} // namespace UserSettingsCompositionTest
