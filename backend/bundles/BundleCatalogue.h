#pragma once

#include "core/json/Value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

class BackendLog;

// The asset bundles the server lists and serves: each "<name>.assetbundle" of one folder (the
// bundles the game ships), read once at start. A bundle's ETag is the quoted SHA-256 of its bytes,
// and its URL carries the start of that digest, so every content has its own URL; a request whose
// If-None-Match names the current ETag is answered 304 without a body.
class BundleCatalogue {
public:
    struct Bundle {
        std::string id;       // the level databases' download name: "main.assetbundle" -> "Main_New"
        std::string filename; // as in the folder
        std::string etag;
        std::string updatedAt; // ISO 8601, UTC, from the file's time
        std::string bytes;
    };
    struct Served {
        int status = 200;
        std::string etag;
        std::string body;
    };

    static constexpr std::size_t MaxBundleBytes = std::size_t{64} << 20;
    static constexpr std::size_t MaxBundles = 256;
    static constexpr const char* PathPrefix = "/bundles/";
    static constexpr const char* Extension = ".assetbundle";

    BundleCatalogue() = default;
    // Files that are links, not regular, too large or oddly named are skipped (logged); a missing
    // folder lists nothing.
    static BundleCatalogue Load(const std::filesystem::path& folder, BackendLog& log);

    const std::vector<Bundle>& Bundles() const { return bundles_; }
    // Changes with any bundle's content; 0 for an empty catalogue.
    std::int32_t Version() const { return version_; }
    // The "assetBundles" map of the list endpoint, with URLs under `baseUrl`.
    KorvaneModules::JSON::Hashtable List(const std::string& baseUrl) const;
    // A GET of `path`; none when no bundle is there (an old URL included).
    std::optional<Served> Serve(const std::string& path, const std::string& ifNoneMatch) const;

    static std::string BundleId(const std::string& filename);
    static std::string PathOf(const Bundle& bundle);

private:
    std::vector<Bundle> bundles_;
    std::int32_t version_ = 0;
};

} // namespace Backend
