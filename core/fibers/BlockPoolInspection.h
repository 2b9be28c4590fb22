#pragma once

#include "core/fibers/BlockPool.h"
#include "platform/engine/core/BlockPoolInspection.h"
