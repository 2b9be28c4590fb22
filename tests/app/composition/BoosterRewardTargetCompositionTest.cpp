// A landing point for any booster gets the game's booster registry as it is created: the main UI
// composer offers the handler that hands it over.

#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterButtons.h"
#include "platform/engine/core/GameObject.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>

namespace BoosterRewardTargetCompositionTest {

using KorvaneModules::Boosters::GameCore::AnyBoosterRewardTarget;

class BoosterRewardTargetCompositionTest : public ComposedGameTest::ComposedGame {
protected:
    BoosterRewardTargetCompositionTest() : ComposedGame("booster-reward-target-composition-test") {}
};

TEST_F(BoosterRewardTargetCompositionTest, ATargetKnowsTheGamesBoostersOnceCreated) {
    Start();
    auto boosters = Get<KorvaneModules::Boosters::IBoosterRegistry>()->GetAll();
    ASSERT_FALSE(boosters.empty());
    Engine::GameObject* object = Engine::GameObject::Create("AnyBoosterTarget");
    auto* target = object->AddComponent<AnyBoosterRewardTarget>();
    for (const auto& booster : boosters)
        EXPECT_TRUE(target->SupportsId("Inventory|" + booster->Id())) << booster->Id();
    EXPECT_FALSE(target->SupportsId("Inventory|Coin"));
    Engine::Object::Destroy(object);
    Step();
}

} // namespace BoosterRewardTargetCompositionTest
