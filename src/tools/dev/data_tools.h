#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/task.h"

namespace vorrak {

// Writes a page of the rating leaderboard to the log as "position,player id,name" lines. It asks through
// the client's own door to the backend, as the logged-in player.
class LeaderboardFetcher : public Component {
 public:
  static void Describe(Type<LeaderboardFetcher>& type);

  // Rows asked for at once.
  static constexpr int kPageSize = 50;

  bool IsDone() const { return isDone; }
  // The backend refused; the log says why.
  bool HasFailed() const { return hasFailed; }

  // Player id and display name, in the order of the board.
  std::vector<std::pair<std::string, std::string>> players;
  // The rows before the page.
  int startPos = 450;

 private:
  void Start() override;
  Task List(std::vector<LeaderboardRow> rows);

  bool isDone = false;
  bool hasFailed = false;
};

// Holds the lists for maintenance work on the backend: who gets, loses or uses up which items, and whose
// accounts go. It does nothing by itself.
class BackendUtils : public Component {
 public:
  static void Describe(Type<BackendUtils>& type);

  std::vector<std::string> playersToGrantItem;
  std::string itemToGrant;
  std::vector<std::string> playersToRevokeItems;
  std::vector<std::string> itemsToRevoke;
  std::vector<std::string> playersToConsumeItems;
  std::vector<std::string> itemsToConsume;
  std::vector<std::string> playersToDelete;
};

// Where a developer's own match server was built, from the local preference "serverPath".
class RunLocalTestServer : public Component {
 public:
  static void Describe(Type<RunLocalTestServer>& type);

  std::string localServerPath;

 private:
  void Start() override;
};

namespace components {

// One recorded web exchange. Secrets in the body and the answer are stored redacted.
struct Tape {
  static void Describe(Type<Tape>& type);

  std::string url;
  std::string post;
  // The answer, or the error text of a failed request.
  std::string text;
  bool isError = false;
};

// A recording of web exchanges, in the order they were made.
class VCR : public Asset {
 public:
  static void Describe(Type<VCR>& type);

  std::vector<Tape> tapes;
};

// Answers web requests from a recording, so that backend calls can run without the backend; a request
// that the recording lacks is made for real and recorded.
class WWW_VCR : public Component {
 public:
  static void Describe(Type<WWW_VCR>& type);

  struct RequestParams {
    std::string url;
    // Sent as a POST when not empty.
    std::string postData;
    std::map<std::string, std::string> headers;
    std::function<void(const std::string&)> setWWWResponse;
    std::function<void(const std::string&)> setWWWError;
  };

  // The text with the values of secret-looking fields ("password", "token", "key", ...) blanked out, in
  // JSON and in form-encoded text alike.
  static std::string Redact(std::string_view text);

  // Answers through the request's callbacks, once.
  Task GetResponse(RequestParams request);

  // Not read.
  float responseDelay = 0;
  std::shared_ptr<VCR> vcrFile;
  // Always makes the real request.
  bool forceWWWRequest = false;
  // Makes no recording.
  bool disableWrite = false;

 private:
  Task MakeRealRequest();

  RequestParams requestParams;
};

}  // namespace components
}  // namespace vorrak
