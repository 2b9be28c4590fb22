#pragma once

#include "platform/engine/core/Component.h"

// Marker of a view component that an ExtensibleVisual finds beside itself.
class IExtensibleVisual {
public:
    virtual ~IExtensibleVisual() = default;
};

// Looks its companion up on every read: the companion may be added or removed at any time.
template <class T> class ExtensibleVisual : public Engine::Component {
public:
    T* Extension() const { return GetComponent<T>(); }
};
