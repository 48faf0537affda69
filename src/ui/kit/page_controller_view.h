/*
 * Turns arrow clicks into events for whoever owns the paged data, and displays what that owner
 * reports back.
 */
#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class Button;
class Text;

// "Page 2 of 5" between two arrows. Each of the three widgets is optional.
class PageControllerView : public Component {
 public:
  static void Describe(Type<PageControllerView>& type);

  // Both click methods share Turn and differ only in the event they hand it.
  void NextPageClick() { Turn(NextPageClicked); }
  void PreviousPageClick() { Turn(PreviousPageClicked); }
  void SetPageInfo(int current, int total);
  void SetPrevBtnState(bool interactable);
  void SetNextBtnState(bool interactable);

  Event<> NextPageClicked;
  Event<> PreviousPageClicked;

 private:
  void Awake() override;
  void Turn(const Event<>& clicked);

  Handle<Text> pageInfo;
  Handle<Button> nextBtn;
  Handle<Button> prevBtn;
  // The label's text as read in Awake, shown between a click and the next SetPageInfo.
  std::string defaultText;
};

}  // namespace vorrak
