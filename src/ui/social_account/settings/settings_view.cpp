/*
 * Connects the settings page's sliders, account buttons and region toggles to the rest of the game
 * through events. Volumes travel both ways: BindVolumes sends slider changes to the audio settings
 * and lets the initial audio values place the sliders. A region choice takes two steps, since a
 * click only marks the toggle and opens a dialog, and the answer decides whether RegionChosen is
 * raised. SetRegion must have found the current region before clicks on the toggles count.
 */
#include "ui/social_account/settings/settings_view.h"

#include "content/settings/lobby_servers.h"
#include "core/loc.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/dialog_window.h"
#include "presentation/sound/game_audio_settings.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

void ShowButton(const Handle<Button>& button, bool isShown) {
  if (button) button->Host().SetActive(isShown);
}

// The strength goes in as the colour's alpha unchanged, so a slider at 0.5 gives a
// half-transparent glow.
void SetGlow(const Handle<Image>& glow, float strength) {
  if (glow) glow->color.a = strength;
}

}  // namespace

VORRAK_TYPE(SettingsView);

void SettingsView::RegionToggle::Describe(Type<RegionToggle>& type) {
  type.Field("regionName", &RegionToggle::regionName)
      .Field("region", &RegionToggle::region)
      .Field("toggle", &RegionToggle::toggle);
}

void SettingsView::Describe(Type<SettingsView>& type) {
  type.Field("musicSlider", &SettingsView::musicSlider)
      .Field("sfxSlider", &SettingsView::sfxSlider)
      .Field("musicGlowImg", &SettingsView::musicGlowImg)
      .Field("sfxGlowImg", &SettingsView::sfxGlowImg)
      .Field("versionTxt", &SettingsView::versionTxt)
      .Field("regionToggles", &SettingsView::regionToggles)
      .Field("loginBtn", &SettingsView::loginBtn)
      .Field("logoutBtn", &SettingsView::logoutBtn)
      .Field("linkbtn", &SettingsView::linkbtn)
      .Field("updateEmailandPswdBtn", &SettingsView::updateEmailandPswdBtn)
      .Field("dialogWindow", &SettingsView::dialogWindow)
      .Field("LinkOperationStarted", &SettingsView::LinkOperationStarted)
      .Field("LinkOperationFinished", &SettingsView::LinkOperationFinished)
      .Field("LinkErrorOccurred", &SettingsView::LinkErrorOccurred)
      .Field("onAccountUpdated", &SettingsView::onAccountUpdated)
      .Method("OnMusicSliderChange", &SettingsView::OnMusicSliderChange)
      .Method("OnSFXSliderChange", &SettingsView::OnSFXSliderChange)
      .Method("OnLoginClicked", &SettingsView::OnLoginClicked)
      .Method("OnLogoutClick", &SettingsView::OnLogoutClick)
      .Method("OnQuitClick", &SettingsView::OnQuitClick)
      .Method("OnUpdateEmailAndPasswordClicked", &SettingsView::OnUpdateEmailAndPasswordClicked)
      .Method("OnFBLinkClicked", &SettingsView::OnFBLinkClicked)
      .Method("OnRegionClick", &SettingsView::OnRegionClick);
}

void SettingsView::Start() {
  const std::optional<bool> isLoggedIn = GetUserLoggedInStatus.Ask();
  // With no answer about the login, both buttons stay as the scene set them. Otherwise exactly one
  // of the two is shown.
  if (!isLoggedIn) return;
  ShowButton(loginBtn, !*isLoggedIn);
  ShowButton(logoutBtn, *isLoggedIn);
}

void SettingsView::BindVolumes(Object& owner, GameAudioSettings& audio) {
  // The handlers run after this method has returned, so they hold copies of a handle and not the
  // reference parameter.
  const Handle<GameAudioSettings> volumes = audio;
  MusicSliderChanged.Add(owner, [volumes](float amount) { volumes->SetMusicSlider(amount); });
  SFXSliderChanged.Add(owner, [volumes](float amount) { volumes->SetSFXSlider(amount); });
  audio.InitialAudioValuesSet.Add(owner, [view = Handle(this)](GameAudioSettings::AudioValues values) {
    view->SetInitialMusicSliderPos(values.music);
    view->SetInitialSFXSliderPos(values.sfx);
  });
}

// Both sliders must be set in the scene: unlike the texts, glows and buttons, they are used
// without a test.
float SettingsView::MusicSlider() const {
  return musicSlider->GetValue();
}

float SettingsView::SFXSlider() const {
  return sfxSlider->GetValue();
}

void SettingsView::SetInitialMusicSliderPos(float amount) {
  musicSlider->SetValue(amount);
}

void SettingsView::SetInitialSFXSliderPos(float amount) {
  sfxSlider->SetValue(amount);
}

void SettingsView::SetVersion(const std::string& version) {
  ShowText(versionTxt, version);
}

void SettingsView::SetLinkButtonStatus(bool isShown) {
  ShowButton(linkbtn, isShown);
}

void SettingsView::SetUpdateButtonStatus(bool isShown) {
  ShowButton(updateEmailandPswdBtn, isShown);
}

void SettingsView::OnMusicSliderChange() {
  // The glow follows the slider first, then listeners hear the same value.
  SetGlow(musicGlowImg, MusicSlider());
  MusicSliderChanged.Raise(MusicSlider());
}

void SettingsView::OnSFXSliderChange() {
  SetGlow(sfxGlowImg, SFXSlider());
  SFXSliderChanged.Raise(SFXSlider());
}

void SettingsView::OnFBLinkClicked() {
  // First, so that an answer which comes at once is not covered by the waiting look.
  LinkOperationStarted.Raise();
  FBLinkClicked.Raise();
}

// Takes the first entry with this region. If the list has none, the current toggle becomes empty,
// each toggle is switched off, and OnRegionClick ignores clicks until a known region is set.
void SettingsView::SetRegion(Region region) {
  const auto entry = std::ranges::find(regionToggles, region, &RegionToggle::region);
  currentRegionToggle = entry == regionToggles.end() ? nullptr : entry->toggle;
  MarkRegion(currentRegionToggle);
}

void SettingsView::MarkRegion(const Handle<Toggle>& marked) {
  // Sets the whole row and not just the marked toggle, so the previous mark goes out in the same
  // pass. An entry without a toggle is not allowed here.
  for (const RegionToggle& entry : regionToggles) entry.toggle->SetOnSilently(entry.toggle == marked);
}

void SettingsView::OnRegionClick(Toggle& toggle) {
  // A click on the region already in use needs no question, so no dialog opens.
  if (!currentRegionToggle || currentRegionToggle == &toggle) return;
  const auto entry = std::ranges::find(regionToggles, Handle(&toggle), &RegionToggle::toggle);
  if (entry == regionToggles.end()) return;

  // The mark moves at once, but currentRegionToggle keeps the old region until the player
  // confirms. Going from A to B, B is marked while the dialog is open; a cancel marks A again, and
  // a confirmation makes B current and raises RegionChosen.
  MarkRegion(entry->toggle);
  // The entry is copied into the handler, because the iterator is local to this call and the
  // answer comes later.
  dialogWindow->ConfirmedButtonClicked.Add(*this, [this, selected = *entry] {
    currentRegionToggle = selected.toggle;
    RegionChosen.Raise(selected.region);
  });
  // Reads the current toggle when the dialog is cancelled, not when it is opened.
  dialogWindow->CanceledButtonClicked.Add(*this, [this] { MarkRegion(currentRegionToggle); });
  dialogWindow->SetConfirmButtonText(Loc::Get("General/yes"));
  // Shown last, after both handlers and the button text are in place. The translated sentence
  // carries the mark <regionName>, which is replaced with the clicked entry's name.
  dialogWindow->ShowConfirmation(
      Replace(Loc::Get("DialogMessages/region_change_confirm"), "<regionName>", entry->regionName));
}

}  // namespace vorrak
