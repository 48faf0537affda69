#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/lobby/lobby_connecter.h"

namespace vorrak {

// A lobby link that is always up. It keeps what was sent, and the test plays the lobby's calls.
class ScriptedLobby : public Component, public ILobbyConnecter {
 public:
  struct Sent {
    std::string name;
    BitStream arguments;
  };

  ConnectionStatus Status() const override { return ConnectionStatus::Connected; }
  bool Connect() override { return true; }
  void Disconnect(bool) override {}
  Region GetRegion() const override { return Region::Local; }
  void SetRegion(Region) override {}
  void ChangeRegion(Region) override {}
  int TimeZoneOffset() const override { return 0; }
  void AddListener(Object& listener) override { listeners.push_back({listener, &listener}); }
  void RemoveListener(const Object& listener) override;
  void Send(std::string_view name, const BitStream& arguments) override {
    sent.push_back({std::string(name), arguments});
  }

  // Runs the call on every listener that declares it, as the link does.
  template <class... Args>
  void Deliver(std::string_view name, const Args&... args) {
    DeliverStream(name, BitStream::Of(args...));
  }
  // By address, so that it can be asked about a listener that is gone.
  bool IsListening(const Object* listener) const;

  std::vector<Sent> sent;

 private:
  struct Listener {
    Handle<Object> handle;
    const Object* address;
  };

  void DeliverStream(std::string_view name, const BitStream& arguments);

  std::vector<Listener> listeners;
};

}  // namespace vorrak
