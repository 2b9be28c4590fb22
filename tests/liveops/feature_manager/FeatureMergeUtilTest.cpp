/*
 * Checks how feature instances from this device and from the cloud are merged, one pair at a time,
 * as whole lists for a type, and through the merge of the saved state. A small service supplies
 * the facts the merger decides on, namely the time left, the deactivated ids and the listed
 * features, while the repository, the handler and the analytics record what it did with them.
 * Instances with the same id are combined into one; for two different ones on a single-instance
 * type a winner is chosen and the loser is marked as deactivated. Custom data types and merge
 * services are registered globally, so the fixture sets them up and clears them around each test.
 */
#include "liveops/feature_manager/FeatureMergeUtil.h"

#include "liveops/feature_manager/FeatureCustomDataTypes.h"
#include "platform/system/Exceptions.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"

#include <map>
#include <set>

namespace FeatureMergeUtilTest {

namespace FM = KorvaneModules::FeatureManager;
namespace JSON = KorvaneModules::JSON;

namespace {

using namespace FeatureManagerTesting;

// Time left per instance, the deactivated ids and the back end's lists.
struct MergeService final : FM::IFeatureMergeUtilService {
    // Looks the time up by the instance's address and not its id, because both sides of a merge
    // can carry the same id with different times left. An instance that was never entered has 0
    // seconds.
    std::int32_t GetTimeLeftToFeatureDurationEnd(const FM::FeatureHandler&,
                                                 const FM::ActivatedFeatureInstanceData& instance) override {
        return timeLeft[&instance];
    }
    // Reads a set filled by the test, not the repository, so marking a loser during a merge does
    // not change later answers from here.
    bool IsFeatureDeactivated(const FM::FeatureData& featureData) override {
        return deactivatedIds.count(featureData.Id.value_or("")) != 0;
    }
    std::vector<FM::Feature> GetAllCloudAvailableFeatures() override { return available; }
    std::vector<FM::Feature> GetAllCloudUnavailableFeatures() override { return {}; }
    std::map<const FM::ActivatedFeatureInstanceData*, std::int32_t> timeLeft;
    std::set<std::string> deactivatedIds;
    std::vector<FM::Feature> available;
};

struct Repository final : FM::IDeactivatedFeaturesRepository {
    // Keeps repeats, so a loser marked twice would show up as two entries.
    void MarkAsDeactivated(const FM::FeatureData& featureData) override {
        marked.push_back(featureData.Id.value_or(""));
    }
    bool Contains(const std::string& id) override {
        return std::count(marked.begin(), marked.end(), id) != 0;
    }
    std::vector<std::string> marked;
};

// Merges by summing the wins and winds up the losing instance.
struct MergingHandler : TestHandler, FM::IEndPreviousFeature {
    void MergeFeatureInstanceStates(std::shared_ptr<TestInstanceState>& toMerge,
                                    const std::shared_ptr<TestInstanceState>& current,
                                    const std::shared_ptr<TestInstanceState>& cloud) override {
        // Both counts are read before the write, so the sum is right even if the target is one of
        // the two sources.
        toMerge->Wins = current->Wins + cloud->Wins;
    }
    void EndPreviousInstanceOfFeature(const FM::ActivatedFeatureInstanceData& instance) override {
        ended.push_back(instance.Id());
    }
    std::vector<std::string> ended;
};

struct FeatureMergeUtilTest : ::testing::Test {
    FeatureMergeUtilTest() {
        // Maps the type name to its instance and type state classes, the ones that the instances
        // and type data built below carry.
        FM::FeatureCustomDataTypes::Instance().Add(
            {"test", &JSON::TypeOf<TestInstanceState>(), &JSON::TypeOf<TestTypeState>()});
    }
    ~FeatureMergeUtilTest() override {
        // Both tables outlive a test. The services installed by the last test hold its handler and
        // merger, so they are dropped here before another test can meet them.
        FM::FeatureCustomDataTypes::Instance().Clear();
        FM::FeatureManagerStateMerging::Initialize(nullptr);
    }

    // Builds an instance with a record of its own, so two calls with the same id give two separate
    // copies, as two devices would have.
    FM::ActivatedFeature Instance(const std::string& id, std::int32_t timeLeft, int wins,
                                  std::int32_t activatedAt = 0) {
        auto feature = std::make_shared<FM::FeatureData>();
        feature->Id = id;
        feature->Type = "test";
        auto state = std::make_shared<TestInstanceState>();
        state->Wins = wins;
        auto instance = std::make_shared<FM::ActivatedFeatureInstanceData>(
            state, std::make_shared<FM::DataClasses::FeatureInstanceActivationData>(feature, activatedAt));
        // Entered under the new instance's address. If that address belonged to an instance
        // already freed, the old time is overwritten.
        service->timeLeft[instance.get()] = timeLeft;
        return instance;
    }
    static FM::DataClasses::FeatureTypeData TypeData(std::vector<FM::ActivatedFeature> instances) {
        FM::DataClasses::FeatureTypeData data(std::make_shared<TestTypeState>(), "test");
        data.ActivatedFeatureInstanceDatas = std::move(instances);
        return data;
    }
    static std::vector<std::string> Ids(const std::vector<FM::ActivatedFeature>& instances) {
        std::vector<std::string> ids;
        for (const auto& i : instances)
            ids.push_back(i->Id());
        return ids;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(recorded->events.begin(), recorded->events.end(),
                                              [&](const auto& e) { return e->EventName() == name; }));
    }
    static int Wins(const FM::ActivatedFeature& instance) {
        // Works only for instances whose custom data is a TestInstanceState; for another class the
        // cast gives null, which is then dereferenced.
        return std::dynamic_pointer_cast<TestInstanceState>(instance->GetCustomInstanceData())->Wins;
    }

    // Members are initialised in the order they are declared, so the service, the repository and
    // the analytics must stay above the merger that takes them.
    std::shared_ptr<MergeService> service = std::make_shared<MergeService>();
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> recorded =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FM::Analytics::FeatureManagerAnalytics> analytics =
        std::make_shared<FM::Analytics::FeatureManagerAnalytics>(recorded, nullptr);
    std::shared_ptr<MergingHandler> handler = std::make_shared<MergingHandler>();
    std::shared_ptr<FM::FeatureMergeUtil> merger =
        std::make_shared<FM::FeatureMergeUtil>(analytics, service, repository);
};

// With equal ids there is no loser: the wins are added, 2 + 3 = 5, whichever side is ahead. Only
// the activation is chosen, and at 70 against 70 the cloud's is kept.
TEST_F(FeatureMergeUtilTest, TheSameInstanceMergesItsStateAndKeepsTheActivationWithMoreTimeLeft) {
    struct Case {
        std::int32_t local, cloud, expectedActivation;
    };
    for (const Case c : {Case{100, 50, 1}, Case{50, 100, 2}, Case{70, 70, 2}}) {
        const auto merged =
            merger->MergeSingle(handler, Instance("a", c.local, 2, 1), Instance("a", c.cloud, 3, 2));
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->FeatureInstanceActivationData->ActivationServerTimeStamp, c.expectedActivation)
            << c.local << " against " << c.cloud;
        EXPECT_EQ(Wins(merged), 5);
    }
    // Neither side was thrown away, and marking the shared id as deactivated would end the merged
    // instance too.
    EXPECT_TRUE(repository->marked.empty());
}

// A deactivated instance loses whatever time it has left: 500 seconds do not save the local one
// against 50. Otherwise more time left wins, even when both have run out, as with 0 against -3.
TEST_F(FeatureMergeUtilTest, OfTwoDifferentInstancesTheLiveOneOrTheOneWithMoreTimeLeftWins) {
    struct Case {
        const char* name;
        std::int32_t local, cloud;
        bool localDeactivated;
        const char* winner;
    };
    const Case cases[] = {
        {"both live, more time locally", 100, 50, false, "mine"},
        {"both live, a tie goes to the cloud", 60, 60, false, "theirs"},
        {"a live local against an expired cloud", 5, 0, false, "mine"},
        {"neither live", 0, -3, false, "mine"},
        {"a deactivated local loses", 500, 50, true, "theirs"},
    };
    for (const Case& c : cases) {
        // The recorders are shared by all the cases, so they are emptied to leave one loser per
        // round.
        repository->marked.clear();
        handler->ended.clear();
        service->deactivatedIds.clear();
        if (c.localDeactivated) service->deactivatedIds.insert("mine");
        const auto winner =
            merger->MergeSingle(handler, Instance("mine", c.local, 1), Instance("theirs", c.cloud, 1));
        ASSERT_NE(winner, nullptr) << c.name;
        EXPECT_EQ(winner->Id(), c.winner) << c.name;
        const std::string loser = std::string(c.winner) == "mine" ? "theirs" : "mine";
        EXPECT_EQ(repository->marked, std::vector<std::string>{loser}) << c.name;
        // An already deactivated loser is not wound up again.
        EXPECT_EQ(handler->ended,
                  c.localDeactivated ? std::vector<std::string>{} : std::vector<std::string>{loser})
            << c.name;
    }
}

// The result lists what only this device has, then what only the cloud has, then the common ones:
// A, C, B. The common instance has its wins added, 1 + 2 = 3.
TEST_F(FeatureMergeUtilTest, MultiInstanceListsKeepBothSidesAndMergeTheCommonOnesLast) {
    handler->multiple = true;
    auto local = TypeData({Instance("A", 10, 1), Instance("B", 10, 1)});
    auto cloud = TypeData({Instance("B", 20, 2), Instance("C", 10, 1)});
    const auto merged = merger->MergeMultiple(handler, local, cloud);
    EXPECT_EQ(Ids(merged), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(Wins(merged[2]), 3);
    // Only C is new to this device, so it alone counts as started by the merge.
    EXPECT_EQ(Count("featureStartedFromMerge"), 1);
}

// Two corrections apply even with nothing on the cloud side: B is dropped and reported as ended
// because its id is deactivated, and A has its record replaced by the listed one.
TEST_F(FeatureMergeUtilTest, ADeactivatedInstanceLeavesTheMergeAndAListedOneTakesTheBackEndsCopy) {
    handler->multiple = true;
    auto listed = std::make_shared<FM::FeatureData>();
    listed->Id = "A";
    listed->Type = "test";
    // The instance is built without this value, so finding 999 on it afterwards shows that the
    // listed record was taken.
    listed->MaxDuration = 999;
    service->available = {listed};
    service->deactivatedIds = {"B"};
    auto local = TypeData({Instance("A", 10, 1), Instance("B", 10, 1)});
    auto cloud = TypeData({});
    const auto merged = merger->MergeMultiple(handler, local, cloud);
    ASSERT_EQ(Ids(merged), std::vector<std::string>{"A"});
    EXPECT_EQ(merged[0]->GetFeatureData()->MaxDuration, 999);
    EXPECT_NE(merged[0]->GetFeatureData(), listed) << "a copy, not the provider's record";
    EXPECT_EQ(Count("featureEndedFromMerge"), 1);
}

// Two instances on one side of a single-instance type leave no clear pair to merge, so the merger
// records an error and throws instead of choosing one.
TEST_F(FeatureMergeUtilTest, TwoInstancesOnOneSideOfASingleInstanceTypeFailTheMergeAndAreLogged) {
    auto local = TypeData({Instance("A", 10, 1), Instance("B", 10, 1)});
    auto cloud = TypeData({Instance("C", 10, 1)});
    try {
        merger->MergeMultiple(handler, local, cloud);
        FAIL();
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Single instance feature handler has more than one instance!");
    }
    EXPECT_EQ(Count("clientError"), 1);

    // With nothing on this device the cloud's single instance is taken as it is. The events are
    // not cleared in between, so a count of one also shows that the failed merge started nothing.
    auto onlyCloud = TypeData({});
    const auto taken = merger->MergeMultiple(handler, onlyCloud, cloud);
    EXPECT_EQ(Ids(taken), std::vector<std::string>{"C"});
    EXPECT_EQ(Count("featureStartedFromMerge"), 1);
}

// A handler that picks for itself overrides the time rule: the local instance has 1000 seconds
// left against 1, and the cloud's still stays.
TEST_F(FeatureMergeUtilTest, AHandlerThatPicksDecidesWhichInstanceStays) {
    struct Picker final : MergingHandler, FM::IFeatureMergerInstancePicker {
        FM::ActivatedFeature PickInstance(const FM::ActivatedFeature&,
                                          const FM::ActivatedFeature& cloud) override {
            if (fail) throw std::runtime_error("cannot pick");
            return cloud;
        }
        bool fail = false;
    };
    auto picker = std::make_shared<Picker>();
    const auto kept = merger->MergeSingle(picker, Instance("mine", 1000, 1), Instance("theirs", 1, 1));
    EXPECT_EQ(kept->Id(), "theirs");
    EXPECT_EQ(repository->marked, std::vector<std::string>{"mine"});
    // The loser is marked as deactivated but not wound up, although this handler also offers the
    // call for ending a previous instance.
    EXPECT_TRUE(picker->ended.empty());

    // Through the saved state's merge: a failure leaves the failing type as this device had it; the
    // id lists, merged before the types, stay merged.
    picker->fail = true;
    FM::FeatureManagerStateMerging::Initialize(std::make_shared<FM::FeatureStateMergeServices>(
        [picker] { return std::vector<FM::FeatureHandler>{picker}; }, merger, analytics));
    // Two whole saved states that differ in their instance of the same type and in their
    // deactivated ids, so that both parts of the merge have work to do.
    FM::FeatureManagerPersistableState mine, theirs;
    mine.FeatureTypeDatas->insert_or_assign(
        "test", std::make_shared<FM::DataClasses::FeatureTypeData>(TypeData({Instance("mine", 10, 4)})));
    theirs.FeatureTypeDatas->insert_or_assign(
        "test", std::make_shared<FM::DataClasses::FeatureTypeData>(TypeData({Instance("theirs", 10, 1)})));
    theirs.DeactivatedFeatures = std::vector<std::string>{"old"};
    // The handler's exception reaches the caller, so a caller has to expect a partly merged state
    // when this throws.
    EXPECT_THROW(FM::FeatureManagerStateMerging::MergeFromOther(mine, theirs), std::runtime_error);
    EXPECT_EQ(Ids(*mine.FeatureTypeDatas->find("test")->second->ActivatedFeatureInstanceDatas),
              std::vector<std::string>{"mine"});
    EXPECT_EQ(*mine.DeactivatedFeatures, std::vector<std::string>{"old"});

    picker->fail = false;
    // The same two states can be merged again after the failure. This time the pick succeeds and
    // the cloud's instance replaces the local one.
    FM::FeatureManagerStateMerging::MergeFromOther(mine, theirs);
    EXPECT_EQ(Ids(*mine.FeatureTypeDatas->find("test")->second->ActivatedFeatureInstanceDatas),
              std::vector<std::string>{"theirs"});
}

} // namespace

} // namespace FeatureMergeUtilTest
