/*
 * Extracts the bearer credential from a request and encodes an Error as a JSON response.
 */
#include "backend/message.h"

#include "net/backend/json_codec.h"

namespace vorrak::backend {

std::string_view Request::Credential() const {
  constexpr std::string_view kScheme = "Bearer ";
  // The result points into `authorization`, so it must not outlive this Request. Any other scheme
  // gives an empty view.
  return authorization.starts_with(kScheme) ? std::string_view(authorization).substr(kScheme.size()) : "";
}

Response Response::Of(const Error& error) {
  return {error.httpStatus, EncodeJson(error)};
}

}  // namespace vorrak::backend
