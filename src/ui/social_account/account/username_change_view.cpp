/*
 * Passes a typed name to the listeners of ConfirmClicked once the validator accepts it, and tells
 * the scene of refusals and results through events.
 */
#include "ui/social_account/account/username_change_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/social_account/account/input_validators.h"

namespace vorrak {

VORRAK_TYPE(UsernameChangeView);

void UsernameChangeView::Describe(Type<UsernameChangeView>& type) {
  type.Field("validator", &UsernameChangeView::validator)
      .Field("usernameInput", &UsernameChangeView::usernameInput)
      .Field("ValidatedField", &UsernameChangeView::ValidatedField)
      .Field("ChangeSuccessful", &UsernameChangeView::ChangeSuccessful)
      .Field("ChangeError", &UsernameChangeView::ChangeError)
      .Method("OnConfirmButtonClicked", &UsernameChangeView::OnConfirmButtonClicked);
}

void UsernameChangeView::OnConfirmButtonClicked() {
  // Without a validator any text goes through. A refusal shows the validator's own message, and
  // ConfirmClicked is not raised.
  if (validator && !validator->Validate()) {
    ChangeError.Raise(validator->ErrorMessage());
    return;
  }
  ConfirmClicked.Raise(usernameInput ? usernameInput->GetText() : std::string());
  ValidatedField.Raise();
}

}  // namespace vorrak
