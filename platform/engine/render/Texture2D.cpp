/*
 * Keeps an image in memory as 8-bit texels, with a second array of exact colours when the format
 * is a float one. Reads of texels first run a waiting filler, while writes of the whole image
 * discard it, so texels are worked out only if something needs them. Writers change the arrays
 * alone; Apply then raises the revision that tells drawers to upload again. PNG decoding and
 * encoding go through stb and flip the rows, because texel (0, 0) is the bottom-left here and the
 * top-left in the file.
 */
#include "platform/engine/render/Texture2D.h"

#include "platform/engine/core/Debug.h"
#include "platform/engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <utility>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

namespace Engine {
namespace {

// Brings a coordinate into 0 .. size - 1. The remainder of a negative value is negative in C++, so
// Repeat adds the size back: -1 with size 8 gives -1, then 7. The size must be at least 1, or the
// remainder would divide by zero.
int Wrap(int value, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        const int m = value % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(value, 0, size - 1);
}

} // namespace

// The pixel count is computed from the clamped members, not the arguments, so width_ and height_
// must stay declared before pixels_. A request for 0 x 9000 logs an error and yields a white 1 x
// 8192 texture.
Texture2D::Texture2D(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Color32(255, 255, 255, 255)) {
    if (width != width_ || height != height_) {
        Debug::LogError("Texture size " + std::to_string(width) + "x" + std::to_string(height) +
                        " out of range");
    }
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : Texture2D(width, height) {
    format_ = format;
    mipChain_ = mipChain;
    // Float formats need both arrays at the same length, since one index serves both.
    if (IsFloatFormat()) floatPixels_.assign(pixels_.size(), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

int Texture2D::Index(int x, int y) const {
    return Wrap(y, height_, wrapMode_) * width_ + Wrap(x, width_, wrapMode_);
}

void Texture2D::RunFill() const {
    // The filler is taken out before it runs, so a read of this texture from inside it finds
    // nothing waiting and does not recurse. It also means a filler runs at most once, even when
    // its result is rejected below and the earlier texels stay.
    const Filler fill = std::exchange(fill_, nullptr);
    std::vector<Color32> texels = fill();
    if (texels.size() != pixels_.size()) {
        Debug::LogError("Texture '" + name_ + "': its filler gave " + std::to_string(texels.size()) +
                        " texels for " + std::to_string(pixels_.size()));
        return;
    }
    pixels_ = std::move(texels);
    if (IsFloatFormat()) floatPixels_.assign(pixels_.begin(), pixels_.end());
}

Color Texture2D::GetPixel(int x, int y) const {
    Fill();
    // An unreadable or destroyed texture falls through to GetPixel32, which logs the error and
    // returns clear.
    if (IsFloatFormat() && readable_ && !destroyed_)
        return floatPixels_[static_cast<std::size_t>(Index(x, y))];
    return GetPixel32(x, y);
}

std::vector<Color> Texture2D::GetPixels() const {
    Fill();
    if (!readable_ || destroyed_) {
        Debug::LogError("Texture '" + name_ + "' is not readable");
        // The result keeps the expected length for an unreadable texture; after Destroy it is
        // empty, as pixels_ is.
        return std::vector<Color>(pixels_.size(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    if (IsFloatFormat()) return floatPixels_;
    std::vector<Color> colors;
    colors.reserve(pixels_.size());
    for (const Color32 pixel : pixels_)
        colors.push_back(pixel);
    return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (destroyed_) return;
    if (colors.size() != pixels_.size()) {
        Debug::LogError("SetPixels: " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(pixels_.size()) + " texels");
        return;
    }
    // Dropped only after the size check, so a rejected call leaves the waiting filler in place.
    // Left set, it would overwrite these colours at the next read.
    fill_ = nullptr;
    for (std::size_t i = 0; i < colors.size(); ++i)
        pixels_[i] = Color32(colors[i]);
    if (IsFloatFormat()) floatPixels_ = colors;
}
Color32 Texture2D::GetPixel32(int x, int y) const {
    Fill();
    if (!readable_ || destroyed_) {
        Debug::LogError("Texture '" + name_ + "' is not readable");
        return Color32(0, 0, 0, 0);
    }
    return pixels_[static_cast<std::size_t>(Index(x, y))];
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Setting pixels does not touch the revision, so a batch of writes costs drawers one upload.
    ++revision_;
    if (makeNoLongerReadable) readable_ = false;
}

void Texture2D::Destroy() {
    destroyed_ = true;
    readable_ = false;
    fill_ = nullptr;
    pixels_.clear();
    // clear() alone keeps the capacity, so this asks for the memory itself to be given back.
    pixels_.shrink_to_fit();
    floatPixels_.clear();
    floatPixels_.shrink_to_fit();
    ++revision_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // One texel is not the whole image: the filler has to run first, or it would later replace
    // this write.
    Fill();
    const auto index = static_cast<std::size_t>(y * width_ + x);
    pixels_[index] = Color32(color);
    if (IsFloatFormat()) floatPixels_[index] = color;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("SetPixels32: " + std::to_string(pixels.size()) + " colours for " +
                        std::to_string(pixels_.size()) + " texels");
        return;
    }
    fill_ = nullptr;
    pixels_ = pixels;
    if (IsFloatFormat()) {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            floatPixels_[i] = pixels[i];
    }
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Floor rather than a plain cast, which rounds towards zero: with width 8, u = -0.1 gives -0.8
    // and so -1, which Repeat wraps to 7, where a cast would give 0. At u = 1 the result is 8,
    // which Repeat turns into 0 and the clamping modes into 7.
    const auto x = static_cast<int>(std::floor(u * static_cast<float>(width_)));
    const auto y = static_cast<int>(std::floor(v * static_cast<float>(height_)));
    return GetPixel(x, y);
}

bool Texture2D::LoadImage(std::string_view bytes) {
    // The decoder takes the length as an int, so larger inputs are turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Debug::LogError("Texture2D.LoadImage: no image data");
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header's size first, so a hostile file never makes the decoder allocate.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &w, &h, &channels) != 0 &&
        (w > kMaxSide || h > kMaxSide)) {
        Debug::LogError("Texture2D.LoadImage: the image is " + std::to_string(w) + "x" + std::to_string(h) +
                        ", above the limit of " + std::to_string(kMaxSide) + " a side");
        width_ = 1;
        height_ = 1;
        fill_ = nullptr;
        pixels_.assign(1, Color32(255, 255, 255, 255));
        floatPixels_.clear();
        format_ = TextureFormat::RGBA32;
        Apply();
        return false;
    }
    // The final 4 asks for four channels whatever the file holds, which the copy below relies on.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        Debug::LogError(std::string("Texture2D.LoadImage: not a readable image (") +
                        (data ? "too large" : stbi_failure_reason()) + ")");
        stbi_image_free(data);
        return false;
    }
    width_ = w;
    height_ = h;
    // A waiting filler was meant for the old image and would replace the decoded one at the next
    // read.
    fill_ = nullptr;
    floatPixels_.clear();
    // With the float colours gone, the format must stop being a float one, or GetPixel would index
    // an empty array.
    format_ = TextureFormat::RGBA32;
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32());
    // Image files store the top row first.
    for (int y = 0; y < h; ++y) {
        // With h = 4, y = 0 takes file row 3 and y = 3 takes file row 0.
        const stbi_uc* row = data + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
            pixels_[static_cast<std::size_t>(y * w + x)] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    stbi_image_free(data);
    Apply();
    return true;
}

std::string Texture2D::EncodeToPNG() const {
    if (destroyed_) return {};
    Fill();
    std::vector<unsigned char> rgba(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color32 c = pixels_[static_cast<std::size_t>(y * width_ + x)];
            // The same flip as in LoadImage, so an encoded image loads back the right way up.
            unsigned char* p =
                &rgba[(static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)) *
                      4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::string out;
    // The writer hands its output to the callback, which appends it to the string passed as
    // context.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width_, height_, 4, rgba.data(), width_ * 4);
    return out;
}

std::shared_ptr<Texture2D> Texture2D::FromResource(ResourceFile file) {
    // The size is only a start; LoadImage sets the real one.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->LoadImage(file.data)) {
        Debug::LogError("Texture \"" + file.path + "\" could not be decoded");
        return nullptr;
    }
    texture->SetName(file.name);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Placeholder() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(8, 8);
        t->SetName("Placeholder");
        t->SetFilterMode(FilterMode::Point);
        for (int y = 0; y < 8; ++y) {
            // Integer division makes blocks of 4 x 4: (0, 0) sums to 0 and is magenta, (4, 0) sums
            // to 1 and is black, (4, 4) sums to 2 and is magenta again.
            for (int x = 0; x < 8; ++x)
                t->SetPixel(x, y, ((x / 4 + y / 4) % 2 == 0) ? Color::magenta : Color::black);
        }
        t->Apply();
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::blackTexture() {
    // Built on the first call and shared by every caller, so a change made through one pointer
    // shows for all.
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->SetName("Black");
        t->SetPixels32(std::vector<Color32>(16, Color32(0, 0, 0, 255)));
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        // The constructor already fills the texels with opaque white.
        auto t = std::make_shared<Texture2D>(4, 4);
        t->SetName("White");
        return t;
    }();
    return texture;
}

} // namespace Engine
