#pragma once

// The leave confirmation: its controller and its displayer.

#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamScreenViews.h"

#include <memory>

namespace KorvaneModules::Teams {

class ILeaveViewDisplayer {
public:
    virtual ~ILeaveViewDisplayer() = default;
    // True when the player confirmed leaving.
    virtual Fibers::Routine ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Yes or No, read on the frame after the press; a view closed from outside counts as No.
class LeaveViewController final {
public:
    LeaveViewController(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                        std::shared_ptr<IScreenViewProvider> viewProvider)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result);

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    ILeaveView* leaveView_ = nullptr;
    bool confirmedLeave_ = false;
    bool hasResult_ = false;
    bool viewClosed_ = false;
};

class LeaveViewDisplayer final : public ILeaveViewDisplayer {
public:
    LeaveViewDisplayer(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                       std::shared_ptr<IScreenViewProvider> viewProvider)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)) {}
    Fibers::Routine ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
};

} // namespace KorvaneModules::Teams
