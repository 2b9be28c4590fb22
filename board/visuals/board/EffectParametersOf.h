#pragma once

#include "board/visuals/board/BoardEffect.h"

#include <any>
#include <utility>

namespace BoardEngine {

// An effect's parameters made in place. A braced list makes every value twice (the list's own
// values are copied into the vector), and a value larger than a pointer (a position, a shared
// pointer) costs an allocation each time: effects spawned through a cascade make many of them.
template <class... Values> EffectParameters EffectParametersOf(Values&&... values) {
    EffectParameters parameters;
    parameters.reserve(sizeof...(Values));
    (parameters.emplace_back(std::forward<Values>(values)), ...);
    return parameters;
}

} // namespace BoardEngine
