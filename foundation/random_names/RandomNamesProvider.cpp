/*
 * Picks names from a repository so that the same seed gives the same result while the table is
 * unchanged. A single name comes from a hash of the text seed, reduced to a table index. A list
 * comes from shuffling all table positions with a seeded generator and keeping the first ones. The
 * composer at the end wires the provider to the built-in table.
 */
#include "foundation/random_names/RandomNamesProvider.h"

#include "base/hashing/StableHash.h"
#include "base/random/SeededRandom.h"
#include "foundation/random_names/NamesRepository.h"
#include "platform/system/Exceptions.h"

#include <cstdlib>
#include <numeric>
#include <utility>

namespace KorvaneModules::RandomNames {

RandomNamesProvider::RandomNamesProvider(std::shared_ptr<INamesRepository> namesRepository)
    : namesRepository_(std::move(namesRepository)) {}

std::string RandomNamesProvider::GetRandomName(const std::string& seed) {
    const auto& names = namesRepository_->Names();
    // Must be above zero: an empty table would make the remainder below divide by zero.
    const auto n = static_cast<std::int64_t>(names.size());
    // 64-bit so that the absolute value of the smallest remainder cannot overflow.
    const std::int64_t index = std::llabs(static_cast<std::int64_t>(Hashing::StableSeedOf(seed)) % n);
    // A negative remainder is mirrored, not wrapped: with 5 names, a hash of -7 leaves -2 and so
    // picks index 2.
    return names[static_cast<std::size_t>(index)];
}

std::vector<std::string> RandomNamesProvider::GetRandomDistinctNames(std::int32_t count, std::int32_t seed) {
    const auto& names = namesRepository_->Names();
    // The size is cast to a signed type, so a negative count compares as negative and reaches its
    // own check below.
    if (count > static_cast<std::int64_t>(names.size())) {
        throw System::ArgumentOutOfRangeException("count: " + std::to_string(count) +
                                                  ": Count is greater than the number of names in the list.");
    }
    if (count < 0) {
        throw System::ArgumentOutOfRangeException("count: Non-negative number required.");
    }
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(count));
    for (std::int32_t index : GetRandomIndices(count, seed))
        result.push_back(names[static_cast<std::size_t>(index)]);
    return result;
}

// Expects a count from 0 to the table size, which the caller has checked; a larger one would make
// resize pad the list with index 0.
std::vector<std::int32_t> RandomNamesProvider::GetRandomIndices(std::int32_t count, std::int32_t seed) const {
    Random::SeededRandom random(seed);
    const auto n = static_cast<std::int32_t>(namesRepository_->Names().size());
    std::vector<std::int32_t> indices(static_cast<std::size_t>(n));
    std::iota(indices.begin(), indices.end(), 0);
    // The whole table is shuffled whatever the count, so a list for one seed is a prefix of every
    // longer list for that seed.
    for (std::int32_t i = 0; i < n - 1; ++i) {
        // With 4 names and draws of 2, 1 and 3, the positions go from 0 1 2 3 to 2 1 0 3, stay so,
        // then become 2 1 3 0; a count of 2 keeps 2 1.
        std::swap(indices[static_cast<std::size_t>(i)],
                  indices[static_cast<std::size_t>(random.Range(i, n))]);
    }
    indices.resize(static_cast<std::size_t>(count));
    return indices;
}

RandomNamesSystem::RandomNamesSystem()
    : randomNamesProvider(std::make_shared<RandomNamesProvider>(std::make_shared<NamesRepository>())) {}

} // namespace KorvaneModules::RandomNames
