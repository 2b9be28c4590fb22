#pragma once

#include "board/engine/pieces/PieceDefinitionsReader.h"

#include <memory>

namespace BoardEngine {

// The settings of `Base` read by its own registered reader, then copied into the derived
// component, so the two never read the same keys differently.
template <class Derived, class Base>
PieceComponentFactories::Factory DeriveComponent(const PieceComponentFactories& components,
                                                 const char* baseName) {
    const PieceComponentFactories::Factory* readBase = components.Find(baseName);
    return [readBase](const KorvaneModules::JSON::Hashtable& o) {
        auto derived = std::make_shared<Derived>();
        if (readBase != nullptr)
            if (auto base = std::dynamic_pointer_cast<Base>((*readBase)(o)))
                static_cast<Base&>(*derived) = *base;
        return derived;
    };
}

} // namespace BoardEngine
