#pragma once

namespace Client::MainFlow {

// Told when control is back on the home screen but the home-screen actions may not run now.
class ISkippedHomeScreenActionsHandler {
public:
    virtual ~ISkippedHomeScreenActionsHandler() = default;
    virtual void HandleHomeScreenActionsSkipped() = 0;
};

} // namespace Client::MainFlow
