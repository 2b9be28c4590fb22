/*
 * Pairs a shader with named values, keywords and draw settings. The value setters and getters pass
 * through to one property block, where floats, colours, vectors and textures sit in separate
 * tables, so a value must be read back as the kind it was set as. The colour and main-texture
 * accessors are shorthands for fixed names in that block. Copying a material copies its values but
 * shares the shader and textures it points to.
 */
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class Shader;
class Texture2D;

// A shader with its property values. "_Color" is `color` and "_MainTex" is `mainTexture`.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with its own values (what a renderer's `material` makes of a shared one).
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Only the shader changes: the name, which first came from the original shader, stays, and so
    // do the values and keywords.
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // Not written out with the scene (run-time materials).
    bool dontSave() const { return dontSave_; }
    void SetDontSave(bool dontSave) { dontSave_ = dontSave; }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // A material's own colour starts white.
    Color color() const { return HasProperty("_Color") ? properties_.GetColor("_Color") : Color::white; }
    // Writes the same slot as the named SetColor with "_Color", so the later of the two calls
    // wins.
    void SetColor(Color color) { properties_.SetColor("_Color", color); }
    std::shared_ptr<Texture2D> mainTexture() const { return properties_.GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) {
        properties_.SetTexture("_MainTex", std::move(texture));
    }
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(Vector2 offset);
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(Vector2 scale);

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
    // Kept in the float table, so SetFloat under the same name overwrites it. Whole numbers are
    // exact only up to 16777216: 16777217 reads back as 16777216.
    void SetInt(std::string_view name, int value) { properties_.SetInt(name, value); }
    void SetColor(std::string_view name, Color value) { properties_.SetColor(name, value); }
    void SetVector(std::string_view name, Vector4 value) { properties_.SetVector(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) {
        properties_.SetTexture(name, std::move(value));
    }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
    // Drops the fraction: a stored 2.9 reads as 2 and -2.9 as -2.
    int GetInt(std::string_view name) const { return properties_.GetInt(name); }
    // An unset name gives clear here, even "_Color", which color() reports as white.
    Color GetColor(std::string_view name) const { return properties_.GetColor(name); }
    Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const {
        return properties_.GetTexture(name);
    }
    // True when at least one of the four kinds holds the name, without telling which.
    bool HasProperty(std::string_view name) const;
    const MaterialPropertyBlock& properties() const { return properties_; }

    void EnableKeyword(std::string_view keyword) {
        // The look-up works on the view itself, so a string is built only for a keyword not yet in
        // the set.
        if (!keywords_.contains(keyword)) keywords_.emplace(keyword);
    }
    void DisableKeyword(std::string_view keyword) {
        if (const auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }
    void SetKeyword(std::string_view keyword, bool on) {
        if (on) {
            EnableKeyword(keyword);
        } else {
            DisableKeyword(keyword);
        }
    }
    const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

    // Takes over values and keywords alone, whereas plain assignment also takes the name, shader,
    // render queue and dontSave.
    void CopyPropertiesFromMaterial(const Material& other);

    // The material sprites draw with when none is set.
    static std::shared_ptr<Material> DefaultSprite();

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    MaterialPropertyBlock properties_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = 3000;
    bool dontSave_ = false;
};

} // namespace Engine
