/*
 * Holds a level's scripted tutorial as plain data: a definition with a type and an ordered list of
 * steps. The steps share a polymorphic base, so one list can mix kinds, and a reader has to find
 * out each step's concrete class. Most kinds add little or nothing to the overlay step, so there
 * the class itself tells them apart.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/LevelFeatureData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BoardEngine {

enum class TutorialType : std::int32_t {
    Piece = 0,
    InGameBooster = 1,
    PreGameBooster = 2,
    Match = 3,
    Bonus = 4,
    SpecialFirstLevel = 5
};
enum class DialogPosition : std::int32_t { Off = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TutorialTextAlignment : std::int32_t { TopLeft = 0, TopCenter = 1, Center = 2 };

// The step records of a level's scripted tutorial; the step logics give them their meaning.
class TutorialStepData {
public:
    virtual ~TutorialStepData() = default;
};

class TutorialStepWithOverlay : public TutorialStepData {
public:
    std::vector<Coord> FocusedCells;
    std::vector<Coord> InputMask;
    bool DisableBoard = false;
    std::optional<std::string> Text;
    // The member hides the enum of the same name inside this class, so the type is written with
    // its namespace.
    BoardEngine::DialogPosition DialogPosition = BoardEngine::DialogPosition::Bottom;
    TutorialTextAlignment TextAlignment = TutorialTextAlignment::TopLeft;
    bool ShowFinger = false;
    Coord FingerPos;

    // Takes over what a step shows; how it disables the board, aligns text and points stays.
    void CopyFrom(const TutorialStepWithOverlay& other) {
        // Both lists are replaced, not merged, so an empty list in the other step clears this one.
        // Fields of derived steps, such as BoosterId, are left alone too.
        FocusedCells = other.FocusedCells;
        InputMask = other.InputMask;
        Text = other.Text;
        DialogPosition = other.DialogPosition;
    }
};

class TutorialStepDialog final : public TutorialStepWithOverlay {};
class TutorialStepTapCluster final : public TutorialStepWithOverlay {};
class TutorialStepTapPowerPiece final : public TutorialStepWithOverlay {};
class TutorialStepHighlightUI final : public TutorialStepWithOverlay {
public:
    bool HighlightMoves = false;
    bool HighlightGoals = false;
};
class TutorialStepUseBooster final : public TutorialStepWithOverlay {
public:
    std::optional<std::string> BoosterId;
};
// Derives from the bare step, so code that walks the steps cannot count on overlay fields being
// there.
class TutorialStepTriggerExternalTutorial final : public TutorialStepData {
public:
    std::optional<std::string> Id;
};

// "TutorialDefinition"
class TutorialDefinition final : public LevelFeatureData {
public:
    BoardEngine::TutorialType TutorialType = BoardEngine::TutorialType::Piece;
    std::vector<std::shared_ptr<TutorialStepData>> Steps;
};

} // namespace BoardEngine
