#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <string>

namespace KorvaneModules::Progressor {

// A named source of progress events; each event carries an amount.
class IProgressor {
public:
    virtual ~IProgressor() = default;
    virtual std::string Type() const = 0;
    virtual Engine::Signal<std::int32_t>& ProgressChanged() = 0;
};

// The package's type names.
struct Constants {
    static constexpr const char* RESERVED_PROGRESSOR_TYPE = "Reserved";
    static constexpr const char* NULL_PROGRESSOR_TYPE = "Null";
    static constexpr const char* UNREGISTERED_PROGRESSOR = "N/A";
    static constexpr const char* PROGRESSOR_WITH_MULTIPLIER = "ProgressorWithMultiplier";
};

} // namespace KorvaneModules::Progressor
