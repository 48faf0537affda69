#include "net/cluster/cluster_records.h"

namespace vorrak {

void ClusterNode::Write(BitStream& stream) const {
  stream.Write(id);
  stream.Write(publicAddress);
  stream.Write(state);
}

ClusterNode ClusterNode::Read(BitStream& stream) {
  return {stream.Read<int>(), stream.Read<std::string>(), stream.Read<ClusterNodeState>()};
}

void ClusterInstance::Write(BitStream& stream) const {
  stream.Write(id);
  stream.Write(node);
  stream.Write(processId);
  stream.Write(port);
  stream.Write(commandLine);
  stream.Write(state);
}

ClusterInstance ClusterInstance::Read(BitStream& stream) {
  return {stream.Read<int>(), stream.Read<ClusterNode>(), stream.Read<int>(),
          stream.Read<int>(), stream.Read<std::string>(), stream.Read<ClusterInstanceState>()};
}

}  // namespace vorrak
