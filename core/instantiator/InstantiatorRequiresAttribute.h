#pragma once

#include <typeinfo>

// Names the type the template of an instantiator field must carry (read by the authoring tools).
class InstantiatorRequiresAttribute {
public:
    explicit InstantiatorRequiresAttribute(const std::type_info& requiredType)
        : RequiredType(&requiredType) {}
    const std::type_info* RequiredType;
};
