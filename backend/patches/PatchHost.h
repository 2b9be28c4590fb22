#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Backend {

// The hot-fix patch host: under PathPrefix, "<project>/<version name>-android-production-<version
// code>.assetbundle" from the folder's file of that path, read at each request (a patch dropped in
// while the server runs is served at once), with the quoted SHA-256 of its bytes as its ETag, and
// "<that path>.sig" as the Base64 Ed25519 signature of those bytes. No file: 404, "no patch".
class PatchHost {
public:
    static constexpr const char* PathPrefix = "/patches/";
    static constexpr const char* SignatureSuffix = ".sig";
    // Below the game's web-request cap.
    static constexpr std::size_t MaxPatchBytes = std::size_t{16} << 20;

    struct Served {
        int status = 404;
        std::string etag;
        std::string body;
    };
    using Signer = std::function<std::string(const std::string& bytes)>;

    PatchHost(std::filesystem::path folder, Signer sign)
        : folder_(std::move(folder)), sign_(std::move(sign)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // None for a path that is not a patch path at all (the caller answers it as unknown).
    std::optional<Served> Serve(const std::string& path) const;
    // The relative file of a patch path; none for anything else ("..", odd characters, ...).
    static std::optional<std::filesystem::path> FileOf(const std::string& path);

private:
    std::filesystem::path folder_;
    Signer sign_;
};

} // namespace Backend
