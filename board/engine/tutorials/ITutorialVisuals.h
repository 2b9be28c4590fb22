#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "core/fibers/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

// What a step logic hands to the tutorial view when it starts showing a step.
class TutorialVisualsData {
public:
    TutorialVisualsData(std::shared_ptr<TutorialStepData> data, std::vector<Coord> highlightedCoords,
                        std::vector<Coord> inputCoords)
        : data(std::move(data)), highlightedCoords(std::move(highlightedCoords)),
          inputCoords(std::move(inputCoords)) {}
    std::shared_ptr<TutorialStepData> data;
    std::vector<Coord> highlightedCoords;
    std::vector<Coord> inputCoords;
};

// The view through which step logics show dialogs, highlights and the finger.
class ITutorialVisuals {
public:
    virtual ~ITutorialVisuals() = default;
    virtual void Initialize(const TutorialVisualsData& data) = 0;
    virtual void Clear() = 0;
    virtual Fibers::Routine ShowDialog(std::string text, DialogPosition position,
                                       TutorialTextAlignment textAlignment) = 0;
    virtual Fibers::Routine HideDialog() = 0;
    virtual Fibers::Routine ShowHighlightOverlay(std::vector<Coord> focusedCells) = 0;
    virtual Fibers::Routine HideHighlightOverlay() = 0;
    virtual Fibers::Routine WaitForMessageCompletion() = 0;
    // The id of an outside tutorial to start.
    virtual std::function<void(const std::string&)>& ExternalTutorialRequested() = 0;
    virtual void ShowFinger(Coord boardPos) = 0;
    virtual void HideFinger() = 0;
    virtual void HideMessage() = 0;
};

} // namespace BoardEngine
