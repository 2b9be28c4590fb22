/*
 * Keeps a streak's surroundings in memory behind the interfaces it expects: state, definition,
 * availability, signals and items. A test sets the public members, calls the streak or raises a
 * signal, and then reads the same members back. The fakes apply no streak rules of their own, so a
 * limit or refusal seen in a test comes from the streak, except for a spend that the test has
 * switched off.
 */
#pragma once

// Small doubles of what a streak's user supplies, and an item store that records every change.

#include "economy/items/items_service/IItems.h"
#include "foundation/progressor/IProgressor.h"
#include "liveops/streak_core/IStreak.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace StreakTesting {

// Fixes the first part of the id to "Inventory", so tests tell items apart by name alone.
inline KorvaneModules::GameItems::GameItemId Item(const std::string& name) {
    return KorvaneModules::GameItems::GameItemId("Inventory", name);
}
inline KorvaneModules::GameItems::GameItemAmount Amount(const std::string& name, std::int32_t amount) {
    return {Item(name), amount};
}

// The streak is given a copy of the state. Changes it makes to that copy reach `stored` only
// through HandleStateUpdated, which is how a forgotten update would be noticed.
struct StateAccess final : KorvaneModules::StreakCore::IStreakStateAccess {
    std::shared_ptr<KorvaneModules::StreakCore::StreakPersistableState> GetCurrentState() override {
        return std::make_shared<KorvaneModules::StreakCore::StreakPersistableState>(stored);
    }
    void
    HandleStateUpdated(std::shared_ptr<KorvaneModules::StreakCore::StreakPersistableState> updated) override {
        stored = *updated;
        // Counts calls, not differences: handing back an identical state still adds one.
        ++updates;
    }
    KorvaneModules::StreakCore::StreakPersistableState stored;
    int updates = 0;
};

struct Definition final : KorvaneModules::StreakCore::IStreakDefinitionRetriever {
    std::shared_ptr<const KorvaneModules::StreakCore::StreakDefinition> Get() override { return definition; }
    // Starts as an empty definition rather than null. A test may set null to see how the streak
    // copes with having none.
    std::shared_ptr<const KorvaneModules::StreakCore::StreakDefinition> definition =
        std::make_shared<const KorvaneModules::StreakCore::StreakDefinition>();
};

struct Availability final : KorvaneModules::StreakCore::IStreakAvailabilityProvider {
    KorvaneModules::StreakCore::StreakAvailabilityState Get() override { return state; }
    KorvaneModules::StreakCore::StreakAvailabilityState state =
        KorvaneModules::StreakCore::StreakAvailabilityState::Available;
};

// Returns references to its own signals, so it has to live as long as whoever uses them.
struct Signals final : KorvaneModules::Progressor::IProgressor, KorvaneModules::StreakCore::IStreakResetter {
    std::string Type() const override { return "test"; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progress; }
    Engine::Signal<>& StreakReset() override { return reset; }
    Engine::Signal<std::int32_t> progress;
    Engine::Signal<> reset;
};

// Holds amounts by item; a spend takes the amount only when `spendsSucceed`.
struct RecordingItems final : KorvaneModules::Items::IItems {
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        // An item not held yet starts at zero, because the map creates its entry. One call adds
        // one record, however many items it carries.
        for (const auto& item : items)
            held[item.Id.SerializedId()] += item.Amount;
        given.push_back({items, context});
    }
    void Spend(const KorvaneModules::GameItems::GameItemAmount& item,
               const KorvaneModules::Items::ItemContext& context) override {
        // The record is made before the outcome is decided, so a refused spend is listed too. The
        // balance is not checked: spending 90 out of 89 would leave -1 and expose a streak that
        // skipped its own check.
        spent.push_back({{item}, context});
        if (spendsSucceed) held[item.Id.SerializedId()] -= item.Amount;
    }
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId& id) override {
        // An item that was never given reads as 0, and the lookup leaves a zero entry behind.
        return held[id.SerializedId()];
    }
    // Ends at once and leaves the result object untouched.
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }

    struct Change {
        std::vector<KorvaneModules::GameItems::GameItemAmount> items;
        KorvaneModules::Items::ItemContext context;
    };
    std::map<std::string, std::int32_t> held;
    std::vector<Change> given, spent;
    bool spendsSucceed = true;
};

} // namespace StreakTesting
