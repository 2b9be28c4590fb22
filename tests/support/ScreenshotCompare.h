#pragma once

// Offscreen pictures of the scene compared with the fixtures. The actual picture is kept in the
// build folder's "screenshots" for a person to look at.

#include "BuildPaths.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace TestSupport {

inline std::string ReadBinaryFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Renders what is on screen at width × height and expects it to match the fixture
// `fixtureFolder/name` under tests/fixtures. Text rasterising may differ by a shade between
// library versions, so a channel within 24 counts as equal and half a percent of pixels may differ.
// Skips the test where SDL cannot render offscreen.
inline void ExpectScreenMatches(const std::string& fixtureFolder, const std::string& name, int width,
                                int height) {
    const Engine::DrawList list = Engine::DrawList::Build();
    std::string error;
    auto actual = Engine::SdlSceneRenderer::RenderToTexture(list, width, height, error);
    if (!actual) GTEST_SKIP() << "SDL cannot render offscreen: " << error;
    const std::filesystem::path artefacts = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(artefacts);
    std::ofstream(artefacts / name, std::ios::binary) << actual->EncodeToPNG();

    const auto expectedPath = std::filesystem::path(BRISEVALE_FIXTURES_DIR) / fixtureFolder / name;
    Engine::Texture2D expected(1, 1);
    ASSERT_TRUE(expected.LoadImage(ReadBinaryFile(expectedPath))) << expectedPath;
    ASSERT_EQ(expected.width(), width);
    ASSERT_EQ(expected.height(), height);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Engine::Color32 a = actual->GetPixel32(x, y);
            const Engine::Color32 e = expected.GetPixel32(x, y);
            if (std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b)}) > 24) ++differing;
        }
    }
    EXPECT_LE(differing, width * height / 200) << "see " << (artefacts / name);
}

} // namespace TestSupport
