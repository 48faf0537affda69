/*
 * Finds a lobby region from a web lookup of the device's country, and runs a panel of toggles for
 * picking an environment and a region by index. Detect starts Lookup as a routine, which fetches,
 * parses and maps the answer before it calls back. The panel shares no state with the lookup: it
 * takes its labels from outside and reports the confirmed pair of indexes through an event.
 */
#include "client/start_up/region_detector.h"

#include <array>
#include <utility>

#include "engine/data/value.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/http/http.h"

namespace vorrak {
namespace {

constexpr auto kCountryCodeKey = "countryCode";

int FirstOn(const std::vector<Handle<Toggle>>& toggles) {
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    // An empty slot can't be on, but it still counts as a position: with an empty slot first and
    // the second toggle on, the result is 1.
    if (toggles[i] && toggles[i]->IsOn()) return static_cast<int>(i);
  }
  return 0;
}

void SetLabels(const std::vector<Handle<Toggle>>& toggles, const std::vector<std::string>& names) {
  // The shorter list sets the end, so surplus toggles keep their old text and surplus names are
  // dropped.
  for (std::size_t i = 0; i < toggles.size() && i < names.size(); ++i) {
    if (!toggles[i]) continue;
    if (Handle<Text> label = toggles[i]->Host().GetComponentInChildren<Text>(Inactive::Include)) {
      label->SetText(names[i]);
    }
  }
}

}  // namespace

VORRAK_TYPE(RegionDetector);
VORRAK_TYPE(RegionSelectionView);

void RegionDetector::Describe(Type<RegionDetector>& type) {
  type.Field("lookupAddress", &RegionDetector::lookupAddress);
}

Region RegionDetector::ToRegion(const std::string& countryCode) {
  static constexpr std::array<std::pair<std::string_view, Region>, 9> kCountries{{
      {"US", Region::NorthAmericaEastProd},
      {"TR", Region::Turkey},
      {"TUR", Region::Turkey},
      {"IE", Region::Ireland},
      {"IRL", Region::Ireland},
      {"PR", Region::Caribbean},
      {"PRI", Region::Caribbean},
      {"KR", Region::Seoul},
      {"KOR", Region::Seoul},
  }};
  for (const auto& [code, region] : kCountries) {
    // The whole code must match: "TR" gives Turkey, while "tr" matches no row and falls through to
    // Local.
    if (countryCode == code) return region;
  }
  return Region::Local;
}

void RegionDetector::Detect(Callback<Region> onRegionDetected) {
  StartRoutine(Lookup(std::move(onRegionDetected)));
}

// The callback is taken by value, because it must outlive the wait for the answer. It is called
// only at the end, so a caller hears nothing after an early return and shouldn't wait for a reply.
Task RegionDetector::Lookup(Callback<Region> onRegionDetected) {
  if (lookupAddress.empty()) {
    LogError("No address is set for the region lookup");
    co_return;
  }
  HttpResponse response;
  co_await Http::Fetch({.url = lookupAddress}, response);
  if (!response.Succeeded()) {
    LogError("Region lookup failed: {}", response.error);
    co_return;
  }
  if (response.body.empty()) co_return;
  LogInfo("{}", response.body);
  std::string countryCode;
  try {
    const Value answer = Value::ParseJson(response.body, "region lookup");
    // Find is asked only of a map, and AsString only of a string. Valid JSON of another shape
    // leaves countryCode empty, which ToRegion turns into Local.
    if (const Value* code = answer.IsMap() ? answer.Find(kCountryCodeKey) : nullptr;
        code && code->IsString()) {
      countryCode = code->AsString();
    }
  } catch (const DataError& error) {
    LogError("Region lookup answered no JSON: {}", error.what());
    co_return;
  }
  // Called outside the try, so a DataError thrown by the callback isn't logged as a bad answer.
  onRegionDetected(ToRegion(countryCode));
}

void RegionSelectionView::Describe(Type<RegionSelectionView>& type) {
  using Self = RegionSelectionView;
  type.Field("Enviroment", &Self::environmentToggles)
      .Field("Region", &Self::regionToggles)
      .Field("OnConfirmClicked", &Self::OnConfirmClicked)
      .Method("OnConfirmClick", &Self::OnConfirmClick)
      .Method("OnCancelClick", &Self::OnCancelClick);
}

void RegionSelectionView::SetRegions(const std::vector<std::string>& names) {
  SetLabels(regionToggles, names);
}

void RegionSelectionView::SetEnv(const std::vector<std::string>& names) {
  SetLabels(environmentToggles, names);
}

void RegionSelectionView::OnConfirmClick() {
  OnConfirmClicked.Raise(FirstOn(environmentToggles), FirstOn(regionToggles));
}

void RegionSelectionView::OnCancelClick() {
  // Closes the panel without raising an event, so listeners aren't told of a cancel.
  Host().SetActive(false);
}

}  // namespace vorrak
