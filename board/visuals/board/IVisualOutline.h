#pragma once

namespace BoardEngine {

// A piece view that can flash its outline, as a ray's impact asks of its target.
class IVisualOutline {
public:
    virtual ~IVisualOutline() = default;
    virtual void BeginFullOutlineEffect(float delay, float length) = 0;
};

} // namespace BoardEngine
