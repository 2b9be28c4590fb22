#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/rewards/PresentsRewardPackage.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Client::Rewards {

// What a reward widget shows: an empty record makes a bare icon without a number.
struct RewardWidgetData {
    std::int32_t RewardValue = 0;
    std::shared_ptr<Engine::Sprite> RewardSprite;
    std::optional<std::string> FormattedAmount;
    // The item's name in the player's words; shown by widgets that have a name label.
    std::string DisplayName;
};

inline constexpr const char* RewardWidgetTemplatePath = "RewardWidget";
inline constexpr const char* RewardPackageIconPath = "Rewards/RewardPackageWidget";

// An icon with an amount, and the item's name where the widget has room for it.
class RewardWidget final : public Engine::ScriptBehaviour {
public:
    RewardWidget() = default;
    RewardWidget(const RewardWidget&) = default;

    void Refresh(const RewardWidgetData& data);
    // The name's text, empty for a widget without one.
    std::string ShownName() const;
    // Hides the name and its band: where a title already says it.
    void HideName();

    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Text> amountLabel;
    Engine::Ref<Engine::UI::Text> nameLabel;
};

class IRewardWidgetFactory {
public:
    virtual ~IRewardWidgetFactory() = default;
    // A new widget the caller owns, parents and destroys; null when there is none for the item.
    virtual RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                    std::int32_t amount) = 0;
};

class IRewardWidgetFactoryRegistry {
public:
    virtual ~IRewardWidgetFactoryRegistry() = default;
    // Registering a domain again replaces its factory.
    virtual void Register(const std::string& domain, std::shared_ptr<IRewardWidgetFactory> factory) = 0;
};

class RewardWidgetAssets {
public:
    RewardWidget* GetRewardWidget();
};

// Items of registered domains are made by their factories, the rest by the fallback.
class CompositeRewardWidgetFactory final : public IRewardWidgetFactory, public IRewardWidgetFactoryRegistry {
public:
    explicit CompositeRewardWidgetFactory(std::shared_ptr<IRewardWidgetFactory> fallbackFactory)
        : fallbackFactory_(std::move(fallbackFactory)) {}
    RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                            std::int32_t amount) override;
    void Register(const std::string& domain, std::shared_ptr<IRewardWidgetFactory> factory) override {
        factories_[domain] = std::move(factory);
    }

private:
    std::unordered_map<std::string, std::shared_ptr<IRewardWidgetFactory>> factories_;
    std::shared_ptr<IRewardWidgetFactory> fallbackFactory_;
};

// Inventory items from the catalogue; a time-formatted item shows its amount as a short duration.
class InventoryRewardWidgetFactory final : public IRewardWidgetFactory {
public:
    using DurationText = std::function<std::string(std::int32_t seconds)>;

    InventoryRewardWidgetFactory(std::shared_ptr<RewardWidgetAssets> assets,
                                 std::shared_ptr<InventoryItems::IInventoryItemDataProvider> itemDataProvider,
                                 DurationText durationText = DefaultDurationText);
    RewardWidget* GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                            std::int32_t amount) override;

    // Days, hours, minutes and seconds with localized unit letters, zero parts left out.
    // The UI toolkit's short form, zero parts left out.
    static std::string DefaultDurationText(std::int32_t seconds);

private:
    std::shared_ptr<RewardWidgetAssets> assets_;
    std::shared_ptr<InventoryItems::IInventoryItemDataProvider> itemDataProvider_;
    DurationText durationText_;
};

struct RewardDisplayWidgetData {
    std::string RewardId;
    std::int32_t Amount = 0;
};

// Shows one reward named by its "Domain|Item" text.
class RewardDisplayWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    RewardDisplayWidget() = default;
    RewardDisplayWidget(const RewardDisplayWidget&) = default;

    void Refresh(const RewardDisplayWidgetData& data);
    void ClearWidget();
    RewardWidget* CurrentWidget() const { return rewardWidget_.get(); }

    std::shared_ptr<IRewardWidgetFactory> rewardWidgetFactory;

private:
    Engine::Ref<RewardWidget> rewardWidget_;
};

enum class RewardIconContext { Default = 0 };

class IRewardPackageWidget {
public:
    virtual ~IRewardPackageWidget() = default;
    [[nodiscard]] virtual Engine::Subscription SubscribeRewardChanged(std::function<void()> handler) = 0;
    virtual RewardIconContext GetRewardIconContext() const = 0;
    virtual void SetRewardIconContext(RewardIconContext context) = 0;
    virtual std::shared_ptr<RewardPackage> GetRewardPackage() const = 0;
    virtual void SetRewardPackage(std::shared_ptr<RewardPackage> package) = 0;
    virtual Engine::GameObject* Anchor() const = 0;
    virtual bool UseItemIconForSingleItems() const = 0;
};

// A whole package shown as its single item or as a package icon.
class RewardPackageWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster,
                                  public IRewardPackageWidget {
public:
    RewardPackageWidget() = default;
    RewardPackageWidget(const RewardPackageWidget& other)
        : ComponentLifecycleBroadcaster(other), useItemIconForSingleItems(other.useItemIconForSingleItems),
          rewardPackage_(other.rewardPackage_), rewardIconContext_(other.rewardIconContext_) {}

    Engine::Subscription SubscribeRewardChanged(std::function<void()> handler) override {
        return rewardChanged_.Subscribe(std::move(handler));
    }
    RewardIconContext GetRewardIconContext() const override { return rewardIconContext_; }
    void SetRewardIconContext(RewardIconContext context) override;
    std::shared_ptr<RewardPackage> GetRewardPackage() const override { return rewardPackage_; }
    void SetRewardPackage(std::shared_ptr<RewardPackage> package) override;
    Engine::GameObject* Anchor() const override { return gameObject(); }
    bool UseItemIconForSingleItems() const override { return useItemIconForSingleItems; }

    bool useItemIconForSingleItems = true;

private:
    std::shared_ptr<RewardPackage> rewardPackage_;
    RewardIconContext rewardIconContext_ = RewardIconContext::Default;
    Engine::Signal<> rewardChanged_;
};

class IRewardPackageIconProvider {
public:
    virtual ~IRewardPackageIconProvider() = default;
    virtual Engine::GameObject* CreatePackageIcon() = 0;
};

class RewardPackageIconProvider final : public IRewardPackageIconProvider {
public:
    Engine::GameObject* CreatePackageIcon() override;
};

// Builds every package widget that wakes up after it, and rebuilds it on every change.
class RewardPackageWidgetController final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<RewardPackageWidget> {
public:
    RewardPackageWidgetController(std::shared_ptr<IRewardWidgetFactory> rewardWidgetFactory,
                                  std::shared_ptr<IRewardPackageIconProvider> packageIconProvider)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)),
          packageIconProvider_(std::move(packageIconProvider)) {}

    void InitializeComponent(RewardPackageWidget* widget) override;
    void TeardownComponent(RewardPackageWidget* widget) override;
    void UpdateVisuals(RewardPackageWidget* widget);

private:
    struct Built {
        Engine::Ref<RewardPackageWidget> widget;
        std::vector<Engine::Ref<Engine::GameObject>> objects;
        Engine::Subscription onChanged;
    };
    void Clear(RewardPackageWidget* widget);
    Built* Find(RewardPackageWidget* widget);

    std::shared_ptr<IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<IRewardPackageIconProvider> packageIconProvider_;
    std::vector<std::unique_ptr<Built>> instantiated_;
};

// Injects the run's widget factory into every display widget that wakes up.
class RewardDisplayWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<RewardDisplayWidget> {
public:
    explicit RewardDisplayWidgetLifecycleHandler(std::shared_ptr<IRewardWidgetFactory> factory)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)) {}
    void InitializeComponent(RewardDisplayWidget* widget) override { widget->rewardWidgetFactory = factory_; }

private:
    std::shared_ptr<IRewardWidgetFactory> factory_;
};

class RewardWidgetSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit RewardWidgetSystem(
        std::shared_ptr<InventoryItems::IInventoryItemDataProvider> inventoryItemDataProvider);

    std::shared_ptr<IRewardWidgetFactory> rewardWidgetFactory;
    std::shared_ptr<IRewardWidgetFactoryRegistry> rewardWidgetFactoryRegistry;

private:
    std::shared_ptr<RewardDisplayWidgetLifecycleHandler> displayWidgets_;
};

// The placeholder templates "RewardWidget" and "Rewards/RewardPackageWidget", unless present.
void RegisterRewardWidgetTemplates();
void RegisterRewardWidgetTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Rewards
