/*
 * Shows the amount of one inventory item on a counter and keeps it current. A controller takes a
 * snapshot from the data getter when the inventory reports a change to the item and hands it to
 * Refresh, which stores it and draws through the virtual OnRefresh. Reward flights hold the shown
 * amount back through held_ until a counting fiber runs it up, so the drawn figure can differ from
 * the stored one. Both fibers are manual and advance when Update steps them. The last part builds
 * the counters' object templates and registers the component types.
 */
#include "economy/items/inventory_widgets/InventoryWidget.h"

#include "base/reflection/TypeRegistry.h"
#include "core/fibers/FiberAnimation.h"
#include "core/localization/L.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::InventoryItems {

namespace {
using KorvaneModules::InventoryItems::InventoryItemTypeChecker;

// Saturates instead of wrapping: 3000000000 becomes 2147483647, not a negative count.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

// The subtraction runs in 64 bits, so two extreme 32-bit values can't overflow it. An amount of 3
// with a heldChange of 5 shows 0, as the result is never negative.
std::int32_t HeldInventoryAmount::AmountToShow() const {
    return Clamp32(std::max<std::int64_t>(0, static_cast<std::int64_t>(amount) - heldChange));
}

// 2.5 has the even floor 2 and stays there, while 3.5 has the odd floor 3 and becomes 4. For
// negative odd floors fmod gives -1, which the test against zero also catches: -2.5 has floor -3
// and goes to -2. The cast to 64 bits precedes the clamp, so the value must fit that type.
std::int32_t RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return Clamp32(static_cast<std::int64_t>(rounded));
}

InventoryWidget::~InventoryWidget() = default;

// Falls back to the widget's own transform when no collect position is available.
Engine::Transform* InventoryWidget::CollectPosition() const {
    Engine::Transform* target = collectPosition.get();
    return target != nullptr ? target : transform();
}

// The item's name with the UNLIMITED suffix also matches, so events about its unlimited variant
// redraw this counter too.
bool InventoryWidget::SupportsId(const std::string& itemId) const {
    return itemId == item || itemId == item + KorvaneModules::InventoryItems::InventorySuffixes::UNLIMITED;
}

// The version rises before Apply, because a derived OnRefresh compares it to tell fresh data from
// a redraw. During a count Apply draws nothing, but the stored amount still takes effect, as the
// count reads it on its next step.
void InventoryWidget::Refresh(const InventoryWidgetRefreshData& data) {
    currentData_ = data;
    ++dataVersion_;
    held_.amount = data.Amount;
    held_.hasAmount = true;
    Apply();
}

// Draws nothing before the first Refresh, so the default 0 is not shown as if it were real, and
// nothing while the counting fiber runs, since that draws its own frames.
void InventoryWidget::Apply() {
    if (!held_.HasAmountToShow() || !countingFiber_->IsTerminated()) return;
    OnRefresh(Showing(held_.AmountToShow()));
}

// Changes only the amount and the at-limit flag; the regeneration and unlimited fields stay as
// stored. With a stored 5 of 5 and 3 passed in, the copy reads 3 and not full.
InventoryWidgetRefreshData InventoryWidget::Showing(std::int32_t amount) const {
    InventoryWidgetRefreshData shown = currentData_;
    if (amount == shown.Amount) return shown;
    shown.Amount = amount;
    // Lives still flying in: the counter is not full before they land.
    shown.IsAtMaxAmount = amount >= shown.MaxAmount;
    return shown;
}

void InventoryWidget::OnRefresh(const InventoryWidgetRefreshData& data) {
    if (Engine::UI::Text* label = amountLabel.get()) label->SetText(std::to_string(data.Amount));
}

// Flights can overlap. The first one, taking holdCount from 0 to 1, sets heldChange; later ones
// only raise the count. With 120 stored and a reward of 50 the counter shows 70. A reward of
// another item holds with a change of 0. Each call needs a matching EndRewardAnimation, or the
// hold stays.
void InventoryWidget::BeginRewardAnimation(const KorvaneModules::Rewards::RewardAnimationData& animation) {
    const std::int32_t change = animation.Item.ItemName() == item ? animation.SignedAmount() : 0;
    if (held_.holdCount++ == 0) held_.heldChange = change;
    Apply();
}

// Only the last of several overlapping flights releases the hold. A surplus call leaves holdCount
// at 0, but still stops the count and redraws.
void InventoryWidget::EndRewardAnimation() {
    if (held_.holdCount > 0 && --held_.holdCount == 0) held_.heldChange = 0;
    if (held_.holdCount > 0) return;
    // Must come before Apply, which draws nothing while this fiber runs. A count cut short here
    // jumps to its final amount.
    countingFiber_->Terminate();
    Apply();
}

void InventoryWidget::StartCountingReward(float duration) {
    countingFiber_->Start(Count(duration));
}

// The start is read before heldChange is cleared, so the count begins at the held figure. With 120
// stored and 50 held back it runs from 70 to 120 and shows 95 at half time.
Fibers::Routine InventoryWidget::Count(float duration) {
    const std::int32_t start = held_.AmountToShow();
    held_.heldChange = 0;
    co_yield FiberAnimation::Animate(duration, [this, start](float t) {
        // Read again on each step, so a Refresh midway moves the target. If the stored 120 rises
        // to 130, the figure at half time is 100.
        const double to = held_.AmountToShow();
        OnRefresh(Showing(RoundHalfToEven(start + std::clamp(t, 0.0f, 1.0f) * (to - start))));
    });
}

void InventoryWidget::PlayRewardImpact(float scale, float duration) {
    impactFiber_->Start(Punch(scale, duration));
}

Fibers::Routine InventoryWidget::Punch(float scale, float duration) {
    const Engine::Vector3 resting = transform()->localScale();
    // Yielded ahead of the animation, so the restore is registered before the scale first changes.
    // Without it a punch cut short could leave the widget enlarged, and the next one would take
    // that size as its resting scale.
    co_yield Fibers::Fiber::OnExit{[this, resting] { transform()->SetLocalScale(resting); }};
    co_yield FiberAnimation::Animate(duration, [this, resting, scale](float t) {
        // The clamp keeps the widget from dipping past its resting size where the sine turns
        // slightly negative, at or beyond t = 1.
        const float punch = std::clamp(std::sin(t * Engine::Mathf::PI), 0.0f, 1.0f) * (scale - 1.0f);
        transform()->SetLocalScale(resting * (1.0f + punch));
    });
}

void InventoryWidget::Update() {
    if (!countingFiber_->IsTerminated()) {
        countingFiber_->Step();
        // Makes up for the draws Apply skipped during the count and settles the counter on the
        // current amount in the same frame.
        if (countingFiber_->IsTerminated()) Apply();
    }
    if (!impactFiber_->IsTerminated()) impactFiber_->Step();
}

// The fibers' callbacks capture this and use the transform, so both end before the base class is
// torn down.
void InventoryWidget::OnDestroy() {
    countingFiber_->Terminate();
    impactFiber_->Terminate();
    RewardTarget::OnDestroy();
}

LivesInventoryWidget::LivesInventoryWidget() : fullText(L::Get("Full")) {}

// Copies the references and the text, not the running state. The timer flag, the version and the
// subscription start at their defaults, so the copy sets up its timer on its own first OnRefresh.
LivesInventoryWidget::LivesInventoryWidget(const LivesInventoryWidget& other)
    : InventoryWidget(other), timer(other.timer), timerLabel(other.timerLabel),
      unlimitedIcon(other.unlimitedIcon), plusButton(other.plusButton), fullText(other.fullText) {}

// A UITimer is started once per data version, because a reward count redraws many times from the
// same data and would otherwise keep setting the count-down back. Refresh raises the version to 1
// before its first draw, so the initial 0 of timerDataVersion_ doesn't block the first start.
// Without a UITimer the time is written as plain text, which stands still until the next draw.
void LivesInventoryWidget::RunTimer(std::int32_t seconds) {
    if (Client::Ui::UITimer* countdown = timer.get()) {
        if (timerDataVersion_ == DataVersion()) return; // kept data: the count-down runs on
        timerDataVersion_ = DataVersion();
        countdown->Initialize(static_cast<float>(seconds));
    } else if (Engine::UI::Text* label = timerLabel.get()) {
        label->SetText(
            KorvaneModules::InventoryItems::InventoryFormatting::FormatTimeLeftFromSeconds(seconds));
    }
}

// Replaces the base drawing instead of extending it. Unlimited takes precedence over regeneration.
// Both paths set the active state of the amount, the icon and the plus button, so a switch leaves
// nothing behind from the other state.
void LivesInventoryWidget::OnRefresh(const InventoryWidgetRefreshData& data) {
    // Waits for the first draw because the template assigns timer only after the component is
    // added. An expired count-down asks for a refresh, which makes the controller fetch new data.
    if (!timerInitialized_) {
        timerInitialized_ = true;
        if (Client::Ui::UITimer* countdown = timer.get()) {
            timerExpired_ = countdown->Expired().Subscribe([this] { RequestRefresh(); });
            countdown->SetTimesUpText(fullText);
        }
    }
    auto setActive = [](const Engine::Ref<Engine::GameObject>& object, bool active) {
        if (Engine::GameObject* alive = object.get()) alive->SetActive(active);
    };
    Engine::UI::Text* amount = amountLabel.get();
    if (data.IsUnlimited) {
        if (amount != nullptr) amount->gameObject()->SetActive(false);
        RunTimer(data.UnlimitedSecondsLeft);
        setActive(unlimitedIcon, true);
        setActive(plusButton, false);
        return;
    }
    setActive(unlimitedIcon, false);
    if (amount != nullptr) {
        amount->gameObject()->SetActive(true);
        amount->SetText(std::to_string(data.Amount));
    }
    setActive(plusButton, !data.IsAtMaxAmount);
    if (data.IsRegenerating) {
        RunTimer(data.RegenerationSecondsLeft);
    } else {
        // The timer comes before the label, since both may write to the same Text, as they do in
        // the lives template. In the other order the timer could overwrite the text set here.
        if (Client::Ui::UITimer* countdown = timer.get()) countdown->Refresh(0.0f);
        // Below the limit without a regeneration: lives on their way, "Full" once they land.
        if (Engine::UI::Text* label = timerLabel.get())
            label->SetText(data.IsAtMaxAmount ? fullText : std::string());
    }
}

// The flag is cleared together with the subscription, so the next OnRefresh subscribes again. Left
// set, it would keep a re-enabled widget from hearing its timer expire.
void LivesInventoryWidget::TearDown() {
    timerExpired_.Reset();
    timerInitialized_ = false;
}

// An amount above the limit counts as full, so 7 of 5 gives IsAtMaxAmount and no regeneration.
// Both seconds fields are filled whatever the flags say, so readers must check the flags first.
InventoryWidgetRefreshData InventoryWidgetDataGetter::GetData(const std::string& itemName) {
    InventoryWidgetRefreshData data;
    data.Amount = items_->GetAmount(InventoryGameItemIdFactory::Create(itemName));
    const std::int32_t limit = inventory_->GetMaxAllowedAmount(itemName);
    data.MaxAmount = limit;
    data.IsAtMaxAmount = data.Amount >= limit;
    data.IsRegenerating = data.Amount < limit && inventory_->IsItemRegenerating(itemName);
    data.RegenerationSecondsLeft = inventory_->GetSecondsLeftUntilItemRegenerate(itemName);
    data.IsUnlimited = inventory_->IsItemCurrentlyUnlimited(itemName);
    data.UnlimitedSecondsLeft = inventory_->UnlimitedSecondsLeft(itemName);
    return data;
}

// Subscribes and then draws once, because the events tell only of later changes. The widget must
// not be null. The handlers capture this, so the controller must stay at one address, which the
// handler's unique_ptr ensures.
InventoryWidgetController::InventoryWidgetController(
    InventoryWidget* widget, std::shared_ptr<IInventoryWidgetDataGetter> dataGetter,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory)
    : widget_(widget), dataGetter_(std::move(dataGetter)) {
    subscriptions_.push_back(inventory->SubscribeInventoryChanged(
        [this](const KorvaneModules::InventoryItems::InventoryChangedData& change) {
            RefreshIfSupported(change.Item);
        }));
    subscriptions_.push_back(inventory->SubscribeUnlimitedItemTimeAdded(
        [this](const std::string& name) { RefreshIfSupported(name); }));
    subscriptions_.push_back(inventory->SubscribeUnlimitedItemTimerExpired(
        [this](const std::string& name) { RefreshIfSupported(name); }));
    subscriptions_.push_back(widget->SubscribeRefreshRequested([this] { RefreshWidget(); }));
    RefreshWidget();
}

// The subscriptions go first, so no event reaches the controller during TearDown.
InventoryWidgetController::~InventoryWidgetController() {
    subscriptions_.clear();
    if (InventoryWidget* widget = widget_.get()) widget->TearDown();
}

// An event for the unlimited variant passes as well, yet RefreshWidget fetches by the widget's
// plain item name.
void InventoryWidgetController::RefreshIfSupported(const std::string& itemName) {
    InventoryWidget* widget = widget_.get();
    if (widget != nullptr && widget->SupportsId(itemName)) RefreshWidget();
}

void InventoryWidgetController::RefreshWidget() {
    if (InventoryWidget* widget = widget_.get()) widget->Refresh(dataGetter_->GetData(widget->item));
}

// Tearing down first means that a widget initialised twice ends up with one controller, not two
// that both refresh it.
void InventoryWidgetLifecycleHandler::InitializeComponent(InventoryWidget* widget) {
    TeardownComponent(widget);
    controllers_.push_back(std::make_unique<InventoryWidgetController>(widget, dataGetter_, inventory_));
}

// Also sweeps out controllers whose widget no longer exists. Erasing one runs its destructor,
// which drops the subscriptions and tears the widget down.
void InventoryWidgetLifecycleHandler::TeardownComponent(InventoryWidget* widget) {
    std::erase_if(controllers_, [widget](const auto& controller) {
        return controller->Widget() == widget || controller->Widget() == nullptr;
    });
}

InventoryClientSystemComposer::InventoryClientSystemComposer(
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems) {
    RegisterInventoryWidgetTemplates();
    inventoryItemDataProvider =
        std::make_shared<InventoryItemDataProvider>(std::make_shared<InventoryAssets>());
    // inventoryItems is copied here because the next statement moves it. Moving it here would hand
    // the lifecycle handler an empty pointer.
    dataGetter_ = std::make_shared<InventoryWidgetDataGetter>(std::move(items), inventoryItems);
    lifecycleHandler_ =
        std::make_shared<InventoryWidgetLifecycleHandler>(dataGetter_, std::move(inventoryItems));
}

namespace {

// With both anchors at the parent's centre, size is the actual size and anchored is an offset from
// that centre.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 size,
                                 Engine::Vector2 anchored = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchored);
    return rect;
}

Engine::UI::Text* Label(Engine::GameObject& object, int size) {
    auto* text = object.AddComponent<Engine::UI::Text>();
    text->SetFontSize(size);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1, 1, 1));
    text->SetRaycastTarget(false);
    return text;
}

// The counters' icons, drawn once.
InventoryItemDataProvider& CounterIcons() {
    // Created on the first call, so a run that builds no counter creates no icons here.
    static InventoryItemDataProvider icons(std::make_shared<InventoryAssets>());
    return icons;
}

// A pill with the item's icon on its left and the amount on it.
template <class Widget> Widget* BuildCounter(Engine::GameObject& root, const char* itemName) {
    Place(root, {320, 100});
    auto* pill = root.AddComponent<Engine::UI::Image>();
    pill->SetColor(Engine::Color(0.1f, 0.12f, 0.22f, 0.9f));
    auto* widget = root.AddComponent<Widget>();
    widget->item = itemName;
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", root.transform());
    // The pill reaches from -160 to 160. The icon covers -185 to -75, jutting out 25 units on the
    // left, and the amount covers -70 to 130, just clear of it.
    Place(*icon, {110, 110}, {-130, 0});
    auto* image = icon->AddComponent<Engine::UI::Image>();
    image->SetSprite(CounterIcons().GetItemData(itemName).ItemIcon);
    image->SetRaycastTarget(false);
    // Rewards land on the icon and not at the centre of the pill.
    widget->collectPosition = icon->transform();
    Engine::GameObject* amount = Engine::GameObject::Create("Amount", root.transform());
    Place(*amount, {200, 90}, {30, 0});
    widget->amountLabel = Label(*amount, 56);
    return widget;
}

void BuildCoinCounter(Engine::GameObject& root) {
    BuildCounter<InventoryWidget>(root, ItemsConstants::COINS);
}

void BuildLivesCounter(Engine::GameObject& root) {
    auto* widget = BuildCounter<LivesInventoryWidget>(root, ItemsConstants::LIVES);
    Engine::GameObject* timerObject = Engine::GameObject::Create("Timer", root.transform());
    Place(*timerObject, {220, 50}, {40, -70});
    widget->timerLabel = Label(*timerObject, 36);
    auto* countdown = timerObject->AddComponent<Client::Ui::UITimer>();
    // Widget and timer share one label: the count-down runs in it, and OnRefresh writes the full
    // text to it.
    countdown->timerLabel = widget->timerLabel;
    widget->timer = countdown;
    Engine::GameObject* unlimited = Engine::GameObject::Create("Unlimited", root.transform());
    // Sits at the same centre as the amount; OnRefresh shows one and hides the other.
    Place(*unlimited, {80, 80}, {30, 0});
    auto* infinity = unlimited->AddComponent<Engine::UI::Image>();
    infinity->SetSprite(CounterIcons().GetItemData("Life_Unlimited").ItemIcon);
    unlimited->SetActive(false);
    widget->unlimitedIcon = unlimited;
    Engine::GameObject* plus = Engine::GameObject::Create("Plus", root.transform());
    Place(*plus, {70, 70}, {150, 0});
    plus->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0.3f, 0.8f, 0.35f));
    widget->plusButton = plus;
}

} // namespace

// A template already registered under either path is kept, so repeated calls don't replace it.
void RegisterInventoryWidgetTemplates() {
    Engine::ComponentTypes::Register<InventoryWidget>("InventoryWidget");
    Engine::ComponentTypes::Register<LivesInventoryWidget>("LivesInventoryWidget");
    if (!Engine::ObjectTemplates::Contains(CoinCounterPath))
        Engine::ObjectTemplates::Register(CoinCounterPath, &BuildCoinCounter);
    if (!Engine::ObjectTemplates::Contains(LivesCounterPath))
        Engine::ObjectTemplates::Register(LivesCounterPath, &BuildLivesCounter);
}

// Constructor types and parameter names pair up by position, so both lists must follow the
// constructor.
void RegisterInventoryClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.inventoryclient");
    assembly.Interface<IInventoryItemDataProvider>("Client.InventoryItems.IInventoryItemDataProvider");
    assembly.Class<InventoryClientSystemComposer>("Client.InventoryItems.InventoryClientSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Items::IItems>,
                     std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems>>(
            {.Parameters = {"items", "inventoryItems"}})
        .Field("inventoryItemDataProvider", &InventoryClientSystemComposer::inventoryItemDataProvider);
}

} // namespace Client::InventoryItems
