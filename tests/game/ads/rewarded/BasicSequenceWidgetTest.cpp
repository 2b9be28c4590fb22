// The placeholder rewarded-video widget that screens place for a ready ad: a button that names what
// the video pays and reports its press.

#include "economy/game_items/GameItemAmount.h"
#include "game/ads/rewarded/RewardedAdsClient.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace BasicSequenceWidgetTest {

namespace {

using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;

TEST(BasicSequenceWidgetTest, TheWidgetShowsAButtonNamingTheRewardsAndReportsItsPress) {
    Engine::Player player;
    TestSupport::GameResources resources; // the display table names the rewards
    KorvaneModules::Ads::RegisterRewardedAdsTemplates();
    Engine::GameObject* object = Engine::Object::Instantiate("RewardedAds/Widgets/BasicSequenceWidget");
    ASSERT_NE(object, nullptr);
    auto* widget = object->GetComponent<KorvaneModules::Ads::BasicSequenceRewardedVideoAdsWidget>();
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->watchButton.get(), nullptr);
    // Something is drawn: a screen that places the widget shows a button, not an empty slot.
    EXPECT_NE(widget->watchButton->gameObject()->GetComponent<Engine::UI::Image>(), nullptr);

    widget->DisplayPossibleRewards({GameItemAmount(GameItemId("Inventory", "Coin"), 50),
                                    GameItemAmount(GameItemId("Inventory", "Life"), 0),
                                    GameItemAmount(GameItemId("Inventory", "BoosterShuffle"), 1)});
    EXPECT_EQ(widget->rewardsText->text(), "+50 Coins, +1 Shuffle") << "nothing shown for none";

    int presses = 0;
    Engine::Subscription heard = widget->Clicked().Subscribe([&](auto&, auto) { ++presses; });
    widget->watchButton->onClick().Invoke();
    EXPECT_EQ(presses, 1);
    Engine::Object::DestroyImmediate(object);
}

} // namespace

} // namespace BasicSequenceWidgetTest
