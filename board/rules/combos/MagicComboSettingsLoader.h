#pragma once

#include "board/rules/combos/ComboTypes.h"

#include <memory>
#include <string_view>

namespace BoardEngine {

// The stored magic combo tuning. Every value is seconds; one that is missing, not a number or
// outside 0 to 60 keeps its default with a logged error.
struct MagicComboSettingsLoader {
    static std::shared_ptr<MagicComboSettings> FromJson(std::string_view json);
    // "GameBoardSettings/MagicComboSettings" from the resources; the defaults when it cannot be read.
    static std::shared_ptr<MagicComboSettings> Load();
};

} // namespace BoardEngine
