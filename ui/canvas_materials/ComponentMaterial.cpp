/*
 * Keeps the one or two materials a graphic owns in step with what is assigned to it. Ensure picks
 * between a default made from the component's shader and a copy of the assigned material, and
 * records the choice in the flag that Target reads. CopyMaskState then carries masking values onto
 * the chosen one.
 */
#include "ui/canvas_materials/ComponentMaterial.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/ui/Graphic.h"

namespace KorvaneModules::KorvaneUI {

void ComponentMaterial::Ensure(const std::shared_ptr<Engine::Material>& assigned) {
    // Materials here are owned by their graphic alone, so none is destroyed behind its back.
    if (!shader_) shader_ = Engine::Shader::Find(shaderName_);
    // If the shader was not found, even the canvas default falls through and is copied like an
    // ordinary material.
    if ((!assigned || assigned == Engine::UI::Graphic::defaultGraphicMaterial()) && shader_) {
        ReleaseInstance();
        if (!default_) {
            default_ = std::make_shared<Engine::Material>(shader_);
            default_->SetName(defaultMaterialName_);
            default_->SetDontSave(true);
        }
        ownsDefault_ = true;
        return;
    }
    ownsDefault_ = false;
    if (!assigned) return;
    // Sources are compared by pointer, so repeated calls with the same material keep the copy and
    // the properties already set on it.
    if (instance_ && source_ == assigned) return;
    ReleaseInstance();
    instance_ = std::make_shared<Engine::Material>(*assigned);
    instance_->SetName(assigned->name() + " (instance)");
    instance_->SetDontSave(true);
    source_ = assigned;
}

void ComponentMaterial::ReleaseInstance() {
    instance_.reset();
    source_.reset();
}

void ComponentMaterial::Release() {
    ReleaseInstance();
    default_.reset();
    ownsDefault_ = false;
}

void ComponentMaterial::CopyMaskState(const Engine::Material& from, Engine::Material& to) {
    using G = Engine::UI::Graphic;
    for (const char* name : {G::kStencil, G::kStencilComp, G::kStencilOp, G::kStencilWriteMask,
                             G::kStencilReadMask, G::kColorMask}) {
        to.SetInt(name, from.GetInt(name));
    }
    to.SetKeyword(G::kAlphaClipKeyword, from.IsKeywordEnabled(G::kAlphaClipKeyword));
}

} // namespace KorvaneModules::KorvaneUI
