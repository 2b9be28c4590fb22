#pragma once

namespace BoardEngine {

class IGoalsTracker;
class MovesTracker;

// Whether spawned pieces should be coloured so that they make matches. The game never forces
// them: spawned pieces always get the normal colour assignment. The trackers are kept so that a
// rule reading the level's progress has what it needs.
class ForcedMatchRules {
public:
    ForcedMatchRules(MovesTracker* movesTracker, IGoalsTracker* goalsTracker)
        : movesTracker_(movesTracker), goalsTracker_(goalsTracker) {}

    bool WantForcedMatches() const { return false; }

private:
    [[maybe_unused]] MovesTracker* movesTracker_;
    [[maybe_unused]] IGoalsTracker* goalsTracker_;
};

} // namespace BoardEngine
