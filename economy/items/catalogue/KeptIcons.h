#pragma once

#include "platform/engine/math/Color32.h"
#include "platform/engine/storage/ConfinedOpen.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Client::InventoryItems {

// The drawn icons of earlier runs, kept in one file of the data folder, so that a start copies the
// pictures it showed last time instead of drawing them sample by sample again. The file is a cache
// and nothing more: it is written without waiting for the disk, and whatever in it is damaged,
// foreign or made by another drawing is logged and drawn again, never shown.
//
// The file, in this machine's byte order: a header (magic "BVIC", format, texels per picture,
// a zero word, the 64-bit hash of the drawing's version), then one record per picture: "ICON",
// the timed flag, the shape's length, a zero half-word, the colour's four float bits, the shape,
// the picture's texels (r, g, b, a bytes) and a 64-bit checksum of the record seeded with the
// version hash. Each record is appended with one write when its picture is first drawn; a record
// cut short by a kill fails its checksum and is dropped with everything after it.
class KeptIcons {
public:
    static constexpr const char* FileName = "DrawnIcons.cache";
    // At most this many pictures are kept; the file is refused above the size they take.
    static constexpr std::size_t kMaxPictures = 512;
    static constexpr std::size_t kMaxShapeLength = 64;

    struct Key {
        std::string shape;
        bool timed = false;
        // The colour's r, g, b and a as their float bits: two colours that print alike but differ
        // in a bit are two pictures.
        std::array<std::uint32_t, 4> colour{};
        auto operator<=>(const Key&) const = default;
    };
    using Texels = std::vector<Engine::Color32>;

    // Reads the file in `folder` kept by the drawing `version` for pictures of `texelCount` texels.
    // A missing file is an empty cache; an unreadable, damaged or foreign one is logged and its
    // good records (none, when the header is not ours) kept, the rest dropped at the next `Keep`.
    KeptIcons(std::filesystem::path folder, std::string_view version, std::size_t texelCount);
    ~KeptIcons();
    KeptIcons(const KeptIcons&) = delete;
    KeptIcons& operator=(const KeptIcons&) = delete;

    std::shared_ptr<const Texels> Find(const Key& key) const;
    bool Has(const Key& key) const { return pictures_.contains(key); }
    std::size_t Count() const { return pictures_.size(); }

    // Appends the picture to the file, unless it is kept already, the cap is reached or keeping
    // failed before (logged once); a picture of the wrong size or a shape name too long is not kept.
    void Keep(const Key& key, std::shared_ptr<const Texels> texels);

    const std::filesystem::path& File() const { return file_; }

private:
    void Read();
    bool OpenForAppending();
    void StopKeeping(const std::string& why);

    std::filesystem::path file_;
    std::uint64_t versionHash_ = 0;
    std::size_t texelCount_ = 0;
    std::map<Key, std::shared_ptr<const Texels>> pictures_;
    // How much of the file holds good records: a later record is written after them, and 0 means
    // the file is started afresh (missing, foreign or damaged in its header).
    std::uint64_t goodBytes_ = 0;
    Engine::ConfinedOpen::Fd fd_;
    bool failed_ = false;
};

} // namespace Client::InventoryItems
