#pragma once

#include <string>

namespace Engine {
class Texture2D;
}

namespace TestSupport::Journeys {

// The texels as a PNG file, for shots a person looks through: zlib's fastest level over the "up"
// filter. The engine's encoder tries every filter on every row and searches harder for matches;
// under the sanitizers that took a tenth of a journey's time for files of about the same size.
std::string QuickPng(const Engine::Texture2D& texture);

} // namespace TestSupport::Journeys
