#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/RichTextLabel.h"

#include <string>
#include <vector>

namespace KorvaneModules::RichTextStripping {

// Placed in a template by the bundle build: the labels that lost their font and material, with
// the ids to put them back by. Entry i of the three lists belongs to one label.
class StrippedRichTextTag : public Engine::ScriptBehaviour {
public:
    StrippedRichTextTag() = default;
    StrippedRichTextTag(const StrippedRichTextTag&) = default;

    const std::vector<Engine::Ref<Engine::UI::RichTextLabel>>& TextDatas() const { return textDatas_; }
    const std::vector<std::string>& Ids() const { return fontIds_; }
    void SetIds(std::vector<std::string> ids) { fontIds_ = std::move(ids); }
    const std::vector<std::string>& MaterialIds() const { return materialIds_; }
    void SetMaterialIds(std::vector<std::string> ids) { materialIds_ = std::move(ids); }

    void AddTextData(Engine::UI::RichTextLabel* label, std::string fontId, std::string materialId);

private:
    std::vector<Engine::Ref<Engine::UI::RichTextLabel>> textDatas_;
    std::vector<std::string> fontIds_;
    std::vector<std::string> materialIds_;
};

} // namespace KorvaneModules::RichTextStripping
