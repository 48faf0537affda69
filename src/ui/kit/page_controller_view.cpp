/*
 * Shows the page position, switches the arrows on and off, and reports clicks on them. It keeps no
 * page number: a click only raises an event, and the listener answers with SetPageInfo and the two
 * button states.
 */
#include "ui/kit/page_controller_view.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorrak {

VORRAK_TYPE(PageControllerView);

void PageControllerView::Describe(Type<PageControllerView>& type) {
  type.Field("pageInfo", &PageControllerView::pageInfo)
      .Field("nextBtn", &PageControllerView::nextBtn)
      .Field("prevBtn", &PageControllerView::prevBtn)
      .Method("NextPageClick", &PageControllerView::NextPageClick)
      .Method("PreviousPageClick", &PageControllerView::PreviousPageClick);
}

void PageControllerView::SetPageInfo(int current, int total) {
  if (!pageInfo) return;
  // The numbers are printed as given, with no offset, so the caller counts from 1: 2 and 5 give
  // "Page 2 of 5" in English.
  pageInfo->SetText(
      fmt::format("{} {} {} {}", Loc::Get("General/page"), current, Loc::Get("General/of"), total));
}

void PageControllerView::SetPrevBtnState(bool interactable) {
  if (prevBtn) prevBtn->SetInteractable(interactable);
}

void PageControllerView::SetNextBtnState(bool interactable) {
  if (nextBtn) nextBtn->SetInteractable(interactable);
}

void PageControllerView::Awake() {
  // Must run before the first SetPageInfo, or that text would be kept as the default.
  if (pageInfo) defaultText = pageInfo->GetText();
}

void PageControllerView::Turn(const Event<>& clicked) {
  // Reset before the event is raised; the other way round, it would overwrite what a listener had
  // just set through SetPageInfo.
  if (pageInfo) pageInfo->SetText(defaultText);
  clicked.Raise();
}

}  // namespace vorrak
