/*
 * Answers the level-end interfaces with fixed values, without configuration, real purchases or a
 * session. A continue costs 100 against a balance of 1000 and adds 5 moves, yet the mock purchaser
 * reports failure, so a caller goes down the path of a failed sale. Only the lives mock has state
 * that changes.
 */
#pragma once

// Fixed-data stand-ins for previewing the level-end views during development; the game's
// composition never builds them.

#include "economy/items/lives/ILives.h"
#include "economy/purchasing/IShop.h"
#include "game/level_end_flow/ContinuePurchase.h"
#include "game/level_end_flow/ContinueServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Client::LevelEndFlow {

// Makes a new entry for whatever reason is asked and echoes that reason back, so unlike the
// configured getter it raises no error for an unknown one.
class ContinueCostDataGetterMock final : public IContinueCostDataGetter {
public:
    struct MockContinueCostData final : ContinueCostData {
        explicit MockContinueCostData(std::string reason) : reason_(std::move(reason)) {}
        std::string GetAskForContinueReason() const override { return reason_; }
        // The price ignores the index, so it does not change with repeated continues.
        std::int32_t GetCost(std::int32_t /*continueIndex*/) const override { return 100; }

    private:
        std::string reason_;
    };
    std::shared_ptr<const ContinueCostData> GetForReason(const std::string& reason) override {
        return std::make_shared<MockContinueCostData>(reason);
    }
};

class ContinueRewardDataGetterMock final : public IContinueRewardDataGetter {
public:
    struct MockContinueRewardData final : ContinueRewardData {
        explicit MockContinueRewardData(std::string reason) : reason_(std::move(reason)) {}
        std::string GetAskForContinueReason() const override { return reason_; }
        std::int32_t GetMovesToAdd() const override { return 5; }

    private:
        std::string reason_;
    };
    std::shared_ptr<const ContinueRewardData> GetForReason(const std::string& reason) override {
        return std::make_shared<MockContinueRewardData>(reason);
    }
};

class ContinueCountReaderMock final : public IContinueCountReader {
public:
    // Every request looks like the first continue of an attempt.
    std::int32_t GetContinueCount() const override { return 0; }
};

class ContinuePurchaserFactoryMock final : public IContinuePurchaserFactory {
public:
    class ContinuePurchaserMock final : public IContinuePurchaser {
    public:
        Fibers::Routine
        Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
                 std::shared_ptr<KorvaneModules::ViewFramework::IView> /*animatorSource*/) override {
            result->value.Success = false;
            // Makes the function a coroutine, which is how it yields a Routine although it has
            // nothing to wait for.
            co_return;
        }
    };
    std::shared_ptr<IContinuePurchaser> Create() override {
        return std::make_shared<ContinuePurchaserMock>();
    }
};

class ShopMock final : public KorvaneModules::Purchasing::IShop {
public:
    KorvaneModules::Purchasing::TransactionResult
    Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>&,
         const KorvaneModules::Purchasing::Context&) override {
        return {};
    }
    KorvaneModules::Purchasing::TransactionResult Spend(const KorvaneModules::GameItems::GameItemAmount&,
                                                        const KorvaneModules::Purchasing::Context&) override {
        return {};
    }
    // The same for each item and untouched by Give and Spend, which keep no books.
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId&) override { return 1000; }
    Fibers::Routine
    Purchase(std::shared_ptr<const KorvaneModules::Purchasing::Purchase>, KorvaneModules::Purchasing::Context,
             std::shared_ptr<Fibers::EnumeratorResult<KorvaneModules::Purchasing::CompletedPurchaseResult>>)
        override {
        // Ends without touching the passed result, so the caller finds the value it put there.
        co_return;
    }
};

class LivesMock final : public KorvaneModules::Lives::ILives {
public:
    // Public so that a preview can pick the case: true answers 5 lives, false answers 0 and out of
    // lives. Setting it directly raises no event.
    bool hasLives = true;

    Engine::Subscription SubscribeLifeCountChanged(std::function<void()> handler) override {
        return lifeCountChanged_.Subscribe(std::move(handler));
    }
    std::int32_t GetLivesCount() override { return hasLives ? 5 : 0; }
    void FillAllLives(const KorvaneModules::Lives::LivesContext* /*context*/) override {
        // Set before the event is raised, so a handler that reads the count gets 5.
        hasLives = true;
        lifeCountChanged_.Raise();
    }
    // Leaves the count alone and raises nothing, so a preview can spend lives without running out.
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext* /*context*/) override {}
    bool IsOutOfLives() override { return !hasLives; }
    std::int32_t LifeRegenerationMaxCount() override { return 5; }
    std::int32_t GetRegenerationTimeLeft() override { return 0; }
    bool HasUnlimitedLives() override { return false; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return 0; }

private:
    Engine::Signal<> lifeCountChanged_;
};

} // namespace Client::LevelEndFlow
