#pragma once

namespace KorvaneModules::Map {

// The drift clock of a fog outline's stamps, on real time.
class PolygonStampAnimator {
public:
    PolygonStampAnimator();

    float RotationOffsetDegrees() const { return rotationOffsetDegrees_; }
    float PerimeterOffset() const { return perimeterOffset_; }

    // Advances by the real time since the last call; false (nothing moved) when the clock did not
    // advance or jumped by more than a second.
    bool TickAndWrap(float rotationSpeedDegreesPerSec, float moveSpeedUnitsPerSec, float totalPerimeter);
    void ResetClock();

private:
    float rotationOffsetDegrees_ = 0.0f;
    float perimeterOffset_ = 0.0f;
    double lastUpdateTime_;
};

} // namespace KorvaneModules::Map
