#pragma once

#include <optional>
#include <string_view>

namespace KorvaneModules::Files {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The pixel size a PNG or JPEG file declares, read from its header without decoding it; none for
// other or damaged data.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

} // namespace KorvaneModules::Files
