/*
 * Checks when a player's level is close enough to a feature's unlock level for its notifications
 * to be scheduled. Small fakes supply configuration and level; the lead, meaning how many levels
 * early scheduling may begin, comes from the per-type or general settings, and each requirement
 * combines it with the feature's own switch and unlock level. The tournament tests also run a real
 * feature manager, because that requirement depends on a registered handler and on upcoming or
 * activated features. The last test checks what the composer registers, and in which order.
 */
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesRequirements.h"

#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/eoc_tournament/EocTournamentConfig.h"
#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/level_climb/LevelClimbFeatureRecords.h"
#include "liveops/level_rush/LevelRushFeatureRecords.h"
#include "liveops/local_notifications_for_features/LocalNotificationsForFeaturesConfig.h"
#include "liveops/season_pass/SeasonPassRecords.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"

#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <typeindex>

namespace LocalNotificationsForFeaturesRequirementsTest {

using namespace Client::LocalNotificationsForFeatures;
namespace Cfg = KorvaneModules::Configuration;

// Plays both the factory and the repository getter, so one map of modules, keyed by type, backs
// every lookup. Tests change the map or the records in it between calls.
class Configuration final : public Cfg::IConfigurationGetterFactory,
                            public Cfg::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<Cfg::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        // The aliasing constructor with an empty owner yields a pointer to this object that owns
        // nothing. It avoids a second owner that would delete the object, but the result is valid
        // only while the Configuration itself lives.
        return std::shared_ptr<Cfg::IConfigurationRepositoryGetter>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        auto found = modules.find(type);
        // A type that was never set gives null, which is how a test expresses a missing module.
        return found != modules.end() ? found->second : nullptr;
    }
    // A second call for the same type replaces the stored record, so a reference from an earlier
    // call must not be used after that, nor after the map is cleared.
    template <class T> T& Set() {
        auto config = std::make_shared<T>();
        modules[typeid(T)] = config;
        return *config;
    }
    std::map<std::type_index, std::shared_ptr<void>> modules;
};

class Progression final : public KorvaneModules::MainLevelsProgression::IMainLevelsProgression {
public:
    std::function<void()>& ProgressionChanged() override { return changed; }
    // The index is zero-based and the number one-based: level 1 gives index 0, and the level 0
    // used in some cases gives -1.
    std::int32_t CurrentLevelIndex() override { return level - 1; }
    std::int32_t CurrentLevelNumber() override { return level; }
    bool CompletedAllAvailableLevels() override { return false; }
    std::int32_t NumAvailableLevels() override { return 1000; }
    // Starts as a callable that does nothing, because an empty std::function would throw if it
    // were invoked.
    std::function<void()> changed = [] {};
    std::int32_t level = 1;
};

struct LevelClimbSwitch final : ILevelClimbFeatureEnabled {
    bool FeatureEnabled() override { return enabled; }
    bool enabled = true;
};

// Holds the shared setup of one case. Members initialize in declaration order, so configuration
// has to stay above lead, whose initializer uses it, and the constructor body runs after both.
struct Fixture {
    Fixture() {
        auto& notifications = configuration->Set<LocalNotificationsForFeaturesConfig>();
        // Both raw pointers reach into the stored module. They dangle once that module is replaced
        // or cleared from the map, unless something else still holds it.
        general = notifications.GeneralSettings.get();
        perType = &notifications.FeatureSpecificSettings;
    }
    std::shared_ptr<Configuration> configuration = std::make_shared<Configuration>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<LocalNotificationsForFeaturesLevelRequirement> lead =
        std::make_shared<LocalNotificationsForFeaturesLevelRequirement>(configuration);
    LocalNotificationsForFeaturesGeneralSettings* general;
    std::vector<LocalNotificationsForFeaturesSpecificFeatureSettings>* perType;
};

TEST(LocalNotificationsForFeaturesLevelRequirement, FirstMatchingPerTypeEntryElseTheGeneralValue) {
    Fixture f;
    f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = 3;
    EXPECT_EQ(f.lead->GetLevelsBeforeFeatureUnlockToScheduleNotifications("level-rush-2"), 3);
    // The list is built to trip a careless search: another type comes first, then an entry without
    // a type that must match nothing, then two entries for the same type, of which the first, 5,
    // wins over 7. The -4 shows that a negative lead is returned as it is and not clamped.
    f.perType->push_back({"season-pass-2", -4});
    f.perType->push_back({std::nullopt, 9});
    f.perType->push_back({"level-rush-2", 5});
    f.perType->push_back({"level-rush-2", 7});
    EXPECT_EQ(f.lead->GetLevelsBeforeFeatureUnlockToScheduleNotifications("level-rush-2"), 5);
    EXPECT_EQ(f.lead->GetLevelsBeforeFeatureUnlockToScheduleNotifications("season-pass-2"), -4);
    EXPECT_EQ(f.lead->GetLevelsBeforeFeatureUnlockToScheduleNotifications("Level-Rush-2"), 3); // ordinal
    f.configuration->modules.clear(); // no module: the defaults
    EXPECT_EQ(f.lead->GetLevelsBeforeFeatureUnlockToScheduleNotifications("level-rush-2"), 0);
}

// The expected values follow one rule: the level must be at least max(1, unlock level - lead).
// With unlock 20 and lead 3 the threshold is 17, so 17 passes and 16 fails; with lead 50 the
// difference is -30 and the floor of 1 applies.
TEST(LocalNotificationsForFeaturesRequirements, LevelRushAndSeasonPassWithinReachOfTheirUnlockLevels) {
    struct Case {
        const char* name;
        std::int32_t generalLead;
        // When empty, no per-type entry is added and level rush uses the general lead. Season pass
        // uses the general lead in every case, which is why the two expected results can differ.
        std::optional<std::int32_t> rushLead;
        std::int32_t unlockLevel, level;
        bool rush, seasonPass;
    };
    const Case cases[] = {
        {"general lead 3: from level 17", 3, std::nullopt, 20, 17, true, true},
        {"one short of the lead", 3, std::nullopt, 20, 16, false, false},
        {"per-type lead for level rush only", 3, 5, 20, 15, true, false},
        {"a lead beyond the unlock level still needs level 1", 50, std::nullopt, 20, 1, true, true},
        {"level 0 never passes", 50, std::nullopt, 20, 0, false, false},
        {"a negative lead raises the threshold", 0, -2, 20, 21, false, true},
        {"lead -2 with unlock 20 needs 22", 0, -2, 20, 22, true, true},
        {"extreme values do not overflow", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false, false},
        {"the largest lead", INT32_MAX, INT32_MAX, INT32_MIN, 1, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = c.generalLead;
        if (c.rushLead) f.perType->push_back({"level-rush-2", *c.rushLead});
        auto& rush = f.configuration->Set<KorvaneModules::LevelRush::LevelRushConfig>();
        rush.FeatureEnabled = true;
        rush.UnlocksAtLevel = c.unlockLevel;
        auto& pass = f.configuration->Set<KorvaneModules::SeasonPass2::SeasonPassConfig>();
        pass.FeatureEnabled = true;
        pass.LevelRequired = c.unlockLevel;
        f.progression->level = c.level;
        LocalNotificationsLevelRushUnlockRequirement rushRequirement(f.progression, f.lead, f.configuration);
        LocalNotificationsSeasonPassUnlockRequirement passRequirement(f.progression, f.lead, f.configuration);
        EXPECT_EQ(rushRequirement.IsSatisfied(), c.rush) << c.name;
        EXPECT_EQ(passRequirement.IsSatisfied(), c.seasonPass) << c.name;
        // The flags change after the requirements were built and already answered, so the answer
        // may not be cached; the switch has to be read on each call.
        rush.FeatureEnabled = false;
        pass.FeatureEnabled = false;
        EXPECT_FALSE(rushRequirement.IsSatisfied()) << c.name << ", switched off";
        EXPECT_FALSE(passRequirement.IsSatisfied()) << c.name << ", switched off";
    }
}

TEST(LocalNotificationsForFeaturesRequirements, BattleRoyaleIgnoresLeadsAndTeamCollectionNeedsItsEntry) {
    Fixture f;
    // If a lead counted here, -100 would push the threshold at least 100 levels up and level 1
    // would fail. Setting it both generally and per type rules out either source.
    f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = -100;
    f.perType->push_back({"battle-royale", -100});
    LocalNotificationsBattleRoyaleUnlockRequirement royale(f.progression, f.configuration);
    EXPECT_TRUE(royale.IsSatisfied()); // default record: enabled
    f.progression->level = 0;
    EXPECT_FALSE(royale.IsSatisfied());
    f.progression->level = 1;
    // The module is added after the requirement was constructed, so the requirement must look the
    // configuration up at call time instead of keeping what it found at first.
    f.configuration->Set<KorvaneModules::BattleRoyale::BattleRoyaleConfig>().FeatureEnabled = false;
    EXPECT_FALSE(royale.IsSatisfied());

    // A lead of 2 on unlock level 10 gives a threshold of 8. Level 8 is therefore high enough in
    // the first two checks, and only the missing or disabled entry can make them fail.
    f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = 2;
    f.perType->clear();
    f.progression->level = 8;
    LocalNotificationsTeamCollectionUnlockRequirement withoutEntry(
        f.progression, f.lead, ProgressionFeatureTests::ConfigGetterOf({}));
    EXPECT_FALSE(withoutEntry.IsSatisfied());
    LocalNotificationsTeamCollectionUnlockRequirement disabled(
        f.progression, f.lead,
        ProgressionFeatureTests::ConfigGetterOf(
            {ProgressionFeatureTests::Entry("TeamCollection", false, 10)}));
    EXPECT_FALSE(disabled.IsSatisfied());
    LocalNotificationsTeamCollectionUnlockRequirement enabled(
        f.progression, f.lead,
        ProgressionFeatureTests::ConfigGetterOf(
            {ProgressionFeatureTests::Entry("TeamCollection", true, 10)}));
    EXPECT_TRUE(enabled.IsSatisfied());
    f.progression->level = 7;
    EXPECT_FALSE(enabled.IsSatisfied());

    auto levelClimb = std::make_shared<LevelClimbSwitch>();
    // The level is still 7 from the step above and the lead still 2, so 9 - 2 = 7 is just reached.
    // Turning the separate switch off is then the only change before the second check.
    f.configuration->Set<KorvaneModules::LevelClimb::LevelClimbClientTournamentConfig>()
        .ProgressRequiredToJoin = 9;
    LocalNotificationsLevelClimbUnlockRequirement climb(f.progression, f.lead, f.configuration, levelClimb);
    EXPECT_TRUE(climb.IsSatisfied());
    levelClimb->enabled = false;
    EXPECT_FALSE(climb.IsSatisfied());
}

// The handler's type string has to equal the Type of the features below, since the manager is
// asked about tournaments under that name.
struct EocHandler final : FeatureManagerTesting::TestHandler {
    std::string FeatureType() const override { return "eoc-tournament"; }
};

class EocRequirementTest : public FeatureManagerTesting::FeatureManagerFixture {
protected:
    LocalNotificationsEOCTournamentUnlockRequirement Requirement() {
        // The fixture owns the manager, so the deleter does nothing; a normal one would destroy it
        // a second time. The requirement must not outlive the fixture.
        auto managerRef = std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager>(
            &Manager(), [](KorvaneModules::FeatureManager::IFeatureManager*) {});
        return LocalNotificationsEOCTournamentUnlockRequirement(f.progression, f.lead, f.configuration,
                                                                managerRef);
    }
    // Puts a tournament in the provider's upcoming list, starting 1000 after the fake clock's
    // present time and ending 5000 after it. The minimum level travels in the metadata under "lp".
    KorvaneModules::FeatureManager::Feature Upcoming(const std::string& id, std::int32_t minLevel) {
        auto feature = std::make_shared<KorvaneModules::FeatureManager::FeatureData>();
        feature->Id = id;
        feature->Type = "eoc-tournament";
        feature->StartUnixTime = clock->now + 1000;
        feature->EndUnixTime = clock->now + 5000;
        (*feature->MetaData)["lp"] = minLevel;
        provider->upcoming.push_back(feature);
        return feature;
    }
    Fixture f;
};

// Opens one gate at a time, so each check fails for a single known reason. With level 10 and lead
// 2, a minimum level of 30 needs level 28 and is out of reach, while 12 needs exactly 10.
TEST_F(EocRequirementTest, SatisfiedByAnUpcomingTournamentWithinReachOnlyWhileEnabledAndHandled) {
    f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = 2;
    f.progression->level = 10;
    Upcoming("far", 30);
    auto requirement = Requirement();
    EXPECT_FALSE(requirement.IsSatisfied()); // switched off by default
    f.configuration->Set<KorvaneModules::EocTournament::EocTournamentConfig>().Enabled = true;
    EXPECT_FALSE(requirement.IsSatisfied()); // its handler is not registered
    Manager().RegisterFeatureHandler(handler);
    EXPECT_FALSE(requirement.IsSatisfied()); // another type's handler
    Manager().RegisterFeatureHandler(std::make_shared<EocHandler>());
    EXPECT_FALSE(requirement.IsSatisfied()); // level 10 is not within 2 of 30
    provider->upcoming.clear();              // the manager lists one upcoming feature of a type
    Upcoming("near", 12);
    EXPECT_TRUE(requirement.IsSatisfied());
}

TEST_F(EocRequirementTest, AnActivatedTournamentWithinReachSatisfiesToo) {
    // With lead 0 the threshold is the tournament's own minimum level of 10: level 10 passes and
    // level 9 fails.
    f.general->LevelsBeforeFeatureUnlockToScheduleNotifications = 0;
    f.progression->level = 10;
    f.configuration->Set<KorvaneModules::EocTournament::EocTournamentConfig>().Enabled = true;
    auto eoc = std::make_shared<EocHandler>();
    Manager().RegisterFeatureHandler(eoc);
    auto requirement = Requirement();
    // This feature began 10 ago, so it is running and not upcoming. Being listed is not enough; it
    // counts only after ActivateFeature has returned an activated one.
    auto listed = List("running", clock->now - 10, clock->now + 1000, 1, "eoc-tournament");
    (*listed->MetaData)["lp"] = 10;
    cache->Set(*listed);
    EXPECT_FALSE(requirement.IsSatisfied()) << "an available one does not count";
    ASSERT_NE(Manager().ActivateFeature(eoc, *listed), nullptr);
    EXPECT_TRUE(requirement.IsSatisfied());
    f.progression->level = 9;
    EXPECT_FALSE(requirement.IsSatisfied());
}

// Keeps only the type names, in the order of the calls, and lets the requirement objects go.
class RecordingRegisterer final
    : public KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirementRegisterer {
public:
    void Register(std::shared_ptr<KorvaneModules::LocalNotifications::ILocalNotificationsFeatureRequirement>
                      r) override {
        types.push_back(r->FeatureType());
    }
    std::vector<std::string> types;
};

TEST_F(EocRequirementTest, TheComposerRegistersTheSixRequirementsInOrder) {
    auto registerer = std::make_shared<RecordingRegisterer>();
    // Constructing the composer is enough to trigger the registration; no further call follows. No
    // feature module is configured here, so registering does not depend on a feature being
    // enabled.
    LocalNotificationsForFeaturesClientSystemComposer composer(
        f.configuration,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager>(
            &Manager(), [](KorvaneModules::FeatureManager::IFeatureManager*) {}),
        ProgressionFeatureTests::ConfigGetterOf({}), f.progression, std::make_shared<LevelClimbSwitch>(),
        registerer);
    // Comparing vectors fixes the order as well as the set of names, so adding or moving a
    // requirement in the composer means changing this list too.
    EXPECT_EQ(registerer->types,
              (std::vector<std::string>{"level-rush-2", "season-pass-2", "battle-royale", "eoc-tournament",
                                        "level-climb-tournament", "team-collection"}));
}

} // namespace LocalNotificationsForFeaturesRequirementsTest
