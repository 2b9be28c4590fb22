#include "core/instantiator/InstantiatorTraits.h"

#include "core/instantiator/InstantiatorBase.h"

InstantiatorBase* InstantiatorTraits::Instantiator() const { return instantiator.get(); }
void InstantiatorTraits::SetInstantiator(InstantiatorBase* value) { instantiator = Engine::Ref<InstantiatorBase>(value); }
