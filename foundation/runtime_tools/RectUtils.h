/*
 * Computes the common bounding rectangle of a list by tracking its extreme edges.
 */
#pragma once

#include "platform/engine/math/Rect.h"

#include <algorithm>
#include <vector>

namespace KorvaneModules::RuntimeTools {

class RectUtils {
public:
    // The smallest rectangle holding all; the zero rectangle for none.
    static Engine::Rect GetBounds(const std::vector<Engine::Rect>& rects) {
        if (rects.empty()) return {0.0f, 0.0f, 0.0f, 0.0f};
        // Seeded from the first rectangle, not from zero, which would pull the origin into the
        // bounds. Spans 2 to 5 and 4 to 9 give x 2, width 7.
        float xMin = rects[0].x, yMin = rects[0].y;
        float xMax = rects[0].x + rects[0].width, yMax = rects[0].y + rects[0].height;
        for (const auto& r : rects) {
            xMin = std::min(xMin, r.x);
            yMin = std::min(yMin, r.y);
            xMax = std::max(xMax, r.x + r.width);
            yMax = std::max(yMax, r.y + r.height);
        }
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
};

} // namespace KorvaneModules::RuntimeTools
