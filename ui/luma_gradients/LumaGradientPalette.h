#pragma once

#include "ui/luma_gradients/GradientTexture.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace KorvaneModules::KorvaneUI {

// A data asset of named gradients (colour schemes) for a selector to choose from.
class LumaGradientPalette {
public:
    struct Entry {
        std::string id;
        std::shared_ptr<GradientTexture> gradient;
    };

    std::vector<Entry> entries;

    int Count() const { return static_cast<int>(entries.size()); }
    // None below 0 or at or past Count.
    const Entry* GetEntry(int index) const;
    // The first entry whose id equals `id` ignoring ASCII case, else -1.
    int FindIndex(const std::string& id) const;

    // A data asset among the resources: {"entries": [{"id", "gradient"}]}, each gradient the
    // resource path of a GradientTexture. An entry whose gradient is missing keeps no asset.
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<LumaGradientPalette> FromResource(Engine::ResourceFile file);
};

} // namespace KorvaneModules::KorvaneUI
