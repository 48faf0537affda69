// What the cluster service tells its lobbies.
#pragma once

#include <optional>
#include <string>

#include "engine/bit_stream.h"
#include "engine/enum_names.h"

namespace vorrak {

enum class ClusterNodeState { Available, Full };
VORRAK_ENUM(ClusterNodeState, Available, Full)

// An instance is `Running` once it listens.
enum class ClusterInstanceState { Starting, Running, Stopping, Stopped };
VORRAK_ENUM(ClusterInstanceState, Starting, Running, Stopping, Stopped)

// One machine that runs instances.
struct ClusterNode {
  void Write(BitStream& stream) const;
  static ClusterNode Read(BitStream& stream);

  int id = 0;
  std::string publicAddress;
  ClusterNodeState state = ClusterNodeState::Available;
};

// One process that the cluster started.
struct ClusterInstance {
  void Write(BitStream& stream) const;
  static ClusterInstance Read(BitStream& stream);

  int id = 0;
  ClusterNode node;
  int processId = 0;
  int port = 0;
  std::string commandLine;
  ClusterInstanceState state = ClusterInstanceState::Starting;
};

struct ClusterStartRequest {
  enum class Status { Pending, Successful, Failed };

  bool IsDone() const { return status != Status::Pending; }
  bool IsSuccessful() const { return status == Status::Successful; }
  bool IsFailed() const { return status == Status::Failed; }

  std::string instanceType;
  std::string commandLine;
  Status status = Status::Pending;
  // After a success; also after a failure that came when the process had been started.
  std::optional<ClusterInstance> instance;
  std::string error;
};

// How an attempt to connect to the cluster service ended.
struct ClusterConnection {
  std::string host;
  int port = 0;
  int clientId = 0;
  std::string error;  // empty after a success
};

}  // namespace vorrak
