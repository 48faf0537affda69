// The vocabulary that every kind of link shares.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "net/connect_token.h"

namespace vorrak {

// Why a link could not be opened, or why it ended. `NoError` is an orderly end.
enum class ConnectionError {
  NoError,
  AlreadyInUse,
  InvalidAddress,
  CouldNotListen,
  ConnectionFailed,
  ConnectionLost,
  TimedOut,
  ServerFull,
  IncompatibleVersion,
  ProtocolViolation,
  TokenMissing,
  TokenForged,
  TokenExpired,
  TokenReplayed,
  TokenForOtherServer,
};
VORRAK_ENUM(ConnectionError, NoError, AlreadyInUse, InvalidAddress, CouldNotListen, ConnectionFailed,
            ConnectionLost, TimedOut, ServerFull, IncompatibleVersion, ProtocolViolation, TokenMissing,
            TokenForged, TokenExpired, TokenReplayed, TokenForOtherServer)

enum class ConnectionStatus { Disconnected, Connecting, Connected, Disconnecting };
VORRAK_ENUM(ConnectionStatus, Disconnected, Connecting, Connected, Disconnecting)

// Whether the other end is told of a close, after everything that was sent before it.
enum class Notify { No, Yes };

// How long a close waits for its last messages to leave.
inline constexpr int kCloseTimeoutMs = 200;

struct Endpoint {
  // "127.0.0.1:7100"
  std::string ToString() const { return address + ":" + std::to_string(port); }
  auto operator<=>(const Endpoint&) const = default;

  std::string address;
  int port = 0;
};

struct HostOptions {
  // 0 takes any free port.
  int port = 0;
  int maxConnections = 32;
  std::string bindAddress = "127.0.0.1";
  // With a key, only clients with a good token get in, and their links are sealed.
  std::optional<TokenKey> key;
  // Connections that have not proved themselves yet, from one address and in all. Past either, the oldest
  // of those from that address, or from the address that holds most, is closed, so that idle sockets cannot
  // keep a real player out.
  int maxUnprovenPerAddress = 64;
  int maxUnproven = 1024;
};

// Where a connecting client gets its token. The link counts as connecting while it waits for the answer,
// and fails with `TokenMissing` when that is empty. An empty source connects without a token.
using TokenSource = std::function<void(Callback<std::optional<ConnectToken>> answer)>;

inline TokenSource WithToken(ConnectToken token) {
  return [token = std::move(token)](const Callback<std::optional<ConnectToken>>& answer) { answer(token); };
}

}  // namespace vorrak
