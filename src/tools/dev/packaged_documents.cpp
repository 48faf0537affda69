/*
 * Reads the document as soon as it is requested but holds the answer until Poll, so a request is
 * never finished from inside Start.
 */
#include "tools/dev/packaged_documents.h"

#include <utility>

#include "engine/assets.h"

namespace vorrak {

void PackagedDocuments::Start(const HttpRequest& request, Finish finish) {
  const std::string name = request.url.substr(request.url.rfind('/') + 1);
  const std::optional<std::string> text = Assets::ReadFile("backend/documents/shared/" + name);
  HttpResponse response = text ? HttpResponse{200, *text, ""} : HttpResponse{404, "", "no document " + name};
  answers.emplace_back([finish = std::move(finish), response = std::move(response)] { finish(response); });
}

void PackagedDocuments::Poll() {
  // The list is emptied before the answers run, so a request started by one of them waits for the
  // next Poll instead of changing the list being walked.
  for (const auto& answer : std::exchange(answers, {})) answer();
}

}  // namespace vorrak
