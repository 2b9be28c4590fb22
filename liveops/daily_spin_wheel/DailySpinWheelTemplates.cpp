/*
 * Builds the wheel screen, the info screen, the side button and the reward widget in code, and
 * registers each builder under the path by which the asset model instantiates it. A builder adds
 * the component to the root, makes the child objects and stores references to them in the
 * component's public fields. The views and the button attach their listeners later, through those
 * fields, so a part left unset here simply stays silent there. Component types are registered
 * before the templates that use them.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "liveops/daily_spin_wheel/SpinningWheel.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/timers/UITimer.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <cmath>

namespace Client::DailySpinWheel {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Also sets the angle between the spokes: 360 / 8 = 45 degrees.
constexpr int SlotCount = 8;
constexpr float WheelSize = 1000.0F;

// Puts the timer on the parent itself and its label in a child. The label starts empty because the
// text comes from the countdown or from the times-up text set at the first refresh.
Client::Ui::UITimer* Timer(Engine::GameObject& parent, int fontSize) {
    auto* timer = parent.AddComponent<Client::Ui::UITimer>();
    timer->timerLabel = Label(parent, "Label", "", fontSize, Color(1, 1, 1));
    return timer;
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildWheelView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<DailySpinWheelView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.12f, 0.8f));
    Engine::GameObject* header = Child(root, "Header", {0.5f, 0.78f}, {0.5f, 0.78f}, {1000, 160});
    Label(*header, "Title", "Daily Spin Wheel", 96, Color(1, 0.86f, 0.3f));

    // Holds both what turns and what stands still: only children of the pivot below turn with the
    // wheel, while the rim, hub, spawn point and indicator hang on this root.
    Engine::GameObject* wheelRoot = Child(root, "Wheel", {0.5f, 0.5f}, {0.5f, 0.5f}, {WheelSize, WheelSize});
    auto* widget = wheelRoot->AddComponent<SpinningWheel::SpinningWheelWidget>();
    Panel(*Child(*wheelRoot, "Rim", {0, 0}, {1, 1}, {40, 40}), Color(0.55f, 0.27f, 0.62f));
    Engine::GameObject* pivot =
        Child(*wheelRoot, "RotablePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {WheelSize, WheelSize});
    // Alternating sectors drawn as spokes of the disc.
    Panel(*Child(*pivot, "Disc", {0, 0}, {1, 1}), Color(0.93f, 0.89f, 0.78f));
    for (int i = 0; i < SlotCount; ++i) {
        Engine::GameObject* spoke =
            Child(*pivot, "Spoke" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {12, WheelSize});
        // The half step puts spokes between the multiples of 45 degrees: i = 0 gives 22.5, i = 1
        // gives 67.5 and i = 7 gives 337.5.
        spoke->transform()->SetLocalEulerAngles({0, 0, 360.0F / SlotCount * (static_cast<float>(i) + 0.5F)});
        Panel(*spoke, Color(0.55f, 0.27f, 0.62f));
    }
    // A fixed point at the top of the rim: each slot is made there while the pivot is turned to the
    // slot's angle, then moved onto the pivot.
    Engine::GameObject* spawn =
        Child(*wheelRoot, "RewardSpawnPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, WheelSize * 0.34f});
    // The slot template has to be registered, with its reward widget on it, before this builder
    // runs: the result is used at once.
    Engine::GameObject* slotTemplate =
        Engine::Object::Instantiate(SpinningWheel::SpinningWheelSlotPath, wheelRoot->transform());
    auto* slot = slotTemplate->GetComponent<SpinningWheel::SpinningWheelRewardWidget>();
    slot->rewardWidgetScale = 1.0F;
    // Serves only as the pattern handed to the widget as rewardTemplate, so it is kept inactive
    // and does not show as a slot of its own.
    slotTemplate->SetActive(false);
    Panel(*Child(*wheelRoot, "Hub", {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 160}), Color(0.98f, 0.78f, 0.18f));

    // Anchored to the middle of the wheel's top edge and outside the pivot, so the needle keeps
    // its place while the slots pass under it.
    Engine::GameObject* pointerRoot = Child(*wheelRoot, "Indicator", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    auto* indicator = pointerRoot->AddComponent<SpinningWheel::SpinningWheelIndicator>();
    Engine::GameObject* needle =
        Child(*pointerRoot, "IndicatorPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 120}, {0, 20});
    Panel(*needle, Color(0.85f, 0.2f, 0.25f));
    indicator->indicatorPivot = needle->transform();
    indicator->extraPinsPerSection = 1;

    widget->rewardTemplate = slot;
    widget->rewardSpawnPoint = spawn->transform();
    widget->rotablePivot = pivot->transform();
    widget->indicator = indicator;
    // Fast at first, slowing to rest: the Hermite curve t(2 - t).
    widget->rotationAnimationCurve =
        Engine::AnimationCurve({Engine::Keyframe(0, 0, 2, 2), Engine::Keyframe(1, 1, 0, 0)});
    // By the curve above, t = 0.5 gives 0.5 * (2 - 0.5) = 0.75: three quarters of the turn lie in
    // the first half of the spin.
    widget->spinDuration = 4.0F;
    widget->minimumFullSpins = 3;

    // The view looks this object up by the name "Buttons" to hide it while a prize is presented,
    // so a rename here must be made there too. The spin, ad spin and disabled faces share its
    // centre, and the widget gets a pivot for each.
    Engine::GameObject* buttons = Child(root, "Buttons", {0.5f, 0.22f}, {0.5f, 0.22f}, {700, 200});
    const ButtonParts spin =
        Button(*buttons, "SpinButton", {640, 190}, {0, 0}, 0.5f, Color(0.22f, 0.63f, 0.3f), "SPIN!");
    widget->spinButton = spin.button;
    widget->enabledSpinPivot = spin.pivot;
    const ButtonParts adSpin = Button(*buttons, "AdSpinButton", {640, 190}, {0, 0}, 0.5f,
                                      Color(0.2f, 0.6f, 0.85f), "Watch ad: SPIN!");
    widget->adSpinButton = adSpin.button;
    widget->adSpinLabel = adSpin.label;
    widget->adSpinPivot = adSpin.pivot;
    // Stretched anchors add the size to the parent's: 700 - 60 = 640 by 200 - 10 = 190, the same
    // as the two buttons it takes turns with.
    Engine::GameObject* disabled = Child(*buttons, "DisabledSpin", {0, 0}, {1, 1}, {-60, -10});
    Panel(*disabled, Color(0.35f, 0.35f, 0.38f));
    widget->disabledSpinPivot = disabled;
    // Goes to the view and not to the widget: the view starts the countdown and asks for a refresh
    // when it expires.
    view->disabledSpinButtonTimer = Timer(*disabled, 80);

    const ButtonParts close =
        Button(root, "CloseButton", {140, 140}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    // Moves the finished button from the middle to the top right corner, 110 units in and 260
    // down. The info button mirrors it on the left.
    Place(*close.pivot, {1, 1}, {1, 1}, {140, 140}, {-110, -260});
    view->closeButton = close.button;
    const ButtonParts info =
        Button(root, "InfoButton", {140, 140}, {0, 0}, 1.0f, Color(0.2f, 0.6f, 0.85f), "i");
    Place(*info.pivot, {0, 1}, {0, 1}, {140, 140}, {110, -260});
    view->infoButton = info.button;
    view->widget = widget;
}

void BuildInfoView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<DailySpinWheelInfoView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.7f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 900});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    Engine::GameObject* text = Child(*frame, "Text", {0.08f, 0.25f}, {0.92f, 0.85f});
    // Said the same online and off: a video is not always there to watch.
    Label(*text, "Label",
          "Spin the wheel once a day for a free prize. When a video is available, watching it gives one "
          "more spin.",
          52, Color(0.2f, 0.16f, 0.12f));
    const ButtonParts close =
        Button(*frame, "CloseButton", {400, 150}, {0, 0}, 0.12f, Color(0.22f, 0.63f, 0.3f), "OK");
    // The view's Awake attaches its listener through this reference, and without it the info
    // screen could not be closed.
    view->closeButton = close.button;
}

void BuildSideButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<DailySpinWheelSideButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0.55f, 0.27f, 0.62f));
    // Sits on the root, so the whole square is the button and not just the wheel picture.
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Client::CanvasElements::AddFeatureFace(*Child(root, "Wheel", {0.08f, 0.3f}, {0.92f, 0.98f}),
                                           "DailySpinWheel");
    Engine::GameObject* timer = Child(root, "Timer", {0, 0}, {1, 0}, {20, 70}, {0, 10});
    Panel(*timer, Color(0.1f, 0.1f, 0.15f, 0.85f));
    // Also shows the ready state: a countdown of 0 brings up the button's own text in place of the
    // time.
    sideButton->timer = Timer(*timer, 40);
}

void BuildRewardWidget(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    auto* widget = root.AddComponent<Rewards::RewardWidget>();
    Engine::GameObject* icon = Child(root, "Icon", {0, 0.25f}, {1, 1});
    widget->icon = icon->AddComponent<Engine::UI::Image>();
    // The icon's area is 120 wide but only 0.75 * 120 = 90 high, so a square sprite would be
    // stretched without this.
    widget->icon->SetPreserveAspect(true);
    // The slots turn with the wheel while texts stay upright: the drawn icon says what the prize is,
    // and only its amount stands beside it, light on the wheel's purple.
    Engine::GameObject* amount = Child(root, "Amount", {-0.2f, -0.1f}, {1.2f, 0.3f});
    // The area runs past both sides, 1.4 * 120 = 168 units wide, to leave room for long amounts.
    // The text is set when the factory refreshes the widget.
    widget->amountLabel = Label(*amount, "Label", "", 30, Color(1, 0.97f, 0.85f));
}

} // namespace

// May be called again: a path that is already registered keeps the builder it has.
void RegisterDailySpinWheelTemplates() {
    SpinningWheel::RegisterSpinningWheelComponents();
    Engine::ComponentTypes::Register<DailySpinWheelView>("DailySpinWheelView");
    Engine::ComponentTypes::Register<DailySpinWheelInfoView>("DailySpinWheelInfoView");
    Engine::ComponentTypes::Register<DailySpinWheelSideButton>("DailySpinWheelSideButton");
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {ViewPath, &BuildWheelView},
        {InfoViewPath, &BuildInfoView},
        {SideButtonPath, &BuildSideButton},
        {RewardWidgetPath, &BuildRewardWidget},
    };
    for (const auto& [path, builder] : templates)
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
}

} // namespace Client::DailySpinWheel
