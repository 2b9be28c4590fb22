#pragma once

#include <filesystem>
#include <string>

namespace TestSupport::Journeys {

// The screenshots of one journey, for a person to look through: journeys/<journey>/NN.png under
// the test build's folder (the one that holds bin/ with the test executable), numbered in the
// order taken, with shots.txt saying what each shows.
class ShotFolder {
public:
    // Empties the journey's folder of an earlier run.
    explicit ShotFolder(const std::string& journey);

    // Renders the screen as it is now (SDL's software renderer, offscreen). The file's path, or an
    // empty one where SDL cannot render offscreen.
    std::filesystem::path Take(const std::string& screen, const std::string& caption);
    const std::filesystem::path& Path() const { return path_; }
    int Taken() const { return next_ - 1; }

    // The test build's folder.
    static std::filesystem::path BuildFolder();

private:
    std::filesystem::path path_;
    int next_ = 1;
    bool unavailable_ = false;
};

} // namespace TestSupport::Journeys
