/*
 * Makes a new generator on each call behind the IRandomFactory interface. Generators from the
 * first two factories own their state, so equal seeds give equal, independent streams, while those
 * from EngineRandomFactory all share one stream.
 */
#pragma once

#include "base/random/EngineRandom.h"
#include "base/random/IRandomFactory.h"
#include "base/random/NoiseRNG.h"
#include "base/random/SeededRandom.h"
#include "platform/system/Exceptions.h"

#include <memory>

namespace KorvaneModules::Random {

class NoiseRNGFactory final : public IRandomFactory {
public:
    std::shared_ptr<IRandom> MakeRandom(std::int32_t seed) override {
        return std::make_shared<NoiseRNG>(seed);
    }
};

class SeededRandomFactory final : public IRandomFactory {
public:
    std::shared_ptr<IRandom> MakeRandom(std::int32_t seed) override {
        return std::make_shared<SeededRandom>(seed);
    }
};

// The engine generator cannot be seeded: only seed 0 is accepted.
class EngineRandomFactory final : public IRandomFactory {
public:
    std::shared_ptr<IRandom> MakeRandom(std::int32_t seed) override {
        // Refusing other seeds stops a caller from expecting a repeatable stream.
        if (seed != 0) throw System::ArgumentException("EngineRandom does not support seeds");
        return std::make_shared<EngineRandom>();
    }
};

} // namespace KorvaneModules::Random
