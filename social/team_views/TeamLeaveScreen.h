#pragma once

// The leave confirmation: its controller and its displayer.

#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamScreenViews.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

// What leaving costs besides the team, said in the leave question: each feature a team plays adds
// a source, which answers with its sentence, or nothing while leaving costs it nothing.
struct LeaveWarnings {
    std::vector<std::function<std::string()>> sources;
    // The sentences that apply now, one after another.
    std::string Text() const;
};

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
                        std::shared_ptr<IScreenViewProvider> viewProvider,
                        std::shared_ptr<const LeaveWarnings> warnings = nullptr)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)),
          warnings_(std::move(warnings)) {}
    Fibers::Routine ShowView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result);

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<const LeaveWarnings> warnings_;
    ILeaveView* leaveView_ = nullptr;
    bool confirmedLeave_ = false;
    bool hasResult_ = false;
    bool viewClosed_ = false;
};

class LeaveViewDisplayer final : public ILeaveViewDisplayer {
public:
    LeaveViewDisplayer(std::shared_ptr<ITeamUserAccount> teamUserAccount,
                       std::shared_ptr<IScreenViewProvider> viewProvider,
                       std::shared_ptr<const LeaveWarnings> warnings = nullptr)
        : teamUserAccount_(std::move(teamUserAccount)), viewProvider_(std::move(viewProvider)),
          warnings_(std::move(warnings)) {}
    Fibers::Routine ShowLeaveView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<ITeamUserAccount> teamUserAccount_;
    std::shared_ptr<IScreenViewProvider> viewProvider_;
    std::shared_ptr<const LeaveWarnings> warnings_;
};

} // namespace KorvaneModules::Teams
