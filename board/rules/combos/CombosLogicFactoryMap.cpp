#include "board/rules/combos/CombosLogicFactoryMap.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace BoardEngine {

std::string ComboTypeName(ComboType type) {
    switch (type) {
    case ComboType::Rockets:
        return "Rockets";
    case ComboType::Bombs:
        return "Bombs";
    case ComboType::Magics:
        return "Magics";
    case ComboType::BombRocket:
        return "BombRocket";
    case ComboType::BombRockets:
        return "BombRockets";
    case ComboType::MagicRockets:
        return "MagicRockets";
    case ComboType::MagicBombs:
        return "MagicBombs";
    case ComboType::Propellers:
        return "Propellers";
    case ComboType::PropellerBomb:
        return "PropellerBomb";
    case ComboType::PropellerRocket:
        return "PropellerRocket";
    case ComboType::PropellerMagic:
        return "PropellerMagic";
    case ComboType::PropellerCarry:
        return "PropellerCarry";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

void CombosLogicFactoryMap::Register(ComboType type, std::shared_ptr<IComboLogicFactory> factory) {
    for (auto& [t, f] : factories_)
        if (t == type) {
            f = std::move(factory);
            return;
        }
    // A board's combo system registers about fifteen: room for them at once.
    if (factories_.empty()) factories_.reserve(16);
    factories_.emplace_back(type, std::move(factory));
}

bool CombosLogicFactoryMap::Contains(ComboType type) const {
    for (const auto& [t, f] : factories_)
        if (t == type && f) return true;
    return false;
}

IComboLogicFactory& CombosLogicFactoryMap::Get(ComboType type) const {
    for (const auto& [t, f] : factories_)
        if (t == type && f) return *f;
    throw System::InvalidOperationException(
        System::Format("No combo logic found for combo type '{0}'.", ComboTypeName(type)));
}

} // namespace BoardEngine
