// The draw path keeps nothing per thread: what a frame's drawing reuses lives in the frame scratch
// its owner hands to DrawList::Build (docs/house-rules.md, "What the platform keeps per thread").
#include "BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Whether the line declares something thread_local outside a comment.
bool DeclaresThreadLocal(const std::string& line) {
    const std::size_t at = line.find("thread_local");
    if (at == std::string::npos) return false;
    const std::size_t comment = line.find("//");
    return comment == std::string::npos || comment > at;
}

TEST(DrawPathState, NoFileOfTheDrawPathDeclaresAThreadLocal) {
    EXPECT_TRUE(DeclaresThreadLocal("    thread_local std::vector<Camera*> bases;"));
    EXPECT_FALSE(DeclaresThreadLocal("// once per thread_local class"));
    EXPECT_FALSE(DeclaresThreadLocal("    int n = 0; // not a thread_local"));

    const fs::path root(BRISEVALE_SOURCE_DIR);
    // The particle system's list of its children, for playing and stopping them: simulation, not
    // drawing.
    const std::set<std::string> allowed = {"platform/engine/render/ParticleSystem.cpp"};
    std::vector<std::string> found;
    for (const char* folder : {"platform/engine/backend", "platform/engine/render", "platform/engine/ui"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            if (allowed.contains(relative)) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (DeclaresThreadLocal(line))
                    found.push_back(relative + ":" + std::to_string(number) + ": " + line);
        }
    }
    for (const auto& declaration : found)
        ADD_FAILURE() << declaration;
}

} // namespace
