#pragma once

#include "net/http/http.h"

namespace vorrak {

// HTTP and HTTPS over real sockets. It never blocks, and its time-outs run on the machine's clock.
std::unique_ptr<HttpTransport> MakeCurlTransport();

}  // namespace vorrak
