#pragma once

// The end-of-content levels' moves: each listed level starts with exactly its listed moves. It sits
// with the game because the moves registry does; the package gives the arithmetic.

#include "game/level_progress/MovesAdjustment.h"
#include "liveops/end_of_content_levels/EndOfContentLevels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Client::EocTournament {

class EndOfContentLevelsMovesAdjuster final : public Client::LevelProgress::IMovesAdjuster {
public:
    static constexpr const char* AdjusterId = "eocLevels";
    // The moves a level's own data starts it with.
    using BasicMoves = std::function<std::int32_t(const Client::LevelProgress::ILevelProxy&)>;

    EndOfContentLevelsMovesAdjuster(
        std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsFeatureVerifier>
            verifier,
        std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsClientDetails> details,
        std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsProvider>
            levelsProvider,
        std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelProgress> progress,
        BasicMoves basicMoves = LevelDataMoves)
        : verifier_(std::move(verifier)), details_(std::move(details)),
          levelsProvider_(std::move(levelsProvider)), progress_(std::move(progress)),
          basicMoves_(std::move(basicMoves)) {}

    std::string Id() const override { return AdjusterId; }
    bool HasValidAdjustment(const Client::LevelProgress::ILevelProxy& level) const override;
    Client::LevelProgress::MovesAdjustedById
    GetAdjustment(const Client::LevelProgress::ILevelProxy& level) const override;

    // The moves of the level's basic data; 0 for a level whose data cannot be read.
    static std::int32_t LevelDataMoves(const Client::LevelProgress::ILevelProxy& level);

private:
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsFeatureVerifier> verifier_;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsClientDetails> details_;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsProvider> levelsProvider_;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelProgress> progress_;
    BasicMoves basicMoves_;
};

} // namespace Client::EocTournament
