#pragma once

#include <vector>

namespace BoardEngine::Lightning {

// How the lightning view paces a storm, as its template sets it. A board that has these and no
// view listening walks the view's storm on its own ticks and lands each strike on the tick the
// view would land it, so that a board played without views (a bot's) keeps the timing a player
// gets.
struct LightningStormTimings {
    struct Cloud {
        float entranceOffset = 0.0f; // seconds after the storm starts that the cloud sets off
        float entranceLength = 0.0f; // its entrance animation
    };
    struct StrikeBeat {
        float delayBeforeStrike = 0.0f;
        float impactTime = 0.0f; // into the strike animation
    };

    // The clouds that come in; none: strikes fall at once after their delay.
    std::vector<Cloud> clouds;
    // By strike; strikes beyond the table use its last beat, an empty table waits nothing.
    std::vector<StrikeBeat> strikeBeats;
    // A cloud's strike animation (the clouds share one).
    float strikeLength = 0.0f;
    // After the final strike's attacks, before the storm ends.
    float finalRecoveryDelay = 0.0f;

    StrikeBeat BeatOf(int strikeIndex) const;
};

} // namespace BoardEngine::Lightning
