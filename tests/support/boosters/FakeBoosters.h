/*
 * Provides in-memory boosters and a registry to look them up in. A test creates boosters with the
 * stock it wants and registers them; lookups then walk the list in registration order and hand out
 * shared pointers to the same objects.
 */
#pragma once

// A booster with a fixed stock, and a registry that lists what it was given, for flows that only
// read boosters.

#include "economy/booster_services/BoosterServices.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Id, activation mode, amount and the unlimited flag come from the constructor and do not change
// afterwards. The other answers are constants: unlocked, free of charge, without icons.
class FakeBooster final : public KorvaneModules::Boosters::IBooster {
public:
    FakeBooster(std::string id, KorvaneModules::Boosters::BoosterActivationMode mode, std::int32_t amount,
                bool unlimited)
        : id_(std::move(id)), mode_(mode), amount_(amount), unlimited_(unlimited) {}
    std::string Id() const override { return id_; }
    std::string DisplayName() const override { return id_; }
    std::string Description() const override { return {}; }
    KorvaneModules::Boosters::SpritePtr Icon() const override { return nullptr; }
    KorvaneModules::Boosters::SpritePtr LockedIcon() const override { return nullptr; }
    std::int32_t GetCoinPrice() const override { return 0; }
    std::int32_t GetGrantAmountOnPurchase() const override { return 0; }
    bool GetIsUnlocked() const override { return true; }
    std::int32_t GetUnlockLevel() const override { return 0; }
    // Independent of the unlimited flag: a booster made unlimited still reports zero seconds left.
    float GetUnlimitedTimeRemainingSeconds() const override { return 0.0f; }
    KorvaneModules::Boosters::BoosterActivationMode ActivationMode() const override { return mode_; }
    std::int32_t GetAmount() const override { return amount_; }
    std::int32_t GetFreeAmount() const override { return 0; }
    bool HasUnlimited() const override { return unlimited_; }

private:
    std::string id_;
    KorvaneModules::Boosters::BoosterActivationMode mode_;
    std::int32_t amount_;
    bool unlimited_;
};

class FakeBoosterRegistry final : public KorvaneModules::Boosters::IBoosterRegistry {
public:
    // Duplicate ids are accepted. Get then returns the one registered first, while GetAll lists
    // both. The pointer must not be null, since Get calls Id on the entries.
    void Register(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster) override {
        all.push_back(std::move(booster));
    }
    std::shared_ptr<KorvaneModules::Boosters::IBooster> Get(const std::string& id) override {
        for (auto& b : all)
            if (b->Id() == id) return b;
        return nullptr;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> GetAll() override { return all; }
    // Collects the full list of matches before taking the first, so the predicate runs on each
    // booster even when the first one already fits. No match gives null.
    std::shared_ptr<KorvaneModules::Boosters::IBooster>
    Find(const KorvaneModules::Boosters::BoosterPredicate& p) override {
        auto found = FindAll(p);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>
    FindAll(const KorvaneModules::Boosters::BoosterPredicate& p) override {
        std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> found;
        for (auto& b : all)
            if (p(b)) found.push_back(b);
        return found;
    }
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> all;
};

} // namespace TestSupport
