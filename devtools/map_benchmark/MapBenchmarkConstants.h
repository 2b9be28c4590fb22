#pragma once

namespace Client::Map {

// The fixed settings of the decoration-map benchmark.
struct MapBenchmarkConstants {
    static constexpr const char* MapId = "M001";
    static constexpr float OverlapFraction = 0.2f;
    static constexpr int MapPresentedSustainFrames = 10;
    static constexpr float MapPresentedCapSeconds = 30.0f;
    static constexpr int StopQuiescenceFrames = 6;
    static constexpr float MaxSettleSeconds = 3.0f;
    static constexpr float MeasurementWindowSeconds = 0.5f;
    static constexpr float PssHoldSeconds = 1.5f;
    static constexpr float Zoom = 1.0f;
    static constexpr float FrameBudgetMs = 16.666666f;
    static constexpr const char* LogTag = "MAPBENCH";
    static constexpr const char* PhaseBaseline = "baseline";
    static constexpr const char* PhaseLatest = "latest";
    static constexpr const char* PassTiming = "timing";
    static constexpr const char* PassPss = "pss";
    static constexpr const char* TriggerFileName = "mapbench_trigger.json";
    // Longest label part of a report's file name, so that a long label still makes a valid name.
    static constexpr int MaxFileLabelLength = 64;
};

} // namespace Client::Map
