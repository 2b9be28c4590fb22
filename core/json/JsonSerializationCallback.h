#pragma once

namespace KorvaneModules::JSON {

// Records that want to prepare themselves before the reflection road reads them, or to finish
// themselves after it has filled them.
class IJsonSerializationCallback {
public:
    virtual ~IJsonSerializationCallback() = default;
    virtual void PreSerialize() = 0;
    virtual void PostDeserialize() = 0;
};

} // namespace KorvaneModules::JSON
