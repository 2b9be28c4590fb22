#pragma once

#include "foundation/random_names/INamesRepository.h"

namespace KorvaneModules::RandomNames {

// The fixed table of display names for simulated players. Positions are what callers rely on
// (bots keep the index they drew), so entries are only ever appended, never reordered.
class NamesRepository final : public INamesRepository {
public:
    const std::vector<std::string>& Names() const override { return NameList(); }
    static const std::vector<std::string>& NameList();
};

} // namespace KorvaneModules::RandomNames
