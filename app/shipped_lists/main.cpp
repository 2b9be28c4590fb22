// Writes the shipped lists the loaders read from the game's modules into a resources folder:
// run by the build, so the lists in resources/ are always the modules' own. A file is rewritten
// only when its text changes, so a build leaves an up-to-date checkout as it is.

#include "app/composition/ShippedLists.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// False, having said why, when the file cannot be written.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
    std::error_code error;
    if (fs::exists(file, error) && ReadAll(file) == text) return true;
    fs::create_directories(file.parent_path(), error);
    const fs::path written = file.string() + ".writing";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "brisevale_shipped_lists: cannot write %s\n", written.c_str());
            return false;
        }
    }
    // Put in place whole, so that a loader never reads half a list.
    fs::rename(written, file, error);
    if (error) {
        std::fprintf(stderr, "brisevale_shipped_lists: cannot replace %s: %s\n", file.c_str(),
                     error.message().c_str());
        return false;
    }
    std::printf("brisevale_shipped_lists: wrote %s\n", file.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brisevale_shipped_lists RESOURCES_FOLDER\n");
        return 2;
    }
    const fs::path resources(argv[1]);
    if (!fs::is_directory(resources)) {
        std::fprintf(stderr, "brisevale_shipped_lists: %s is not a folder\n", argv[1]);
        return 2;
    }
    using namespace Code::BootStrapping;
    const bool written =
        WriteIfChanged(resources / "Configurations" / "BakedConfigurationModules.txt",
                       BakedConfigurationModulesText()) &&
        WriteIfChanged(resources / "FeatureManager" / "FeatureManagerBakedCustomDataTypes.txt",
                       BakedCustomDataTypesText());
    return written ? 0 : 1;
}
