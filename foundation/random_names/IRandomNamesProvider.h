/*
 * Declares seeded name drawing: one name from a text seed, or a list of names from a count and a
 * numeric seed.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneModules::RandomNames {

class IRandomNamesProvider {
public:
    virtual ~IRandomNamesProvider() = default;
    virtual std::string GetRandomName(const std::string& seed) = 0;
    virtual std::vector<std::string> GetRandomDistinctNames(std::int32_t count, std::int32_t seed) = 0;
};

} // namespace KorvaneModules::RandomNames
