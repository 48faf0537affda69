#pragma once

#include "engine/component.h"
#include "services/answers.h"

namespace vorrak {

class InviteRewards;

// Invites friends through the social network and claims the bonus for it from the lobby.
class FacebookInviter : public Component {
 public:
  static void Describe(Type<FacebookInviter>& type);

  // Logs in there first if need be. `success` gets the bonus, and is not called when the lobby gives none.
  void Invite(Callback<int> success, ErrorCallback error);
  void InviteFriends(Callback<int> success, ErrorCallback error);

  Handle<InviteRewards> rewards;

 private:
  void AwaitBonus(Callback<int> success);

  Callback<int> pendingBonus;
  bool listensForBonus = false;
};

}  // namespace vorrak
