/*
 * Makes lottery picks repeatable by replacing the shared engine generator with a source passed in
 * by the caller. Tickets, weights and the picking itself stay in the base class, which asks for
 * one number per pick through the overridden method. Because the source is shared, other code
 * drawing from it shifts the picks that follow.
 */
#pragma once

#include "base/random/IRandom.h"
#include "foundation/lotteries/Lottery.h"

#include <memory>

namespace KorvaneModules::RuntimeTools::Random {

// A lottery over a given random source: the same seed and calls give the same picks.
template <class T> class SeededLottery : public Lottery<T> {
public:
    explicit SeededLottery(std::shared_ptr<KorvaneModules::Random::IRandom> random)
        : random_(std::move(random)) {}
    // Copies items and weights from the source but not its ChanceModifier, which has to be set
    // again if wanted.
    SeededLottery(std::shared_ptr<KorvaneModules::Random::IRandom> random, const Lottery<T>& source)
        : Lottery<T>(source), random_(std::move(random)) {}
    template <class Collection>
        requires requires(const Collection& c) {
            c.begin();
            c.end();
        }
    // Each element becomes a ticket of weight 1, so all have equal chances and a repeated element
    // counts once per occurrence.
    SeededLottery(std::shared_ptr<KorvaneModules::Random::IRandom> random, const Collection& source)
        : Lottery<T>(source), random_(std::move(random)) {}

protected:
    // The base multiplies this by the full weight. With weights 1 and 3, a value of 0.5 gives a
    // threshold of 2: the first running sum, 1, falls short and the second, 4, reaches it, so the
    // second item is picked.
    float GetNextRandomFloat() override { return random_->GetNextFloat(); }

private:
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
};

} // namespace KorvaneModules::RuntimeTools::Random
