#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Gradient.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Texture2D;
struct ResourceFile;
} // namespace Engine

namespace KorvaneModules::KorvaneUI {

// A data asset holding one gradient and, once drawn from, the texture baked from it. Images that
// draw the asset unshifted read that texture, which is rebaked in place when the gradient
// changes; `Changed` tells them.
class GradientTexture {
public:
    explicit GradientTexture(std::string name = "GradientTexture") : name_(std::move(name)) {}
    GradientTexture(const GradientTexture&) = delete;
    GradientTexture& operator=(const GradientTexture&) = delete;

    const std::string& name() const { return name_; }
    const Engine::Gradient& gradient() const { return gradient_; }
    // Width chosen for baking by the authoring tools; not read at run time.
    int resolution = 256;

    // None becomes the empty gradient; then NotifyChanged.
    void SetGradient(std::optional<Engine::Gradient> gradient);
    // Rebakes the existing texture, then raises Changed.
    void NotifyChanged();
    // The authored texture, else (while the game runs) one made, filled and kept on first use;
    // none in edit mode.
    std::shared_ptr<Engine::Texture2D> GetTextureForRendering();
    // An authored texture (or none).
    void SetTexture(std::shared_ptr<Engine::Texture2D> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Engine::Texture2D>& texture() const { return texture_; }
    // Rebaking is the authoring tools' job: nothing at run time.
    void Rebuild(bool /*forceRecreate*/) {}

    // The subscriber owns the subscription, so a destroyed listener is never called back.
    [[nodiscard]] Engine::Subscription SubscribeChanged(std::function<void()> handler) {
        return Changed.Subscribe(std::move(handler));
    }
    std::size_t ChangedListenerCount() const { return Changed.Count(); }

    // A data asset among the resources: {"mode": 0, "colorKeys": [{"r", "g", "b", "a", "t"}],
    // "alphaKeys": [{"a", "t"}]}. None, logged, for a file that is not one.
    static constexpr std::array<std::string_view, 1> Extensions{".json"};
    static std::shared_ptr<GradientTexture> FromResource(Engine::ResourceFile file);

private:
    void UpdateExistingTexture();

    std::string name_;
    Engine::Gradient gradient_;
    std::shared_ptr<Engine::Texture2D> texture_;
    Engine::Signal<> Changed;
};

} // namespace KorvaneModules::KorvaneUI
