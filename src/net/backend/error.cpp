/*
 * Builds backend errors from a code and turns them into readable text. Error::Of takes the HTTP
 * status and its text from the table in HttpStatusOf and the code's name from Boost.Describe, so
 * an ErrorCode needs its entry in BOOST_DESCRIBE_ENUM to be named.
 */
#include "net/backend/error.h"

#include <boost/describe/enum_to_string.hpp>
#include <utility>

namespace vorrak::backend {
namespace {

std::pair<int, const char*> HttpStatusOf(ErrorCode code) {
  using enum ErrorCode;
  switch (code) {
    case InvalidEmailOrPassword:
    case InvalidSocialToken:
    case NotAuthenticated:
      return {401, "Unauthorized"};
    case KeyNotWritable:
    case SocialLoginDisabled:
      return {403, "Forbidden"};
    case AccountNotFound:
    case ItemNotFound:
    case CatalogNotFound:
    case NotFound:
      return {404, "Not Found"};
    case MethodNotAllowed:
      return {405, "Method Not Allowed"};
    case EmailNotAvailable:
    case UsernameNotAvailable:
    case DisplayNameNotAvailable:
    case AlreadyLinked:
    case ItemChanged:
    case DataChanged:
    case AlreadyOwned:
    case RequestIdReused:
      return {409, "Conflict"};
    case RequestTooLarge:
      return {413, "Payload Too Large"};
    case InternalError:
      return {500, "Internal Server Error"};
    case ServiceUnavailable:
      return {503, "Service Unavailable"};
    case ConnectionError:
    case MalformedAnswer:
      // Both codes arise on the client's side, so there is no HTTP status to report. BackendCaller
      // may put a real one in afterwards.
      return {0, ""};
    // Codes that are not listed above, such as WrongPrice or TooManyFriends, count as bad
    // requests. A new code lands here too unless it gets a case.
    default:
      return {400, "Bad Request"};
  }
}

}  // namespace

Error Error::Of(ErrorCode code, std::string message) {
  const auto [status, text] = HttpStatusOf(code);
  return {.httpStatus = status,
          .httpText = text,
          .code = static_cast<int>(code),
          .codeName = boost::describe::enum_to_string(code, "Unknown"),
          .message = std::move(message)};
}

std::string Error::Formatted() const {
  std::string text = message.empty() ? "Backend error" : message;
  if (!details) return text;
  text += ": ";
  const char* separator = "";
  for (const auto& [field, messages] : *details) {
    // The exchange yields "" once and ", " from then on, across fields too: email with "a" and "b"
    // and name with "c" give "a, b, c".
    for (const std::string& detail : messages) text += std::exchange(separator, ", ") + detail;
  }
  return text;
}

}  // namespace vorrak::backend
