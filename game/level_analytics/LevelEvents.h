/*
 * Defines the analytics events of a level attempt as plain objects: the sender fills public
 * fields, and the virtual methods then yield name, category and parameters. Started and continued
 * events derive straight from the common base, while the three end events go through a second base
 * that adds the attempt's results. The result fields are optional there, so an unknown number can
 * be told from a real zero.
 */
#pragma once

#include "core/analytics/IAnalytics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Client::LevelAnalytics {

// The parameters every level event carries, in their order.
class LevelEventBase : public KorvaneAnalytics::AnalyticsEvent {
public:
    // No event below overrides the category, so all five are reported under this one.
    static constexpr const char* Category = "LevelPlaying";
    std::string EventCategory() const override { return Category; }

    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // Pure virtual, and overridden only in the five final classes, which keeps both base classes
    // from being created by themselves. The overrides return string literals, so the pointer
    // outlives the event.
    virtual const char* Description() const = 0;

    // These fields have no "unknown" state: one that is never filled is reported as an empty
    // string, zero or false.
    std::string LevelSessionId;
    std::string LevelType;
    std::string Difficulty;
    std::string FlowContext;
    std::int32_t LevelNumber = 0;
    std::string LevelFilename;
    bool IsLooping = false;
    std::int32_t LevelDatabaseRevision = 0;
    std::int32_t ConsecutiveWinsAtLevelStart = 0;
    double ExpectedAttempts = 0.0;
    std::int32_t AttemptNumber = 0;
    std::int32_t PreGameBoostersUsed = 0;
    std::string TrackId;
    bool SuperMagicEnabled = false;
    std::int32_t MovesAdjusted = 0;
};

class LevelStartedEvent final : public LevelEventBase {
public:
    // Static as well as returned by EventName, so the name can be used without creating an event.
    static constexpr const char* Name = "levelStarted";
    std::string EventName() const override { return Name; }
    const char* Description() const override {
        return "The level has been started from the play or retry button";
    }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Sent as the text it holds, in the started event only; the common MovesAdjusted number goes
    // with every event.
    std::string MovesAdjustmentPerId;
};

class LevelContinuedEvent final : public LevelEventBase {
public:
    static constexpr const char* Name = "levelContinued";
    std::string EventName() const override { return Name; }
    const char* Description() const override {
        return "The player continued the level after initial failure";
    }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Plain integers, unlike the fields of the same names in the end events: a continued event has
    // no way to mark one as missing.
    std::int32_t MovesUsed = 0;
    std::int32_t MovesLeft = 0;
    std::int32_t InGameBoostersUsed = 0;
    std::int32_t MovesAddedByContinue = 0;
    std::int32_t ContinuesUsed = 0;
};

// The parameters of the three end events; none has a value when the session carries no
// attempt record, and each is then reported as a missing required parameter.
class LevelEndedEventBase : public LevelEventBase {
public:
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Zero and "no value" differ: MovesLeft of 0 says that no moves remained, an empty one that
    // the number is not known.
    std::optional<std::int32_t> LevelSecondsPlayed;
    std::optional<std::int32_t> MovesUsed;
    std::optional<std::int32_t> MovesLeft;
    std::optional<std::int32_t> InGameBoostersUsed;
    std::optional<std::int32_t> MovesAddedByContinue;
    std::optional<std::int32_t> ContinuesUsed;
};

class LevelCompletedEvent final : public LevelEndedEventBase {
public:
    static constexpr const char* Name = "levelCompleted";
    std::string EventName() const override { return Name; }
    const char* Description() const override { return "The level has been successfully completed"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Reported beside LevelSecondsPlayed under its own key; neither is derived from the other
    // here.
    std::optional<std::int32_t> TotalTimeInSeconds;
    // Levels have no clock: nothing is left of one.
    std::optional<std::int32_t> TimeLeftInSeconds;
};

class LevelFailedEvent final : public LevelEndedEventBase {
public:
    static constexpr const char* Name = "levelFailed";
    std::string EventName() const override { return Name; }
    const char* Description() const override { return "The level attempt failed"; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::optional<std::string> FailedReason;
};

// Adds no fields and inherits the parameter list of the end events; only its name and description
// set it apart.
class LevelAbandonedEvent final : public LevelEndedEventBase {
public:
    static constexpr const char* Name = "levelAbandoned";
    std::string EventName() const override { return Name; }
    const char* Description() const override {
        return "The level was abandoned by the player before a final state was concluded.";
    }
};

} // namespace Client::LevelAnalytics
