/*
 * Loads previously drawn pictures into memory and appends newly drawn ones to the same cache file.
 * The constructor runs Read, which checks the header, then takes records one after another until
 * the end or the first bad one, and leaves in goodBytes_ the length worth keeping. Keep opens the
 * file on its first accepted picture, cuts off whatever lies past goodBytes_, and writes there.
 * Read and Keep share one byte layout, so a change to either must be made in both. A failure while
 * writing ends appending for this object, but the pictures already in memory can still be found.
 */
#include "economy/items/catalogue/KeptIcons.h"

#include "base/hashing/StableHash.h"
#include "base/logging/Log.h"
#include "economy/items/catalogue/LogCategory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace Client::InventoryItems {

namespace {

using KorvaneModules::KorvaneLogging::Log;

constexpr char kMagic[4] = {'B', 'V', 'I', 'C'};
constexpr char kRecordMarker[4] = {'I', 'C', 'O', 'N'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderBytes = 24;
// Marker 4, timed flag 1, shape length 1, zero half-word 2 and colour 16 make 24 bytes. Keep
// writes the fields in this order and Read takes them by offset; a new layout needs a new kFormat,
// or old files would pass the header check.
constexpr std::size_t kRecordHeadBytes = 24;
constexpr std::size_t kChecksumBytes = 8;

// A word at a time: the file holds a few megabytes at most and is read at every start.
std::uint64_t Checksum(const char* data, std::size_t size, std::uint64_t seed) {
    std::uint64_t hash = seed ^ 0x9e3779b97f4a7c15ull;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 29;
    };
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + at, 8);
        mix(word);
    }
    // The last 0 to 7 bytes are padded with zeros, so the low byte of the size is mixed in as
    // well: three zero bytes and four zero bytes both give a tail of 0, but are told apart by 3 <<
    // 56 and 4 << 56.
    std::uint64_t tail = 0;
    std::memcpy(&tail, data + at, size - at);
    mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    return hash;
}

template <class T> void Append(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
// Copies instead of casting the pointer, because a shape of odd length leaves later fields
// unaligned. There is no bounds check: the caller must first make sure that offset plus the size
// of T lies within bytes.
template <class T> T At(std::string_view bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The fields land at offsets 0, 4, 8, 12 and 16 and add up to kHeaderBytes; Read looks for the
// format at 4, the texel count at 8 and the version hash at 16.
std::string Header(std::size_t texelCount, std::uint64_t versionHash) {
    std::string header(kMagic, sizeof kMagic);
    Append(header, kFormat);
    Append(header, static_cast<std::uint32_t>(texelCount));
    Append(header, std::uint32_t{0});
    Append(header, versionHash);
    return header;
}

void Warn(std::string message) {
    Log::Warning(Logging::LogCategory::Instance(), [message = std::move(message)] { return message; });
}

// Reads at most `limit` bytes into `buffer`, left uninitialised first: the file is a megabyte or
// two. False with the reason when the file cannot be read or is larger.
bool ReadAll(int fd, std::size_t limit, std::unique_ptr<char[]>& buffer, std::string_view& bytes,
             std::string& why) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return false;
    }
    // The limit is tested before the allocation, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        why =
            std::to_string(info.st_size) + " bytes, more than the " + std::to_string(limit) + " it may hold";
        return false;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t done = 0;
    // A read may return fewer bytes than asked for, so the loop goes on until the size is reached.
    // A file that ends early stops it at n == 0, and bytes then covers only what arrived.
    while (done < size) {
        const ssize_t n = ::read(fd, buffer.get() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes = std::string_view(buffer.get(), done);
    return true;
}

} // namespace

// Read uses all three members, so it runs in the body, after they are set.
KeptIcons::KeptIcons(std::filesystem::path folder, std::string_view version, std::size_t texelCount)
    : file_(std::move(folder) / FileName), versionHash_(KorvaneModules::Hashing::Fnv1a64Of(version)),
      texelCount_(texelCount) {
    Read();
}

KeptIcons::~KeptIcons() = default;

// Each early return leaves goodBytes_ at 0, which makes the next Keep truncate the file and write
// a new header. An existing but empty file takes that path too, through the header check.
void KeptIcons::Read() {
    // Not blocking: a pipe planted under the name must not hold up the start (it is then refused).
    Engine::ConfinedOpen::Fd fd(::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno != ENOENT)
            Warn("cannot read the kept icons " + file_.string() + " (" + std::strerror(errno) +
                 "); they are drawn again");
        return;
    }
    // The largest record possible, with the longest shape name. With 16 texels it is 24 + 64 + 64
    // + 8 = 160 bytes, so the file may hold at most 24 + 512 * 160 = 81944.
    const std::size_t recordBytes = kRecordHeadBytes + kMaxShapeLength + texelCount_ * 4 + kChecksumBytes;
    std::unique_ptr<char[]> buffer;
    std::string_view bytes;
    std::string why;
    const bool read = ReadAll(fd.get(), kHeaderBytes + kMaxPictures * recordBytes, buffer, bytes, why);
    fd = {};
    if (!read) {
        Warn("cannot use the kept icons " + file_.string() + " (" + why + "); they are drawn again");
        return;
    }
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
        At<std::uint32_t>(bytes, 4) != kFormat || At<std::uint32_t>(bytes, 8) != texelCount_) {
        Warn("the kept icons " + file_.string() + " are not a file of this game's; they are drawn again");
        return;
    }
    if (At<std::uint64_t>(bytes, 16) != versionHash_) {
        // Another build drew them: expected once after every update.
        Log::Info(Logging::LogCategory::Instance(), [this] {
            return "the kept icons " + file_.string() + " were drawn by another build; they are drawn again";
        });
        return;
    }
    std::size_t at = kHeaderBytes;
    while (at < bytes.size()) {
        const std::size_t left = bytes.size() - at;
        // The length is tested before the marker is compared, so a tail shorter than a record head
        // is never read past its end.
        bool good = left >= kRecordHeadBytes && std::memcmp(bytes.data() + at, kRecordMarker, 4) == 0;
        std::size_t shapeLength = 0, size = 0;
        if (good) {
            shapeLength = static_cast<unsigned char>(bytes[at + 5]);
            size = kRecordHeadBytes + shapeLength + texelCount_ * 4 + kChecksumBytes;
            // The order matters: size <= left must hold before Checksum runs over the record and
            // the stored sum is read from its last 8 bytes. A 4-letter shape with 16 texels gives
            // 24 + 4 + 64 + 8 = 100 bytes.
            good = shapeLength > 0 && shapeLength <= kMaxShapeLength &&
                   static_cast<unsigned char>(bytes[at + 4]) <= 1 && size <= left &&
                   pictures_.size() < kMaxPictures &&
                   Checksum(bytes.data() + at, size - kChecksumBytes, versionHash_) ==
                       At<std::uint64_t>(bytes, at + size - kChecksumBytes);
        }
        if (!good) {
            Warn("the kept icons " + file_.string() + " are damaged after " +
                 std::to_string(pictures_.size()) + " pictures; the rest is drawn again");
            // Records have no index and their lengths vary, so after a bad one the start of the
            // next is unknown and reading ends here.
            break;
        }
        Key key;
        key.timed = bytes[at + 4] == 1;
        for (std::size_t i = 0; i < 4; ++i)
            key.colour[i] = At<std::uint32_t>(bytes, at + 8 + 4 * i);
        key.shape.assign(bytes.data() + at + kRecordHeadBytes, shapeLength);
        // Texels are stored as the raw memory of Color32, here and in Keep, so the type must stay
        // 4 bytes and trivially copyable.
        static_assert(sizeof(Engine::Color32) == 4 && std::is_trivially_copyable_v<Engine::Color32>);
        const auto* first =
            reinterpret_cast<const Engine::Color32*>(bytes.data() + at + kRecordHeadBytes + shapeLength);
        auto texels = std::make_shared<Texels>(first, first + texelCount_);
        // For a repeated key the first record wins; the later one is still stepped over and
        // counted as good bytes.
        pictures_.try_emplace(std::move(key), std::move(texels));
        at += size;
    }
    goodBytes_ = at;
}

std::shared_ptr<const KeptIcons::Texels> KeptIcons::Find(const Key& key) const {
    const auto found = pictures_.find(key);
    return found == pictures_.end() ? nullptr : found->second;
}

// Closes the file and sets failed_, which makes every later Keep return at once, so the warning
// appears once. pictures_ is untouched.
void KeptIcons::StopKeeping(const std::string& why) {
    failed_ = true;
    fd_ = {};
    Warn("cannot keep the drawn icons in " + file_.string() + " (" + why +
         "); they are drawn at every start");
}

bool KeptIcons::OpenForAppending() {
    // Once open, the descriptor stays at the end of the last record, so further records need no
    // seek.
    if (fd_) return true;
    // A link planted under the file's name must not make the game write through it.
    const int flags =
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (goodBytes_ == 0 ? O_TRUNC : 0);
    fd_ = Engine::ConfinedOpen::Fd(::open(file_.c_str(), flags, 0600));
    if (!fd_) {
        StopKeeping(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        StopKeeping("not a regular file");
        return false;
    }
    // What follows the good records (a torn or damaged tail) goes, so later records are read.
    if (goodBytes_ > 0 && static_cast<std::uint64_t>(info.st_size) != goodBytes_ &&
        ::ftruncate(fd_.get(), static_cast<off_t>(goodBytes_)) != 0) {
        StopKeeping(std::strerror(errno));
        return false;
    }
    // The file is not opened with O_APPEND, so writing would otherwise start at offset 0, over the
    // header.
    if (::lseek(fd_.get(), static_cast<off_t>(goodBytes_), SEEK_SET) < 0) {
        StopKeeping(std::strerror(errno));
        return false;
    }
    return true;
}

void KeptIcons::Keep(const Key& key, std::shared_ptr<const Texels> texels) {
    // The size and length tests keep the record to what Read accepts: it derives the texel bytes
    // from texelCount_ and reads the shape length from a single byte.
    if (failed_ || !texels || texels->size() != texelCount_ || key.shape.empty() ||
        key.shape.size() > kMaxShapeLength || pictures_.size() >= kMaxPictures || pictures_.contains(key))
        return;
    if (!OpenForAppending()) return;
    // Only the first record of a fresh file carries the header, in the same buffer. start marks
    // where the record begins, so the checksum leaves the header out, as Read does.
    std::string out = goodBytes_ == 0 ? Header(texelCount_, versionHash_) : std::string();
    const std::size_t start = out.size();
    out.append(kRecordMarker, 4);
    out.push_back(key.timed ? 1 : 0);
    out.push_back(static_cast<char>(key.shape.size()));
    Append(out, std::uint16_t{0});
    for (const std::uint32_t bits : key.colour)
        Append(out, bits);
    out += key.shape;
    out.append(reinterpret_cast<const char*>(texels->data()), texels->size() * 4);
    Append(out, Checksum(out.data() + start, out.size() - start, versionHash_));
    std::size_t done = 0;
    // A write may take only part of the buffer, so the rest is sent again from done. Zero bytes
    // written counts as a failure, or the loop might never end.
    while (done < out.size()) {
        const ssize_t n = ::write(fd_.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            StopKeeping(n < 0 ? std::strerror(errno) : "nothing written");
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    // Reached only when the whole buffer is written. After a failure neither the length nor the
    // picture is recorded, and the next start drops the partial record.
    goodBytes_ += out.size();
    pictures_.try_emplace(key, std::move(texels));
}

} // namespace Client::InventoryItems
