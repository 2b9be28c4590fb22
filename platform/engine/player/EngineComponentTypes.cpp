/*
 * Ties engine component classes to the text names they are looked up by, through one pass of calls
 * into ComponentTypes. The function holds no table of its own: the class goes in as a template
 * argument and the name as a string literal, and the registry keeps the pairing. The Player
 * constructor makes the call before it resets the scene, so the names are known before a run's
 * first object is built. A type added here needs its header in the include list, a registration
 * line, and a name that no other line uses.
 */
#include "platform/engine/player/EngineComponentTypes.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/BoneComponent.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshMask.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/ParticleSystemRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace Engine {

void RegisterEngineComponentTypes() {
    // The flag lives as long as the process, not the run. A second Player in one process, as in
    // tests, finds it true and leaves the registry as the first one filled it. It is a plain bool
    // tested and set without a lock, so calls must not overlap on different threads.
    static bool registered = false;
    if (registered) return;
    // Set before the registrations rather than after them, so a call that arrives while the list
    // is still being worked through returns at once instead of starting the list again.
    registered = true;

    // render
    ComponentTypes::Register<Camera>("Camera");
    // The string is independent of the C++ identifier. Renaming the class leaves the lookup name
    // as it is, while changing the string breaks whatever asks for the component by its old name.
    ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Register<MeshFilter>("MeshFilter");
    ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    ComponentTypes::Register<MeshMask>("MeshMask");
    ComponentTypes::Register<LineRenderer>("LineRenderer");
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    // A separate entry from "ParticleSystem", as "MeshRenderer" is from "MeshFilter": nothing in
    // this list ties the two halves of such a pair together.
    ComponentTypes::Register<ParticleSystemRenderer>("ParticleSystemRenderer");

    // ui
    ComponentTypes::Register<UI::RectTransform>("RectTransform");
    // The namespace is left out of the name: UI::Canvas is found as "Canvas", not "UI::Canvas".
    // All names therefore share one flat space, and a class of the same name in another namespace
    // would need a different string.
    ComponentTypes::Register<UI::Canvas>("Canvas");
    ComponentTypes::Register<UI::CanvasScaler>("CanvasScaler");
    ComponentTypes::Register<UI::CanvasGroup>("CanvasGroup");
    ComponentTypes::Register<UI::GraphicRaycaster>("GraphicRaycaster");
    ComponentTypes::Register<UI::StandaloneInputModule>("StandaloneInputModule");
    ComponentTypes::Register<UI::Image>("Image");
    ComponentTypes::Register<UI::RawImage>("RawImage");
    ComponentTypes::Register<UI::Text>("Text");
    ComponentTypes::Register<UI::RichTextLabel>("RichTextLabel");
    ComponentTypes::Register<UI::Mask>("Mask");
    ComponentTypes::Register<UI::RectMask2D>("RectMask2D");
    ComponentTypes::Register<UI::Button>("Button");
    ComponentTypes::Register<UI::Toggle>("Toggle");
    ComponentTypes::Register<UI::ToggleGroup>("ToggleGroup");
    ComponentTypes::Register<UI::Slider>("Slider");
    ComponentTypes::Register<UI::ScrollRect>("ScrollRect");
    ComponentTypes::Register<UI::InputField>("InputField");
    ComponentTypes::Register<UI::LayoutElement>("LayoutElement");
    ComponentTypes::Register<UI::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentTypes::Register<UI::VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<UI::GridLayoutGroup>("GridLayoutGroup");
    ComponentTypes::Register<UI::ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<UI::EventSystem>("EventSystem");

    // animation
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Animation>("Animation");
    // Skeletal types follow the same short form, so Skeletal::BoneComponent is asked for as
    // "BoneComponent".
    ComponentTypes::Register<Skeletal::SkeletonAnimation>("SkeletonAnimation");
    ComponentTypes::Register<Skeletal::SkeletonGraphic>("SkeletonGraphic");
    ComponentTypes::Register<Skeletal::BoneComponent>("BoneComponent");

    // audio
    ComponentTypes::Register<AudioSource>("AudioSource");
    ComponentTypes::Register<AudioListener>("AudioListener");
}

} // namespace Engine
