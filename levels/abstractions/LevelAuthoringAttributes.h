#pragma once

#include "platform/engine/core/FieldDecoratorAttribute.h"

namespace KorvaneModules::LevelAbstractions {

// Markers for the level authoring tools, which offer the known identifiers for the text fields
// they decorate; they carry no data and do nothing at run time.
class LevelDifficultyIdentifiersAttribute final : public Engine::FieldDecoratorAttribute {};
class LevelTypeIdentifiersAttribute final : public Engine::FieldDecoratorAttribute {};
class RaviZezuContextIdentifiersAttribute final : public Engine::FieldDecoratorAttribute {};
class UseAsRaviZezuIdentifiersAttribute final {};

} // namespace KorvaneModules::LevelAbstractions
