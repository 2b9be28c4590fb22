#pragma once

#include "economy/booster_services/BoosterServices.h"
#include "game/level_flow/RefillCoins.h"

#include <cstdint>
#include <memory>
#include <string>

// Stand-ins that let a scenario show booster buttons, prices and refills with staged amounts.
namespace Client::UXScenarios {

// A booster whose amounts, price, lock and unlimited use a scenario sets directly. Unlimited use
// runs on the real-time clock from `unlimitedActivatedAtRealtime` for `unlimitedDuration`.
class BoosterMock final : public KorvaneModules::Boosters::IBooster {
public:
    using SpritePtr = KorvaneModules::Boosters::SpritePtr;
    using ActivationModeType = KorvaneModules::Boosters::BoosterActivationMode;

    std::string Id() const override { return id_; }
    std::string DisplayName() const override { return displayName_; }
    std::string Description() const override { return description_; }
    SpritePtr Icon() const override { return icon_; }
    SpritePtr LockedIcon() const override { return lockedIcon_; }
    std::int32_t GetCoinPrice() const override { return coinPrice_; }
    std::int32_t GetGrantAmountOnPurchase() const override { return grantAmountOnPurchase_; }
    // Independent of the unlock level: `SetUnlockLevel(10)` alone leaves the booster unlocked, and
    // a locked one needs `SetIsUnlocked(false)` as well.
    bool GetIsUnlocked() const override { return isUnlocked_; }
    std::int32_t GetUnlockLevel() const override { return unlockLevel_; }
    ActivationModeType ActivationMode() const override { return activationMode_; }
    // The two amounts are reported separately and never added up: with `amount` 2 and `freeAmount`
    // 1 the getters give 2 and 1, not 3.
    std::int32_t GetAmount() const override { return amount; }
    std::int32_t GetFreeAmount() const override { return freeAmount; }
    bool HasUnlimited() const override;
    float GetUnlimitedTimeRemainingSeconds() const override;

    // The setters only store: no value is checked or clamped, and no one is told, so a change is
    // seen the next time the getter is called.
    void SetId(std::string value) { id_ = std::move(value); }
    void SetDisplayName(std::string value) { displayName_ = std::move(value); }
    void SetDescription(std::string value) { description_ = std::move(value); }
    void SetIcon(SpritePtr value) { icon_ = std::move(value); }
    void SetLockedIcon(SpritePtr value) { lockedIcon_ = std::move(value); }
    void SetActivationMode(ActivationModeType value) { activationMode_ = value; }
    void SetCoinPrice(std::int32_t value) { coinPrice_ = value; }
    void SetGrantAmountOnPurchase(std::int32_t value) { grantAmountOnPurchase_ = value; }
    void SetIsUnlocked(bool value) { isUnlocked_ = value; }
    void SetUnlockLevel(std::int32_t value) { unlockLevel_ = value; }

    std::int32_t amount = 0;
    std::int32_t freeAmount = 0;
    bool hasUnlimited = false;
    float unlimitedDuration = 0;
    // A point on the real-time clock, not a length: activated at 20 with a duration of 60,
    // unlimited use runs until 80.
    float unlimitedActivatedAtRealtime = 0;

private:
    std::string id_;
    std::string displayName_;
    std::string description_;
    SpritePtr icon_;
    SpritePtr lockedIcon_;
    ActivationModeType activationMode_ = ActivationModeType::PreLevel;
    // With these defaults an untouched booster offers 3 for 100 coins and is already unlocked.
    std::int32_t coinPrice_ = 100;
    std::int32_t grantAmountOnPurchase_ = 3;
    bool isUnlocked_ = true;
    std::int32_t unlockLevel_ = 1;
};

class BoosterPurchaseServiceMock final : public KorvaneModules::Boosters::IBoosterPurchaseService {
public:
    // The booster's price is not looked at: at 100 coins or 100000 the answer is the staged flag.
    bool CanAfford(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& /*booster*/) override {
        return canAfford;
    }
    // Changes nothing: a booster with `amount` 0 and a grant of 3 still has 0 afterwards, and
    // `canAfford` stays as it was. A scenario that wants to show the new amount sets it itself.
    void Purchase(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& /*booster*/) override {}

    bool canAfford = true;
};

// Answers the refill at once, bought or cancelled as staged.
class RefillBoosterFlowRunnerMock final : public KorvaneModules::Boosters::IRefillBoosterFlowRunner {
public:
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster,
        std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Boosters::BoosterPurchaseResult>> result)
        override;

    // Bought by default; a scenario clears this to show the cancelled case.
    bool purchaseSucceeds = true;
};

// Coin refills that never spend: every flow answers "not bought" at once.
class RefillCoinFlowFactoryMock final : public RaviZezu::IRefillCoinFlowFactory {
public:
    class RefillCoinsFlowMock final : public RaviZezu::IRefillCoinsFlow {
    public:
        Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;
    };

    // The flow data is ignored, so the answer is the same whatever was asked for. Each call makes
    // a new flow owned by the caller, and as a flow has no fields, no state passes from one to the
    // next.
    std::shared_ptr<RaviZezu::IRefillCoinsFlow> Create(RaviZezu::CoinFlowData /*coinFlowData*/) override {
        return std::make_shared<RefillCoinsFlowMock>();
    }
};

} // namespace Client::UXScenarios
