#pragma once

#include "core/json/Value.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A screen canvas and its tree of elements as an agent describes them in JSON.
namespace KorvaneModules::EngineCanvasForAi {

struct ResolutionData {
    ResolutionData() = default;
    ResolutionData(int width, int height) : Width(width), Height(height) {}
    int Width = 1284;
    int Height = 2778;
};

struct ElementDescription {
    std::optional<std::string> Id;
    std::optional<std::string> Type;
    std::optional<std::string> Anchor = std::string("center");
    float X = 50, Y = 50, Width = 10, Height = 10;
    std::optional<std::string> Color;
    std::optional<std::string> Sprite;
    std::optional<std::string> Text = std::string();
    float FontSize = 24;
    std::optional<std::string> FontColor = std::string("#FFFFFFFF");
    std::optional<std::string> Alignment = std::string("center");
    int SortOrder = 0;
    std::vector<ElementDescription> Children;
};

struct ViewDescription {
    std::optional<std::string> Orientation = std::string("portrait");
    ResolutionData ReferenceResolution;
    std::optional<std::string> RenderMode = std::string("overlay");
    bool EnsureCanvas = true;
    std::vector<ElementDescription> Elements;
};

// Rectangle anchors and pivot, in normalised parent coordinates with (0, 0) at the bottom left.
class AnchorPreset {
public:
    static constexpr const char* TopLeft = "top-left";
    static constexpr const char* TopCenter = "top-center";
    static constexpr const char* TopRight = "top-right";
    static constexpr const char* MiddleLeft = "middle-left";
    static constexpr const char* Center = "center";
    static constexpr const char* MiddleRight = "middle-right";
    static constexpr const char* BottomLeft = "bottom-left";
    static constexpr const char* BottomCenter = "bottom-center";
    static constexpr const char* BottomRight = "bottom-right";
    static constexpr const char* StretchHorizontal = "stretch-horizontal";
    static constexpr const char* StretchVertical = "stretch-vertical";
    static constexpr const char* StretchBoth = "stretch-both";

    // Exact names only, case included; any other name (or none) gives centre anchors and false.
    static bool TryGetAnchors(const std::optional<std::string>& preset, Engine::Vector2& anchorMin,
                              Engine::Vector2& anchorMax, Engine::Vector2& pivot);
};

// Decoded JSON to a view description. Known keys of the wrong kind raise: texts that are neither
// text nor null an invalid-cast error, numbers that do not convert a format or overflow error.
class ViewDescriptionParser {
public:
    static ViewDescription Parse(const JSON::Hashtable& data);
    static ResolutionData ParseResolution(const JSON::Hashtable& data);
    static ElementDescription ParseElement(const JSON::Hashtable& data);
    static int ToInt(const JSON::Value& value);
    static float ToFloat(const JSON::Value& value);

    // A view-description file's text: none, with an error logged, when it is no JSON object or
    // one of its values does not convert.
    static std::optional<ViewDescription> ParseText(const std::string& text);
};

} // namespace KorvaneModules::EngineCanvasForAi
