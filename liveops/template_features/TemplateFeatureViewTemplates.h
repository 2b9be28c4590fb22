#pragma once

#include "liveops/template_features/TemplateFeatureClientKit.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Forward.h"

#include <initializer_list>
#include <string>
#include <utility>

// The placeholder art the templates' views share: a dimmed screen under a coloured frame with the
// feature's title. Each template gives its colour, title and texts, and adds what only it has.
// Sizes are in the canvas's reference resolution (1284 by 2778).
namespace Client::TemplateFeatures {

struct TemplateLook {
    Engine::Color frame;
    std::string title;
};

// A full-screen canvas for a view component added next.
void BeginViewCanvas(Engine::GameObject& root);

struct IntroParts {
    Engine::UI::Button* play = nullptr;
    Engine::UI::Button* close = nullptr;
};
// The frame with the title, the body text, the play button and the close button in its corner.
IntroParts BuildIntroFrame(Engine::GameObject& root, const TemplateLook& look, const std::string& body);

template <class TView>
TView* BuildIntroView(Engine::GameObject& root, const TemplateLook& look, const std::string& body) {
    BeginViewCanvas(root);
    auto* view = root.AddComponent<TView>();
    const IntroParts parts = BuildIntroFrame(root, look, body);
    view->playButton = parts.play;
    view->closeButton = parts.close;
    return view;
}

struct MainViewParts {
    Engine::GameObject* frame = nullptr;
    Engine::GameObject* counter = nullptr;
    Engine::UI::Text* count = nullptr;
};
// The frame with the title, the caption and the counter panel with its number (named `countName`).
MainViewParts BuildMainViewFrame(Engine::GameObject& root, const TemplateLook& look,
                                 const std::string& caption, Engine::Color counterColor,
                                 const std::string& countName);
// The close button in the frame's corner.
Engine::UI::Button* AddCloseButton(Engine::GameObject& frame);

// The countdown of the feature type's duration timer, along the bottom of `parent`.
void AddFeatureTimer(Engine::GameObject& parent, const char* featureType);

// The side button's square in its container.
void PlaceSideButton(Engine::GameObject& root);

// The side button of a template that shows itself: the glyph of `featureId`, the bounce and the
// countdown of `featureType`.
void FillBouncingSideButton(Engine::GameObject& root, BouncingSideButton& sideButton, Engine::Color color,
                            const char* featureId, const char* featureType);

template <class TButton>
void BuildBouncingSideButton(Engine::GameObject& root, Engine::Color color, const char* featureId,
                             const char* featureType) {
    PlaceSideButton(root);
    FillBouncingSideButton(root, *root.AddComponent<TButton>(), color, featureId, featureType);
}

// Registers each template under its path unless one is there already.
void RegisterViewTemplates(
    std::initializer_list<std::pair<const char*, Engine::ObjectTemplates::Builder>> templates);

} // namespace Client::TemplateFeatures
