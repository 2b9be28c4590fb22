#pragma once

#include <string>

namespace KorvaneModules::CSV {

// Marks a record member as a column: its header name and whether a header may leave it out.
struct CSVParamAttribute {
    CSVParamAttribute(std::string name, bool isOptional = false)
        : Name(std::move(name)), IsOptional(isOptional) {}

    std::string Name;
    bool IsOptional = false;
};

} // namespace KorvaneModules::CSV
