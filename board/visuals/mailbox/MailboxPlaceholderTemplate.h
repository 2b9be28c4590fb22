#pragma once

#include "board/visuals/board/ElementView.h"
#include "platform/engine/core/Forward.h"

#include <cstdint>
#include <functional>
#include <string>

namespace BoardEngine::MailboxPlaceholderTemplate {

// The fruit basket ("Cooler") of the shipped piece definition holds three fruits.
constexpr std::int32_t FruitBasketMaxFruits = 3;
constexpr const char* MailboxParticlesPath = "BoardEffects/MailboxParticles";
// Under the goal templates' folder, as the goal panel finds an element's own flying piece.
constexpr const char* MailItemPath = "VisualGoals/FlyingElement/Mailbox";

// The mailbox with its sounds and destroy particles; the fruit basket, lid, fruits and sounds.
void BuildMailbox(Engine::GameObject& root);
void BuildMailboxParticles(Engine::GameObject& root);
void BuildFruitBasket(Engine::GameObject& root);
// The views above by catalogue id; none for other ids.
std::function<void(Engine::GameObject&)> BuilderFor(const std::string& pieceId);
// Registers the component types, the mail item and the particles above. Safe to call again.
void Register();

// Its entry among the board's views, which the build finds in this header.
inline constexpr ElementViewEntry View{&Register, &BuilderFor};

} // namespace BoardEngine::MailboxPlaceholderTemplate
