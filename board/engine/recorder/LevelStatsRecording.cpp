/*
 * Ties the fields of a level attempt's statistics to the short keys they have in JSON.
 */
#include "board/engine/recorder/LevelStatsRecording.h"

namespace BoardEngine {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelStatsRecording>& r) {
    using R = LevelStatsRecording;
    // Saved records hold these keys, so a renamed one no longer matches them.
    r.Name("BoardEngine.LevelStatsRecording")
        .Field("ln", &R::LevelName)
        .Field("ch", &R::ContentHash)
        .Field("m", &R::Moves)
        .Field("c", &R::CompletedLevel)
        .Field("ed", &R::ExpectedAttempts)
        .Field("wsl", &R::WinStreakLevel)
        .Field("opgb", &R::OtherPGBs)
        .Field("ml", &R::MovesLeft)
        .Field("gl", &R::GoalsLeft)
        .Field("am", &R::AddedMoves);
}

} // namespace BoardEngine
