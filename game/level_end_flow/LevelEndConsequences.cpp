/*
 * Shows what a player loses at the end of a level and reports it. The provider turns the gathered
 * picks into a list of widgets with their loss texts, a populator clears the display, hands it the
 * widgets and sets one combined message, and the reporter logs the list when it is shown and when
 * it is dismissed. Order matters: the front entry is written to the shared state and the first two
 * supply the message. The widgets pass to the display, so a list is meant for one showing.
 */
#include "game/level_end_flow/LevelEndConsequences.h"

#include "base/logging/Log.h"
#include "core/analytics/IAnalytics.h"
#include "core/localization/L.h"
#include "game/level_end_flow/LogCategory.h"
#include "liveops/consequences/ConsequenceAnalytics.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace Client::LevelEndFlow {

using KorvaneModules::KorvaneLogging::Log;

void ConsequencesDisplay::AddConsequence(Engine::Transform* widget) {
    Engine::GameObject* node = consequencesNode.get();
    if (widget == nullptr || node == nullptr) return;
    widget->SetParent(node->transform(), false);
}

void ConsequencesDisplay::SetConsequenceText(const std::string& text) {
    Engine::UI::Text* label = consequenceText.get();
    if (label == nullptr) return;
    label->SetText(text);
    label->gameObject()->SetActive(!text.empty());
}

void ConsequencesDisplay::ClearConsequences() {
    Engine::GameObject* node = consequencesNode.get();
    if (node == nullptr) return;
    Engine::Transform* transform = node->transform();
    // Going down from the last index keeps the remaining indices valid even if a child leaves the
    // list at once: with three children the order is 2, 1, 0.
    for (int i = transform->childCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

LevelEndConsequences LevelEndConsequencesProvider::GetConsequences() {
    LevelEndConsequences consequences;
    for (const auto& pick : gatherer_->GetPickedConsequences()) {
        Engine::GameObject* widget = pick.Widget->gameObject();
        LevelEndConsequence consequence{pick.Identifier, widget->transform(), {}, {}, {}};
        // A widget without this component still gets its entry, with the three texts left empty.
        if (const auto* message = widget->GetComponent<Consequences::ConsequenceLossMessage>()) {
            consequence.FirstAndOnlyMessage = message->FirstAndOnlyMessage();
            consequence.FirstOfTwoMessages = message->FirstOfTwoMessages();
            consequence.SecondMessage = message->SecondMessage();
        }
        consequences.push_back(std::move(consequence));
    }
    return consequences;
}

void LevelEndConsequenceReporter::ReportShown(const LevelEndConsequences& consequences) {
    // Cleared first, so that an empty list does not leave the identifier of an earlier showing
    // behind. The state is written even when there is no analytics service.
    state_->SetHighestPriorityIdentifier("");
    if (consequences.empty()) return;
    state_->SetHighestPriorityIdentifier(consequences.front().Identifier);
    for (const auto& consequence : consequences)
        if (analytics_)
            analytics_->LogEvent(std::make_shared<KorvaneModules::Consequences::ConsequenceWidgetShownEvent>(
                consequence.Identifier));
}

void LevelEndConsequenceReporter::ReportDismissed(const LevelEndConsequences& consequences) {
    for (const auto& consequence : consequences)
        if (analytics_)
            analytics_->LogEvent(
                std::make_shared<KorvaneModules::Consequences::ConsequenceWidgetDismissedEvent>(
                    consequence.Identifier));
}

// No entries give an empty text and one gives its stand-alone message. With more, the first
// entry's text is a pattern filled with the second's: "You lose a life and {0}" with "your streak"
// gives "You lose a life and your streak". A third entry adds its widget but no words.
std::string ConsequencesPopulator::CombinedMessage(const LevelEndConsequences& consequences) {
    if (consequences.empty()) return {};
    if (consequences.size() == 1) return L::Get(consequences[0].FirstAndOnlyMessage);
    const std::string first = L::Get(consequences[0].FirstOfTwoMessages);
    try {
        return System::Format(first, L::Get(consequences[1].SecondMessage));
    } catch (const System::Exception& error) {
        // A translation with stray braces is shown as it stands rather than losing the view.
        Log::Error(LogCategory::Instance(), [&] { return std::string("Bad loss message: ") + error.what(); });
        return first;
    }
}

void ConsequencesPopulator::Populate(IConsequencesDisplay& display,
                                     const LevelEndConsequences& consequences) {
    // Clearing first keeps the widgets of an earlier call from piling up beside the new ones.
    display.ClearConsequences();
    for (const auto& consequence : consequences)
        display.AddConsequence(consequence.Widget);
    display.SetConsequenceText(CombinedMessage(consequences));
}

// A list with entries goes to the inner populator unchanged. For an empty one the text is set
// before the bundle is checked, so the question is shown even when no widget can be made.
void UnlimitedLivesFallbackPopulator::Populate(IConsequencesDisplay& display,
                                               const LevelEndConsequences& consequences) {
    if (!consequences.empty()) {
        inner_->Populate(display, consequences);
        return;
    }
    display.ClearConsequences();
    display.SetConsequenceText(L::Get(FallbackText));
    if (assets_ && assets_->AreAssetsAvailable())
        if (Engine::GameObject* widget = assets_->CreateInfiniteLifeWidget())
            display.AddConsequence(widget->transform());
}

} // namespace Client::LevelEndFlow
