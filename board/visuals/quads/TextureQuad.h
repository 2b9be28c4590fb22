/*
 * Declares three script components: a quad that draws a texture given as an object, a quad that
 * loads its texture by resource path, and a pulsator that animates an object's scale. Both quads
 * keep their look in private fields that are read through inline getters and changed through
 * setters, and each holds a generated mesh beside its settings. Enabling a quad runs its rebuild,
 * so values set beforehand are in place by the time it is first built. The pulsator shares nothing
 * with the quads and does its work in Update while its flag is set.
 */
#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <memory>
#include <string>

namespace Engine {
// Declarations are enough here because these types appear only behind references and shared
// pointers. Code that looks inside a mesh, material or texture has to include the full header
// itself.
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Shader;
class Texture2D;
} // namespace Engine

namespace BoardEngine {

// A textured rectangle hanging right and down from its object's origin: plain, tiled, mirrored,
// fitted to the texture's aspect, or nine-sliced with an optionally repeated centre. It owns its
// mesh and, unless given a shared material, its material; it rebuilds only when changed.
class TextureQuad final : public Engine::ScriptBehaviour {
public:
    enum class TileMode { None = 0, Tile = 1 };
    static const std::string& ColorPropertyName();

    // Declaring the copy constructor below suppresses the implicit default one, so it is asked for
    // explicitly. It also suppresses the implicit move constructor, so moving a quad makes a copy.
    TextureQuad() = default;
    // A copy builds its own mesh and material.
    TextureQuad(const TextureQuad& other);

    // From here to sortingOrder the fields are plain and public: assigning one runs no code of the
    // quad, so the assignment itself rebuilds nothing. Call Refresh afterwards, or let the next
    // OnEnable run Rebuild.
    std::shared_ptr<Engine::Texture2D> texture;
    std::shared_ptr<Engine::Material> materialOverride;
    bool mKeepCenteredOnSizeChange = false;
    bool mTileSlicedCenter = true;
    Engine::Vector2 mSliceCenterSize{1.0f, 1.0f};
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // The getters for colours and vectors return copies. Changing a component of the result does
    // not reach the quad; pass the changed value back through the setter.
    Engine::Color Color() const { return mColor_; }
    void SetColor(Engine::Color color);
    // Alpha has no field of its own but is the a channel of mColor_, so whatever last wrote the
    // colour also decides the alpha.
    float Alpha() const { return mColor_.a; }
    void SetAlpha(float alpha);
    Engine::Vector2 Size() const { return mSize_; }
    void SetSize(Engine::Vector2 newSize);
    TileMode Tiling() const { return tiling_; }
    void SetTiling(TileMode mode);
    Engine::Vector2 repeatSize() const { return mRepeatSize_; }
    void SetRepeatSize(Engine::Vector2 size);
    Engine::Vector2 repeatOffset() const { return mRepeatOffset_; }
    void SetRepeatOffset(Engine::Vector2 offset);
    bool KeepAspect() const { return mKeepAspect_; }
    void SetKeepAspect(bool value);
    bool MirrorX() const { return mMirrorX_; }
    void SetMirrorX(bool value);
    bool MirrorY() const { return mMirrorY_; }
    void SetMirrorY(bool value);
    bool Sliced() const { return mSliced_; }
    void SetSliced(bool value);
    Engine::Vector4 SliceBorder() const { return mSliceBorder_; }
    void SetSliceBorder(Engine::Vector4 border);
    Engine::Vector4 SliceUVBorder() const { return mSliceUVBorder_; }
    void SetSliceUVBorder(Engine::Vector4 border);

    std::shared_ptr<Engine::Material> Material() const;
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    void SetTexture(std::shared_ptr<Engine::Texture2D> value);
    void Refresh() { Rebuild(); }
    // The reference is to the member itself, so it follows a later replacement of the mesh. Copy
    // the shared pointer to hold on to one particular mesh, and expect null before the first one
    // is made.
    const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return mesh_; }

protected:
    void OnEnable() override { Rebuild(); }
    void OnDestroy() override;

private:
    void Rebuild();
    void EnsureMaterial(Engine::MeshRenderer& renderer);
    void BuildMesh();
    void BuildSlicedMesh(float w, float h, float ox, float oy);

    // With these defaults a new quad is white, 1 by 1, untiled, unmirrored and unsliced, with all
    // border values at zero.
    Engine::Color mColor_ = Engine::Color::white;
    Engine::Vector2 mSize_{1.0f, 1.0f};
    TileMode tiling_ = TileMode::None;
    Engine::Vector2 mRepeatSize_{1.0f, 1.0f};
    Engine::Vector2 mRepeatOffset_{0.0f, 0.0f};
    bool mKeepAspect_ = false;
    bool mMirrorX_ = false;
    bool mMirrorY_ = false;
    bool mSliced_ = false;
    Engine::Vector4 mSliceBorder_{0, 0, 0, 0};
    Engine::Vector4 mSliceUVBorder_{0, 0, 0, 0};

    std::shared_ptr<Engine::Mesh> mesh_;
    std::shared_ptr<Engine::Material> runtimeMaterial_;
};

// A plain quad whose texture is loaded by path from the built-in resources.
class ResourceQuad final : public Engine::ScriptBehaviour {
public:
    ResourceQuad() = default;
    ResourceQuad(const ResourceQuad& other);

    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    Engine::Color Color() const { return mColor_; }
    void SetColor(Engine::Color color);
    float Alpha() const { return mColor_.a; }
    void SetAlpha(float alpha);
    Engine::Vector2 Size() const { return mSize_; }
    void SetSize(Engine::Vector2 size);
    bool KeepAspect() const { return mKeepAspect_; }
    void SetKeepAspect(bool value);
    bool MirrorX() const { return mMirrorX_; }
    void SetMirrorX(bool value);
    bool MirrorY() const { return mMirrorY_; }
    void SetMirrorY(bool value);
    const std::string& TextureResource() const { return textureResourcePath_; }
    void SetTextureResource(const std::string& path);
    const std::shared_ptr<Engine::Shader>& Shader() const { return shader_; }
    void SetShader(std::shared_ptr<Engine::Shader> shader);

    std::shared_ptr<Engine::Material> Material() const;
    // Null as long as no texture has been stored, even when TextureResource() already returns a
    // path, so test it before use.
    const std::shared_ptr<Engine::Texture2D>& LoadedTexture() const { return loadedTexture_; }
    void Refresh();
    const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return mesh_; }

protected:
    // Enabling takes the same public path as an explicit Refresh, so both leave the quad in the
    // same state.
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    void LoadTexture();
    void Rebuild();

    Engine::Color mColor_ = Engine::Color::white;
    Engine::Vector2 mSize_{1.0f, 1.0f};
    bool mKeepAspect_ = false;
    bool mMirrorX_ = false;
    bool mMirrorY_ = false;
    std::string textureResourcePath_;
    std::shared_ptr<Engine::Shader> shader_;
    std::shared_ptr<Engine::Texture2D> loadedTexture_;
    std::shared_ptr<Engine::Mesh> mesh_;
    std::shared_ptr<Engine::Material> material_;
};

// Makes its object breathe: the scale pulses around the one it had when started.
class SimpleScalePulsator final : public Engine::ScriptBehaviour {
public:
    void BeginPulsator(float speed, float scaleMultiplier);
    void StopPulsate();
    bool IsPulsating() const { return pulsate_; }

protected:
    void Update() override;

private:
    // Until a scale is stored here it is 1 on each axis, whatever scale the object really has.
    Engine::Vector3 originalScale_{1.0f, 1.0f, 1.0f};
    // This flag, and not a speed or multiplier of zero, is what IsPulsating reports.
    bool pulsate_ = false;
    float elapsed_ = 0.0f;
    float speed_ = 0.0f;
    float scaleMultiplier_ = 0.0f;
};

} // namespace BoardEngine
