/*
 * Per-field setting for omitting nulls; DefaultBehavior is the zero value.
 */
#pragma once

#include <cstdint>

namespace KorvaneModules::JSON {

enum class NullOmissionOption : std::int32_t { DefaultBehavior = 0, NeverOmitNull = 1, AlwaysOmitNull = 2 };

} // namespace KorvaneModules::JSON
