#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::RuntimeTools {

// Network reachability as the engine numbers it.
enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class IInternetConnectionStatus {
public:
    virtual ~IInternetConnectionStatus() = default;
    // Whether a network is available, not whether a server answers.
    virtual bool IsConnected() const = 0;
};

class InternetConnectionStatus final : public IInternetConnectionStatus {
public:
    bool IsConnected() const override;
};

class IEngineApplication {
public:
    virtual ~IEngineApplication() = default;
    virtual void Quit() = 0;
    virtual std::string GetEngineVersion() = 0;
    virtual NetworkReachability GetInternetReachability() = 0;
};

class EngineApplication final : public IEngineApplication {
public:
    void Quit() override;
    std::string GetEngineVersion() override;
    NetworkReachability GetInternetReachability() override;
};

// The non-generic base of the single-instance guard.
class SingleInstance {
public:
    SingleInstance() = default;
};

} // namespace KorvaneModules::RuntimeTools

namespace KorvaneModules::RuntimeTools::Orientation {

// As the engine numbers screen orientations.
enum class ScreenOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class IScreenOrientationGetter {
public:
    virtual ~IScreenOrientationGetter() = default;
    virtual ScreenOrientation GetOrientation() = 0;
    virtual ScreenOrientation GetOppositeOrientation() = 0;
};

class ScreenOrientationGetter final : public IScreenOrientationGetter {
public:
    ScreenOrientation GetOrientation() override;
    // Portrait while in either landscape, landscape left otherwise.
    ScreenOrientation GetOppositeOrientation() override;
};

} // namespace KorvaneModules::RuntimeTools::Orientation

namespace Engine {
class Texture2D;
}

namespace KorvaneModules::RuntimeTools {

class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;
    virtual std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& filePath,
                                                           bool mipMapsEnabled) = 0;
};

// Reads the file (its errors propagate) and decodes it into a new texture; bytes that are not an
// image leave the 1 x 1 texture as it was (the engine logs the failure). The engine keeps no
// mipmaps, so the flag changes nothing.
class TextureLoader final : public ITextureLoader {
public:
    std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& filePath, bool mipMapsEnabled) override;
};

} // namespace KorvaneModules::RuntimeTools
