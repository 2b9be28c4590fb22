/*
 * Holds a fixed description of one level as custom session data. The creator fills in a Values and
 * passes it to the constructor; from then on the accessors only read, so everyone sharing the
 * object sees the same values.
 */
#pragma once

#include "levels/abstractions/LevelSession.h"

#include <cstdint>
#include <string>

namespace Client::LevelSessionClient {

// The level a session plays, described once when the session starts.
class LevelInfo final : public KorvaneModules::LevelAbstractions::ICustomLevelSessionData {
public:
    // Every numeric and bool field has a default, so a creator may set only what it knows.
    struct Values {
        // The default of -1 lets an unset number be told apart from level 0.
        std::int32_t HumanLevelNumber = -1;
        std::string LevelFilename;
        bool IsLooping = false;
        std::int32_t DatabaseRevision = 0;
        std::string FlowContext;
        std::int32_t ConsecutiveWinsAtLevelStart = 0;
        float ExpectedAttempts = 0.0f;
        std::int32_t AttemptNumber = 0;
        std::string TrackId = "main";
        bool SuperMagicEnabled = false;
        std::int32_t MovesAdjusted = 0;
        std::string MovesAdjustmentPerId;
    };

    explicit LevelInfo(Values values) : values_(std::move(values)) {}

    std::int32_t HumanLevelNumber() const { return values_.HumanLevelNumber; }
    // The string accessors return references into this object, valid only while it lives.
    const std::string& LevelFilename() const { return values_.LevelFilename; }
    bool IsLooping() const { return values_.IsLooping; }
    std::int32_t DatabaseRevision() const { return values_.DatabaseRevision; }
    const std::string& FlowContext() const { return values_.FlowContext; }
    std::int32_t ConsecutiveWinsAtLevelStart() const { return values_.ConsecutiveWinsAtLevelStart; }
    float ExpectedAttempts() const { return values_.ExpectedAttempts; }
    std::int32_t AttemptNumber() const { return values_.AttemptNumber; }
    const std::string& TrackId() const { return values_.TrackId; }
    bool SuperMagicEnabled() const { return values_.SuperMagicEnabled; }
    std::int32_t MovesAdjusted() const { return values_.MovesAdjusted; }
    const std::string& MovesAdjustmentPerId() const { return values_.MovesAdjustmentPerId; }

private:
    // Not declared const, but no member function changes it.
    Values values_;
};

} // namespace Client::LevelSessionClient
