#pragma once

#include "platform/system/OrderedMap.h"

#include <string>
#include <vector>

namespace BoardEngine {
class ICell;
}

namespace KorvaneModules::DynamicLevelTutorials {

class IDynamicTutorial;

using PieceCellsById = System::OrderedMap<std::string, std::vector<BoardEngine::ICell*>>;

class IDynamicTutorialBoardSearcher {
public:
    virtual ~IDynamicTutorialBoardSearcher() = default;
    // The best group is emptied first and stays empty when none qualifies.
    virtual bool TryToFindValidTutorialCellGroup(const IDynamicTutorial& tutorial,
                                                 const PieceCellsById& pieceCellsById,
                                                 std::vector<BoardEngine::ICell*>& bestMatchingGroup) = 0;
};

// Finds the largest group of touching candidate cells that satisfies a hint's size and variety.
class DynamicTutorialBoardSearcher final : public IDynamicTutorialBoardSearcher {
public:
    bool TryToFindValidTutorialCellGroup(const IDynamicTutorial& tutorial,
                                         const PieceCellsById& pieceCellsById,
                                         std::vector<BoardEngine::ICell*>& bestMatchingGroup) override;
};

} // namespace KorvaneModules::DynamicLevelTutorials
