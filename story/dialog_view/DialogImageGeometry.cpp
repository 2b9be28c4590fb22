/*
 * Pure float and vector arithmetic for a dialog picture: fitting it to a width, sizing the widget
 * around it, slanting its top and bottom edges and enlarging it for the zoom. The functions keep
 * no state. Divisors are mostly taken as given, so callers have to rule out zero scales and
 * texture heights first.
 */
#include "story/dialog_view/DialogImageGeometry.h"

#include <algorithm>
#include <limits>

namespace Client::StoryDialogView {

namespace {
// The smallest positive float, so a "<= Epsilon" test stops zero and negative values but lets tiny
// sizes through.
constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
}

float DialogImageGeometry::TargetWidthInParentSpace(float viewportWidth, float viewportScaleX,
                                                    float parentScaleX) {
    // A viewport 1080 wide at scale 1 needs 2160 units inside a parent scaled to 0.5.
    return viewportScaleX / parentScaleX * viewportWidth;
}

Engine::Vector2 DialogImageGeometry::FitToWidth(float textureWidth, float textureHeight, float targetWidth) {
    return {targetWidth, targetWidth / std::max(textureWidth / textureHeight, Epsilon)};
}

float DialogImageGeometry::RootHeight(float imageHeight, float rootScaleY, float topOverlapFraction,
                                      float bottomGapFraction) {
    return (rootScaleY - topOverlapFraction + bottomGapFraction) * imageHeight;
}

float DialogImageGeometry::MediaCenterYInWidgetSpace(float imageHeight, float rootScaleY,
                                                     float topOverlapFraction, float bottomGapFraction) {
    // With height 1000, scale 1 and fractions 0.05 and 0.022, RootHeight gives 972 and this gives
    // 36. Around a centred origin the picture then spans -464 to 536, which is 50 above the root's
    // top and 22 above its bottom.
    return (topOverlapFraction + bottomGapFraction) * imageHeight / (2 * rootScaleY);
}

float DialogImageGeometry::EdgeRise(float mediaWidth, float edgeRisePerWidth) {
    return mediaWidth * edgeRisePerWidth;
}

DialogImageEdgeLine DialogImageGeometry::TopEdge(Engine::Vector3 mediaTopRight, Engine::Vector3 right,
                                                 Engine::Vector3 rise, float mediaWidth) {
    return {mediaTopRight - right * mediaWidth - rise, mediaTopRight};
}

DialogImageEdgeLine DialogImageGeometry::BottomEdge(Engine::Vector3 mediaBottomLeft, Engine::Vector3 right,
                                                    Engine::Vector3 rise, float mediaWidth) {
    return {mediaBottomLeft, mediaBottomLeft + right * mediaWidth + rise};
}

float DialogImageGeometry::ExpandedShift(float collapsedHeight, float zoomExpandPercent) {
    return collapsedHeight * zoomExpandPercent;
}

float DialogImageGeometry::ContentSpaceShift(float halfShift, float rootScaleY) {
    return halfShift * rootScaleY;
}

Engine::Vector2 DialogImageGeometry::ExpandedImageSize(Engine::Vector2 collapsedSize,
                                                       float zoomExpandPercent) {
    if (collapsedSize.y <= Epsilon) return collapsedSize;
    // Both sides grow by the same factor: 600 x 400 at 1.0 becomes 1200 x 800.
    const float height = collapsedSize.y * (1 + zoomExpandPercent);
    return {collapsedSize.x * height / collapsedSize.y, height};
}

Engine::Vector2 DialogImageGeometry::BorderSize(float length, const DialogImageZoomSettings& settings) {
    return {length + 2 * settings.edgeLengthOverscan,
            settings.edgeThickness + 2 * settings.edgeAntialiasWidth};
}

} // namespace Client::StoryDialogView
