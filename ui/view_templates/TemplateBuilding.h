#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"
#include "ui/buttons/IGradientMappedImage.h"

#include <string>

// What the placeholder view templates are built of: coloured panels, labels and buttons laid out
// in the canvas's reference resolution.
namespace Client::ViewTemplates {

// A child of `parent` anchored between `anchorMin` and `anchorMax`.
Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchorMin,
                          Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta = {0, 0},
                          Engine::Vector2 anchoredPosition = {0, 0});
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 anchorMin,
                                 Engine::Vector2 anchorMax, Engine::Vector2 sizeDelta = {0, 0},
                                 Engine::Vector2 anchoredPosition = {0, 0});
// A plain image that takes no pointer input.
Engine::UI::Image* Panel(Engine::GameObject& object, Engine::Color color);
// What a backdrop stands under: a see-through one under a dialog makes its view a dialog, which
// waits while another dialog is drawn over it; a background that only dims the screen is none.
enum class BackdropOf { Dialog, Background };
// A popup's full-screen dimmer, child "Backdrop" of `root`: it takes the taps meant for the views
// beneath, which stay drawn and would otherwise answer them. An opaque one is a screen's own ground.
Engine::UI::Image* Backdrop(Engine::GameObject& root, Engine::Color color,
                            BackdropOf of = BackdropOf::Dialog);
Engine::UI::Text* Label(Engine::GameObject& parent, const std::string& name, const std::string& text,
                        int fontSize, Engine::Color color);

// A label that lays inline sprites, such as the coin in a price.
Engine::UI::RichTextLabel* RichLabel(Engine::GameObject& parent, const std::string& name,
                                     const std::string& text, int fontSize, Engine::Color color);

struct ButtonParts {
    Engine::GameObject* pivot = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::UI::Text* label = nullptr;
    Engine::UI::RichTextLabel* richLabel = nullptr;
};

// A button of `size` at `position` from the centre of the parent's bottom-to-top band
// [`anchorY`, `anchorY`], with a filled face and a label.
ButtonParts Button(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                   Engine::Vector2 position, float anchorY, Engine::Color face, const std::string& text);
// The same with a rich label, for texts that carry inline sprites.
ButtonParts RichButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size,
                       Engine::Vector2 position, float anchorY, Engine::Color face, const std::string& text);

// The placeholder face of a greyable button: the gradient's bright end tints the panel.
class TintedFace final : public Engine::ScriptBehaviour, public Code::UI::IGradientMappedImage {
public:
    void SetGradient(const Engine::Gradient& gradient) override;
    void SetGradientBlend(const Engine::Gradient& from, const Engine::Gradient& to, float t) override;
    Engine::Ref<Engine::UI::Image> face;
};

// A gradient of one colour.
Engine::Gradient SolidGradient(Engine::Color color);

struct VerticalScroll {
    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::UI::VerticalLayoutGroup* column = nullptr;
};

// A list that scrolls up and down in the parent's band [`anchorMin`, `anchorMax`]: a masked
// viewport and a content hanging from its top that grows with a centred column of `spacing`.
VerticalScroll VerticalScrollList(Engine::GameObject& parent, const std::string& name,
                                  Engine::Vector2 anchorMin, Engine::Vector2 anchorMax, float spacing);

} // namespace Client::ViewTemplates
