/*
 * Holds the figures of one finished attempt as a read-only value. They are all passed to the
 * constructor and can only be read afterwards, so whoever creates the object must have the final
 * numbers by then.
 */
#pragma once

#include "levels/abstractions/LevelSession.h"
#include "levels/session_runner/LevelSessionRunner.h"

#include <cstdint>
#include <string>

namespace Client::LevelAnalytics {

// What one attempt ended with, attached to its session when the attempt is over.
class MainLevelsAttemptCustomSessionData final
    : public KorvaneModules::LevelAbstractions::ICustomLevelSessionData {
public:
    // Five integers of the same type follow the reason, so the compiler won't notice two that are
    // swapped; check the order at each call. Values are stored as given, with no range check.
    MainLevelsAttemptCustomSessionData(KorvaneModules::LevelSessionRunner::LevelSessionResult result,
                                       std::string failedReason, std::int32_t totalTimeInSeconds,
                                       std::int32_t movesLeft, std::int32_t movesUsed,
                                       std::int32_t movesAddedByContinue, std::int32_t boostersLeftOnBoard)
        : result_(result), failedReason_(std::move(failedReason)), totalTimeInSeconds_(totalTimeInSeconds),
          movesLeft_(movesLeft), movesUsed_(movesUsed), movesAddedByContinue_(movesAddedByContinue),
          boostersLeftOnBoard_(boostersLeftOnBoard) {}

    KorvaneModules::LevelSessionRunner::LevelSessionResult Result() const { return result_; }
    // Returns a reference into this object, so copy the string if it must outlive the session
    // data.
    const std::string& FailedReason() const { return failedReason_; }
    std::int32_t TotalTimeInSeconds() const { return totalTimeInSeconds_; }
    std::int32_t MovesLeft() const { return movesLeft_; }
    std::int32_t MovesUsed() const { return movesUsed_; }
    std::int32_t MovesAddedByContinue() const { return movesAddedByContinue_; }
    std::int32_t BoostersLeftOnBoard() const { return boostersLeftOnBoard_; }

private:
    KorvaneModules::LevelSessionRunner::LevelSessionResult result_;
    std::string failedReason_;
    std::int32_t totalTimeInSeconds_;
    std::int32_t movesLeft_;
    std::int32_t movesUsed_;
    std::int32_t movesAddedByContinue_;
    std::int32_t boostersLeftOnBoard_;
};

} // namespace Client::LevelAnalytics
