#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorrak {

// The formation in which one wave enters a lane.
class EnemyWave {
 public:
  // Rows of asset ids, all as long as the first. An empty text is an empty cell.
  using Formation = std::vector<std::vector<std::string>>;

  EnemyWave() = default;
  explicit EnemyWave(Formation formation) : formationArray(std::move(formation)) {}

  const Formation& Rows() const { return formationArray; }
  // One for each filled cell, row by row.
  std::vector<std::string> AssetIds() const;
  // The gold cost of all its units.
  int GetWaveCost() const;

 private:
  Formation formationArray;
  mutable std::optional<int> waveCostCache;
};

}  // namespace vorrak
