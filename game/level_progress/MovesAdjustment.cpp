/*
 * Collects moves adjusters and sums those that apply to a level, keeping each contribution beside
 * the total.
 */
#include "game/level_progress/MovesAdjustment.h"

#include <algorithm>

namespace Client::LevelProgress {

void MovesAdjustment::Register(std::shared_ptr<IMovesAdjuster> adjuster) {
    if (!adjuster) return;
    const std::string id = adjuster->Id();
    // A linear search keeps the vector in registration order, which the results follow.
    if (std::ranges::any_of(adjusters_, [&](const auto& registered) { return registered->Id() == id; }))
        return;
    adjusters_.push_back(std::move(adjuster));
}

std::shared_ptr<const MovesAdjustmentResult>
MovesAdjustment::CalculateAdjustment(const ILevelProxy& level) const {
    auto result = std::make_shared<MovesAdjustmentResult>();
    for (const auto& adjuster : adjusters_) {
        if (!adjuster->HasValidAdjustment(level)) continue;
        MovesAdjustedById entry = adjuster->GetAdjustment(level);
        // Contributions are signed into one sum: +3 and -1 give a total of 2 with both entries
        // listed. `entry` is read here before it is moved away.
        result->TotalMovesAdjustment += entry.Moves;
        result->Adjustments.push_back(std::move(entry));
    }
    return result;
}

} // namespace Client::LevelProgress
