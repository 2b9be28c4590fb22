#pragma once

#include "base/random/IRandom.h"
#include "board/rules/picker/Pickers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace BoardEngine {

// The states of one priority, picked by weights that favour those not picked lately.
template <class T> class MultiPriorityGroup {
public:
    MultiPriorityGroup(KorvaneModules::Random::IRandom& random, std::int32_t priority)
        : Priority(priority), smartRandomPicker_(random) {}
    MultiPriorityGroup(const MultiPriorityGroup&) = delete;
    MultiPriorityGroup& operator=(const MultiPriorityGroup&) = delete;

    const std::int32_t Priority;
    std::int32_t Count() const { return smartRandomPicker_.Count(); }
    void Add(T state) { smartRandomPicker_.Add(state); }
    void Remove(T state) { smartRandomPicker_.Remove(state); }
    bool IsPartOfGroup(T state) const { return smartRandomPicker_.IsPartOfGroup(state); }

    // An entry listed twice counts twice, as the game has always counted it.
    std::int32_t AmountOfAvailableComponents(const std::vector<T>& invalidStates) const {
        std::int32_t amount = Count();
        for (const T& state : invalidStates)
            if (IsPartOfGroup(state)) --amount;
        return amount;
    }
    std::optional<T> PickRandomFromGroup(const std::vector<T>& invalidStates) {
        if (AmountOfAvailableComponents(invalidStates) <= 0) return std::nullopt;
        return smartRandomPicker_.PickRandomFromGroup(&invalidStates);
    }

private:
    SmartRandomPicker<T> smartRandomPicker_;
};

// Keeps a small active set of states: picks by priority group (lowest number first), never
// repeats the previous set, and keeps the states a caller pins. T is a pointer-like handle to a
// state with a `PriorityNumber`.
template <class T> class MultiPriorityPicker {
public:
    // Used as "no group found", so no state's priority reaches it.
    static constexpr std::int32_t NoGroup = 2147483647;

    MultiPriorityPicker(std::shared_ptr<KorvaneModules::Random::IRandom> random, std::int32_t maxActiveStates)
        : MaxActiveStates(maxActiveStates), random_(std::move(random)) {}

    std::int32_t MaxActiveStates;

    // A negative override means none: the state's own number counts.
    void Add(T state, std::int32_t overridePriority = -1) {
        const std::int32_t priority = PriorityOf(state, overridePriority);
        auto it = priorityGroups_.find(priority);
        if (it == priorityGroups_.end())
            it =
                priorityGroups_.emplace(priority, std::make_unique<MultiPriorityGroup<T>>(*random_, priority))
                    .first;
        it->second->Add(state);
    }
    // The override must be the one the state was added with.
    void Remove(T state, std::int32_t overridePriority = -1) {
        auto it = priorityGroups_.find(PriorityOf(state, overridePriority));
        if (it == priorityGroups_.end()) return;
        it->second->Remove(state);
        if (it->second->Count() == 0) priorityGroups_.erase(it);
    }
    void OverridePrioritizedComponents(const std::vector<T>& states) { prioritizedStates_ = states; }

    // The pinned states plus fresh picks up to MaxActiveStates; the list object stays the same.
    const std::vector<T>& PickPrioritizedStatesGroup(const std::vector<T>* prePrioritizedStates = nullptr) {
        static const std::vector<T> none;
        const std::vector<T>& pinned = prePrioritizedStates != nullptr ? *prePrioritizedStates : none;
        std::vector<T> invalid = pinned;
        for (const T& state : prioritizedStates_)
            if (std::find(pinned.begin(), pinned.end(), state) == pinned.end()) invalid.push_back(state);
        prioritizedStates_.assign(pinned.begin(), pinned.end());
        const std::int64_t wanted =
            static_cast<std::int64_t>(MaxActiveStates) - static_cast<std::int64_t>(pinned.size());
        for (std::int64_t i = 0; i < wanted; ++i) {
            std::optional<T> picked = PickPrioritizedState(invalid);
            if (!picked) break;
            prioritizedStates_.push_back(*picked);
            if (std::find(invalid.begin(), invalid.end(), *picked) == invalid.end())
                invalid.push_back(*picked);
        }
        return prioritizedStates_;
    }
    const std::vector<T>& PrioritizedStates() const { return prioritizedStates_; }
    bool HasGroup(std::int32_t priority) const { return priorityGroups_.contains(priority); }

    static std::int32_t PriorityOf(const T& state, std::int32_t overridePriority) {
        if (overridePriority >= 0) return std::min(overridePriority, NoGroup - 1);
        return std::clamp(state->PriorityNumber, 0, NoGroup - 1);
    }

private:
    std::optional<T> PickPrioritizedState(const std::vector<T>& invalidStates) {
        for (auto& [priority, group] : priorityGroups_)
            if (group->Count() >= 1 && group->AmountOfAvailableComponents(invalidStates) > 0)
                return group->PickRandomFromGroup(invalidStates);
        return std::nullopt;
    }

    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    std::map<std::int32_t, std::unique_ptr<MultiPriorityGroup<T>>> priorityGroups_;
    std::vector<T> prioritizedStates_;
};

} // namespace BoardEngine
