/*
 * Fixes the stack of layers a cell has, numbered from the bottom up, and lists the layer indices
 * in either direction for code that walks them.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace BoardEngine {

class IBoardLayers {
public:
    virtual ~IBoardLayers() = default;
    virtual std::int32_t Count() const = 0;
    virtual std::int32_t Main() const = 0;
};

// One layer under the main layer and two over it.
class BoardLayerImplementation final : public IBoardLayers {
public:
    std::int32_t Count() const override { return 4; }
    std::int32_t Main() const override { return 1; }
};

// Repeats as constants what BoardLayerImplementation returns: Main is 1 in both, and Top, 3, is
// Count() - 1. Change them together.
struct BoardLayer {
    static constexpr std::int32_t Bottom = 0;
    static constexpr std::int32_t Main = 1;
    static constexpr std::int32_t Attachments = 2;
    static constexpr std::int32_t Top = 3;
};

struct IBoardLayersExtensions {
    static std::vector<std::int32_t> IterateLayersBottomToTop(const IBoardLayers& layers) {
        std::vector<std::int32_t> result;
        for (std::int32_t i = 0; i < layers.Count(); ++i)
            result.push_back(i);
        return result;
    }
    static std::vector<std::int32_t> IterateLayersTopToBottom(const IBoardLayers& layers) {
        std::vector<std::int32_t> result;
        // The index must be signed, since the loop ends when it reaches -1. Four layers give 3, 2,
        // 1, 0.
        for (std::int32_t i = layers.Count() - 1; i >= 0; --i)
            result.push_back(i);
        return result;
    }
};

} // namespace BoardEngine
