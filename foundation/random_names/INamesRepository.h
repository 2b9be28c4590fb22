/*
 * Gives read access to an ordered list of names, which callers address by position.
 */
#pragma once

#include <string>
#include <vector>

namespace KorvaneModules::RandomNames {

class INamesRepository {
public:
    virtual ~INamesRepository() = default;
    virtual const std::vector<std::string>& Names() const = 0;
};

} // namespace KorvaneModules::RandomNames
