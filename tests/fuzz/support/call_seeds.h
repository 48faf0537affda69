// Calls to a Ledger as a link carries them, for the seeds of the call targets.
#pragma once

#include <vector>

#include "net/wire.h"

namespace vorrak {

// Each is the call's hash followed by its arguments.
std::vector<Bytes> LedgerCalls();

}  // namespace vorrak
