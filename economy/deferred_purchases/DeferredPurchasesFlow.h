#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::IAPPurchasing {
class ICompletedDeferredPurchases;
struct SerializablePurchase;
} // namespace KorvaneModules::IAPPurchasing

// Shows, on the next return home, the items that store purchases completed outside their session
// have already given, then forgets them.
namespace KorvaneModules::DeferredPurchases {

// One line of the view: an item of the "Inventory" domain and its summed amount.
struct RewardLine {
    std::string ItemId;
    std::int32_t Amount = 0;
};

class IRewardsViewInstance {
public:
    virtual ~IRewardsViewInstance() = default;
    virtual Engine::Signal<>& OnClaimButtonClicked() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void Destroy() = 0;
    // False for the stand-in of a view whose template is missing: it never reports a claim.
    virtual bool CanBeClaimed() const { return true; }
};

// Stands in for a view whose template could not be loaded.
class NullRewardsViewInstance final : public IRewardsViewInstance {
public:
    Engine::Signal<>& OnClaimButtonClicked() override { return never_; }
    void Show() override {}
    void Close() override {}
    void Destroy() override {}
    bool CanBeClaimed() const override { return false; }

private:
    Engine::Signal<> never_;
};

class IDeferredPurchasesViewFactory {
public:
    virtual ~IDeferredPurchasesViewFactory() = default;
    virtual std::shared_ptr<IRewardsViewInstance> Create(const std::vector<RewardLine>& rewards,
                                                         const std::string& title) = 0;
};

class DeferredPurchasesViewController final {
public:
    explicit DeferredPurchasesViewController(std::shared_ptr<IDeferredPurchasesViewFactory> factory)
        : factory_(std::move(factory)) {}
    ::Fibers::Routine ShowView(std::vector<RewardLine> rewards, std::string title);

private:
    std::shared_ptr<IDeferredPurchasesViewFactory> factory_;
};

class CompletedDeferredPurchaseViewFlow final {
public:
    static constexpr const char* DEFERRED_REWARDS_TITLE = "Deferred Rewards";
    static constexpr const char* INVENTORY_GAME_ITEMS_DOMAIN = "Inventory";

    CompletedDeferredPurchaseViewFlow(std::shared_ptr<IAPPurchasing::ICompletedDeferredPurchases> completed,
                                      std::shared_ptr<DeferredPurchasesViewController> controller)
        : completed_(std::move(completed)), controller_(std::move(controller)) {}
    bool HasCompletedDeferredPurchases() const;
    ::Fibers::Routine Run();

    // The "Inventory" items of the purchases summed by name, in order of first appearance.
    static std::vector<RewardLine> ExtractInventoryRewards(
        const std::vector<std::shared_ptr<IAPPurchasing::SerializablePurchase>>& purchases);

private:
    std::shared_ptr<IAPPurchasing::ICompletedDeferredPurchases> completed_;
    std::shared_ptr<DeferredPurchasesViewController> controller_;
};

// The amount label: the amount as a decimal number, nothing below 1.
std::string AmountText(std::int32_t amount);

} // namespace KorvaneModules::DeferredPurchases
