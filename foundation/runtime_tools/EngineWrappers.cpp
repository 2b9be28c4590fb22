#include "foundation/runtime_tools/EngineWrappers.h"

#include "foundation/runtime_tools/FileSystem.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Texture2D.h"

namespace KorvaneModules::RuntimeTools {

bool InternetConnectionStatus::IsConnected() const {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

void EngineApplication::Quit() {
    Engine::Application::Quit();
}

// The engine layer is the game's own and carries no separate version: it is the app's.
std::string EngineApplication::GetEngineVersion() {
    return Engine::Application::version();
}

NetworkReachability EngineApplication::GetInternetReachability() {
    switch (Engine::Application::internetReachability()) {
    case Engine::NetworkReachability::NotReachable:
        return NetworkReachability::NotReachable;
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

} // namespace KorvaneModules::RuntimeTools

namespace KorvaneModules::RuntimeTools::Orientation {

ScreenOrientation ScreenOrientationGetter::GetOrientation() {
    switch (Engine::Screen::orientation()) {
    case Engine::ScreenOrientation::Unknown:
        return ScreenOrientation::Unknown;
    case Engine::ScreenOrientation::Portrait:
        return ScreenOrientation::Portrait;
    case Engine::ScreenOrientation::PortraitUpsideDown:
        return ScreenOrientation::PortraitUpsideDown;
    case Engine::ScreenOrientation::LandscapeLeft:
        return ScreenOrientation::LandscapeLeft;
    case Engine::ScreenOrientation::LandscapeRight:
        return ScreenOrientation::LandscapeRight;
    case Engine::ScreenOrientation::AutoRotation:
        return ScreenOrientation::AutoRotation;
    }
    return ScreenOrientation::Unknown;
}

ScreenOrientation ScreenOrientationGetter::GetOppositeOrientation() {
    const auto current = GetOrientation();
    if (current == ScreenOrientation::LandscapeLeft || current == ScreenOrientation::LandscapeRight) {
        return ScreenOrientation::Portrait;
    }
    return ScreenOrientation::LandscapeLeft;
}

} // namespace KorvaneModules::RuntimeTools::Orientation

namespace KorvaneModules::RuntimeTools {

std::shared_ptr<Engine::Texture2D> TextureLoader::LoadTexture(const std::string& filePath, bool) {
    const auto bytes = FileSystem().ReadAllBytes(filePath);
    auto texture = std::make_shared<Engine::Texture2D>(1, 1);
    texture->LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return texture;
}

} // namespace KorvaneModules::RuntimeTools
