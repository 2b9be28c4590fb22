#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Texture2D;
}

// Random values for placeholders and test data, from one shared generator (main thread only).
class RandomHelper {
public:
    static constexpr std::string_view DefaultCharacterPool =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    static const std::vector<std::string>& NamePool();

    // Restarts the shared generator: the values that follow repeat for a repeated seed.
    static void SetMainSeed(std::int32_t seed);

    // [min, max); min when equal; System::ArgumentOutOfRangeException when max < min.
    static std::int32_t RandomInteger(std::int32_t min, std::int32_t max);
    // A unit double rounded to single precision (the rounding can give 1).
    static float RandomFloat();
    static std::vector<std::int32_t> RandomIntegerList(std::int32_t count, std::int32_t min,
                                                       std::int32_t max);
    // Length in [minLength, maxLength), each character drawn from the pool.
    static std::string RandomString(std::int32_t minLength, std::int32_t maxLength,
                                    std::string_view characterPool = DefaultCharacterPool);
    // -1 draws a seed; otherwise the name at |seed mod 199|.
    static std::string RandomName(std::int32_t seed = -1);

    // Portraits are opaque engine textures; nothing sets the pool in the game.
    using Portrait = std::shared_ptr<Engine::Texture2D>;
    static void SetPortraitList(std::vector<Portrait> portraits);
    // Null, with a logged warning, while no portraits were provided.
    static Portrait RandomPortrait(std::int32_t seed = -1);
};
