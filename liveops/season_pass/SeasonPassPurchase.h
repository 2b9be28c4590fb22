#pragma once

// The premium purchase and its perks.

#include "core/fibers/Fiber.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassStages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

class SeasonPassPurchaseFactory {
public:
    SeasonPassPurchaseFactory(std::shared_ptr<SeasonPassSetupRetriever> setups,
                              std::shared_ptr<SeasonPassStageResolver> stages)
        : setups_(std::move(setups)), stages_(std::move(stages)) {}
    // Throws InvalidOperationException when the purchase would deliver nothing.
    std::shared_ptr<const Purchasing::Purchase> CreatePurchase(const std::string& iapIdentifier);

private:
    std::shared_ptr<SeasonPassSetupRetriever> setups_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
};

class ISeasonPassPurchaser {
public:
    virtual ~ISeasonPassPurchaser() = default;
    virtual Engine::Signal<>& SeasonPassPurchased() = 0;
    virtual bool HasPurchasedSeasonPass() = 0;
};

class SeasonPassPurchaser final : public ISeasonPassPurchaser {
public:
    SeasonPassPurchaser(std::shared_ptr<Purchasing::IShop> shop,
                        std::shared_ptr<ISeasonPassPersistence> persistence,
                        std::shared_ptr<SeasonPassStageResolver> stages,
                        std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                        std::shared_ptr<SeasonPassActiveFeatureQuerier> active);
    ~SeasonPassPurchaser() override { fiber_.Terminate(); }
    Engine::Signal<>& SeasonPassPurchased() override { return purchased_; }
    bool HasPurchasedSeasonPass() override;
    // Enough of the season is left for a purchase to complete in it.
    bool IsPurchaseOpen();
    // False when no purchase was started: one runs already, or the season is (nearly) over.
    bool PurchaseSeasonPass(std::shared_ptr<const Purchasing::Purchase> purchase,
                            const SeasonPassEconomyContext& economyContext);
    bool IsPurchaseRunning() const { return !fiber_.IsTerminated(); }
    void MarkSeasonPassAsPurchased();
    // The result of the last purchase that ended.
    const std::optional<Purchasing::CompletedPurchaseResult>& LastResult() const { return lastResult_; }

private:
    Fibers::Routine Buy(std::shared_ptr<const Purchasing::Purchase> purchase, Purchasing::Context context);

    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<ISeasonPassPersistence> persistence_;
    std::shared_ptr<SeasonPassStageResolver> stages_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    Engine::Signal<> purchased_;
    std::optional<Purchasing::CompletedPurchaseResult> lastResult_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
};

// Held by the consumer registry, which the store's delivery reaches: it holds its collaborators
// weakly, so that the registry, the store and the season pass do not keep each other alive.
class SeasonPassGameItemConsumer final : public KorvaneModules::GameItems::IGameItemConsumer {
public:
    SeasonPassGameItemConsumer(std::shared_ptr<SeasonPassPointsStorage> points,
                               std::shared_ptr<SeasonPassLockedTierStorage> tiers,
                               std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<SeasonPassPurchaser> purchaser,
                               std::shared_ptr<Analytics::IAnalytics> analytics)
        : points_(std::move(points)), tiers_(std::move(tiers)), active_(std::move(active)),
          purchaser_(std::move(purchaser)), analytics_(std::move(analytics)) {}
    const std::string& DomainId() const override { return domain_; }
    bool TryConsumeGameItem(const KorvaneModules::GameItems::GameItemAmount& amount,
                            const std::optional<std::string>& descriptionOfOrigin) override;
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetAllGameItems() override { return {}; }
    // Premium items that came after their season ended, kept for a later hand-out.
    const std::vector<KorvaneModules::GameItems::GameItemAmount>& PendingAfterSeason() const {
        return pending_;
    }

private:
    std::string domain_ = FeatureId;
    std::weak_ptr<SeasonPassPointsStorage> points_;
    std::weak_ptr<SeasonPassLockedTierStorage> tiers_;
    std::weak_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::weak_ptr<SeasonPassPurchaser> purchaser_;
    std::weak_ptr<Analytics::IAnalytics> analytics_;
    std::vector<KorvaneModules::GameItems::GameItemAmount> pending_;
};

class SeasonPassMaxLivesAdjuster final : public InventoryItems::IMaxItemAdjuster {
public:
    SeasonPassMaxLivesAdjuster(std::shared_ptr<SeasonPassActiveFeatureQuerier> active,
                               std::shared_ptr<ISeasonPassPurchaser> purchaser,
                               std::function<std::int32_t()> extraMaxLives)
        : active_(std::move(active)), purchaser_(std::move(purchaser)),
          extraMaxLives_(std::move(extraMaxLives)) {}
    std::string Item() const override { return "Life"; }
    std::int32_t MaxItemAdjustment() const override;

private:
    // Weak for the same reason as the consumer's: the inventory holds the adjuster.
    std::weak_ptr<SeasonPassActiveFeatureQuerier> active_;
    std::weak_ptr<ISeasonPassPurchaser> purchaser_;
    std::function<std::int32_t()> extraMaxLives_;
};

class SeasonPassLivesFiller {
public:
    SeasonPassLivesFiller(std::shared_ptr<Items::IItems> items,
                          std::shared_ptr<InventoryItems::IInventoryItems> inventory,
                          ISeasonPassPurchaser& purchaser);

private:
    std::shared_ptr<Items::IItems> items_;
    std::shared_ptr<InventoryItems::IInventoryItems> inventory_;
    Engine::Subscription subscription_;
};

// A purchase setup is on offer at the current stage while every tier it unlocks is locked.
bool IsPurchaseOffered(const SeasonPassPurchaseSetup& setup, std::int32_t currentStage,
                       SeasonPassLockedTierStorage& tiers);

} // namespace KorvaneModules::SeasonPass2
