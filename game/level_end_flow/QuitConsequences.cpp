/*
 * Supplies the quit view with the level end's consequences. GatherForShowing takes one snapshot of
 * the provider's consequences and hands it out as an object that fills a display and reports the
 * showing and the dismissal, so what is drawn and what is reported stay the same set. The
 * populator and the reporter are shared with that object, which keeps them alive however long the
 * view holds it.
 */
#include "game/level_end_flow/QuitConsequences.h"

#include "liveops/consequences/Consequences.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::LevelEndFlow {

namespace {

class Showing final : public IQuitConsequenceShowing {
public:
    Showing(LevelEndConsequences consequences, std::shared_ptr<IConsequencesPopulator> populator,
            std::shared_ptr<ILevelEndConsequenceReporter> reporter)
        : consequences_(std::move(consequences)), populator_(std::move(populator)),
          reporter_(std::move(reporter)) {}

    // A display without its own consequences row gets one: the widgets side by side above, the
    // loss message below. The message is no child of the widgets' node, which each filling clears.
    void Populate(Engine::Transform& display) override {
        Engine::GameObject* object = display.gameObject();
        auto* row = object->GetComponent<ConsequencesDisplay>();
        // A second call on the same display finds the component added by the first and goes
        // straight to populating, so no nodes are doubled.
        if (row == nullptr) {
            row = object->AddComponent<ConsequencesDisplay>();
            // The row spans heights 0.35 to 1 and the message 0 to 0.3, which leaves a gap of 0.05
            // between them.
            Engine::GameObject* node = ViewTemplates::Child(*object, "ConsequencesNode", {0, 0.35f}, {1, 1});
            auto* layout = node->AddComponent<Engine::UI::HorizontalLayoutGroup>();
            layout->spacing = 40;
            layout->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
            layout->childForceExpandWidth = layout->childForceExpandHeight = false;
            row->consequencesNode = node;
            Engine::GameObject* text = ViewTemplates::Child(*object, "ConsequenceText", {0, 0}, {1, 0.3f});
            row->consequenceText =
                ViewTemplates::Label(*text, "Text", "", 52, Engine::Color(0.3f, 0.2f, 0.15f));
        }
        populator_->Populate(*row, consequences_);
    }
    void ReportShown() override { reporter_->ReportShown(consequences_); }
    void ReportDismissed() override { reporter_->ReportDismissed(consequences_); }

private:
    // Held by value, so a later gathering does not change a showing already under way.
    LevelEndConsequences consequences_;
    std::shared_ptr<IConsequencesPopulator> populator_;
    std::shared_ptr<ILevelEndConsequenceReporter> reporter_;
};

} // namespace

// Without a state object the answer is false.
bool LevelEndQuitConsequences::ShouldShowInteractiveConsequences() {
    return state_ != nullptr && state_->ShouldShowInteractiveConsequences();
}

std::shared_ptr<IQuitConsequenceShowing> LevelEndQuitConsequences::GatherForShowing() {
    return std::make_shared<Showing>(provider_->GetConsequences(), populator_, reporter_);
}

} // namespace Client::LevelEndFlow
