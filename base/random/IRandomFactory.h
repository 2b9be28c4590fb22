/*
 * Lets code that needs a generator receive it from a seed without knowing the concrete class.
 */
#pragma once

#include "base/random/IRandom.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::Random {

class IRandomFactory {
public:
    virtual ~IRandomFactory() = default;
    virtual std::shared_ptr<IRandom> MakeRandom(std::int32_t seed) = 0;
};

} // namespace KorvaneModules::Random
