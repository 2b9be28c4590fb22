/*
 * Keeps camera layers sorted and decides which of their cameras draw, and in what order. Add and
 * Remove edit the layer list and then run UpdateStack, which switches layers on or off, rebuilds
 * the list of enabled cameras and raises the change signal. The assigner listens to that signal
 * and turns the finished list into one base camera with overlays.
 */
#include "boot/camera_stacking/CameraStack.h"

#include "boot/camera_stacking/ICameraLayer.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace KorvaneModules::CameraStacking {

namespace {

// The layer's class name for the console, without its namespace; the engine's own log names
// types the same way.
std::string TypeName(const ICameraLayer& layer) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer is released with std::free. If
    // demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(layer).name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

} // namespace

RenderPipelineBaseAndOverlayCameraAssigner::RenderPipelineBaseAndOverlayCameraAssigner(ICameraStack& stack)
    : changed_(
          stack.Changed().Subscribe([&stack, this](const CameraStackChangeDetails&) { OnChanged(stack); })) {}

// Relies on UpdateStack having rebuilt the list before the signal is raised. With no enabled
// camera, nothing is changed.
void RenderPipelineBaseAndOverlayCameraAssigner::OnChanged(const ICameraStack& stack) {
    const auto& cameras = stack.OrderedAndEnabledCameras();
    if (cameras.empty()) return;
    Engine::Camera* base = cameras.front();
    base->SetRenderType(Engine::CameraRenderType::Base);
    // Empties the overlay list before refilling it; otherwise overlays from the previous change
    // would stay and be added again.
    base->ClearStack();
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        cameras[i]->SetRenderType(Engine::CameraRenderType::Overlay);
        base->AddToStack(cameras[i]);
    }
}

// Subscribing through *this works here because changed_ is declared earlier and so is already
// constructed.
CameraStack::CameraStack() : assigner_(*this) {}

void CameraStack::Add(std::shared_ptr<ICameraLayer> layer) {
    layerCameras_.clear();
    layer->Cameras(layerCameras_);
    // An empty layer is only reported; it is still inserted below and can still hide the layers
    // under it.
    if (layerCameras_.empty())
        Engine::Debug::LogError("Camera Layer '" + TypeName(*layer) + "' must expose at least one camera.");
    std::size_t at = 0;
    // Skips equal orders too, so a new layer lands above older ones of the same order: adding 0 to
    // orders 0, 0, 5 inserts at index 2.
    while (at < layers_.size() && layers_[at]->SortOrder() <= layer->SortOrder())
        ++at;
    layers_.insert(layers_.begin() + static_cast<std::ptrdiff_t>(at), layer);
    UpdateStack(CameraStackChangeDetails::Reason::AddedLayer, layer);
}

void CameraStack::Remove(const std::shared_ptr<ICameraLayer>& layer) {
    // Keep the layer alive through the update: the caller's pointer may be the last owner's.
    const std::shared_ptr<ICameraLayer> removed = layer;
    // A layer that is not in the stack erases nothing, yet the update and the RemovedLayer signal
    // still follow.
    if (auto it = std::find(layers_.begin(), layers_.end(), removed); it != layers_.end()) layers_.erase(it);
    UpdateStack(CameraStackChangeDetails::Reason::RemovedLayer, removed);
}

void CameraStack::UpdateStack(CameraStackChangeDetails::Reason reason,
                              const std::shared_ptr<ICameraLayer>& layer) {
    orderedEnabledCameras_.clear();
    std::ptrdiff_t blocking = -1;
    // Searches from the top down, so the highest hiding layer wins. With four layers and a hiding
    // one at index 2, layers 0 and 1 go off while 2 and 3 stay on; -1 means nothing hides.
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(layers_.size()) - 1; i >= 0; --i) {
        const auto* fullScreen =
            dynamic_cast<const IFullScreenCameraLayer*>(layers_[static_cast<std::size_t>(i)].get());
        if (fullScreen != nullptr && fullScreen->HideLayersBelow()) {
            blocking = i;
            break;
        }
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        ICameraLayer& current = *layers_[i];
        current.SetCameraEnabled(blocking < 0 || static_cast<std::ptrdiff_t>(i) >= blocking);
        layerCameras_.clear();
        current.Cameras(layerCameras_);
        // Reads the state after SetCameraEnabled, because a layer may refuse to switch its camera
        // on; such a camera gets no depth and no place in the list.
        for (Engine::Camera* camera : layerCameras_)
            if (camera != nullptr && camera->enabled()) orderedEnabledCameras_.push_back(camera);
    }
    for (std::size_t i = 0; i < orderedEnabledCameras_.size(); ++i) {
        orderedEnabledCameras_[i]->SetDepth(static_cast<float>(i));
        orderedEnabledCameras_[i]->SetClearFlags(i == 0 ? Engine::CameraClearFlags::SolidColor
                                                        : Engine::CameraClearFlags::Depth);
    }
    // Raised last, so that listeners see the new camera list, depths and clear flags.
    changed_.Raise(CameraStackChangeDetails{reason, layer});
}

} // namespace KorvaneModules::CameraStacking
