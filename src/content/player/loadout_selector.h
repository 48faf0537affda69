#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/cloud/backend_records.h"
#include "content/player/player_loadout_data.h"

namespace vorrak {

class CardSkill;
class Deck;
class UnitData;
class UnitDataStore;

// The loadout that the client's player is putting together, kept in the preferences under their id.
// Hero choices and all removals are saved at once; additions and the deck only when `save` is set.
class LoadoutSelector {
 public:
  static constexpr int kGuardianSlots = 3;
  using GuardianSlots = std::array<std::shared_ptr<UnitData>, kGuardianSlots>;

  static const std::string& CurrentPlayerId();
  static const std::shared_ptr<UnitData>& SelectedHero();
  static const GuardianSlots& SelectedGuardians();
  static const std::shared_ptr<Deck>& SelectedDeck();
  static std::vector<std::shared_ptr<CardSkill>> SelectedCards();

  // With the logged-in player's identity. Rating, level and seat are for others to fill in.
  static PlayerLoadoutData GetPlayerLoadoutData();
  static std::string GetHeroId();
  static std::vector<std::string> GetGuardianIds();
  static std::vector<std::string> GetCardIds();
  static const std::vector<std::string>& GetSkinIds();
  // The selected guardian or hero with that id.
  static std::shared_ptr<UnitData> GetGuardian(std::string_view id);
  static bool IsSelected(ItemType type, std::string_view id);
  // -1 when every slot is filled.
  static int GetNextAvailableGuardianPosition();

  // Changing or removing the hero drops its skin.
  static void SetHeroUnit(std::shared_ptr<UnitData> unit);
  static void RemoveHero();
  static bool AddGuardian(std::shared_ptr<UnitData> unit, bool save = true);
  static void RemoveGuardian(std::string_view assetID);
  static void RemoveGuardian(int index);
  static bool AddSkin(std::string id, bool save = true);
  static bool RemoveSkin(std::string id);
  static void RemoveSkinsForUnit(const UnitData& unit);
  static void SetDeck(std::shared_ptr<Deck> deck, bool save = true);

  // Neither of these two saves.
  static void ClearLoadout();
  static void ClearUnits();
  // Adds what that player had saved to the selection, less the guardians that are not available. An empty
  // `ownedSkins` lets every skin through.
  static void LoadPrevious(std::string playerId, UnitDataStore& units,
                           const std::vector<std::string>& availableGuardians,
                           const std::vector<std::string>& ownedSkins);

  // The deck alone, as for a guest, who chooses hero and guardians afresh.
  static void LoadPreviousDeck(std::string playerId);

  static void SaveHero();
  static void SaveGuardians();
  static void SaveSkins();
  static void SaveDeck();
};

}  // namespace vorrak
