#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/random_names/INamesRepository.h"
#include "foundation/random_names/IRandomNamesProvider.h"

#include <memory>

namespace KorvaneModules::RandomNames {

// Reproducible names: the same seed text gives the same name, the same (count, seed) the same
// distinct names, and a longer list for one seed begins with the shorter one.
class RandomNamesProvider final : public IRandomNamesProvider {
public:
    explicit RandomNamesProvider(std::shared_ptr<INamesRepository> namesRepository);

    std::string GetRandomName(const std::string& seed) override;
    // Throws System::ArgumentOutOfRangeException for a negative count or one above the table size.
    std::vector<std::string> GetRandomDistinctNames(std::int32_t count, std::int32_t seed) override;

private:
    std::vector<std::int32_t> GetRandomIndices(std::int32_t count, std::int32_t seed) const;

    std::shared_ptr<INamesRepository> namesRepository_;
};

// Offers the provider to the container.
class RandomNamesSystem : public SystemComposition::ISystemComposer {
public:
    RandomNamesSystem();
    std::shared_ptr<IRandomNamesProvider> randomNamesProvider;
};

} // namespace KorvaneModules::RandomNames
