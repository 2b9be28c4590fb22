/*
 * Packs named assets into a gzip-compressed container and reads such containers back. Inside the
 * gzip stream come a magic line, a line with the asset count, one manifest line of size, tab and
 * name per asset, then the assets' bytes end to end in manifest order. LoadFromFile reads through
 * DataFile and hands the bytes to LoadFromMemory, which checks the whole manifest before it builds
 * a bundle; both log an error and give null on bad input. Write raises instead, and applies the
 * same name rule as the loader.
 */
#include "platform/engine/assets/AssetBundle.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/DataFile.h"
#include "platform/engine/storage/Resources.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Gzip.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace Engine {
namespace {

// The newline belongs to the magic: it makes "BRVBUNDLE 10" fail to match, and leaves the count
// line at the front once the prefix is removed.
constexpr std::string_view kMagic = "BRVBUNDLE 1\n";

// Without a newline this fails and leaves both arguments untouched, so a last line that was cut
// short is never taken for a whole one. `line` is a view into the caller's buffer, not a copy.
bool ReadLine(std::string_view& rest, std::string_view& line) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// Accepts decimal digits alone: from_chars skips no spaces and takes no plus sign, an unsigned
// target rules out a minus, and the end-pointer test refuses a tail as in "12x". A value too big
// for size_t comes back through `ec`.
bool ParseSize(std::string_view text, std::size_t& out) {
    if (text.empty() || text.size() > 12) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

bool AssetBundle::IsValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > MaxNameBytes || name.front() == '/' || name.front() == '.' ||
        name.back() == '/')
        return false;
    // Tab and newline delimit the manifest, so a name holding either would corrupt it. The cast
    // keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and being refused
    // where char is signed.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
    std::string_view rest = name;
    // Checks the name part by part: "ui/a.txt" yields "ui" then "a.txt" and passes, while
    // "ui//a.txt" has an empty part and "ui/../a.txt" a parent step, so both are refused.
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

std::vector<std::uint8_t> AssetBundle::Write(const std::vector<std::pair<std::string, std::string>>& assets) {
    if (assets.size() > MaxAssets) throw System::ArgumentException("Too many assets for one bundle");
    std::string content(kMagic);
    content += std::to_string(assets.size()) + "\n";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const auto& [name, bytes] = assets[i];
        if (!IsValidAssetName(name))
            throw System::ArgumentException("Asset name refused by the bundle container: " + name);
        // The loader refuses a repeated name, so it is caught here before an unloadable bundle is
        // produced.
        for (std::size_t j = 0; j < i; ++j)
            if (assets[j].first == name)
                throw System::ArgumentException("Asset name twice in one bundle: " + name);
        content += std::to_string(bytes.size()) + "\t" + name + "\n";
    }
    // A second pass, in the same order as the manifest: the format stores no offsets, and the
    // reader finds each asset by adding up the sizes before it.
    for (const auto& asset : assets)
        content += asset.second;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(content.data());
    return System::Gzip::Compress(std::span<const std::uint8_t>(raw, content.size()));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> fileBytes,
                                                         std::string name) {
    // Holds `name` by reference, so it must not be called once `name` has been moved into the
    // bundle.
    auto refuse = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        Debug::LogError("Asset bundle '" + name + "' refused: " + why);
        return nullptr;
    };
    if (fileBytes.size() > MaxFileBytes) return refuse("file too large");
    std::string error;
    // A small gzip stream can inflate enormously, so the output has its own limit besides the one
    // on the file.
    const auto inflated = System::Gzip::Decompress(fileBytes, MaxContentBytes, &error);
    if (!inflated) return refuse("not a gzip stream (" + error + ")");
    std::string_view rest(reinterpret_cast<const char*>(inflated->data()), inflated->size());
    if (!rest.starts_with(kMagic)) return refuse("not a bundle");
    rest.remove_prefix(kMagic.size());
    std::string_view line;
    std::size_t count = 0;
    if (!ReadLine(rest, line) || !ParseSize(line, count) || count > MaxAssets)
        return refuse("bad asset count");
    std::vector<std::pair<std::string, std::size_t>> manifest;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!ReadLine(rest, line)) return refuse("truncated manifest");
        const auto tab = line.find('\t');
        std::size_t size = 0;
        if (tab == std::string_view::npos || !ParseSize(line.substr(0, tab), size))
            return refuse("bad manifest line");
        const std::string_view assetName = line.substr(tab + 1);
        if (!IsValidAssetName(assetName)) return refuse("bad asset name");
        for (const auto& entry : manifest)
            if (entry.first == assetName) return refuse("asset name twice");
        // Compares by subtraction so that a huge size cannot wrap the sum: with 100 bytes left, a
        // size of 60 and a total of 50, 50 > 40 refuses. `rest` still includes unread manifest
        // lines here, so this is an early bound, and the exact match follows the loop.
        if (size > rest.size() || total > rest.size() - size)
            return refuse("asset sizes pass the end of the file");
        total += size;
        manifest.emplace_back(std::string(assetName), size);
    }
    // Now `rest` is the content area alone. Equality guarantees that each substr below gets its
    // full size.
    if (total != rest.size()) return refuse("trailing bytes after the assets");
    // The constructor is private, which make_shared could not reach.
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    bundle->name_ = std::move(name);
    for (auto& [assetName, size] : manifest) {
        bundle->assets_.emplace_back(std::move(assetName), std::string(rest.substr(0, size)));
        rest.remove_prefix(size);
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = fs::path(path).filename().string();
    // Confined as Resources::Load is: beneath the resource root when the bundle lies in it, else
    // beneath its own folder, so a bundle planted as a link to a file elsewhere is not read.
    std::error_code ec;
    const fs::path file = fs::absolute(path, ec).lexically_normal();
    fs::path folder = file.parent_path();
    std::string relative = file.filename().string();
    if (!Resources::Root().empty()) {
        const fs::path root = fs::absolute(Resources::Root(), ec).lexically_normal();
        // With root /game/res, the file /game/res/packs/a.bin gives "packs/a.bin" and is read
        // beneath the root. A result that is empty, is "." or starts with ".." means the file is
        // not inside it, and the bundle's own folder stays the limit.
        const fs::path inRoot = file.lexically_relative(root);
        if (!inRoot.empty() && *inRoot.begin() != ".." && inRoot != ".") {
            folder = root;
            relative = inRoot.generic_string();
        }
    }
    DataFile::Result read = DataFile::ReadBeneath(folder, relative, MaxFileBytes);
    switch (read.status) {
    case DataFile::Status::Read:
        break;
    case DataFile::Status::Missing:
        Debug::LogError("Asset bundle not found: " + path);
        return nullptr;
    case DataFile::Status::TooLarge:
        Debug::LogError("Asset bundle '" + name + "' refused: file too large");
        return nullptr;
    case DataFile::Status::NotAFile:
    case DataFile::Status::Refused:
        Debug::LogError("Asset bundle '" + name + "' refused: " + read.error);
        return nullptr;
    case DataFile::Status::Unreadable:
        Debug::LogError("Asset bundle could not be read: " + path + " (" + read.error + ")");
        return nullptr;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    return LoadFromMemory(std::span<const std::uint8_t>(bytes, read.bytes.size()), name);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    if (!loaded_) return false;
    for (const auto& asset : assets_)
        if (asset.first == assetName) return true;
    return false;
}

// Returns a copy, so the text stays usable after Unload.
std::optional<std::string> AssetBundle::LoadAssetText(std::string_view assetName) const {
    if (!loaded_) return std::nullopt;
    for (const auto& asset : assets_)
        if (asset.first == assetName) return asset.second;
    return std::nullopt;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (loaded_)
        for (const auto& asset : assets_)
            names.push_back(asset.first);
    return names;
}

// clear() keeps the vector's capacity, hence the request to shrink it. `name_` stays, so name()
// still answers.
void AssetBundle::Unload(bool) {
    loaded_ = false;
    assets_.clear();
    assets_.shrink_to_fit();
}

// The whole load runs inside this call. A failed one completes too, with a null bundle, so callers
// must test assetBundle() after completion.
void AssetBundleCreateRequest::Advance() {
    bundle_ = AssetBundle::LoadFromFile(path_);
    Complete();
}

} // namespace Engine
