#include "liveops/daily_spin_wheel/SpinningWheel.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace SpinningWheelTest {

namespace {

using namespace Client::SpinningWheel;

class RecordingWidgetFactory final : public Client::Rewards::IRewardWidgetFactory {
public:
    std::vector<std::string> asked;
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                             std::int32_t amount) override {
        asked.push_back(id.ItemName() + " " + std::to_string(amount));
        return Engine::GameObject::Create("Widget")->AddComponent<Client::Rewards::RewardWidget>();
    }
};

SpinningWheelVisualData Slots(int count, bool spin = true, bool ad = false) {
    SpinningWheelVisualData data;
    for (int i = 0; i < count; ++i)
        data.Rewards.push_back({i, {SpinReward{i == 3 ? "" : "Inventory|Coin", 10 * (i + 1)}}});
    data.IsSpinAvailable = spin;
    data.IsAdSpinAvailable = ad;
    return data;
}

struct Wheel {
    Engine::Player player;
    Engine::GameObject* root = Engine::GameObject::Create("Wheel");
    SpinningWheelWidget* widget = root->AddComponent<SpinningWheelWidget>();
    std::shared_ptr<RecordingWidgetFactory> factory = std::make_shared<RecordingWidgetFactory>();
    Engine::GameObject* enabled = Engine::GameObject::Create("Enabled", root->transform());
    Engine::GameObject* ad = Engine::GameObject::Create("Ad", root->transform());
    Engine::GameObject* disabled = Engine::GameObject::Create("Disabled", root->transform());

    Wheel() {
        RegisterSpinningWheelComponents();
        auto* pivot = Engine::GameObject::Create("Pivot", root->transform());
        auto* spawn = Engine::GameObject::Create("Spawn", root->transform());
        spawn->transform()->SetLocalPosition({0.0F, 100.0F, 0.0F});
        auto* slotTemplate = Engine::Object::Instantiate(SpinningWheelSlotPath, root->transform());
        slotTemplate->SetActive(false);
        auto* slot = slotTemplate->GetComponent<SpinningWheelRewardWidget>();
        widget->rewardTemplate = Engine::Ref<SpinningWheelRewardWidget>(slot);
        widget->rewardSpawnPoint = Engine::Ref<Engine::Transform>(spawn->transform());
        widget->rotablePivot = Engine::Ref<Engine::Transform>(pivot->transform());
        widget->spinButton = Engine::Ref<Engine::UI::Button>(enabled->AddComponent<Engine::UI::Button>());
        widget->adSpinButton = Engine::Ref<Engine::UI::Button>(ad->AddComponent<Engine::UI::Button>());
        widget->enabledSpinPivot = Engine::Ref<Engine::GameObject>(enabled);
        widget->adSpinPivot = Engine::Ref<Engine::GameObject>(ad);
        widget->disabledSpinPivot = Engine::Ref<Engine::GameObject>(disabled);
        widget->rotationAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        widget->spinDuration = 1.0F;
        widget->minimumFullSpins = 3;
        auto* pointer = Engine::GameObject::Create("Pointer", root->transform());
        widget->indicator =
            Engine::Ref<SpinningWheelIndicator>(pointer->AddComponent<SpinningWheelIndicator>());
        widget->indicator->extraPinsPerSection = 1;
        widget->InjectDependencies(factory);
    }
};

TEST(SpinningWheel, LandsOnTheGivenSlotAndCarriesItsRestingAngle) {
    Wheel wheel;
    wheel.widget->Initialize(Slots(8));
    wheel.widget->StartSpinning(2);
    EXPECT_TRUE(wheel.widget->IsSpinning());
    TestSupport::StepSeconds(wheel.player, 0.5);
    EXPECT_TRUE(wheel.widget->IsSpinning());
    EXPECT_GT(wheel.widget->CurrentSpinAngle(), 100.0F);
    EXPECT_LT(wheel.widget->CurrentSpinAngle(), 1170.0F);
    // A second start while spinning keeps the running target.
    wheel.widget->StartSpinning(5);
    TestSupport::StepSeconds(wheel.player, 0.6);
    EXPECT_FALSE(wheel.widget->IsSpinning());
    EXPECT_FLOAT_EQ(wheel.widget->CurrentSpinAngle(), 1170.0F);
    EXPECT_FLOAT_EQ(wheel.widget->WheelRotation(), -90.0F);

    wheel.widget->StartSpinning(1);
    wheel.widget->StopSpinning();
    EXPECT_FALSE(wheel.widget->IsSpinning());
    EXPECT_FLOAT_EQ(wheel.widget->CurrentSpinAngle(), 1125.0F);
    EXPECT_FLOAT_EQ(wheel.widget->WheelRotation(), -45.0F);
    const auto euler = wheel.widget->rotablePivot->eulerAngles();
    EXPECT_NEAR(std::fmod(euler.z + 720.0F, 360.0F), 45.0F, 0.01F);
}

TEST(SpinningWheel, RestsExactlyOnTheSlotWhenTheCurveFallsShort) {
    Wheel wheel;
    wheel.widget->rotationAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 0.5F);
    wheel.widget->Initialize(Slots(8));
    wheel.widget->StartSpinning(2);
    TestSupport::StepSeconds(wheel.player, 1.2);
    EXPECT_FALSE(wheel.widget->IsSpinning());
    EXPECT_FLOAT_EQ(wheel.widget->CurrentSpinAngle(), 1170.0F);
}

TEST(SpinningWheel, BuildsSlotsOnceAndShowsOneButtonState) {
    Wheel wheel;
    wheel.widget->Initialize(Slots(8));
    ASSERT_EQ(wheel.widget->Slots().size(), 8U);
    EXPECT_EQ(wheel.factory->asked.size(), 7U);
    EXPECT_EQ(wheel.factory->asked.front(), "Coin 10");
    EXPECT_TRUE(wheel.widget->Slots()[3]->noReward->activeSelf());
    EXPECT_EQ(wheel.widget->Slots()[3]->InjectedRewardWidget(), nullptr);
    EXPECT_FALSE(wheel.widget->Slots()[0]->noReward->activeSelf());
    // Made at a fixed point while the pivot turns: the slots go round the wheel.
    const auto first = wheel.widget->Slots()[0]->transform()->localPosition();
    const auto third = wheel.widget->Slots()[2]->transform()->localPosition();
    EXPECT_NEAR(first.y, 100.0F, 0.01F);
    EXPECT_NEAR(third.x, 100.0F, 0.01F);
    EXPECT_NEAR(third.y, 0.0F, 0.01F);
    EXPECT_EQ(wheel.widget->indicator->Pins().size(), 16U);
    EXPECT_FLOAT_EQ(wheel.widget->indicator->Pins()[1], 22.5F);

    struct Case {
        bool spin, ad;
        int shown; // 0 enabled, 1 ad, 2 disabled
    };
    for (Case c : {Case{true, true, 0}, Case{false, true, 1}, Case{false, false, 2}}) {
        wheel.widget->Initialize(Slots(4, c.spin, c.ad));
        EXPECT_EQ(wheel.enabled->activeSelf(), c.shown == 0);
        EXPECT_EQ(wheel.ad->activeSelf(), c.shown == 1);
        EXPECT_EQ(wheel.disabled->activeSelf(), c.shown == 2);
    }
    EXPECT_EQ(wheel.widget->Slots().size(), 8U);

    int spins = 0, adSpins = 0;
    auto a = wheel.widget->OnSpinClicked().Subscribe([&] { ++spins; });
    auto b = wheel.widget->OnAdSpinClicked().Subscribe([&] { ++adSpins; });
    wheel.widget->spinButton->onClick().Invoke();
    wheel.widget->adSpinButton->onClick().Invoke();
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(adSpins, 1);
    EXPECT_FALSE(wheel.widget->IsSpinning());
}

TEST(SpinningWheel, WithoutSlotsNeverSpins) {
    Wheel wheel;
    wheel.widget->Initialize(Slots(0));
    wheel.widget->StartSpinning(0);
    EXPECT_FALSE(wheel.widget->IsSpinning());
}

TEST(SpinningWheelIndicator, KickedByPinsThenSettles) {
    auto* pointer = Engine::GameObject::Create("Pointer")->AddComponent<SpinningWheelIndicator>();
    pointer->Initialize(8);
    // Settling speed from 8 near rest to 2 at full tilt.
    auto settle = [](float tilt, float dt) {
        return tilt * (1.0F - dt * (8.0F + tilt / 30.0F * (2.0F - 8.0F)));
    };
    // The closest pin 22 degrees ahead: the pointer snaps up at once.
    pointer->UpdateIndicator(23.0F, true, 0.0F);
    EXPECT_FLOAT_EQ(pointer->CurrentAngle(), 30.0F * 52.0F / 60.0F);
    // Nearer the pin the target is lower: the pointer eases down instead of dropping.
    pointer->UpdateIndicator(44.0F, true, 0.1F);
    EXPECT_FLOAT_EQ(pointer->CurrentAngle(), settle(26.0F, 0.1F));
    const float before = pointer->CurrentAngle();
    pointer->UpdateIndicator(44.0F, false, 0.05F);
    EXPECT_FLOAT_EQ(pointer->CurrentAngle(), settle(before, 0.05F));
    for (int i = 0; i < 200; ++i)
        pointer->UpdateIndicator(45.0F, false, 0.1F);
    EXPECT_TRUE(pointer->IsSettled());
    // A pin beyond the deceleration angle never lifts the pointer.
    pointer->pinStartDecelerationAngle = 10.0F;
    pointer->UpdateIndicator(23.0F, true, 0.0F);
    EXPECT_TRUE(pointer->IsSettled());

    pointer->pinStartSnapAngle = 0.0F;
    pointer->UpdateIndicator(44.0F, true, 0.0F);
    EXPECT_FLOAT_EQ(pointer->CurrentAngle(), 0.0F);
}

TEST(SpinningWheelIndicator, SignedAngles) {
    EXPECT_FLOAT_EQ(SignedAngle(0, 190), -170.0F);
    EXPECT_FLOAT_EQ(SignedAngle(10, 0), -10.0F);
    EXPECT_FLOAT_EQ(SignedAngle(0, 180), 180.0F);
    EXPECT_FLOAT_EQ(SignedAngle(-720, 45), 45.0F);
}

} // namespace

} // namespace SpinningWheelTest
