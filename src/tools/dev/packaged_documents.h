#pragma once

#include <functional>
#include <vector>

#include "net/http/http.h"

namespace vorrak {

// Answers each request for a content document with the packaged copy of that name, so that a developer
// scene needs no backend. Anything else gets a 404.
class PackagedDocuments : public HttpTransport {
 public:
  void Start(const HttpRequest& request, Finish finish) override;
  void Poll() override;

 private:
  std::vector<std::function<void()>> answers;
};

}  // namespace vorrak
