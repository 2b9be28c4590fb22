#pragma once

namespace KorvaneModules::KorvaneUI {

struct SdfImageConstants {
    // The secondary sprite texture that holds the sprite's distance field.
    static constexpr const char* SecondaryTextureName = "_SDFTex";
    // The distance range, in texels of the distance texture, that it encodes.
    static constexpr float SpreadTexels = 48.0f;
    static constexpr const char* ShaderName = "UI/SdfImage";
    // File-name suffix of distance textures (authoring tools only).
    static constexpr const char* SdfFileSuffix = "_SDF";
};

} // namespace KorvaneModules::KorvaneUI
