/*
 * Turns newly captured log lines into problem messages. Check resumes both streams, console and
 * logger, where the last call stopped, and passes each line to Count, which reduces it to a shape
 * and keeps the recent frames of that shape. Frames must be passed in rising order, since old ones
 * are dropped from the front only.
 */
#include "tests/support/journeys/LogWatch.h"

#include "tests/support/LogCapture.h"

#include <cctype>

namespace TestSupport::Journeys {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Digits joined to a word by '-' or '_' ("feature-12", "_expires_900") name something: lines about
// different things are different lines, however alike.
bool NamesSomething(const std::string& line, std::size_t digitsStart) {
    // The first test keeps both look-backs inside the line: in "-5" the digits start at 1, so they
    // are a plain number.
    return digitsStart >= 2 && (line[digitsStart - 1] == '-' || line[digitsStart - 1] == '_') &&
           std::isalnum(static_cast<unsigned char>(line[digitsStart - 2])) != 0;
}

// A line's shape: other runs of digits stand for any number, so "took 12 ms" and "took 13 ms" repeat.
std::string Shape(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        if (!IsDigit(line[i])) {
            out += line[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && IsDigit(line[i]))
            ++i;
        // "feature-12 left 7 s" becomes "feature-12 left # s".
        out += NamesSomething(line, start) ? line.substr(start, i - start) : std::string("#");
    }
    return out;
}

} // namespace

std::vector<std::string> LogWatch::Check(const LogCapture& logs, int frame) {
    std::vector<std::string> problems;
    const auto& console = logs.Console();
    for (; consoleRead_ < console.size(); ++consoleRead_) {
        const auto& line = console[consoleRead_];
        if (line.type == Engine::LogType::Error) problems.push_back("error logged: " + line.message);
        // Errors are counted too, so a repeated one can be told both as an error and as a flood.
        Count("console: " + line.message, frame, problems);
    }
    const auto& lines = logs.Lines();
    for (; linesRead_ < lines.size(); ++linesRead_) {
        const auto& line = lines[linesRead_];
        const std::string text = line.category + ": " + line.message;
        if (line.level >= LogCapture::Level::Error) problems.push_back("error logged: " + text);
        Count(text, frame, problems);
    }
    return problems;
}

void LogWatch::Count(const std::string& line, int frame, std::vector<std::string>& problems) {
    const std::string shape = Shape(line);
    auto& frames = recent_[shape];
    frames.push_back(frame);
    // The window is 60 frames: at frame 61 an entry of frame 1 goes and one of frame 2 stays.
    while (!frames.empty() && frames.front() <= frame - kFramesPerSecond)
        frames.pop_front();
    // The shape is inserted only once the limit is passed, so the sixth line in the window is told
    // and later ones are not.
    if (static_cast<int>(frames.size()) > kMostPerSecond && flooded_.insert(shape).second)
        problems.push_back("logged " + std::to_string(frames.size()) + " times within a second: " + line);
}

// The told floods are kept, so a shape told before the restart is not told again after it.
void LogWatch::Restart() {
    consoleRead_ = 0;
    linesRead_ = 0;
    recent_.clear();
}

} // namespace TestSupport::Journeys
