#include "board/rules/targets/TargetCellInfo.h"

namespace BoardEngine::TargetValueEvaluation {

TargetValueCalculatorResult::TargetValueCalculatorResult(const std::vector<std::pair<ICell*, std::int32_t>>& cellValues) {
    targetCellInfoList.reserve(cellValues.size());
    targetCellInfoMap.reserve(cellValues.size());
    for (const auto& [cell, value] : cellValues) {
        auto info = std::make_shared<const TargetCellInfo>(cell, value);
        targetCellInfoMap.emplace(cell, info);
        targetCellInfoList.push_back(std::move(info));
    }
}

std::shared_ptr<const TargetCellInfo> TargetValueCalculatorResult::GetCellInfo(const ICell* cell) const {
    if (cell == nullptr) return nullptr;
    auto it = targetCellInfoMap.find(cell);
    return it == targetCellInfoMap.end() ? nullptr : it->second;
}

} // namespace BoardEngine::TargetValueEvaluation
