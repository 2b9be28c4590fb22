#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

class InstantiatorBase;

// On a template's root: tells the instance which instantiator made it.
class InstantiatorTraits : public Engine::ScriptBehaviour {
public:
    InstantiatorTraits() = default;
    InstantiatorTraits(const InstantiatorTraits& other) : Engine::ScriptBehaviour(other) {}

    InstantiatorBase* Instantiator() const;
    void SetInstantiator(InstantiatorBase* value);

private:
    Engine::Ref<InstantiatorBase> instantiator_;
};
