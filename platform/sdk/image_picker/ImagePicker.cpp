/*
 * Chooses a picture file for the game, and measures, shrinks and loads picture files. Show settles
 * the outcome at once, from a scripted path or the newest picture in the folder, and the next
 * Update raises one signal for it. The script, the folder and the counter are shared by the
 * pickers of one engine context, while the pending outcome belongs to a single picker. The free
 * functions need no picker: they read through Decode, so one size limit and one failure rule cover
 * them.
 */
#include "platform/sdk/image_picker/ImagePicker.h"

#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/system/Context.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Sdk::ImagePicker {

namespace {

// `scripted` is used up by one Show; `folder` stays until it is set again or Reset.
struct PickerState {
    std::optional<std::string> scripted;
    std::optional<std::string> folder;
    int shows = 0;
};

// Per engine context: a test's scripted pick goes with it.
PickerState& State() {
    return System::Context::Get<PickerState>();
}

// Pictures larger than this are refused before decoding.
constexpr std::uintmax_t MaxFileBytes = 32u * 1024u * 1024u;

bool IsPicture(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lowering the extension lets "A.JPG" pass. The lambda takes unsigned char because tolower is
    // undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Looks at the folder itself, not its subfolders. A folder that cannot be opened gives an empty
// iteration, so the result is nullopt, as for a folder without pictures.
std::optional<std::string> NewestPicture(const std::string& folder) {
    std::error_code error;
    std::optional<std::filesystem::path> best;
    std::filesystem::file_time_type bestTime;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || !IsPicture(entry.path())) continue;
        const auto time = entry.last_write_time(error);
        // Directory order is unspecified, so equal times are settled by the smaller path: of
        // "b.png" and "a.png" written at the same moment, "a.png" wins.
        if (!best || time > bestTime || (time == bestTime && entry.path() < *best)) {
            best = entry.path();
            bestTime = time;
        }
    }
    if (!best) return std::nullopt;
    return best->string();
}

std::shared_ptr<Engine::Texture2D> Decode(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The error is tested first because file_size returns a huge value on failure. A file of
    // exactly 33554432 bytes still passes.
    if (error || size == 0 || size > MaxFileBytes) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    if (!texture->LoadImage(bytes.str())) return nullptr;
    return texture;
}

} // namespace

void ImagePicker::ScriptNextPick(std::optional<std::string> path) {
    State().scripted = std::move(path);
}
void ImagePicker::SetPictureFolder(std::optional<std::string> folder) {
    State().folder = std::move(folder);
}
std::string ImagePicker::PictureFolder() {
    if (State().folder) return *State().folder;
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "Pictures").string();
}
int ImagePicker::ShowCount() {
    return State().shows;
}
void ImagePicker::Reset() {
    // Drops the script, the folder and the count together. An outcome already pending in a picker
    // is untouched and is still raised.
    State() = PickerState();
}

void ImagePicker::Show(const std::string& title, const std::string& /*outputFileName*/) {
    title_ = title;
    ++State().shows;
    PickerState& state = State();
    if (state.scripted) {
        // Taking the script out makes it serve one Show. Its path is not checked here: it is
        // reported as given.
        pending_ = std::exchange(state.scripted, std::nullopt);
    } else {
        pending_ = NewestPicture(PictureFolder());
    }
    // Set both ways, so a second Show before Update replaces the first outcome and one signal is
    // raised for the two.
    pendingFailure_ = !pending_.has_value();
}

void ImagePicker::Update() {
    if (pending_) {
        // The pending pick is cleared before the signal is raised, so a handler that calls Show
        // again leaves a new outcome for the next Update.
        const std::string path = std::exchange(pending_, std::nullopt).value();
        completed_.Raise(path);
    } else if (pendingFailure_) {
        pendingFailure_ = false;
        failed_.Raise("No picture was chosen");
    }
}

ImageSize GetImageSize(const std::string& path) {
    auto texture = Decode(path);
    if (!texture) return {};
    return {texture->width(), texture->height()};
}

bool ScaleImage(const std::string& path, float factor, const std::string& target) {
    auto source = Decode(path);
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!source || !(factor > 0.0f)) return false;
    factor = std::min(factor, 1.0f);
    // A thin picture keeps at least one texel per side: 1000 by 3 at 0.1 gives 100 by 1, though
    // 0.3 rounds to 0.
    const int width = std::max(1, static_cast<int>(std::lround(source->width() * factor)));
    const int height = std::max(1, static_cast<int>(std::lround(source->height() * factor)));
    const int sw = source->width();
    const int sh = source->height();
    const std::vector<Engine::Color32> from = source->GetPixels32();
    std::vector<Engine::Color32> to(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Each target texel averages the source texels it covers.
    for (int y = 0; y < height; ++y) {
        const int y0 = y * sh / height;
        const int y1 = std::max(y0 + 1, (y + 1) * sh / height);
        for (int x = 0; x < width; ++x) {
            // One texel's range ends where the next begins. With 5 source columns and 2 target
            // columns, x = 0 takes columns 0 and 1, and x = 1 takes 2 to 4. At least one is taken,
            // so `n` is not zero in the division.
            const int x0 = x * sw / width;
            const int x1 = std::max(x0 + 1, (x + 1) * sw / width);
            long r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const Engine::Color32& c = from[static_cast<std::size_t>(sy) * sw + sx];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                    ++n;
                }
            }
            to[static_cast<std::size_t>(y) * width + x] =
                Engine::Color32(static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(a / n));
        }
    }
    Engine::Texture2D scaled(width, height);
    scaled.SetPixels32(to);
    std::error_code error;
    // An output stream does not create folders, so the parent must exist before the open. The
    // error is dropped here because a target that cannot be opened makes the function return
    // false.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << scaled.EncodeToPNG();
    return static_cast<bool>(out);
}

std::shared_ptr<Engine::Texture2D> LoadImageAsTexture(const std::string& path) {
    return Decode(path);
}

} // namespace Sdk::ImagePicker
