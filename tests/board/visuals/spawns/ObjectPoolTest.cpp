/*
 * Checks how ObjectPool lends out copies of a template object, takes them back and destroys them.
 * The fixture makes a template with one child and a parent on its own layer, then builds the pool
 * from both. One test follows instances from Acquire through Release and back; the other follows
 * the deferred destruction that DestroyWhenFinished arms and the last Release carries out.
 */
#include "board/visuals/spawns/ObjectPool.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace ObjectPoolTest {
namespace {

using BoardEngine::ObjectPool;
using Engine::SpriteRenderer;

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        Engine::GameObject* source = Engine::GameObject::Create("flyer");
        Engine::GameObject::Create("trail", source->transform());
        flyer = source->AddComponent<SpriteRenderer>();
        parent = Engine::GameObject::Create("dispenser");
        // Differs from the default layer 0, so the test can tell that the copy and its child were
        // both moved to it.
        parent->SetLayer(5);
        pool = std::make_unique<ObjectPool<SpriteRenderer>>(*flyer, parent->transform());
    }
    // Declared first so that it outlives the pool, as members are destroyed in reverse order.
    Engine::Player player;
    SpriteRenderer* flyer = nullptr;
    Engine::GameObject* parent = nullptr;
    std::unique_ptr<ObjectPool<SpriteRenderer>> pool;
};

TEST_F(ObjectPoolTest, TheLastReleasedComesBackActiveUnderTheParentsLayer) {
    SpriteRenderer* a = pool->Acquire();
    SpriteRenderer* b = pool->Acquire();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, flyer);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->gameObject()->layer(), 5);
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->layer(), 5);
    pool->Release(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    pool->Release(flyer); // not one of the pool's: ignored
    EXPECT_EQ(pool->Inactive().size(), 1u);
    EXPECT_EQ(pool->Acquire(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Both a and b are out at this point, which gives the two inactive instances below.
    pool->ReleaseAllActive();
    EXPECT_TRUE(pool->Active().empty());
    EXPECT_EQ(pool->Inactive().size(), 2u);
}

TEST_F(ObjectPoolTest, DestroyWhenFinishedWaitsForTheLastActiveInstance) {
    SpriteRenderer* a = pool->Acquire();
    SpriteRenderer* b = pool->Acquire();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot tell.
    const Engine::Ref<SpriteRenderer> refA(a);
    const Engine::Ref<SpriteRenderer> refB(b);
    pool->DestroyWhenFinished();
    pool->Release(b); // A still out: nothing goes
    EXPECT_TRUE(refB);
    pool->DestroyAllInactive(); // at once, while flagged
    EXPECT_FALSE(refB);
    pool->Release(a);
    EXPECT_FALSE(refA);
    EXPECT_TRUE(pool->Inactive().empty());
    // The flag went with that release: the next idle instance stays.
    SpriteRenderer* c = pool->Acquire();
    pool->Release(c);
    EXPECT_EQ(pool->Inactive().size(), 1u);
}

} // namespace
} // namespace ObjectPoolTest
