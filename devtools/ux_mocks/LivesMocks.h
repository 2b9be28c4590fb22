#pragma once

#include "economy/items/lives/ILives.h"
#include "economy/items/lives/Lives.h"
#include "social/teams/LivesInbox.h"

#include <cstdint>
#include <memory>
#include <vector>

// Stand-ins that let a scenario show the lives screens: lives that refill on the real-time clock
// from the moment the mock is made, and an inbox with a staged count.
namespace Client::UXScenarios {

class LifeInboxItemRetrieverMock final : public KorvaneModules::Teams::ILifeInboxItemRetriever {
public:
    std::int32_t GetUnclaimedItemCount() override { return unclaimedLivesCount; }
    // A staged count has no items behind it.
    std::vector<std::shared_ptr<KorvaneModules::Teams::LifeInboxItem>> GetInboxItems() override { return {}; }

    std::int32_t unclaimedLivesCount = 0;
};

class LivesConfigGetterMock final : public KorvaneModules::LivesForInventoryItems::ILivesConfigGetter {
public:
    std::shared_ptr<KorvaneModules::LivesForInventoryItems::LivesConfig> Get() override;
};

// `initialLives` at creation, one more every `regenIntervalSeconds` up to `maxLives`; with
// `unlimited`, full for the first `unlimitedDurationSeconds`. Filling and consuming change nothing:
// the staged state is what the screen shows.
class LivesMock final : public KorvaneModules::Lives::ILives {
public:
    LivesMock();

    [[nodiscard]] Engine::Subscription SubscribeLifeCountChanged(std::function<void()> handler) override {
        return lifeCountChanged_.Subscribe(std::move(handler));
    }
    std::int32_t GetLivesCount() override;
    void FillAllLives(const KorvaneModules::Lives::LivesContext* /*context*/) override {
        lifeCountChanged_.Raise();
    }
    void ConsumeOneLife(const KorvaneModules::Lives::LivesContext* /*context*/) override {}
    bool IsOutOfLives() override { return GetLivesCount() < 1 && !HasUnlimitedLives(); }
    std::int32_t LifeRegenerationMaxCount() override { return maxLives; }
    std::int32_t GetRegenerationTimeLeft() override;
    bool HasUnlimitedLives() override;
    std::int32_t GetTimeLeftForUnlimitedLives() override;

    std::int32_t maxLives = 5;
    std::int32_t initialLives = 0;
    std::int32_t regenIntervalSeconds = 5;
    bool unlimited = false;
    std::int32_t unlimitedDurationSeconds = 0;

private:
    float Elapsed() const;

    float startTime_;
    Engine::Signal<> lifeCountChanged_;
};

} // namespace Client::UXScenarios
