#pragma once

#include "board/visuals/board/BoardEffect.h"
#include "platform/system/Exceptions.h"

#include <any>
#include <string>

namespace BoardEngine::EffectParameterReading {

// The element at `index` as a T, or none when the list is shorter, the element is null or it
// holds another type.
template <class T> const T* Find(const EffectParameters& parameters, std::size_t index) {
    if (index >= parameters.size()) return nullptr;
    return std::any_cast<T>(&parameters[index]);
}

inline bool IsNull(const EffectParameters& parameters, std::size_t index) {
    return index < parameters.size() && !parameters[index].has_value();
}

// The element at `index`, which must be a T.
template <class T>
const T& Require(const EffectParameters& parameters, std::size_t index, const char* effect) {
    if (const T* value = Find<T>(parameters, index)) return *value;
    throw System::InvalidCastException(std::string(effect) + ": parameter " + std::to_string(index) +
                                       (index < parameters.size() ? " has the wrong type." : " is missing."));
}

} // namespace BoardEngine::EffectParameterReading
