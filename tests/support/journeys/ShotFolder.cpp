/*
 * Renders the current screen to numbered PNG files in a journey's folder and adds a line for each
 * to a text index. The constructor prepares the folder that each Take writes into.
 */
#include "tests/support/journeys/ShotFolder.h"

#include "platform/engine/backend/DrawList.h"
#include "platform/engine/backend/SdlSceneRenderer.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/support/journeys/QuickPng.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace TestSupport::Journeys {

std::filesystem::path ShotFolder::BuildFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) return std::filesystem::current_path();
    // Two steps up: /build/bin/tests gives /build.
    return executable.parent_path().parent_path();
}

ShotFolder::ShotFolder(const std::string& journey) : path_(BuildFolder() / "journeys" / journey) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

std::filesystem::path ShotFolder::Take(const std::string& screen, const std::string& caption) {
    if (unavailable_) return {};
    // The final 0 leaves a driver already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    const auto picture = Engine::SdlSceneRenderer::RenderToTexture(
        Engine::DrawList::Build(), Engine::Screen::width(), Engine::Screen::height(), error);
    if (!picture) {
        // One failure turns off later shots, so the message is printed once per object, and the
        // number does not advance.
        unavailable_ = true;
        std::fprintf(stderr, "journey screenshots are off: SDL cannot render offscreen: %s\n", error.c_str());
        return {};
    }
    char name[16];
    // Padded to two digits, 7 gives 07.png; 100 gives 100.png.
    std::snprintf(name, sizeof name, "%02d.png", next_++);
    const auto file = path_ / name;
    // The temporary stream closes at the end of the statement, before the path is returned.
    std::ofstream(file, std::ios::binary) << QuickPng(*picture);
    std::ofstream(path_ / "shots.txt", std::ios::app) << name << "  " << screen << "  -  " << caption << "\n";
    return file;
}

} // namespace TestSupport::Journeys
