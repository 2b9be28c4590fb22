#pragma once

// The identifier lives with the asset-delivery interfaces, which name bundles by it.
#include "core/assets/AssetIdentifier.h"
