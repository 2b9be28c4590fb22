#pragma once

#include "platform/engine/render/Texture2D.h"

#include <memory>

namespace KorvaneModules::TextureScaling {

// A half-open range of destination rows.
struct ThreadData {
    int start = 0;
    int end = 0;
};

// Resized copies of a texture. The source is never changed; each call returns a new texture of
// the requested size and format, without mipmaps, named like the source, its pixels uploaded.
// Every call keeps its own state, so calls may run side by side; the threaded forms split the
// rows among worker threads and join them before they return. Sizes of 0 or less (or above the
// texture limit) raise an argument error, as does a bilinear source below 2 x 2.
class TextureScaler {
public:
    static std::shared_ptr<Engine::Texture2D> Point(const Engine::Texture2D& texture, int newWidth,
                                                    int newHeight, Engine::TextureFormat format);
    static std::shared_ptr<Engine::Texture2D> Bilinear(const Engine::Texture2D& texture, int newWidth,
                                                       int newHeight, Engine::TextureFormat format);
    static std::shared_ptr<Engine::Texture2D> PointThreaded(const Engine::Texture2D& texture, int newWidth,
                                                            int newHeight, Engine::TextureFormat format);
    static std::shared_ptr<Engine::Texture2D> BilinearThreaded(const Engine::Texture2D& texture, int newWidth,
                                                               int newHeight, Engine::TextureFormat format);
    static std::shared_ptr<Engine::Texture2D> Lanczos(const Engine::Texture2D& texture, int newWidth,
                                                      int newHeight, Engine::TextureFormat format);

    // How a threaded scale splits its rows for a processor count: one range per thread, the
    // last one (the calling thread's) taking the rest.
    static std::vector<ThreadData> SplitRows(int newHeight, int processorCount);
};

} // namespace KorvaneModules::TextureScaling
