/*
 * Holds the settings of one hint: the piece ids it concerns, the limits a group must meet, its
 * text, its highlight mode and its timing. The interface only reads, while the asset class has
 * public fields and returns them as they stand, without checks or clamping. Strings and lists come
 * back by reference, so they follow later changes to the fields and last no longer than the asset.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvaneModules::DynamicLevelTutorials {

enum class DynamicTutorialHighlight : std::int32_t {
    None = 0,
    HighlightAllMatchingPieceIds = 1,
    // For a hint with one id that needs fewer than two pieces, this cuts the focused cells to the
    // first one; otherwise all cells of that id are focused.
    HighlightOnlyFoundMatch = 2
};

// The settings of one situational hint, as its data asset holds them.
class IDynamicTutorialScenario {
public:
    virtual ~IDynamicTutorialScenario() = default;
    virtual const std::string& TutorialId() const = 0;
    virtual const std::vector<std::string>& PieceIds() const = 0;
    virtual std::int32_t MinimumNeighbouringPieceIdsRequired() const = 0;
    virtual std::int32_t MinimumNeighbouringPiecesRequired() const = 0;
    virtual const std::string& TutorialText() const = 0;
    virtual DynamicTutorialHighlight Highlight() const = 0;
    virtual float ShowAfterNoInputForDuration() const = 0;
    virtual std::int32_t DisableAfterPlayerReachedProgression() const = 0;
    virtual bool RequiresPlayerInputOnPieces() const = 0;
    virtual std::int32_t MaximumNeighbouringPieceIdsAllowed() const = 0;
};

// The data asset; its fields start at the values of a newly made asset.
class DynamicTutorialScenario final : public IDynamicTutorialScenario {
public:
    std::string tutorialId;
    // The number of ids picks the search path: exactly one may skip the group search, several need
    // a touching group. An empty list can never fire, as it yields no candidate cells.
    std::vector<std::string> pieceIds;
    std::int32_t minimumNeighbouringPieceIdsRequired = 1;
    // Below 2, a hint with a single id needs no neighbours and fires as soon as one such piece is
    // found.
    std::int32_t minimumNeighbouringPiecesRequired = 1;
    // The searcher adds one to this, so the default admits groups of up to 1000 cells.
    std::int32_t maximumNeighbouringPieceIdsAllowed = 999;
    std::string tutorialText;
    DynamicTutorialHighlight highlight = DynamicTutorialHighlight::None;
    // In seconds, as it is compared with the time since the last input. The lowest value among the
    // valid hints becomes the wait before a search.
    float showAfterNoInputForDuration = 0;
    std::int32_t disableAfterPlayerReachedProgression = 0;
    bool requiresPlayerInputOnPieces = false;

    const std::string& TutorialId() const override { return tutorialId; }
    const std::vector<std::string>& PieceIds() const override { return pieceIds; }
    std::int32_t MinimumNeighbouringPieceIdsRequired() const override {
        return minimumNeighbouringPieceIdsRequired;
    }
    std::int32_t MinimumNeighbouringPiecesRequired() const override {
        return minimumNeighbouringPiecesRequired;
    }
    const std::string& TutorialText() const override { return tutorialText; }
    DynamicTutorialHighlight Highlight() const override { return highlight; }
    float ShowAfterNoInputForDuration() const override { return showAfterNoInputForDuration; }
    std::int32_t DisableAfterPlayerReachedProgression() const override {
        return disableAfterPlayerReachedProgression;
    }
    bool RequiresPlayerInputOnPieces() const override { return requiresPlayerInputOnPieces; }
    std::int32_t MaximumNeighbouringPieceIdsAllowed() const override {
        return maximumNeighbouringPieceIdsAllowed;
    }
};

} // namespace KorvaneModules::DynamicLevelTutorials
