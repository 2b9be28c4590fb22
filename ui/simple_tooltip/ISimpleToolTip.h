#pragma once

namespace MainFlowTabs {

// What the tab click wirer needs of the UI toolkit's tooltip: put on a component among a tab
// button's children, it is shown with its default text while the tab is unavailable.
class ISimpleToolTip {
public:
    virtual ~ISimpleToolTip() = default;
    virtual void Show() = 0;
};

} // namespace MainFlowTabs
