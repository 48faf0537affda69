#pragma once

#include "net/network_view.h"

namespace vorrak {

class EconomyCatalog;
class EnemyWaveSpawner;
class NetworkGameServer;
class ServerGameLogic;
class ServerMatchNetworkOperationsFascade;

// One of the match server's components, which all sit on the object "Logic" and share its view.
class MatchComponent : public NetworkComponent {
 protected:
  static ServerGameLogic& Logic();
  static NetworkGameServer& Server();
  static ServerMatchNetworkOperationsFascade& Clients();
  static EnemyWaveSpawner& Waves();
  // Throws until the content has loaded.
  static const EconomyCatalog& Catalog();

  template <class T>
  T& Sibling() const {
    return *GetComponent<T>();
  }
};

}  // namespace vorrak
