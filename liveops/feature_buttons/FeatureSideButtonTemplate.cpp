/*
 * Builds the object tree of a live-ops side button in code and wires its animators.
 * BuildFeatureSideButton is handed to the template registry; it lays out the body, badges and
 * state label on a bare root, then calls AddFlyingTokens for the token flight. AddFlyingTokens,
 * AddFeatureFace and AddProgressRing also serve callers with an object of their own to decorate.
 * Child objects are made before the animators, which receive their transforms and components
 * through public fields; nothing is animated here.
 */
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"

#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureButtonTokenLabelAnimator.h"
#include "liveops/feature_buttons/FeatureButtonTokenVisualAnimator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/canvas_elements/CanvasElements.h"

namespace Client::CanvasElements {

namespace {

using Engine::Color;
using Engine::Vector2;

// Both anchors sit on the parent's centre, so position is an offset from that centre and size is
// the real size, whatever the parent measures. With a centred pivot, a 56-unit badge at (62, 62)
// spans 34 to 90 on both axes and ends flush with the edge of the 180-unit root.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name, Vector2 position, Vector2 size) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    auto* rect = Engine::UI::RectTransform::Of(child);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return child;
}

// Raycasts are off so that these decorations do not swallow a press meant for whatever handles
// input beneath them.
Engine::UI::Image* Fill(Engine::GameObject& object, Color color) {
    auto* image = object.AddComponent<Engine::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::UI::Text* Caption(Engine::GameObject& object, const char* text, int size, Color color) {
    auto* label = object.AddComponent<Engine::UI::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(Engine::UI::FontStyle::Bold);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// Rises past its end and settles: the pop of badges and of the token.
Engine::AnimationCurve Overshoot() {
    // Keys are time and value: 1.15 at 70 % of the time, then back to exactly 1, so the object
    // comes to rest at its own size. Over the badges' 0.25 s the peak falls at 0.175 s.
    return Engine::AnimationCurve({{0.0f, 0.0f}, {0.7f, 1.15f}, {1.0f, 1.0f}});
}

// Sizes are in the home screen's reference resolution; the button is 180 units across.
void BuildFeatureSideButton(Engine::GameObject& root) {
    Engine::UI::RectTransform::Of(&root)->SetSizeDelta({180, 180});

    // The bounce animator below gets this child's transform, not the root's. Badges, label and
    // token hang on the root, so they keep still while the button bounces.
    Engine::GameObject* button = Child(root, "Button", {0, 0}, {160, 160});
    Fill(*button, Color(0.27f, 0.45f, 0.86f));
    Engine::GameObject* glyph = Child(*button, "Glyph", {0, 0}, {160, 160});
    Caption(*glyph, "\xE2\x98\x85", 96, Color(1.0f, 0.96f, 0.8f)); // a star

    Engine::GameObject* attention = Child(root, "AttentionBadge", {62, 62}, {56, 56});
    Fill(*attention, Color(0.9f, 0.18f, 0.2f));
    attention->SetActive(false);
    // Same place and size as the attention badge, so the one text object below fits whichever is
    // shown. All three start inactive, and a fresh button therefore carries no badge.
    Engine::GameObject* reward = Child(root, "RewardBadge", {62, 62}, {56, 56});
    Fill(*reward, Color(0.2f, 0.72f, 0.3f));
    reward->SetActive(false);
    // Shared by both badges, so it lies outside both.
    Engine::GameObject* badgeText = Child(root, "BadgeText", {62, 62}, {56, 56});
    Engine::UI::Text* badgeLabel = Caption(*badgeText, "", 36, Color::white);
    badgeText->SetActive(false);

    Engine::GameObject* label = Child(root, "Label", {0, -104}, {200, 44});
    // One group on the label covers its background and the nested text, so a single alpha fades
    // both together.
    auto* labelGroup = label->AddComponent<Engine::UI::CanvasGroup>();
    Fill(*label, Color(0.12f, 0.12f, 0.2f, 0.85f));
    Engine::GameObject* labelText = Child(*label, "Text", {0, 0}, {200, 44});
    Engine::UI::Text* labelCaption = Caption(*labelText, "", 28, Color(1.0f, 0.85f, 0.35f));
    label->SetActive(false);

    auto* notifications = root.AddComponent<FeatureButtonNotifications>();
    notifications->notificationPivot = attention->transform();
    notifications->rewardNotificationPivot = reward->transform();
    notifications->buttonLabelPivot = label->transform();
    notifications->notificationText = badgeLabel;
    notifications->buttonLabelText = labelCaption;
    notifications->buttonLabelCanvasGroup = labelGroup;
    notifications->badgeAnimationCurve = Overshoot();
    notifications->animationDuration = 0.25f;

    AddFlyingTokens(root);

    auto* bounce = root.AddComponent<FeatureButtonBounceAnimator>();
    bounce->buttonTransform = button->transform();
    bounce->bounceAnimationCurve = Engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.18f}, {1.0f, 0.0f}});
    bounce->bounceAnimationDuration = 0.35f;
}

} // namespace

// Adds the token and label animators and the particle system, then a coordinating component that
// gets pointers to all three and therefore comes last. Positions are offsets from the root's
// centre and do not depend on its size. Call it once per root, since each call adds a whole new
// set of children and components.
FeatureButtonFlyingTokensAnimator* AddFlyingTokens(Engine::GameObject& root) {
    // The token pops in beside the button and arcs over it into its centre.
    Engine::GameObject* spawn = Child(root, "TokenSpawn", {-260, -40}, {0, 0});
    // The control point of the curve, which bends towards it without touching it. At the halfway
    // parameter the token is at a quarter of the spawn, half of this point and a quarter of the
    // end: (-65 - 80 + 0, -10 + 110 + 0) = (-145, 100).
    Engine::GameObject* bezier = Child(root, "TokenBezier", {-160, 220}, {0, 0});
    Engine::GameObject* end = Child(root, "TokenEnd", {0, 0}, {0, 0});
    Engine::GameObject* token = Child(root, "Token", {-260, -40}, {72, 72});
    auto* tokenGroup = token->AddComponent<Engine::UI::CanvasGroup>();
    Fill(*token, Color(0.98f, 0.78f, 0.16f));
    Engine::GameObject* tokenGlyph = Child(*token, "Glyph", {0, 0}, {72, 72});
    Caption(*tokenGlyph, "T", 44, Color(0.45f, 0.27f, 0.05f));

    auto* tokenAnimator = root.AddComponent<FeatureButtonTokenVisualAnimator>();
    tokenAnimator->tokenVisuals = token;
    tokenAnimator->canvasGroup = tokenGroup;
    tokenAnimator->spawnPoint = spawn->transform();
    tokenAnimator->bezierPoint = bezier->transform();
    tokenAnimator->endPoint = end->transform();
    tokenAnimator->scaleInAnimationCurve = Overshoot();
    tokenAnimator->inAnimationDuration = 0.3f;
    tokenAnimator->outAnimationDuration = 0.6f;
    tokenAnimator->tokenToButtonDelayPercentage = 0.85f;
    tokenAnimator->scaleOut = {1.3f, 1.3f, 1.0f};
    tokenAnimator->scaleOutAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    tokenAnimator->moveOutAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    // The amount starts right under the token: 48 high and centred on -100, its top is at -76,
    // which is also the bottom of the 72-unit token centred on -40. Its end point lies 50 units
    // further down.
    Engine::GameObject* amountSpawn = Child(root, "AmountSpawn", {-260, -100}, {0, 0});
    Engine::GameObject* amountEnd = Child(root, "AmountEnd", {-260, -150}, {0, 0});
    Engine::GameObject* amount = Child(root, "Amount", {-260, -100}, {140, 48});
    auto* amountGroup = amount->AddComponent<Engine::UI::CanvasGroup>();
    Engine::UI::Text* amountText = Caption(*amount, "", 40, Color(1.0f, 0.92f, 0.5f));
    amount->SetActive(false);

    auto* labelAnimator = root.AddComponent<FeatureButtonTokenLabelAnimator>();
    labelAnimator->amountOfTokens = amountText;
    labelAnimator->textTransform = amount->transform();
    labelAnimator->canvasGroup = amountGroup;
    labelAnimator->spawnPoint = amountSpawn->transform();
    labelAnimator->endPoint = amountEnd->transform();
    labelAnimator->moveInAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    labelAnimator->scaleInAnimationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    labelAnimator->moveInDuration = 0.4f;
    labelAnimator->scaleInDuration = 0.08f;
    // Squash and stretch: 1.25 wide by 0.8 high keeps the area at 1.0, and 0.92 by 1.1 gives about
    // 1.01, so the text seems to deform rather than to grow.
    labelAnimator->landingBounceScale = {1.25f, 0.8f, 1.0f};
    labelAnimator->bounceScale = {0.92f, 1.1f, 1.0f};

    Engine::GameObject* burst = Child(root, "ArrivalBurst", {0, 0}, {0, 0});
    auto* particles = burst->AddComponent<Engine::ParticleSystem>();
    // A short burst of gold sparks, only when the token arrives.
    particles->main().playOnAwake = false;
    particles->main().loop = false;
    particles->main().duration = 0.3f;
    particles->main().startLifetime = 0.4f;
    particles->main().startSpeed = {120.0f, 260.0f};
    particles->main().startSize = 10.0f;
    particles->main().startColor = Color(1.0f, 0.86f, 0.3f);
    // With no steady emission the sparks come from the one burst of 16 at time 0. Each lives 0.4
    // s, so at 120 to 260 units a second they travel 48 to 104 units before they vanish.
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {{0.0f, 16}};
    particles->shape().shapeType = Engine::ParticleSystemShapeType::Circle;

    auto* flight = root.AddComponent<FeatureButtonFlyingTokensAnimator>();
    flight->tokenAnimator = tokenAnimator;
    flight->labelAnimator = labelAnimator;
    flight->tokenReachedButtonParticleSystem = particles;
    return flight;
}

// Anchors are fractions of the parent and the size delta is zero, so the face scales with the
// parent. In one 180 units across, the icon's box is 0.72 of each side, 129.6 units, and the
// name's is 216 wide by 48.6 high, reaching 18 units beyond the parent on either side.
void AddFeatureFace(Engine::GameObject& parent, std::string_view feature) {
    auto stretch = [](Engine::GameObject& object, Vector2 min, Vector2 max) {
        auto* rect = Engine::UI::RectTransform::Of(&object);
        rect->SetAnchorMin(min);
        rect->SetAnchorMax(max);
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    };
    Engine::GameObject* glyph = Engine::GameObject::Create("Glyph", parent.transform());
    stretch(*glyph, {0.14f, 0.26f}, {0.86f, 0.98f});
    auto* icon = glyph->AddComponent<Engine::UI::Image>();
    icon->SetSprite(Client::InventoryItems::FeatureDisplayIcon(feature));
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    Engine::GameObject* name = Engine::GameObject::Create("Name", parent.transform());
    stretch(*name, {-0.1f, 0.0f}, {1.1f, 0.27f});
    Caption(*name, "", 24, Color(1.0f, 0.97f, 0.85f))
        ->SetText(Client::InventoryItems::FeatureDisplayName(feature));
}

// The check keeps a template that already holds the path and makes repeated calls do nothing. What
// is registered is the builder function, not a finished object.
void RegisterFeatureSideButtonTemplate() {
    if (!Engine::ObjectTemplates::Contains(FeatureSideButtonTemplatePath))
        Engine::ObjectTemplates::Register(FeatureSideButtonTemplatePath, &BuildFeatureSideButton);
}

// The fill method applies only to an image of type Filled, so both are set. The bar and its image
// share one child, and the returned bar is the caller's handle on it.
RadialProgressBar* AddProgressRing(Engine::GameObject& parent, Engine::Color fill) {
    Engine::GameObject* ring = Engine::GameObject::Create("Progress", parent.transform());
    auto* rect = Engine::UI::RectTransform::Of(ring);
    rect->SetAnchorMin({0.05f, 0.05f});
    rect->SetAnchorMax({0.95f, 0.95f});
    rect->SetSizeDelta({0, 0});
    Engine::UI::Image* image = Fill(*ring, fill);
    image->SetType(Engine::UI::Image::Type::Filled);
    image->SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
    auto* radial = ring->AddComponent<RadialProgressBar>();
    radial->image = image;
    return radial;
}

} // namespace Client::CanvasElements
