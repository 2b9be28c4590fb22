#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ResourceFile;

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };
// How texels are kept. The float formats keep colours exactly as set (outside 0 .. 1 too); the
// others keep 8 bits a channel.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBAHalf = 17, RGBAFloat = 20 };

// An RGBA image kept in memory, rows from the bottom up as texel (0, 0) is the bottom-left.
class Texture2D {
public:
    Texture2D(int width, int height);
    Texture2D(int width, int height, TextureFormat format, bool mipChain);

    // Images larger on either side are refused.
    static constexpr int kMaxSide = 8192;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    // Outside the texture, Repeat wraps the coordinates and the other modes clamp them.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Writes outside the texture are ignored.
    void SetPixel(int x, int y, Color color);
    void SetPixels32(const std::vector<Color32>& pixels);
    std::vector<Color32> GetPixels32() const {
        Fill();
        return pixels_;
    }
    // All texels as colours, row after row from the bottom; a float format gives them back as set.
    std::vector<Color> GetPixels() const;
    void SetPixels(const std::vector<Color>& colors);
    // Colour at normalised coordinates (nearest texel).
    Color GetPixelBilinear(float u, float v) const;
    // Pushes the written texels to the drawing side (counts the revision drawers re-upload on).
    // With `makeNoLongerReadable` the texture refuses CPU reads afterwards (GetPixel logs an
    // error and reads clear); the drawing side keeps its copy.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    std::uint64_t revision() const { return revision_; }
    bool isReadable() const { return readable_; }
    // What the drawing side reads, readable or not.
    const std::vector<Color32>& texels() const {
        Fill();
        return pixels_;
    }

    // Texels worked out when first read rather than now (art that may never be shown): `fill`
    // runs at the first read of a texel, by the game or the drawing side, and gives all of them,
    // row after row from the bottom. A write of every texel before then replaces it unseen.
    using Filler = std::function<std::vector<Color32>()>;
    void FillOnFirstRead(Filler fill) { fill_ = std::move(fill); }
    bool filled() const { return !fill_; }

    // sRGB unless linear; mip chain; not written out with the scene.
    bool isLinear() const { return linear_; }
    void SetLinear(bool linear) { linear_ = linear; }
    bool mipChain() const { return mipChain_; }
    void SetMipChain(bool mipChain) { mipChain_ = mipChain; }
    bool dontSave() const { return dontSave_; }
    void SetDontSave(bool dontSave) { dontSave_ = dontSave; }

    // Frees the texels; holders of the pointer then see a texture that no longer exists.
    void Destroy();
    bool IsAlive() const { return !destroyed_; }

    // Replaces size and texels with a decoded PNG (or any format the decoder reads); false, with
    // the texture unchanged and an error logged, for bytes that are not an image. An image above
    // kMaxSide on a side is not decoded: the texture becomes 1 x 1 and an error is logged.
    bool LoadImage(std::string_view bytes);
    // The texels as a PNG file.
    std::string EncodeToPNG() const;

    static constexpr std::array<std::string_view, 1> Extensions{".png"};
    static std::shared_ptr<Texture2D> FromResource(ResourceFile file);
    // A small magenta and black checker, the look of anything that could not be found.
    static std::shared_ptr<Texture2D> Placeholder();
    static std::shared_ptr<Texture2D> whiteTexture();
    static std::shared_ptr<Texture2D> blackTexture();

private:
    int Index(int x, int y) const;
    void Fill() const {
        if (fill_) RunFill();
    }
    void RunFill() const;
    bool IsFloatFormat() const {
        return format_ == TextureFormat::RGBAHalf || format_ == TextureFormat::RGBAFloat;
    }

    std::string name_;
    int width_;
    int height_;
    // Filled on first read when a filler waits: reading is const, filling is not what it changes.
    mutable std::vector<Color32> pixels_;
    // The exact colours of a float format, beside their 8-bit form for the drawing side.
    mutable std::vector<Color> floatPixels_;
    mutable Filler fill_;
    TextureFormat format_ = TextureFormat::RGBA32;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::uint64_t revision_ = 1;
    bool readable_ = true;
    bool linear_ = false;
    bool mipChain_ = true;
    bool dontSave_ = false;
    bool destroyed_ = false;
};

// Whether a texture is there: not null and not destroyed.
inline bool IsAlive(const std::shared_ptr<Texture2D>& texture) {
    return texture != nullptr && texture->IsAlive();
}

} // namespace Engine
