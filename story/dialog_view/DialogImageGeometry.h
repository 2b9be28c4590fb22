#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Client::StoryDialogView {

// How a dialog picture banner is laid out and zoomed; a template may override any value.
struct DialogImageZoomSettings {
    float zoomExpandPercent = 1.0f;
    float expandDuration = 0.25f;
    float topOverlapFraction = 0.05f;
    float bottomGapFraction = 0.022f;
    float edgeRisePerWidth = 0.11347517f; // 16/141
    float edgeThickness = 21.0f;
    float edgeAntialiasWidth = 4.0f;
    float edgeLengthOverscan = 30.0f;
};

struct DialogImageEdgeLine {
    Engine::Vector3 start;
    Engine::Vector3 end;
    Engine::Vector3 Center() const { return (start + end) * 0.5f; }
};

// The pure arithmetic shared by the banner's first layout and its zoom.
struct DialogImageGeometry {
    static float TargetWidthInParentSpace(float viewportWidth, float viewportScaleX, float parentScaleX);
    static Engine::Vector2 FitToWidth(float textureWidth, float textureHeight, float targetWidth);
    static float RootHeight(float imageHeight, float rootScaleY, float topOverlapFraction,
                            float bottomGapFraction);
    static float MediaCenterYInWidgetSpace(float imageHeight, float rootScaleY, float topOverlapFraction,
                                           float bottomGapFraction);
    static float EdgeRise(float mediaWidth, float edgeRisePerWidth);
    static DialogImageEdgeLine TopEdge(Engine::Vector3 mediaTopRight, Engine::Vector3 right,
                                       Engine::Vector3 rise, float mediaWidth);
    static DialogImageEdgeLine BottomEdge(Engine::Vector3 mediaBottomLeft, Engine::Vector3 right,
                                          Engine::Vector3 rise, float mediaWidth);
    static float ExpandedShift(float collapsedHeight, float zoomExpandPercent);
    static float ContentSpaceShift(float halfShift, float rootScaleY);
    static Engine::Vector2 ExpandedImageSize(Engine::Vector2 collapsedSize, float zoomExpandPercent);
    // The border rectangle of an edge line of length `length`.
    static Engine::Vector2 BorderSize(float length, const DialogImageZoomSettings& settings);
};

} // namespace Client::StoryDialogView
