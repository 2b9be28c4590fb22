#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/items/reward_targets/RewardTarget.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "ui/timers/UITimer.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Client::InventoryItems {

struct InventoryGameItemIdFactory {
    static KorvaneModules::GameItems::GameItemId Create(const std::string& itemName) {
        return KorvaneModules::GameItems::GameItemId(
            KorvaneModules::InventoryItems::InventoryGameItems::DOMAIN, itemName);
    }
};

// What a counter shows.
struct InventoryWidgetRefreshData {
    std::int32_t Amount = 0;
    // The item's limit, so that a count held back by a flight is judged against it.
    std::int32_t MaxAmount = std::numeric_limits<std::int32_t>::max();
    bool IsAtMaxAmount = false;
    bool IsRegenerating = false;
    std::int32_t RegenerationSecondsLeft = 0;
    bool IsUnlimited = false;
    std::int32_t UnlimitedSecondsLeft = 0;
};

// The shown amount of a counter while flights hold it back.
struct HeldInventoryAmount {
    bool hasAmount = false;
    std::int32_t amount = 0;
    std::int32_t heldChange = 0;
    std::int32_t holdCount = 0;

    bool IsHeld() const { return holdCount > 0; }
    bool HasAmountToShow() const { return hasAmount; }
    std::int32_t AmountToShow() const;
};

// Halves go to the even neighbour.
std::int32_t RoundHalfToEven(double value);

// A counter of one item that flying rewards land on. It steps its two manual fibers (counting
// and impact) itself and ends them when it goes.
class InventoryWidget : public KorvaneModules::Rewards::RewardTarget {
public:
    InventoryWidget() = default;
    InventoryWidget(const InventoryWidget& other)
        : RewardTarget(other), item(other.item), amountLabel(other.amountLabel),
          collectPosition(other.collectPosition) {}
    ~InventoryWidget() override;

    Engine::Transform* CollectPosition() const override;
    bool SupportsId(const std::string& itemId) const override;
    void BeginRewardAnimation(const KorvaneModules::Rewards::RewardAnimationData& animation) override;
    void EndRewardAnimation() override;
    void StartCountingReward(float duration) override;
    void PlayRewardImpact(float scale, float duration) override;

    void Refresh(const InventoryWidgetRefreshData& data);
    virtual void TearDown() {}
    [[nodiscard]] Engine::Subscription SubscribeRefreshRequested(std::function<void()> handler) {
        return refreshRequested_.Subscribe(std::move(handler));
    }
    const HeldInventoryAmount& Held() const { return held_; }
    bool IsCounting() const { return !countingFiber_->IsTerminated(); }

    std::string item;
    Engine::Ref<Engine::UI::Text> amountLabel;
    Engine::Ref<Engine::Transform> collectPosition;

protected:
    virtual void OnRefresh(const InventoryWidgetRefreshData& data);
    void RequestRefresh() { refreshRequested_.Raise(); }
    // Counts the refreshes with fresh data: the shown amount is also redrawn from kept data while a
    // reward is counted in, and what runs on its own (a count-down) must not restart then.
    std::uint64_t DataVersion() const { return dataVersion_; }
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
    // The kept data as it reads with `amount` shown in place of the real count.
    InventoryWidgetRefreshData Showing(std::int32_t amount) const;
    Fibers::Routine Count(float duration);
    Fibers::Routine Punch(float scale, float duration);

    HeldInventoryAmount held_;
    InventoryWidgetRefreshData currentData_;
    std::uint64_t dataVersion_ = 0;
    std::unique_ptr<Fibers::Fiber> countingFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> impactFiber_ =
        std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    Engine::Signal<> refreshRequested_;
};

// Lives: the count with a plus button and a regeneration count-down, or the unlimited icon
// with the count-down of unlimited lives.
class LivesInventoryWidget final : public InventoryWidget {
public:
    LivesInventoryWidget();
    LivesInventoryWidget(const LivesInventoryWidget& other);

    void TearDown() override;

    Engine::Ref<Client::Ui::UITimer> timer;
    Engine::Ref<Engine::UI::Text> timerLabel;
    Engine::Ref<Engine::GameObject> unlimitedIcon;
    Engine::Ref<Engine::GameObject> plusButton;
    const std::string fullText;

protected:
    void OnRefresh(const InventoryWidgetRefreshData& data) override;

private:
    void RunTimer(std::int32_t seconds);
    bool timerInitialized_ = false;
    std::uint64_t timerDataVersion_ = 0; // the data the count-down last started from
    Engine::Subscription timerExpired_;
};

class IInventoryWidgetDataGetter {
public:
    virtual ~IInventoryWidgetDataGetter() = default;
    virtual InventoryWidgetRefreshData GetData(const std::string& itemName) = 0;
};

class InventoryWidgetDataGetter final : public IInventoryWidgetDataGetter {
public:
    InventoryWidgetDataGetter(std::shared_ptr<KorvaneModules::Items::IItems> items,
                              std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory)
        : items_(std::move(items)), inventory_(std::move(inventory)) {}
    InventoryWidgetRefreshData GetData(const std::string& itemName) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory_;
};

// Keeps one counter current while it is enabled.
class InventoryWidgetController {
public:
    InventoryWidgetController(InventoryWidget* widget, std::shared_ptr<IInventoryWidgetDataGetter> dataGetter,
                              std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory);
    ~InventoryWidgetController();
    InventoryWidget* Widget() const { return widget_.get(); }
    void RefreshWidget();

private:
    void RefreshIfSupported(const std::string& item);

    Engine::Ref<InventoryWidget> widget_;
    std::shared_ptr<IInventoryWidgetDataGetter> dataGetter_;
    std::vector<Engine::Subscription> subscriptions_;
};

class InventoryWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<InventoryWidget> {
public:
    InventoryWidgetLifecycleHandler(
        std::shared_ptr<IInventoryWidgetDataGetter> dataGetter,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory)
        : ComponentLifecycleHandler(InitializationTiming::EnableDisable), dataGetter_(std::move(dataGetter)),
          inventory_(std::move(inventory)) {}
    void InitializeComponent(InventoryWidget* widget) override;
    void TeardownComponent(InventoryWidget* widget) override;

private:
    std::shared_ptr<IInventoryWidgetDataGetter> dataGetter_;
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory_;
    std::vector<std::unique_ptr<InventoryWidgetController>> controllers_;
};

class InventoryClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    InventoryClientSystemComposer(
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems);

    std::shared_ptr<IInventoryItemDataProvider> inventoryItemDataProvider;

private:
    std::shared_ptr<IInventoryWidgetDataGetter> dataGetter_;
    std::shared_ptr<InventoryWidgetLifecycleHandler> lifecycleHandler_;
};

inline constexpr const char* CoinCounterPath = "InventoryItems/CoinCounter";
inline constexpr const char* LivesCounterPath = "InventoryItems/LivesCounter";

// The placeholder templates of the coin and lives counters, unless present.
void RegisterInventoryWidgetTemplates();
void RegisterInventoryClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::InventoryItems
