/*
 * Finds faults in assets by loading them and collecting what goes wrong as text. A first pass over
 * the documents notes which paths others extend; a second loads the assets under the prefix, each
 * in the way its kind needs. Terms are compared with the list of languages, while scenes and
 * templates are built so that their animators can be searched for names that lead nowhere.
 * Exceptions become faults too, so one broken file does not end the run.
 */
#include "engine/asset_check.h"

#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/data/object_builder.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

// The engine reads these as plain tables, and the backend's files are not the game's.
bool IsPlainDocument(std::string_view path) {
  return path.starts_with("backend/") || path == "settings/layers" || path == "settings/languages" ||
         path == "settings/palette" || path == "settings/fonts";
}

// Searches at any depth, since an inline map inside a document may extend something as well.
void CollectBases(const Value& value, std::set<std::string>& bases) {
  if (value.IsList()) {
    for (const Value& item : value.Items()) CollectBases(item, bases);
  } else if (value.IsMap()) {
    if (value["extends"].IsString()) bases.insert(value["extends"].AsString());
    for (const auto& [key, member] : value.Members()) CollectBases(member, bases);
  }
}

class AssetChecker {
 public:
  std::vector<std::string> Run(std::string_view prefix) {
    const std::vector<std::string> paths = Assets::List("");
    // Covers all paths rather than just those under the prefix, because a base inside it may be
    // extended only from outside. It has to finish before the first Check, which reads `bases`.
    for (const std::string& path : paths) Attempt([&] { CollectBases(Assets::Document(path), bases); });
    for (const std::string& path : paths) {
      if (path.starts_with(prefix) && !IsPlainDocument(path)) Attempt([&] { Check(path); });
    }
    return faults;
  }

 private:
  template <class Work>
  void Attempt(Work work) {
    try {
      work();
    } catch (const std::exception& error) {
      Report(error.what());
    }
  }

  // A faulty base shows in everything that uses it.
  void Report(const std::string& fault) {
    if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
  }

  void Check(const std::string& path) {
    constexpr std::string_view kScenes = "scenes/";
    if (path.starts_with("terms/")) return CheckTerms(Assets::Document(path));
    if (path.starts_with(kScenes)) {
      return CheckAnimators(path, *PerWorld<ObjectBuilder>().BuildScene(path.substr(kScenes.size())));
    }
    // A base may be incomplete by itself, so it is not loaded here, only through the assets that
    // extend it.
    if (bases.contains(path)) return;
    if (Assets::IsData(path)) {
      Assets::LoadAny(path);
    } else {
      CheckAnimators(path, Template(path).Prototype());
    }
  }

  void CheckTerms(const Value& file) {
    for (const auto& [term, texts] : file.Members()) {
      // The first place stays in the map, so a third definition is also reported against the
      // first.
      const auto [first, isNew] = termPlaces.emplace(term, texts.Location());
      if (!isNew) Report(fmt::format("{}: {} is also defined at {}", texts.Location(), term, first->second));
      const Value& languages = Assets::Document("settings/languages");
      for (const auto& [language, key] : languages.Members()) {
        if (texts[key.AsString()].IsNull())
          Report(fmt::format("{}: {} has no {} text", texts.Location(), term, language));
      }
      // Works by count: with three languages, a term with four entries must have one that belongs
      // to none of them. An unquoted comma in an inline map splits a text and so adds an entry.
      if (texts.IsMap() && texts.Members().size() > languages.Members().size()) {
        Report(fmt::format("{}: {} has an unknown language; a text with a comma needs quotes",
                           texts.Location(), term));
      }
    }
  }

  void CheckAnimators(const std::string& path, const GameObject& tree) {
    // Inactive objects are included, as a scene or template may hold parts that start switched
    // off.
    for (const Handle<Animator>& animator : tree.GetComponentsInChildren<Animator>(Inactive::Include)) {
      for (const std::string& name : animator->FindDanglingNames()) {
        Report(fmt::format("assets/{}.yaml: the graph {} on {} names {}, which is not there", path,
                           animator->Graph()->name, animator->Host().Path(), name));
      }
    }
  }

  std::set<std::string> bases;
  std::map<std::string, std::string> termPlaces;
  std::vector<std::string> faults;
};

}  // namespace

std::vector<std::string> CheckAssets(std::string_view prefix) {
  return AssetChecker().Run(prefix);
}

}  // namespace vorrak
