#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace Engine {
class Texture2D;
} // namespace Engine

namespace KorvaneModules::KorvaneCloud::RequestManagement {

class IPersistableCloudUrlCache;

// A developer's reminder that the game speaks to an overridden base URL: a red title on a dim bar
// over everything, at 5% of the screen's width and 20% of its height (plus 10 pixels) from the top
// left, laid out again each frame.
class CloudUrlGUI final : public Engine::ScriptBehaviour {
public:
    static constexpr const char* TitlePrefix = "Current cloud url: ";
    static constexpr int FontSize = 16;

    CloudUrlGUI() = default;
    CloudUrlGUI(const CloudUrlGUI&) = default;

    std::string CloudUrl;
    // Made white at the title's size on the first draw and kept at that size.
    std::shared_ptr<Engine::Texture2D> barTexture;
    Engine::Color backgroundColor{0.2f, 0.2f, 0.2f, 0.5f};

    // Builds the canvas on first use and places the bar and the title for the current screen.
    void Draw();

protected:
    void Update() override { Draw(); }

private:
    Engine::UI::RawImage* bar_ = nullptr;
    Engine::UI::Text* title_ = nullptr;
};

// Shows a stored base-URL override, when there is one, with a CloudUrlGUI on an object of its own
// that outlives scene loads.
class CloudUrlDrawer {
public:
    static constexpr const char* ObjectName = "CloudUrlGUI";

    explicit CloudUrlDrawer(const std::shared_ptr<IPersistableCloudUrlCache>& cache);
    // The overlay made, or null when there is no override.
    CloudUrlGUI* Gui() const { return gui_; }

private:
    CloudUrlGUI* gui_ = nullptr;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
