/*
 * Draws items at random while holding back recent picks. A slot dictionary stores the weights in a
 * repeatable order, a weighted picker turns them into ranges, draws one float and rewrites the
 * weights, and a priority layer decides which group's picker makes the draw. The groups of one
 * picker share a random source held by reference, so it must outlive them. Results depend on the
 * order of adds and removes as well as on the random sequence, because both shape the walk over
 * the weights.
 */
#pragma once

#include "base/random/IRandom.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

using KorvaneModules::Random::IRandom;

// A dictionary that enumerates in slot order: a new key takes the slot vacated most recently,
// else a new slot at the end. Picks walk this order, so replays depend on it.
template <class K, class V> class SlotDictionary {
public:
    std::size_t Count() const { return index_.size(); }
    bool ContainsKey(const K& key) const { return index_.contains(key); }
    // The pointer leads into slots_, so it must not be kept across a Set of a new key, which may
    // reallocate the vector, nor across Remove or Clear.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    // Overwriting keeps the key's slot.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        // With A, B and C in slots 0, 1 and 2, removing A and then B leaves 0 and 1 free. The next
        // new keys take slot 1, then 0, then 3.
        std::size_t slot;
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            slot = slots_.size();
            slots_.emplace_back();
        }
        slots_[slot].emplace(key, std::move(value));
        index_.emplace(key, slot);
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        // The slot is emptied, not erased from the vector: erasing would shift the later slots and
        // make their numbers in index_ wrong.
        slots_[it->second].reset();
        freeSlots_.push_back(it->second);
        index_.erase(it);
        return true;
    }
    void Clear() {
        slots_.clear();
        // The free list must go together with the slots, since its numbers would point past the
        // end of the emptied vector.
        freeSlots_.clear();
        index_.clear();
    }
    // The callback must not add keys to this dictionary, as growing slots_ breaks the running
    // loop. Overwriting a present key is fine.
    template <class F> void ForEach(F&& f) const {
        for (const auto& slot : slots_)
            if (slot) f(slot->first, slot->second);
    }

private:
    std::vector<std::optional<std::pair<K, V>>> slots_;
    std::vector<std::size_t> freeSlots_;
    std::unordered_map<K, std::size_t> index_;
};

template <class T> struct WeightRange {
    WeightRange(float min_, float max_, T component_) : component(component_), min(min_), max(max_) {}
    T component;
    float min;
    float max;
    // Both ends are included, so neighbouring ranges share a border value; the search takes the
    // first range that matches.
    bool IsInRange(float value) const { return min <= value && value <= max; }
    T Component() const { return component; }
};

// Weighted picks that favour items not picked lately: a pick drops its item to 0 and lifts every
// other by 1/n up to 1. T is a pointer-like handle compared by identity.
template <class T> class SmartRandomPicker {
public:
    explicit SmartRandomPicker(IRandom& random) : random_(random) {}
    std::int32_t Count() const { return static_cast<std::int32_t>(componentWeights_.Count()); }
    // A new item starts at 1, the highest weight. Adding one that is already present leaves its
    // weight alone, so it does not undo a recent pick.
    void Add(T component) {
        if (!componentWeights_.ContainsKey(component)) componentWeights_.Set(component, 1.0f);
    }
    void Remove(T component) { componentWeights_.Remove(component); }
    bool IsPartOfGroup(T component) const { return componentWeights_.ContainsKey(component); }
    std::optional<float> WeightOf(T component) {
        const float* w = componentWeights_.Find(component);
        return w ? std::optional<float>(*w) : std::nullopt;
    }

    // The caller makes sure some item outside `invalid` exists.
    T PickRandomFromGroup(const std::vector<T>* invalid = nullptr) {
        float totalWeights = 0.0f;
        std::vector<WeightRange<T>> weights = CreateWeightRange(totalWeights, invalid);
        // The weights change only after the draw, so this pick is judged by the weights left by
        // the earlier ones.
        T chosen = PickRandomFromWeightRange(weights, totalWeights);
        UpdateRandomWeights(chosen);
        return chosen;
    }

private:
    std::vector<WeightRange<T>> CreateWeightRange(float& totalWeights, const std::vector<T>* invalid) const {
        std::vector<WeightRange<T>> ranges;
        totalWeights = 0.0f;
        componentWeights_.ForEach([&](const T& item, float weight) {
            if (invalid != nullptr && std::find(invalid->begin(), invalid->end(), item) != invalid->end())
                return;
            // Weights 1, 0.5 and 0 become the ranges 0 to 1, 1 to 1.5 and 1.5 to 1.5, with a total
            // of 1.5. An item at 0 keeps a range of no width, so a lone item can still be drawn
            // right after its own pick.
            ranges.emplace_back(totalWeights, totalWeights + weight, item);
            totalWeights += weight;
        });
        return ranges;
    }
    T PickRandomFromWeightRange(const std::vector<WeightRange<T>>& weights, float totalWeights) {
        const float r = random_.RangeFloat(0.0f, totalWeights);
        for (const auto& range : weights)
            if (range.IsInRange(r) && range.component) return range.component;
        // Reached when no range matched the draw: the first candidate stands in, or an empty
        // handle when there were no candidates.
        return weights.empty() ? T{} : weights.front().component;
    }
    void UpdateRandomWeights(const T& chosen) {
        // Leftovers from the previous pick must go first, or an item removed since then would be
        // written back into the weights.
        componentWeightsIterator_.Clear();
        const std::int32_t n = Count();
        // n counts the whole group, including items the caller ruled out of this pick. With four
        // items the step is 0.25, so a picked item falls to 0 and is back at 1 after four picks of
        // others.
        const float step = static_cast<float>(1.0 / n);
        componentWeights_.ForEach([&](const T& item, float weight) {
            componentWeightsIterator_.Set(item,
                                          item == chosen ? 0.0f : std::clamp(weight + step, 0.0f, 1.0f));
        });
        // The keys are already present, so writing back keeps their slots and the walking order
        // stays the same.
        componentWeightsIterator_.ForEach(
            [&](const T& item, float weight) { componentWeights_.Set(item, weight); });
    }

    IRandom& random_;
    SlotDictionary<T, float> componentWeights_;
    SlotDictionary<T, float> componentWeightsIterator_;
};

// Items of one priority with weights of their own, so a pick here does not touch the weights of
// other groups.
template <class T> class PriorityGroup {
public:
    PriorityGroup(IRandom& random, std::int32_t priority) : Priority(priority), smartRandomPicker_(random) {}
    std::int32_t Priority;
    std::int32_t Count() const { return smartRandomPicker_.Count(); }
    void Add(T component) { smartRandomPicker_.Add(component); }
    void Remove(T component) { smartRandomPicker_.Remove(component); }
    bool IsPartOfGroup(T component) const { return smartRandomPicker_.IsPartOfGroup(component); }
    T PickRandomFromGroup() { return smartRandomPicker_.PickRandomFromGroup(nullptr); }

private:
    SmartRandomPicker<T> smartRandomPicker_;
};

// Prefers the best (smallest) priority; never re-offers the current pick when it is the best
// group's only item and another group can offer something else.
template <class T> class PriorityPicker {
public:
    static constexpr std::int32_t NoGroup = 2147483647;
    explicit PriorityPicker(IRandom& random) : random_(random) {}

    void Add(T component, std::int32_t priority) {
        // Add and Remove clamp alike, so an item added with -5 sits in group 0 and is found there
        // again by either number. The upper bound keeps NoGroup free as a marker.
        priority = Clamp(priority);
        auto it = priorityGroups_.find(priority);
        if (it == priorityGroups_.end())
            it = priorityGroups_.emplace(priority, std::make_unique<PriorityGroup<T>>(random_, priority))
                     .first;
        it->second->Add(component);
    }
    void Remove(T component, std::int32_t priority) {
        auto it = priorityGroups_.find(Clamp(priority));
        if (it == priorityGroups_.end()) return;
        it->second->Remove(component);
        // Dropping an empty group also drops its picker, so a later Add with this priority starts
        // a new one.
        if (it->second->Count() == 0) priorityGroups_.erase(it);
    }
    bool HasGroup(std::int32_t priority) const { return priorityGroups_.contains(priority); }

    T PickPrioritizedComponent(T currentlyPickedComponent) {
        std::int32_t best = NoGroup;
        for (const auto& [key, group] : priorityGroups_)
            if (key < best && group->Count() >= 1) best = key;
        // With nothing to offer the result is an empty handle, which callers must expect.
        if (best == NoGroup) return T{};
        PriorityGroup<T>& bestGroup = *priorityGroups_.at(best);
        // With two or more items the current pick is not excluded; only its weight makes a repeat
        // less likely.
        if (bestGroup.Count() >= 2) return bestGroup.PickRandomFromGroup();
        std::int32_t second = NoGroup;
        for (const auto& [key, group] : priorityGroups_)
            if (key != best && key < second && group->Count() >= 1) second = key;
        // With A alone in group 1 and B and C in group 3, a current pick of A leads to B or C,
        // while a current pick of B, or none, leads back to A.
        if (second != NoGroup && currentlyPickedComponent &&
            bestGroup.IsPartOfGroup(currentlyPickedComponent))
            return priorityGroups_.at(second)->PickRandomFromGroup();
        return bestGroup.PickRandomFromGroup();
    }

private:
    static std::int32_t Clamp(std::int32_t priority) { return std::clamp(priority, 0, NoGroup - 1); }
    IRandom& random_;
    std::map<std::int32_t, std::unique_ptr<PriorityGroup<T>>> priorityGroups_;
};

} // namespace BoardEngine
