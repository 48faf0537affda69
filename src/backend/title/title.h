#pragma once

#include <filesystem>

#include "backend/title/catalog.h"

namespace vorrak::backend {

// A statistic with seasons starts afresh for everybody when one ends.
struct SeasonRule {
  std::string firstDay;  // "2026-01-05", UTC
  int days = 0;
};
BOOST_DESCRIBE_STRUCT(SeasonRule, (), (firstDay, days))

struct TitleRules {
  Names titleIds;      // the ids that clients may log in with
  Names environments;  // those that have documents
  Names clientKeys;    // the player-data keys that a client may write; the servers own all others
  std::map<std::string, SeasonRule> seasons;
};
BOOST_DESCRIBE_STRUCT(TitleRules, (), (titleIds, environments, clientKeys, seasons))

struct Season {
  int64_t number = 0;
  std::optional<UtcSeconds> end;
};

// All that the backend knows of the game, read from a folder that docs/running-servers.md describes.
class Title {
 public:
  // Throws std::runtime_error naming the file and what is wrong with it.
  explicit Title(const std::filesystem::path& folder);

  bool HasId(const std::string& titleId) const;
  bool ClientMayWrite(const std::string& key) const;
  Season SeasonOf(const std::string& statistic, UtcSeconds now) const;
  // Refuses a request that names another catalogue.
  void RequireCatalog(const std::string& version) const;

  // Read afresh each time, so a document can be replaced while the backend runs. Takes any text as `name`.
  std::optional<std::string> Document(const std::string& environment, const std::string& name) const;

  const Catalog catalog;
  const TextMap data;

 private:
  std::filesystem::path documents;
  TitleRules rules;
};

}  // namespace vorrak::backend
