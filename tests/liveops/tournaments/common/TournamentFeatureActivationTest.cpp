// A tournament feature of the tests' own over the real feature manager: its instance state, the
// info-screen counter, the level requirements and the input blocker.
#include "liveops/tournaments/common/TournamentFeatureActivation.h"

#include "core/fibers/Fiber.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

namespace TournamentFeatureActivationTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;

namespace {

using namespace FeatureManagerTesting;
using namespace KorvaneModules::TournamentCommon;

// Adds one field of its own to the shared tournament meta data. ObjectiveType, which the tests
// read through it, is inherited from the base.
struct CupMetaData : TournamentFeatureMetaData {
    std::int32_t MinimumLevels = -1;
};
// Base brings in the description of the inherited fields. Without it only minimumLevels would be
// described here, and the ObjectiveType written by Start would have no field to land in.
void DescribeJson(JSON::RecordBuilder<CupMetaData>& r) {
    r.Name("TournamentActivationTest.CupMetaData")
        .Field("minimumLevels", &CupMetaData::MinimumLevels)
        .Base<TournamentFeatureMetaData>();
}

// Ties the three record types to the type name "cup". Start lists its features under the same
// name, and the two must agree for the manager to match a feature with this handler.
struct CupHandler final : FM::IFeatureTypeHandlerOf<TournamentFeatureInstanceCustomData, CupMetaData,
                                                    TournamentCommonTypeCustomData> {
    std::string FeatureType() const override { return "cup"; }
};

// Answers yes to both activation questions it overrides, so a refusal can come only from the base
// class or the manager. The using declarations make LocalFeatureDuration callable from the tests
// and take over the base's constructors.
class Cup final : public TournamentFeatureActivationBase<CupMetaData, TournamentFeatureInstanceCustomData> {
public:
    using TournamentFeatureActivationBase::LocalFeatureDuration;
    using TournamentFeatureActivationBase::TournamentFeatureActivationBase;
    bool FeatureEnabled() override { return true; }

protected:
    bool ShouldActivateFeatureInternal(const CupMetaData*) override { return true; }
    void SetupFeatureInstance(const FM::ActivatedFeature&) override {}
};

// Counts the saves, which is how the tests tell a setter that stored something from one that
// returned early.
struct CountingSettings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

class TournamentActivationTest : public FeatureManagerFixture {
protected:
    // The handler and the settings are initialised as members before this body runs, so both can
    // be passed on here. The activation gets the same handler object that was registered.
    TournamentActivationTest() {
        Manager().RegisterFeatureHandler(cup);
        activation = std::make_shared<Cup>(ManagerPtr(), cup, settings);
    }
    // The fixture keeps ownership of the manager, so the deleter does nothing. With the default
    // deleter, the last shared pointer to go would delete an object it does not own.
    std::shared_ptr<FM::IFeatureManager> ManagerPtr() {
        return std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
    }
    // Lists a feature whose window is already open, from 10 before the clock to 1000 after it, and
    // activates it. A failed ASSERT_TRUE returns from this helper only; the calling test runs on
    // without an instance.
    void Start(const std::string& id, const std::string& objective = "stars") {
        FM::Feature feature = List(id, clock->now - 10, clock->now + 1000, 1, "cup");
        (*feature->MetaData)["ObjectiveType"] = objective;
        // Comes after the objective is written, so that what goes into the cache already carries
        // it, and before the activation looks for a feature to start.
        cache->Set(*feature);
        ASSERT_TRUE(activation->ShouldActivateFeature());
        activation->ActivateFeature();
    }

    std::shared_ptr<CupHandler> cup = std::make_shared<CupHandler>();
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>();
    std::shared_ptr<Cup> activation;
};

// Start is not called, so there is no instance to read from or write to. Getters must cope with
// that instead of dereferencing a null record.
TEST_F(TournamentActivationTest, WithoutAnInstanceGettersAnswerDefaultsAndSettersDoNothing) {
    EXPECT_EQ(activation->GetMetaData(), nullptr);
    EXPECT_EQ(activation->GetInstanceCustomData(), nullptr);
    EXPECT_EQ(activation->TournamentBucketID(), "");
    EXPECT_FALSE(activation->TriedToJoinTournament());
    EXPECT_FALSE(activation->CanJoinTournament());
    EXPECT_FALSE(activation->HasJoinedTournament());
    EXPECT_FALSE(activation->TournamentIsInProgress());
    activation->SetTriedToJoinTournament();
    activation->SetCanJoinTournament();
    activation->SetHasJoinedTournament("bucket");
    // Three setters ran, and none reached the save.
    EXPECT_EQ(settings->saves, 0);
    EXPECT_EQ(activation->LocalFeatureDuration(), 0);
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(500)) << "never a local feature";
    TournamentFeatureObjectiveTypeGetter<CupMetaData, TournamentFeatureInstanceCustomData> objective(
        activation);
    EXPECT_EQ(objective.Get(), "");
}

TEST_F(TournamentActivationTest, JoiningStoresTheInstanceAndBucketAndEverySetterSaves) {
    Start("cup-7", "moves");
    // This is the live record, not a copy: values written through it are seen by the activation,
    // and the activation's setters show up in it.
    auto data = activation->GetInstanceCustomData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(activation->GetMetaData()->ObjectiveType, "moves");
    using ObjectiveGetter =
        TournamentFeatureObjectiveTypeGetter<CupMetaData, TournamentFeatureInstanceCustomData>;
    EXPECT_EQ(ObjectiveGetter(activation).Get(), "moves");
    EXPECT_TRUE(activation->TournamentIsInProgress());

    data->JoinedInstanceId = "";
    EXPECT_FALSE(activation->HasJoinedTournament()) << "an empty instance id is not joined";
    activation->SetTriedToJoinTournament();
    activation->SetHasJoinedTournament("bucket-42");
    // Only the bucket was passed to SetHasJoinedTournament. The instance id comes from the active
    // feature, the one listed as "cup-7".
    EXPECT_EQ(data->JoinedInstanceId, "cup-7");
    EXPECT_EQ(data->TournamentBucketId, "bucket-42");
    EXPECT_EQ(activation->TournamentBucketID(), "bucket-42");
    EXPECT_TRUE(activation->HasJoinedTournament());
    EXPECT_TRUE(activation->TriedToJoinTournament());
    activation->SetTournamentStarted(true);
    EXPECT_TRUE(activation->GetTournamentStarted());
    // One save each for the tried, joined and started setters. The direct write to
    // JoinedInstanceId went past the activation and is not counted.
    EXPECT_EQ(settings->saves, 3);

    TournamentFeatureInstanceCustomDataGetter<CupMetaData, TournamentFeatureInstanceCustomData> getter(
        activation);
    // Comparing shared pointers compares addresses, so this demands the same record and not merely
    // equal contents.
    EXPECT_EQ(getter.Get(), data);

    // The enabler sets the flag once and saves only then.
    LevelCompleteTournamentEnabler<CupMetaData, TournamentFeatureInstanceCustomData> enabler(activation);
    // The first call takes the count from 3 to 4. The second finds the flag set and leaves the
    // count alone, which spares a save when the enabler is called repeatedly.
    enabler.SetCanJoinTournament();
    enabler.SetCanJoinTournament();
    EXPECT_TRUE(activation->CanJoinTournament());
    EXPECT_EQ(settings->saves, 4);

    // Lands exactly on the end time given in Start. The end is exclusive: at that instant the
    // tournament is already over.
    clock->now += 1000;
    EXPECT_TRUE(activation->TournamentShouldEnd());
    EXPECT_FALSE(activation->TournamentIsInProgress());
}

struct InfoConfig final : ITournamentCommonConfig {
    std::int32_t TimesToShowInfoView() const override { return times; }
    std::int32_t times = 2;
};
// Returns whatever value holds at the time of the call, so a test can swap or edit the
// configuration after the object under test is built. It is null until a test fills it.
template <class T> struct Getter final : KorvaneModules::Configuration::IConfigGetter<T> {
    std::shared_ptr<T> Get() override { return value; }
    std::shared_ptr<T> value;
};

TEST_F(TournamentActivationTest, TheInfoScreenIsShownTheConfiguredNumberOfTimesPerType) {
    auto config = std::make_shared<Getter<ITournamentCommonConfig>>();
    config->value = std::make_shared<InfoConfig>();
    TournamentInfoViewModel<TournamentCommonTypeCustomData, TournamentFeatureInstanceCustomData> model(
        config, ManagerPtr(), cup, settings);
    Start("cup-1");
    // The model was built before the feature started and still finds the instance, so the lookup
    // cannot be tied to construction.
    EXPECT_NE(model.InstanceData(), nullptr);
    std::vector<bool> shown;
    // With a limit of 2, the counter goes 0, 1, 2 and the third question gets false. Marking is a
    // separate step from asking; without it the counter would not move.
    for (int i = 0; i < 3; ++i) {
        shown.push_back(model.ShouldShowInfoView());
        if (shown.back()) model.MarkInfoViewAsSeen();
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
    // The count is kept in the data of the feature type, not of the instance, so it belongs to the
    // type and not to "cup-1" alone.
    EXPECT_EQ(model.TypeData()->TimesSeenInfoView, 2);
    EXPECT_EQ(settings->saves, 2);
}

struct Levels final : IMainLevelsProgress {
    std::int32_t MaxAvailableLevel() override { return max; }
    std::int32_t GetFarthestUnlockedLevelIndex() override { return farthest; }
    std::int32_t max = 500, farthest = 0;
};
// Plays both parts in the test below: the configuration's record and the feature's meta data.
struct Requirements final : IConfigWithLevelRequirements {
    std::int32_t LevelRequired() const override { return required; }
    void SetLevelRequired(std::int32_t value) override { required = value; }
    std::int32_t MinimumLevelsRemaining() const override { return remaining; }
    void SetMinimumLevelsRemaining(std::int32_t value) override { remaining = value; }
    std::int32_t required = 0, remaining = 0;
};

// Two conditions must hold together: enough levels left before the last available one, and the
// required level reached.
TEST(FeatureLevelRequirementsTest, LevelsLeftAndTheLevelReached) {
    auto levels = std::make_shared<Levels>();
    auto config = std::make_shared<Getter<Requirements>>();
    config->value = std::make_shared<Requirements>();
    FeatureLevelRequirements<Requirements> requirements(levels, config);
    Requirements meta;
    struct Case {
        const char* name;
        std::int32_t metaRemaining, configRemaining, required, farthest;
        bool expected;
    };
    // Levels left are 500 minus the farthest index: 480 leaves 20 and meets a minimum of 20, while
    // 481 leaves 19. A meta data value of -1 defers to the configuration, but 0 stands and
    // switches the check off, even when the farthest index is past the last level. The index
    // counts from zero, so 29 means level 30 is reached and 28 does not.
    const Case cases[] = {
        {"configuration's minimum, at the edge", -1, 20, 0, 480, true},
        {"configuration's minimum, one past", -1, 20, 0, 481, false},
        {"no minimum: always enough left", -1, 0, 0, 100000, true},
        {"the meta data's minimum stands", 5, 20, 0, 495, true},
        {"a zero in the meta data means none", 0, 20, 0, 499, true},
        {"level reached", -1, 0, 30, 29, true},
        {"level not reached", -1, 0, 30, 28, false},
        {"a huge minimum does not wrap", -1, 2147483647, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meta.remaining = c.metaRemaining;
        config->value->remaining = c.configRemaining;
        // The required level is set on the configuration only. The meta data's own stays 0, and
        // the case with index 28 still fails, so the configuration's value is the one that
        // decides.
        config->value->required = c.required;
        levels->farthest = c.farthest;
        EXPECT_EQ(requirements.AreLevelRequirementsFulfilled(&meta), c.expected);
    }
    // Replaces the huge minimum left by the last case. The remaining 19 levels then fall short of
    // 20 by the configuration's rule.
    config->value->remaining = 20;
    levels->farthest = 481;
    EXPECT_FALSE(requirements.AreLevelRequirementsFulfilled(nullptr)) << "no meta data: the configuration's";
}

// Counts the rounds it runs, giving up control after each. The counter is held by reference across
// the suspensions, so it must outlive the routine.
Fibers::Routine Frames(int count, int& ran) {
    for (int i = 0; i < count; ++i) {
        ++ran;
        co_yield nullptr;
    }
}

TEST(InputBlockerTest, EveryBlockIsLiftedWhenTheRoutineEndsOrItsFiberIsTerminated) {
    InputBlocker blocker;
    std::vector<bool> states;
    auto subscription =
        blocker.BlockingStateChanged().Subscribe([&](bool blocked) { states.push_back(blocked); });
    int ran = 0;
    Fibers::Fiber done;
    done.Start(blocker.BlockWhileRunning(Frames(2, ran)));
    // Step reports whether the routine has more to do, so the empty loop drives it to its end.
    while (done.Step()) {
    }
    EXPECT_EQ(ran, 2);
    // One change each way for the whole run: the block is not lifted and set again between rounds.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    states.clear();
    Fibers::Fiber cut;
    cut.Start(blocker.BlockWhileRunning(Frames(100, ran)));
    cut.Step();
    cut.Step();
    EXPECT_EQ(states, std::vector<bool>{true});
    // Two steps into a routine of 100 rounds, its normal end is far off, so the lift has to come
    // from the termination. Code placed only after the routine's last round would not run here and
    // would leave input blocked.
    cut.Terminate();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

} // namespace

} // namespace TournamentFeatureActivationTest
