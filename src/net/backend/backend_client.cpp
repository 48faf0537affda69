/*
 * Holds a player's session and sends requests under its ticket. User-data writes queue in
 * `writes`, whose front is the one under way; its answer, good or bad, runs FinishOldestWrite,
 * which posts the next. Logins pass through AfterTakingSession, so the session changes before the
 * caller hears of it.
 */
#include "net/backend/backend_client.h"

#include "engine/world.h"

namespace vorrak {

BackendClient& BackendClient::Current() {
  return PerWorld<BackendClient>();
}

BackendClient::BackendClient() : BackendCaller({.attempts = 3, .secondsEach = 8}) {}

void BackendClient::TakeSession(const backend::Login& login) {
  ticket = login.ticket;
  playerId = login.playerId;
}

void BackendClient::Send(backend::UpdateUserData update, Callback<backend::Done> success,
                         Callback<backend::Error> failure) {
  // The ticket is stored with the write, so a login that happens while it waits does not redirect
  // it to another player.
  writes.push_back({std::move(update), ticket, std::move(success), std::move(failure)});
  // A size of 1 means that nothing was under way; otherwise FinishOldestWrite posts this write in
  // its turn.
  if (writes.size() == 1) PostOldestWrite();
}

TokenSource BackendClient::Tokens(Audience audience) {
  return [audience](const Callback<std::optional<ConnectToken>>& answer) {
    // Looked up when a token is asked for, not when the source is made.
    BackendClient& client = Current();
    const auto onToken = [answer](const backend::IssuedToken& issued) {
      answer(ConnectToken::FromText(issued.token));
    };
    const auto onError = [answer](const backend::Error& error) {
      LogWarning("No connect token: {}", error.Formatted());
      answer(std::nullopt);
    };
    client.Send(backend::GetConnectToken{audience}, {client, onToken}, {client, onError});
  };
}

Callback<backend::Login> BackendClient::AfterTakingSession(Callback<backend::Login> success,
                                                           bool onlyIfCreated) {
  return {*this, [this, success = std::move(success), onlyIfCreated](const backend::Login& login) {
            // With `onlyIfCreated` set, a login to an existing account leaves the old ticket in
            // place, yet `success` still gets the new login.
            if (login.newlyCreated || !onlyIfCreated) TakeSession(login);
            success(login);
          }};
}

void BackendClient::PostOldestWrite() {
  Post(writes.front().update, writes.front().ticket, {*this, [this] { FinishOldestWrite().success({}); }},
       {*this, [this](const backend::Error& error) { FinishOldestWrite().failure(error); }});
}

// Removes the front and posts the next write before the caller runs the returned callback. A Send
// from inside that callback therefore meets a queue whose front is already under way, or an empty
// one.
BackendClient::Write BackendClient::FinishOldestWrite() {
  Write finished = std::move(writes.front());
  writes.pop_front();
  if (!writes.empty()) PostOldestWrite();
  return finished;
}

}  // namespace vorrak
