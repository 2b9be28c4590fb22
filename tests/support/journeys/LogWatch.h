#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {
class LogCapture;
}

namespace TestSupport::Journeys {

// Reads a log capture frame by frame and finds what a healthy game never writes: an error line,
// or the same line (numbers aside, not those that are part of a name such as "feature-12") more than
// `kMostPerSecond` times within a second of frames.
class LogWatch {
public:
    static constexpr int kMostPerSecond = 5;
    static constexpr int kFramesPerSecond = 60;

    // The problems in the lines written since the last call, each line's flood told once.
    std::vector<std::string> Check(const LogCapture& logs, int frame);
    // A new capture begins (a restart of the game): its lines are read from its first.
    void Restart();

private:
    void Count(const std::string& line, int frame, std::vector<std::string>& problems);

    std::size_t consoleRead_ = 0;
    std::size_t linesRead_ = 0;
    std::map<std::string, std::deque<int>> recent_;
    std::set<std::string> flooded_;
};

} // namespace TestSupport::Journeys
