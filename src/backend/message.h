// HTTP as the service sees it.
#pragma once

#include <string>

#include "net/backend/error.h"

namespace vorrak::backend {

struct Request {
  // Without the query.
  std::string_view Path() const { return std::string_view(target).substr(0, target.find('?')); }
  // What the "Authorization: Bearer" header holds: a login ticket or the server key.
  std::string_view Credential() const;

  std::string method;
  std::string target;
  std::string authorization;
  std::string requestId;
  std::string body;
};

struct Response {
  static Response Of(const Error& error);

  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

}  // namespace vorrak::backend
