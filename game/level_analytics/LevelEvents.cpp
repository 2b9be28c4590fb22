/*
 * Flattens the fields of each level event into the list of named parameters that analytics
 * receives. Each override first asks its direct base for a list and then appends its own entries,
 * so common parameters come first and the order is stable. A started event has 15 + 1 = 16
 * entries, a continued one 15 + 5 = 20, and a completed one 15 + 6 + 2 = 23. The lists are built
 * anew on each call from the current field values.
 */
#include "game/level_analytics/LevelEvents.h"

namespace Client::LevelAnalytics {

using KorvaneAnalytics::EventParameter;
using KorvaneModules::JSON::Value;

namespace {

// Tests whether a value is present, not whether it is zero: MovesLeft of 0 becomes Value(0), while
// an empty optional becomes a default Value. The entry stays in the list either way, so its length
// does not depend on the data.
template <class T> Value Required(const std::optional<T>& value) {
    return value ? Value(*value) : Value();
}

} // namespace

std::vector<EventParameter> LevelEventBase::Parameters() const {
    // The keys are written out by hand, so renaming a field leaves the reported name alone, and a
    // new field is not reported until it is added here.
    return {{"LevelSessionId", Value(LevelSessionId), true},
            {"LevelType", Value(LevelType), true},
            {"Difficulty", Value(Difficulty), true},
            {"FlowContext", Value(FlowContext), true},
            {"LevelNumber", Value(LevelNumber), true},
            {"LevelFilename", Value(LevelFilename), true},
            {"IsLooping", Value(IsLooping), true},
            {"LevelDatabaseRevision", Value(LevelDatabaseRevision), true},
            {"ConsecutiveWinsAtLevelStart", Value(ConsecutiveWinsAtLevelStart), true},
            {"ExpectedAttempts", Value(ExpectedAttempts), true},
            {"AttemptNumber", Value(AttemptNumber), true},
            {"PreGameBoostersUsed", Value(PreGameBoostersUsed), true},
            {"TrackId", Value(TrackId), true},
            {"SuperMagicEnabled", Value(SuperMagicEnabled), true},
            {"MovesAdjusted", Value(MovesAdjusted), true}};
}

std::vector<EventParameter> LevelStartedEvent::Parameters() const {
    // The qualified call bypasses virtual dispatch; an unqualified one would call this override
    // again without end.
    auto parameters = LevelEventBase::Parameters();
    parameters.push_back({"MovesAdjustmentPerId", Value(MovesAdjustmentPerId), true});
    return parameters;
}

std::vector<EventParameter> LevelContinuedEvent::Parameters() const {
    auto parameters = LevelEventBase::Parameters();
    // Shares its five keys with the end events, but the fields are plain integers, so one left
    // unset goes out as 0 and not as a missing value.
    parameters.push_back({"MovesUsed", Value(MovesUsed), true});
    parameters.push_back({"MovesLeft", Value(MovesLeft), true});
    parameters.push_back({"InGameBoostersUsed", Value(InGameBoostersUsed), true});
    parameters.push_back({"MovesAddedByContinue", Value(MovesAddedByContinue), true});
    parameters.push_back({"ContinuesUsed", Value(ContinuesUsed), true});
    return parameters;
}

std::vector<EventParameter> LevelEndedEventBase::Parameters() const {
    // LevelAbandonedEvent has no override of its own, so these 15 + 6 = 21 entries are its
    // complete list.
    auto parameters = LevelEventBase::Parameters();
    parameters.push_back({"LevelSecondsPlayed", Required(LevelSecondsPlayed), true});
    parameters.push_back({"MovesUsed", Required(MovesUsed), true});
    parameters.push_back({"MovesLeft", Required(MovesLeft), true});
    parameters.push_back({"InGameBoostersUsed", Required(InGameBoostersUsed), true});
    parameters.push_back({"MovesAddedByContinue", Required(MovesAddedByContinue), true});
    parameters.push_back({"ContinuesUsed", Required(ContinuesUsed), true});
    return parameters;
}

std::vector<EventParameter> LevelCompletedEvent::Parameters() const {
    auto parameters = LevelEndedEventBase::Parameters();
    parameters.push_back({"TotalTimeInSeconds", Required(TotalTimeInSeconds), true});
    parameters.push_back({"TimeLeftInSeconds", Required(TimeLeftInSeconds), true});
    return parameters;
}

std::vector<EventParameter> LevelFailedEvent::Parameters() const {
    auto parameters = LevelEndedEventBase::Parameters();
    // A reason that is present but empty still goes out as a string; only an absent one becomes a
    // default Value.
    parameters.push_back({"FailedReason", Required(FailedReason), true});
    return parameters;
}

} // namespace Client::LevelAnalytics
