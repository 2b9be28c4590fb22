#pragma once

// The support tests' account: names and a cloud user set by the test.
#include "tests/support/account/FakeAccount.h"

namespace SupportFakes {
using NamedAccount = KorvaneModules::AccountModule::FakeAccount;
} // namespace SupportFakes
