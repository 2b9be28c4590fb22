#include "platform/engine/storage/Resources.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/TextAsset.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

namespace fs = std::filesystem;

fs::path& RootPath() {
    static fs::path root;
    return root;
}

void Refuse(const std::string& path, const std::string& why) {
    Debug::LogError("Resources: refused \"" + path + "\": " + why);
}

// The canonical root, or nothing (logged) when none is set or it does not exist.
std::optional<fs::path> CanonicalRoot(const std::string& path) {
    if (RootPath().empty()) {
        Debug::LogError("Resources: no resource root is set; cannot load \"" + path + "\"");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path root = fs::canonical(RootPath(), ec);
    if (ec) {
        Debug::LogError("Resources: the resource root " + RootPath().string() + " is unusable (" +
                        ec.message() + "); cannot load \"" + path + "\"");
        return std::nullopt;
    }
    return root;
}

// The path made relative and free of "." and "..", or nothing (logged) when it names something
// outside the root by its text alone.
std::optional<fs::path> Normalise(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        Refuse(path, "it contains a NUL byte");
        return std::nullopt;
    }
    if (!path.empty() && path.front() == '/') {
        Refuse(path, "absolute paths leave the resource root");
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) {
                Refuse(path, "it leaves the resource root");
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    fs::path relative;
    for (const std::string& part : parts)
        relative /= part;
    return relative;
}

bool Inside(const fs::path& root, const fs::path& canonical) {
    return std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end()).first == root.end();
}

// Where `candidate` really is, when that is inside the root; nothing (logged) when it escapes.
std::optional<fs::path> Contained(const fs::path& root, const fs::path& candidate, const std::string& path) {
    std::error_code ec;
    fs::path real = fs::canonical(candidate, ec);
    if (ec) return std::nullopt;
    if (!Inside(root, real)) {
        Refuse(path, "it resolves to " + real.string() + ", outside the resource root");
        return std::nullopt;
    }
    return real;
}

std::optional<std::string> ReadWhole(const fs::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        Debug::LogError("Resources: cannot read \"" + path + "\" (" + file.string() + ")");
        return std::nullopt;
    }
    return data;
}

bool HasExtension(const fs::path& file, std::span<const std::string_view> extensions) {
    const std::string ext = file.extension().string();
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

} // namespace

std::shared_ptr<TextAsset> TextAsset::FromResource(ResourceFile file) {
    return std::make_shared<TextAsset>(std::move(file.name), std::move(file.data));
}

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

std::optional<ResourceFile> Resources::ReadFile(const std::string& path,
                                                std::span<const std::string_view> extensions) {
    const auto relative = Normalise(path);
    if (!relative) return std::nullopt;
    if (relative->empty()) {
        Debug::LogWarning("Resources: no resource at \"" + path + "\" (empty path)");
        return std::nullopt;
    }
    const auto root = CanonicalRoot(path);
    if (!root) return std::nullopt;

    std::vector<fs::path> candidates;
    if (relative->has_extension()) {
        candidates.push_back(*relative);
    } else {
        for (std::string_view ext : extensions)
            candidates.push_back(fs::path(relative->string() + std::string(ext)));
    }
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(*root / candidate, ec)) continue;
        const auto real = Contained(*root, *root / candidate, path);
        if (!real) return std::nullopt;
        auto data = ReadWhole(*real, path);
        if (!data) return std::nullopt;
        return ResourceFile{candidate.generic_string(), candidate.stem().string(), std::move(*data)};
    }
    Debug::LogWarning("Resources: no resource at \"" + path + "\"");
    return std::nullopt;
}

std::vector<ResourceFile> Resources::ReadAll(const std::string& folder,
                                             std::span<const std::string_view> extensions) {
    const auto relative = Normalise(folder);
    if (!relative) return {};
    const auto root = CanonicalRoot(folder);
    if (!root) return {};

    std::error_code ec;
    const fs::path start = *root / *relative;
    if (!fs::is_directory(start, ec)) {
        Debug::LogWarning("Resources: no resource folder at \"" + folder + "\"");
        return {};
    }
    if (!Contained(*root, start, folder)) return {};

    // Directory symlinks are not followed, so the walk itself stays in the tree; file symlinks are
    // checked one by one.
    std::vector<ResourceFile> files;
    for (fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !HasExtension(it->path(), extensions)) continue;
        const fs::path inRoot = it->path().lexically_relative(*root);
        const std::string display = inRoot.generic_string();
        const auto real = Contained(*root, it->path(), display);
        if (!real) continue;
        auto data = ReadWhole(*real, display);
        if (!data) continue;
        files.push_back(ResourceFile{display, inRoot.stem().string(), std::move(*data)});
    }
    if (ec) Debug::LogError("Resources: listing \"" + folder + "\" failed: " + ec.message());
    std::sort(files.begin(), files.end(),
              [](const ResourceFile& a, const ResourceFile& b) { return a.path < b.path; });
    return files;
}

} // namespace Engine
