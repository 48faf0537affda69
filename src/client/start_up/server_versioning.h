#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class DialogWindow;

// Keeps a client that the servers no longer speak to from going on, and sends its player to the update.
class ServerVersioning : public Component {
 public:
  static void Describe(Type<ServerVersioning>& type);

  // Whether the backend asks for a newer protocol than this build's. A version of 0 asks for none.
  static bool RequiresUpdate(float titleVersion, float buildVersion);

  // Answers true at once when this build will do. Otherwise it asks the player to update, opens the
  // update page once they have read that, and answers false.
  Task Check(Callback<bool> isValid);

 private:
  Handle<DialogWindow> dialogWindow;
  std::string upgradePageUrl;
};

}  // namespace vorrak
