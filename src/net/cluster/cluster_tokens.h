#pragma once

#include <string>

#include "net/connection.h"

namespace vorrak {

// The cluster service's callers hold its key, so they write their own tokens. `name` says who is calling.
TokenSource ClusterTokens(std::string key, std::string name);

}  // namespace vorrak
