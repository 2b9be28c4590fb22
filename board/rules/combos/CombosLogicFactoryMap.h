#pragma once

#include "board/rules/combos/ComboTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BoardEngine {

std::string ComboTypeName(ComboType type);

// The logic factory of every combo type that this board can fire.
class CombosLogicFactoryMap {
public:
    void Register(ComboType type, std::shared_ptr<IComboLogicFactory> factory);
    // Throws the invalid-operation error naming the type when none was registered.
    IComboLogicFactory& Get(ComboType type) const;
    bool Contains(ComboType type) const;

private:
    std::vector<std::pair<ComboType, std::shared_ptr<IComboLogicFactory>>> factories_;
};

} // namespace BoardEngine
