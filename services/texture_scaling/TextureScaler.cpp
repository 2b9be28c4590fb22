/*
 * Makes a resized copy of a texture by one of two routes. The point and bilinear entry points
 * share one routine, which copies the source pixels into a job, has the row functions fill a
 * result array and then builds the new texture from that array. The threaded forms run the same
 * row functions over separate row ranges. Lanczos skips the job and works through 8-bit colours.
 * On both routes the target size is checked before anything is computed from it.
 */
#include "services/texture_scaling/TextureScaler.h"

#include "platform/engine/loop/SystemInfo.h"
#include "platform/system/Exceptions.h"
#include "services/texture_scaling/ScaleImage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

namespace KorvaneModules::TextureScaling {

namespace {

using Engine::Color;

// The state of one scale: the workers read the source and write disjoint rows of the destination.
struct ScaleJob {
    // The workers index both arrays without locking, so newColors must have its full size before
    // the first worker starts.
    std::vector<Color> texColors;
    std::vector<Color> newColors;
    // The source width is also the row stride of texColors, as w2 is that of newColors.
    int w = 0;
    int h = 0;
    // Source pixels to move per destination pixel. The two filters compute it differently, so a
    // job filled for one does not suit the other.
    float ratioX = 0.0f;
    float ratioY = 0.0f;
    int w2 = 0;
};

enum class Filter { Point, Bilinear };

// Lets through sides from 1 to kMaxSide inclusive. The later divisions by the target size and the
// casts to size_t rely on that lower bound.
void CheckTarget(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || newWidth > Engine::Texture2D::kMaxSide ||
        newHeight > Engine::Texture2D::kMaxSide)
        throw System::ArgumentException("A texture cannot be scaled to " + std::to_string(newWidth) + "x" +
                                        std::to_string(newHeight));
}

Color Lerp(const Color& c1, const Color& c2, float t) {
    return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t,
            c1.a + (c2.a - c1.a) * t};
}

void PointRows(ScaleJob& job, ThreadData rows) {
    const auto sourceSize = static_cast<int>(job.texColors.size());
    for (int y = rows.start; y < rows.end; ++y) {
        // The row is truncated to a whole number before it is multiplied by the width; a fraction
        // left in would shift the columns as well.
        const int thisY = static_cast<int>(job.ratioY * static_cast<float>(y)) * job.w;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(job.w2);
        for (int x = 0; x < job.w2; ++x) {
            const int index =
                static_cast<int>(static_cast<float>(thisY) + job.ratioX * static_cast<float>(x));
            // The index is summed in single precision, so the bound keeps a value that rounds up
            // from reading past the last source pixel.
            job.newColors[row + static_cast<std::size_t>(x)] =
                job.texColors[static_cast<std::size_t>(std::min(index, sourceSize - 1))];
        }
    }
}

// Needs a source of at least 2 x 2, which Scale checks: with a side of 1 the bound below would be
// -1 and the cast to size_t would turn it into a huge index.
void BilinearRows(ScaleJob& job, ThreadData rows) {
    for (int y = rows.start; y < rows.end; ++y) {
        const float sampleY = static_cast<float>(y) * job.ratioY;
        // The last rows and columns sample just before the source's last ones; the bound only
        // guards against rounding.
        const int yFloor = std::min(static_cast<int>(std::floor(sampleY)), job.h - 2);
        const std::size_t row1 = static_cast<std::size_t>(yFloor) * static_cast<std::size_t>(job.w);
        const std::size_t row2 = static_cast<std::size_t>(yFloor + 1) * static_cast<std::size_t>(job.w);
        // Taken from the bounded floor, so if the bound applies the weight moves towards the last
        // row instead of dropping back to 0.
        const float yLerp = sampleY - static_cast<float>(yFloor);
        const std::size_t destination = static_cast<std::size_t>(y) * static_cast<std::size_t>(job.w2);
        for (int x = 0; x < job.w2; ++x) {
            const float sampleX = static_cast<float>(x) * job.ratioX;
            const int xFloor = std::min(static_cast<int>(std::floor(sampleX)), job.w - 2);
            const float xLerp = sampleX - static_cast<float>(xFloor);
            const auto column = static_cast<std::size_t>(xFloor);
            // Two blends along x, one in each neighbouring source row, are then blended along y.
            // The bound on xFloor keeps column + 1 inside the row.
            const Color top = Lerp(job.texColors[row1 + column], job.texColors[row1 + column + 1], xLerp);
            const Color bottom = Lerp(job.texColors[row2 + column], job.texColors[row2 + column + 1], xLerp);
            job.newColors[destination + static_cast<std::size_t>(x)] = Lerp(top, bottom, yLerp);
        }
    }
}

void RunRows(Filter filter, ScaleJob& job, ThreadData rows) {
    if (filter == Filter::Point) {
        PointRows(job, rows);
    } else {
        BilinearRows(job, rows);
    }
}

// The common path of the four point and bilinear calls. Only the row work is shared out to
// threads; reading the source and building the result stay on the calling thread.
std::shared_ptr<Engine::Texture2D> Scale(const Engine::Texture2D& texture, int newWidth, int newHeight,
                                         Engine::TextureFormat format, Filter filter, bool threaded) {
    CheckTarget(newWidth, newHeight);
    if (filter == Filter::Bilinear && (texture.width() < 2 || texture.height() < 2))
        throw System::ArgumentException("Bilinear scaling needs a source of at least 2 x 2 pixels, not " +
                                        std::to_string(texture.width()) + "x" +
                                        std::to_string(texture.height()));
    ScaleJob job;
    job.texColors = texture.GetPixels();
    job.newColors.resize(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight));
    job.w = texture.width();
    job.h = texture.height();
    job.w2 = newWidth;
    if (filter == Filter::Point) {
        // Full width over full width: going from 4 to 2 gives 2, so columns 0 and 2 are taken;
        // going from 2 to 4 gives 0.5, so each column is taken twice.
        job.ratioX = static_cast<float>(texture.width()) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(texture.height()) / static_cast<float>(newHeight);
    } else {
        // Uses the source side less one, so that a right-hand neighbour exists. Going from 5 to 8
        // gives 1 / (8 / 4) = 0.5, and the last column, 7, samples at 3.5, between columns 3 and
        // 4.
        job.ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(texture.width() - 1));
        job.ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(texture.height() - 1));
    }

    if (!threaded) {
        RunRows(filter, job, {0, newHeight});
    } else {
        const std::vector<ThreadData> ranges =
            TextureScaler::SplitRows(newHeight, Engine::SystemInfo::processorCount());
        // The job is declared before the workers and so outlives them. A jthread also joins when
        // destroyed, so an exception in this block cannot leave a worker writing into a job that
        // is gone.
        std::vector<std::jthread> workers;
        // SplitRows returns at least one range, so the subtraction cannot wrap below zero.
        workers.reserve(ranges.size() - 1);
        for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
            workers.emplace_back([&job, filter, rows = ranges[i]] { RunRows(filter, job, rows); });
        RunRows(filter, job, ranges.back());
        // Every row must be finished before newColors is handed to the new texture.
        for (auto& worker : workers)
            worker.join();
    }

    auto scaled = std::make_shared<Engine::Texture2D>(newWidth, newHeight, format, false);
    scaled->SetName(texture.name());
    scaled->SetPixels(job.newColors);
    scaled->Apply();
    return scaled;
}

} // namespace

// The thread count is held between 1 and the row count, so a processor count of 0 still gives one
// range and no range is empty for a positive height. With 10 rows and 4 processors the slice is 2
// and the ranges are 0-2, 2-4, 4-6 and 6-10.
std::vector<ThreadData> TextureScaler::SplitRows(int newHeight, int processorCount) {
    const int cores = std::max(1, std::min(processorCount, newHeight));
    const int slice = newHeight / cores;
    std::vector<ThreadData> ranges;
    for (int i = 0; i < cores - 1; ++i)
        ranges.push_back({slice * i, slice * (i + 1)});
    ranges.push_back({slice * (cores - 1), newHeight});
    return ranges;
}

std::shared_ptr<Engine::Texture2D> TextureScaler::Point(const Engine::Texture2D& texture, int newWidth,
                                                        int newHeight, Engine::TextureFormat format) {
    return Scale(texture, newWidth, newHeight, format, Filter::Point, false);
}

std::shared_ptr<Engine::Texture2D> TextureScaler::Bilinear(const Engine::Texture2D& texture, int newWidth,
                                                           int newHeight, Engine::TextureFormat format) {
    return Scale(texture, newWidth, newHeight, format, Filter::Bilinear, false);
}

std::shared_ptr<Engine::Texture2D> TextureScaler::PointThreaded(const Engine::Texture2D& texture,
                                                                int newWidth, int newHeight,
                                                                Engine::TextureFormat format) {
    return Scale(texture, newWidth, newHeight, format, Filter::Point, true);
}

std::shared_ptr<Engine::Texture2D> TextureScaler::BilinearThreaded(const Engine::Texture2D& texture,
                                                                   int newWidth, int newHeight,
                                                                   Engine::TextureFormat format) {
    return Scale(texture, newWidth, newHeight, format, Filter::Bilinear, true);
}

std::shared_ptr<Engine::Texture2D> TextureScaler::Lanczos(const Engine::Texture2D& texture, int newWidth,
                                                          int newHeight, Engine::TextureFormat format) {
    // Checked here as well because this route does not pass through Scale, where the upper limit
    // on the sides is otherwise applied.
    CheckTarget(newWidth, newHeight);
    std::vector<Engine::Color32> colours =
        ScaleEngineTexture::ScaleLanczos(texture.GetPixels32(), texture.width(), newWidth, newHeight);
    auto scaled = std::make_shared<Engine::Texture2D>(newWidth, newHeight, format, false);
    scaled->SetName(texture.name());
    scaled->SetPixels32(colours);
    scaled->Apply();
    return scaled;
}

} // namespace KorvaneModules::TextureScaling
