#pragma once

#include "base/random/EngineRandom.h"

#include <cstddef>
#include <functional>
#include <vector>

// Picks items at random in proportion to their weights. Weights are stored as given (zero and
// negative ones included) and summed in single precision, in insertion order.
template <class T> class Lottery {
public:
    // (item, stored weight) -> the weight to use; absent (empty) means the stored weight.
    using ChanceModifierAction = std::function<float(const T& item, float weightedChance)>;

    Lottery() = default;
    // Takes the other lottery's tickets, never its modifier.
    Lottery(const Lottery& source) { CopyTickets(source); }
    Lottery& operator=(const Lottery& other) {
        if (this != &other) CopyFromOther(other);
        return *this;
    }
    template <class Collection>
        requires requires(const Collection& c) {
            c.begin();
            c.end();
        }
    explicit Lottery(const Collection& source) {
        for (const auto& element : source)
            tickets_.push_back(Ticket{element, 1.0f});
    }
    virtual ~Lottery() = default;

    ChanceModifierAction ChanceModifier;

    int Count() const { return static_cast<int>(tickets_.size()); }

    void Add(float weightedChance, T item) { tickets_.push_back(Ticket{std::move(item), weightedChance}); }

    void Remove(const T& item) {
        for (auto it = tickets_.begin(); it != tickets_.end(); ++it) {
            if (it->obj == item) {
                tickets_.erase(it);
                return;
            }
        }
    }

    bool Contains(const T& item) const {
        for (const auto& ticket : tickets_)
            if (ticket.obj == item) return true;
        return false;
    }

    void Clear() { tickets_.clear(); }

    void CopyFromOther(const Lottery& other) {
        if (&other == this) return;
        tickets_.clear();
        CopyTickets(other);
    }

    // One random value is drawn per pick, even from an empty lottery. Nothing picked (empty, or a
    // modifier that answered less the second time) gives T's default value.
    T PickRandomItem(bool remove) {
        const float r = GetNextRandomFloat();
        const float full = GetFullWeight();
        const float threshold = r * full;
        float sum = 0;
        for (std::size_t i = 0; i < tickets_.size(); ++i) {
            sum += tickets_[i].GetModifiedWeightedChance(ChanceModifier);
            if (threshold <= sum) {
                T picked = tickets_[i].obj;
                if (remove) tickets_.erase(tickets_.begin() + static_cast<std::ptrdiff_t>(i));
                return picked;
            }
        }
        return T{};
    }

protected:
    // The engine's shared generator, in [0, 1].
    virtual float GetNextRandomFloat() { return KorvaneModules::Random::EngineRandom().GetNextFloat(); }

private:
    struct Ticket {
        T obj;
        float weightedChance;
        float GetModifiedWeightedChance(const ChanceModifierAction& chanceModifier) const {
            return chanceModifier ? chanceModifier(obj, weightedChance) : weightedChance;
        }
    };

    void CopyTickets(const Lottery& source) {
        for (const auto& ticket : source.tickets_)
            tickets_.push_back(Ticket{ticket.obj, ticket.weightedChance});
    }

    float GetFullWeight() const {
        float full = 0;
        for (const auto& ticket : tickets_)
            full += ticket.GetModifiedWeightedChance(ChanceModifier);
        return full;
    }

    std::vector<Ticket> tickets_;
};
