/*
 * Drives a reward tooltip through a simulated player to check how it reuses its widgets and how
 * its scale moves when it is shown and hidden. The fixture builds a small hierarchy in which the
 * tooltip scales one object and parents its widgets to another below it. Tests call the tooltip
 * directly, step the player frame by frame and then read the scaled object's x scale.
 */
#include "economy/rewards/widgets/RewardTooltip.h"

#include "core/fibers/FiberCtrl.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <gtest/gtest.h>

namespace RewardTooltipTest {

namespace {

using Client::Rewards::RewardWidgetData;
using Client::UI::RewardTooltip;

class RewardTooltipTest : public ::testing::Test {
protected:
    RewardTooltipTest() {
        // Fibers are attached to the player first so that its steps can drive them, and the widget
        // templates are registered before the first Refresh needs them.
        Fibers::FiberCtrl::AttachTo(player);
        Client::Rewards::RegisterRewardWidgetTemplates();
        Engine::GameObject* root = Engine::GameObject::Create("Tooltip");
        root->SetActive(false); // template fields are set before it awakens
        scaled = Engine::GameObject::Create("Pivot", root->transform());
        content = Engine::GameObject::Create("Content", scaled->transform());
        tooltip = root->AddComponent<RewardTooltip>();
        tooltip->pivot = scaled;
        tooltip->contentPivot = content;
        root->SetActive(true);
    }
    // The tooltip belongs to its root object, so destroying that object takes the component and
    // both pivots with it, while the fibers are still attached.
    ~RewardTooltipTest() override {
        Engine::Object::DestroyImmediate(tooltip->gameObject());
        Fibers::FiberCtrl::Detach();
    }
    float Scale() const { return scaled->transform()->localScale().x; }
    // Runs frames of 1/60 s until at least the requested time has passed, so 0.2 gives no fewer
    // than twelve steps.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60)
            player.Step(1.0 / 60);
    }
    static std::string Label(const Engine::Ref<Client::Rewards::RewardWidget>& widget) {
        return widget->amountLabel->text();
    }

    Engine::Player player;
    Engine::GameObject* scaled = nullptr;
    Engine::GameObject* content = nullptr;
    RewardTooltip* tooltip = nullptr;
};

TEST_F(RewardTooltipTest, WidgetsAreMadeAsNeededAndSurplusOnesOnlyHidden) {
    EXPECT_EQ(Scale(), 0.0f) << "hidden from the start";
    tooltip->Refresh(
        {RewardWidgetData{3, nullptr, std::nullopt, ""}, RewardWidgetData{5, nullptr, std::nullopt, ""}});
    ASSERT_EQ(tooltip->Widgets().size(), 2u);
    EXPECT_EQ(Label(tooltip->Widgets()[0]), "3");
    EXPECT_EQ(Label(tooltip->Widgets()[1]), "5");
    EXPECT_EQ(tooltip->Widgets()[0]->transform()->parent(), content->transform());
    EXPECT_EQ(Engine::UI::RectTransform::Of(tooltip->Widgets()[0]->gameObject())->sizeDelta(),
              Engine::Vector2(150.0f, 150.0f));

    // Going from two rewards to one keeps the second widget in the list but inactive; the first is
    // relabelled in place from 3 to 7.
    tooltip->Refresh({RewardWidgetData{7, nullptr, std::nullopt, ""}});
    ASSERT_EQ(tooltip->Widgets().size(), 2u) << "nothing is destroyed";
    EXPECT_TRUE(tooltip->Widgets()[0]->gameObject()->activeSelf());
    EXPECT_EQ(Label(tooltip->Widgets()[0]), "7");
    EXPECT_FALSE(tooltip->Widgets()[1]->gameObject()->activeSelf());
    tooltip->Refresh({});
    EXPECT_FALSE(tooltip->Widgets()[0]->gameObject()->activeSelf());
}

TEST_F(RewardTooltipTest, ShowsOnceHidesOnAPressAndAHideCarriesOnFromTheScaleReached) {
    tooltip->Show();
    Seconds(0.1);
    const float midway = Scale();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    tooltip->Show(); // already shown: the tween goes on undisturbed
    // With the 0.1 s before it this makes about 0.3 s since the first Show, enough to reach full
    // scale.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    Engine::Input::QueueKey(Engine::KeyCode::Space, true);
    player.Step(1.0 / 60);
    Engine::Input::QueueKey(Engine::KeyCode::Space, false);
    EXPECT_FALSE(tooltip->IsShown()) << "a press while shown hides it";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    tooltip->Show();
    Seconds(0.1);
    const float reached = Scale();
    tooltip->Hide();
    // A single frame is enough to tell a hide that restarts from 1, or drops straight to 0, from
    // one that continues from the reached scale.
    player.Step(1.0 / 60);
    EXPECT_LE(Scale(), reached) << "the hide starts where the show had got to";
    EXPECT_GT(Scale(), 0.0f);
}

} // namespace

} // namespace RewardTooltipTest
