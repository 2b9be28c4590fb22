#pragma once

#include <functional>

namespace MainFlowTabs {

class MainFlowTabButton;

class IConditionalTabClickWirer {
public:
    virtual ~IConditionalTabClickWirer() = default;
    // Makes a click on the tab button enter the tab while `isAvailable()`, and show the button's
    // tooltip otherwise.
    virtual void Wire(MainFlowTabButton* button, std::function<bool()> isAvailable) = 0;
};

class ConditionalTabClickWirer : public IConditionalTabClickWirer {
public:
    void Wire(MainFlowTabButton* button, std::function<bool()> isAvailable) override;
};

} // namespace MainFlowTabs
