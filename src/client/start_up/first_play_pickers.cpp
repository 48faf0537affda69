#include "client/start_up/first_play_pickers.h"

#include "engine/engine.h"
#include "engine/ui/text.h"

namespace vorrak {

VORRAK_TYPE(TitleScreenRegionSelectionView);
VORRAK_TYPE(LanguageSelectionView);

void TitleScreenRegionSelectionView::Describe(Type<TitleScreenRegionSelectionView>& type) {
  using Self = TitleScreenRegionSelectionView;
  type.Field("msgTxt", &Self::msgTxt)
      .Method("RegionButtonPressed", &Self::RegionButtonPressed)
      .Method("Show", &Self::Show)
      .Method("Hide", &Self::Hide);
}

void TitleScreenRegionSelectionView::SetMessage(const std::string& text) {
  if (msgTxt) msgTxt->SetText(text);
}

void LanguageSelectionView::Describe(Type<LanguageSelectionView>& type) {
  using Self = LanguageSelectionView;
  type.Method("SelectLanguage", &Self::SelectLanguage)
      .Method("Show", &Self::Show)
      .Method("Hide", &Self::Hide);
}

}  // namespace vorrak
