/*
 * Declares stateless writers for the benchmark's log markers, where passes nest inside phases and
 * phases lie between a start and an end.
 */
#pragma once

#include <string>

namespace Client::Map {

// The time-stamped lines a memory reading outside the app lines up with.
struct MapBenchmarkMarkers {

    static void Start(const std::string& variantLabel, const std::string& deviceModel, int stopCount);
    static void PhaseBegin(const std::string& phase);
    static void PassBegin(const std::string& pass, const std::string& phase);
    static void HoldBegin(const std::string& pass, const std::string& phase, int stop, double realTime);
    static void HoldEnd(const std::string& pass, const std::string& phase, int stop);
    static void PassEnd(const std::string& pass, const std::string& phase);
    static void PhaseEnd(const std::string& phase);
    static void End(const std::string& variantLabel, const std::string& reportPath);
    // Can come without a Start before it, as when the auto-runner gives up waiting for the map.
    static void Abort(const std::string& reason);
};

} // namespace Client::Map
