#include "ui/luma_gradients/LumaGradientPalette.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::KorvaneUI {

const LumaGradientPalette::Entry* LumaGradientPalette::GetEntry(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

int LumaGradientPalette::FindIndex(const std::string& id) const {
    const auto equalIgnoringCase = [&](const std::string& other) {
        return other.size() == id.size() &&
               std::equal(other.begin(), other.end(), id.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (int i = 0; i < Count(); ++i) {
        if (equalIgnoringCase(entries[static_cast<std::size_t>(i)].id)) return i;
    }
    return -1;
}

} // namespace KorvaneModules::KorvaneUI
