#pragma once

namespace BoardEngine {

// A piece-view part that a locked board area hides and shows in place: its object stays active, so its
// fibers and subscriptions go on. Views without one are deactivated and held out of the pool instead.
class IConcealableVisual {
public:
    virtual ~IConcealableVisual() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace BoardEngine
