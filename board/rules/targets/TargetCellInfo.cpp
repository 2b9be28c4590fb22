#include "board/rules/targets/TargetCellInfo.h"

#include <algorithm>

namespace BoardEngine::TargetValueEvaluation {

namespace {

std::shared_ptr<const std::vector<TargetCellInfo>>
MakeInfos(const std::vector<std::pair<ICell*, std::int32_t>>& cellValues) {
    auto infos = std::make_shared<std::vector<TargetCellInfo>>();
    infos->reserve(cellValues.size());
    for (const auto& [cell, value] : cellValues)
        infos->emplace_back(cell, value);
    return infos;
}

} // namespace

TargetValueCalculatorResult::TargetValueCalculatorResult(
    const std::vector<std::pair<ICell*, std::int32_t>>& cellValues)
    : TargetValueCalculatorResult(MakeInfos(cellValues)) {}

TargetValueCalculatorResult::TargetValueCalculatorResult(
    std::shared_ptr<const std::vector<TargetCellInfo>> infos) {
    if (infos == nullptr) return;
    targetCellInfoList_.reserve(infos->size());
    for (const TargetCellInfo& info : *infos)
        targetCellInfoList_.emplace_back(infos, &info);
    Index();
}

void TargetValueCalculatorResult::Index() {
    targetCellInfoMap_.clear();
    targetCellInfoMap_.reserve(targetCellInfoList_.size());
    for (std::size_t i = 0; i < targetCellInfoList_.size(); ++i)
        targetCellInfoMap_.emplace_back(targetCellInfoList_[i]->Cell(), i);
    // A cell listed twice keeps its first entry, as a map filled in list order would: the list
    // place breaks ties, which sorts as a stable sort would without its scratch buffer.
    std::sort(targetCellInfoMap_.begin(), targetCellInfoMap_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return std::less<const ICell*>()(a.first, b.first);
        return a.second < b.second;
    });
}

std::shared_ptr<const TargetCellInfo> TargetValueCalculatorResult::GetCellInfo(const ICell* cell) const {
    if (cell == nullptr) return nullptr;
    auto it = std::lower_bound(
        targetCellInfoMap_.begin(), targetCellInfoMap_.end(), cell,
        [](const auto& entry, const ICell* key) { return std::less<const ICell*>()(entry.first, key); });
    return it == targetCellInfoMap_.end() || it->first != cell ? nullptr : targetCellInfoList_[it->second];
}

} // namespace BoardEngine::TargetValueEvaluation
