/*
 * Exercises a pool that keeps instances of a template and hands them out again after release. The
 * fixture registers a small template, turns tracking on and creates one named pool through the
 * system's cache. The tests then follow entries through use, release, blocking, forced creation
 * and removal by rounds, and read the tracking records to see what was counted. Destroying an
 * object and dropping its pool entry are separate events, so amounts are checked on both sides of
 * them.
 */
#include "foundation/pooling/PersistentObjectPool.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace PersistentObjectPoolTest {

using namespace KorvaneModules::PersistentObjectPooling;
using Engine::GameObject;

namespace {

// Put on the template's root so that each pooled instance carries its own count of the resets the
// pool asked for.
class ResetCounter : public Engine::Component, public IPersistentGameObjectReset {
public:
    void Reset() override { ++resets; }
    int resets = 0;
};

class PoolTest : public ::testing::Test {
protected:
    // Tracking starts before the pool hands anything out, so Created() sees the first instance
    // too. The factory's 5 is the number of cleanup rounds an unused entry survives. The child
    // object lets the layer test see whether a change reaches below the root.
    void SetUp() override {
        Engine::ObjectTemplates::Register("PoolTest/Piece", [](GameObject& root) {
            root.AddComponent<ResetCounter>();
            GameObject::Create("Child", root.transform());
        });
        pieceTemplate = Engine::ObjectTemplates::Load("PoolTest/Piece");
        ASSERT_NE(pieceTemplate, nullptr);
        system.poolTrackingStatus->StartTracking();
        pool = system.persistentObjectPoolsCache->GetOrCreate(
            "visualPieces", std::make_shared<PersistentGameObjectFactory>(5));
    }

    // Reads the record by pool name and then by "Piece", the last part of the template's path.
    // at() throws when there is no record, so call this only after an instance was tracked.
    int Created() const {
        return system.poolTrackingDataMap->PoolNameToTrackingDataMap()
            .at("visualPieces")
            .at("Piece")
            .instanceCount;
    }

    // Declared before the system and the pool, so the player is built first and destroyed after
    // both.
    Engine::Player player;
    PersistentObjectPoolSystem system{std::make_shared<MockedPersistentObjectPoolsSessionInitializer>()};
    const GameObject* pieceTemplate = nullptr;
    std::shared_ptr<IPersistentObjectPool> pool;
};

} // namespace

TEST_F(PoolTest, ActiveInstancesAreNotHandedOutAndTheNewestReleasedOneIs) {
    GameObject* first = pool->GetInstance(pieceTemplate, 0);
    GameObject* second = pool->GetInstance(pieceTemplate, 0);
    ASSERT_NE(first, second);
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 2);
    EXPECT_EQ(Created(), 2);

    pool->Release(first);
    pool->Release(second);
    EXPECT_FALSE(second->activeSelf());
    GameObject* again = pool->GetInstance(pieceTemplate, 0);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->activeSelf());
    // One reset across creation, release and reuse: being handed out for the first time does not
    // add one.
    EXPECT_EQ(again->GetComponent<ResetCounter>()->resets, 1);
    // The second instance is active again, so the only free one left is the first, and the typed
    // overload returns its component.
    EXPECT_EQ(pool->GetInstance<ResetCounter>(pieceTemplate, 0), first->GetComponent<ResetCounter>());
}

TEST_F(PoolTest, ForcedInstancesAndPruningOfDestroyedOnes) {
    GameObject* first = pool->GetInstance(pieceTemplate, 0);
    pool->Release(first);
    // The last argument forces a new instance although a released one is free.
    GameObject* forced = pool->GetInstance(pieceTemplate, 0, nullptr, true);
    EXPECT_NE(forced, first);

    Engine::Object::DestroyImmediate(first);
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 2); // gone, not yet pruned
    // The forced request first drops the destroyed entry and then adds its own: 2 - 1 + 1 = 2.
    pool->GetInstance(pieceTemplate, 0, nullptr, true);
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 2); // pruned one, added one
}

TEST_F(PoolTest, LayersAndParents) {
    auto* parent = GameObject::Create("Parent");
    // The parent stands away from the origin, so a zero local position below shows that the
    // instance was placed at its parent and not at the world origin.
    parent->transform()->SetPosition({5, 5, 0});
    struct Case {
        int layer;
        int expected;
    };
    // Valid layers run from 0 to 31. The values just outside, -1 and 32, fall back to 0, while 31
    // is kept.
    for (const Case c : {Case{-1, 0}, Case{31, 31}, Case{32, 0}}) {
        // Creation is forced so that no case receives an instance whose layer an earlier case has
        // set.
        GameObject* instance = pool->GetInstance(pieceTemplate, c.layer, parent->transform(), true);
        EXPECT_EQ(instance->layer(), c.expected) << c.layer;
        EXPECT_EQ(instance->transform()->GetChild(0)->gameObject()->layer(), c.expected) << c.layer;
        EXPECT_EQ(instance->transform()->parent(), parent->transform());
        EXPECT_EQ(instance->transform()->localPosition(), Engine::Vector3::zero);
    }
}

TEST_F(PoolTest, BlockedInstancesAreSkippedUntilReturned) {
    GameObject* instance = pool->GetInstance(pieceTemplate, 0);
    pool->Release(instance);
    pool->SetBlockUsageState(instance, true);
    GameObject* other = pool->GetInstance(pieceTemplate, 0);
    EXPECT_NE(other, instance);

    pool->SetBlockUsageState(GameObject::Create("Stranger"), true); // ignored
    // Brings back both the blocked instance and the one still in use: they are deactivated, moved
    // under the pool's own object and made available again.
    pool->ReturnAllInstancesToPersistedLocation();
    EXPECT_EQ(instance->transform()->parent()->gameObject()->name(), "[PersistentObjectPool_ visualPieces]");
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(instance->keptAcrossLoads());
    GameObject* unblocked = pool->GetInstance(pieceTemplate, 0);
    // Both are free now, and the test does not depend on which one the pool prefers.
    EXPECT_TRUE(unblocked == instance || unblocked == other);

    pool->SetBlockUsageState(unblocked, true);
    pool->SetBlockUsageState(unblocked, false);
    pool->Release(unblocked);
    EXPECT_EQ(pool->GetInstance(pieceTemplate, 0), unblocked);
}

// With a threshold of 5 an unused entry survives five rounds and goes in the sixth. The entry
// added with true is exempt, and so is the one in use, however many rounds follow.
TEST_F(PoolTest, UnusedEntriesGoAfterTheirThresholdButKeptAndInUseOnesStay) {
    pool->AddInstanceToPool(pieceTemplate);
    pool->AddInstanceToPool(pieceTemplate, true);
    // Forced, because an ordinary request would take one of the two reserve entries and leave no
    // third.
    GameObject* inUse = pool->GetInstance(pieceTemplate, 0, nullptr, true);
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 3);

    for (int round = 1; round <= 5; ++round)
        pool->RemoveUnusedInstances();
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 3);
    pool->RemoveUnusedInstances(); // the sixth round removes the plain reserve entry
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 2);
    for (int round = 0; round < 10; ++round)
        pool->RemoveUnusedInstances();
    EXPECT_EQ(pool->GetAmountOfPrefabInstancesInPool(pieceTemplate), 2);
    // The pool drops its entry at once, but the object itself is destroyed at the end of a frame,
    // so one frame has to pass before checking that the instance in use is still alive.
    player.Step(0.02); // end-of-frame destruction
    EXPECT_TRUE(Engine::IsAlive(inUse));
    EXPECT_TRUE(inUse->activeSelf());
    const auto& record =
        system.poolTrackingDataMap->PoolNameToTrackingDataMap().at("visualPieces").at("Piece");
    // Three were created and one removed, so the record holds 2 existing and 1 destroyed.
    EXPECT_EQ(record.instanceCount, 2);
    EXPECT_EQ(record.destroyedAmount, 1);
}

TEST_F(PoolTest, LastEntryGoneRemovesTheTemplate) {
    // A threshold of 0 gives no grace: the first round already removes the entry. Asking for a
    // null template afterwards answers 0 as well.
    auto quick = system.persistentObjectPoolsCache->GetOrCreate(
        "quick", std::make_shared<PersistentGameObjectFactory>(0));
    quick->AddInstanceToPool(pieceTemplate);
    quick->RemoveUnusedInstances();
    EXPECT_EQ(quick->GetAmountOfPrefabInstancesInPool(pieceTemplate), 0);
    EXPECT_EQ(quick->GetAmountOfPrefabInstancesInPool(nullptr), 0);
}

TEST_F(PoolTest, CacheAndMocks) {
    // The name alone decides: the existing pool comes back and the new factory with its threshold
    // of 0 is not applied to it.
    auto same = system.persistentObjectPoolsCache->GetOrCreate(
        "visualPieces", std::make_shared<PersistentGameObjectFactory>(0));
    EXPECT_EQ(same, pool);

    MockedPersistedObjectPoolsCache mocks;
    // The mock cache builds a new pool on each call, even for the same name, and accepts a null
    // factory.
    auto a = mocks.GetOrCreate("x", nullptr);
    EXPECT_NE(a, mocks.GetOrCreate("x", nullptr));
    EXPECT_EQ(a->Id(), "mock");
    EXPECT_EQ(a->GetInstance(pieceTemplate, 0), nullptr);
    EXPECT_EQ(a->GetAmountOfPrefabInstancesInPool(pieceTemplate), 0);
}

TEST_F(PoolTest, TrackingOnlyWhileOn) {
    int started = 0;
    // Subscribed after SetUp has already started tracking, so only the restart below is counted.
    auto subscription = system.poolTrackingStatus->TrackingStarted().Subscribe([&] { ++started; });
    system.poolTrackingStatus->StopTracking();
    pool->GetInstance(pieceTemplate, 0);
    EXPECT_TRUE(system.poolTrackingDataMap->PoolNameToTrackingDataMap().empty());

    system.poolTrackingStatus->StartTracking();
    EXPECT_EQ(started, 1);
    pool->GetInstance(pieceTemplate, 0);
    system.poolTrackingStatus->StopTracking();
    // The instance made while tracking was off is not added later, so the record holds 1 although
    // the pool has handed out two.
    EXPECT_EQ(Created(), 1); // kept after stopping
    system.poolTracker->ClearRecords();
    EXPECT_TRUE(system.poolTrackingDataMap->PoolNameToTrackingDataMap().empty());
}

// Each call counts as a round, so asking changes the answer: with a threshold of 2 it is false,
// false, then true. The kept flag wins even over a threshold of 0.
TEST(PersistentGameObject, CanBeRemovedCountsRounds) {
    PersistentGameObject entry(2, false);
    EXPECT_FALSE(entry.CanBeRemoved());
    EXPECT_FALSE(entry.CanBeRemoved());
    EXPECT_TRUE(entry.CanBeRemoved());
    PersistentGameObject kept(0, true);
    EXPECT_FALSE(kept.CanBeRemoved());
}

} // namespace PersistentObjectPoolTest
