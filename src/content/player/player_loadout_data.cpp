/*
 * Turns a player's loadout into two text forms and back. JSON names its values and travels through
 * a BitStream, and keys that are missing keep their defaults. The compact form goes by position,
 * so ToEncoded and FromEncoded must agree on the order of values and sections. JoinChecked keeps
 * the separators out of the values before they are written, and FromEncoded checks the counts
 * before it indexes. A DataError met while reading from a stream is passed on as a WireError.
 */
#include "content/player/player_loadout_data.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"

namespace vorrak {
namespace {

using Ids = PlayerLoadoutData::Ids;

constexpr std::string_view kLoadoutSeparator = "-|-";
// The number of values in ToEncoded's header. FromEncoded indexes up to 8, so the two functions
// and this count have to change together.
constexpr std::size_t kHeaderValues = 9;

const Ids& OrEmpty(const std::optional<Ids>& ids) {
  // Static, because a reference to it is returned and must outlive the call.
  static const Ids kNone;
  return ids ? *ids : kNone;
}

// '=' would end the argument's value, and a lone '|' could join the '-' next to it into a separator.
bool IsReserved(char letter) {
  // Where char is signed, the bytes of a non-ASCII UTF-8 letter are negative and would pass for
  // control characters in the comparison below. Unsigned, they are 0x80 or more and are let
  // through.
  const auto code = static_cast<unsigned char>(letter);
  return code <= ' ' || code == 0x7F || std::string_view(",~!|=").find(letter) != std::string_view::npos;
}

// Refuses a field rather than escaping it, since the compact form has no escapes. An empty field
// passes.
std::string JoinChecked(const Ids& fields) {
  for (const std::string& field : fields) {
    if (std::ranges::any_of(field, IsReserved)) {
      throw DataError(fmt::format("A compact loadout cannot hold the text {}", Value(field).ToJson()));
    }
  }
  return Join(fields, ",");
}

[[noreturn]] void Malformed(std::string_view problem) {
  throw DataError(fmt::format("Malformed loadout: {}", problem));
}

template <class Integer>
Integer ToInteger(std::string_view text) {
  const std::optional<int> number = ParseInt(text);
  // Checks the range before narrowing: a lane of "200" does not fit std::int8_t and is refused,
  // where a bare cast would make it -56.
  if (!number || !std::in_range<Integer>(*number)) Malformed("expected a number");
  return static_cast<Integer>(*number);
}

TEAM_ID ToTeam(std::string_view name) {
  const std::optional<TEAM_ID> team = ParseEnum<TEAM_ID>(name);
  if (!team) Malformed("unknown team");
  return *team;
}

// For the log text only. The ids "a" and "b" give "a,b,", and an empty list gives a lone comma.
std::string EachWithComma(const Ids& ids) {
  return Join(ids, ",") + ",";
}

// A key that is missing or null leaves the field as it is.
template <class Field>
void ReadKey(const Value& record, std::string_view key, Field& field) {
  if (!record[key].IsNull()) field = FromValue<Field>(record[key]);
}

}  // namespace

const Ids& PlayerLoadoutData::Cards() const {
  return OrEmpty(SelectedCards);
}

const Ids& PlayerLoadoutData::Guardians() const {
  return OrEmpty(SelectedGuardians);
}

const Ids& PlayerLoadoutData::Skins() const {
  return OrEmpty(SelectedSkins);
}

void PlayerLoadoutData::Write(BitStream& stream) const {
  stream.Write(ToJson());
}

PlayerLoadoutData PlayerLoadoutData::Read(BitStream& stream) {
  try {
    return FromJson(stream.Read<std::string>());
  } catch (const DataError& error) {
    throw WireError(error.what());
  }
}

std::string PlayerLoadoutData::ToJson() const {
  return Value::Map({{"AccountID", AccountID},
                     {"Rating", Rating},
                     {"SelectedHero", SelectedHero},
                     {"Level", Level},
                     {"laneID", int{laneID}},
                     {"SelectedCards", ToValue(Cards())},
                     {"SelectedGuardians", ToValue(Guardians())},
                     {"SelectedSkins", ToValue(Skins())},
                     {"DisplayName", DisplayName},
                     {"Slot", Slot},
                     {"PortraitID", PortraitID},
                     {"team", static_cast<int>(team)}})
      .ToJson();
}

PlayerLoadoutData PlayerLoadoutData::FromJson(std::string_view json) {
  const Value record = Value::ParseJson(json, "loadout");
  if (!record.IsMap()) Malformed("expected a JSON object");
  PlayerLoadoutData loadout;
  ReadKey(record, "AccountID", loadout.AccountID);
  ReadKey(record, "Rating", loadout.Rating);
  ReadKey(record, "SelectedHero", loadout.SelectedHero);
  ReadKey(record, "Level", loadout.Level);
  ReadKey(record, "laneID", loadout.laneID);
  // emplace() makes the list present before the key is looked up, so a missing or null key gives
  // an empty list, not an absent one. The same holds for the two lists below.
  ReadKey(record, "SelectedCards", loadout.SelectedCards.emplace());
  ReadKey(record, "SelectedGuardians", loadout.SelectedGuardians.emplace());
  ReadKey(record, "SelectedSkins", loadout.SelectedSkins.emplace());
  ReadKey(record, "DisplayName", loadout.DisplayName);
  ReadKey(record, "Slot", loadout.Slot);
  ReadKey(record, "PortraitID", loadout.PortraitID);
  // JSON holds the team as a number, the compact form as a name. Going through the name lets
  // ToTeam serve both; without the key the team stays Undefined.
  if (const Value* team = record.Find("team")) loadout.team = ToTeam(EnumName(TEAM_ID{team->AsInt()}));
  return loadout;
}

std::string PlayerLoadoutData::ToEncoded() const {
  // FromEncoded picks these by index, such as 5 for DisplayName and 6 for SelectedHero, so a new
  // order here needs the same change there.
  const Ids header{AccountID,
                   std::to_string(Rating),
                   std::to_string(Level),
                   std::to_string(laneID),
                   std::to_string(Slot),
                   DisplayName,
                   SelectedHero,
                   PortraitID,
                   EnumName(team)};
  // Guardians come before cards. With guardians g1 and g2, card c1 and no skins, the part after
  // the header reads "~g1,g2!c1!none".
  return fmt::format("{}~{}!{}!{}", JoinChecked(header), JoinChecked(Guardians()), JoinChecked(Cards()),
                     Skins().empty() ? "none" : JoinChecked(Skins()));
}

PlayerLoadoutData PlayerLoadoutData::FromEncoded(std::string_view text) {
  const Ids halves = Split(text, "~");
  if (halves.size() < 2) Malformed("no \"~\"");
  const Ids header = Split(halves[0], ",");
  const Ids lists = Split(halves[1], "!");
  // Only too few values are refused; those beyond the ninth are ignored, as are sections beyond
  // the third.
  if (header.size() < kHeaderValues) Malformed("too few header values");
  if (lists.size() < 3) Malformed("too few sections");

  // Designated initialisers must follow the order in which the struct declares its fields, which
  // is why the header indexes jump about.
  const PlayerLoadoutData loadout{.AccountID = header[0],
                                  .Rating = ToInteger<int>(header[1]),
                                  .SelectedHero = header[6],
                                  .Level = ToInteger<int>(header[2]),
                                  .laneID = ToInteger<std::int8_t>(header[3]),
                                  .SelectedCards = Split(lists[1], ","),
                                  .SelectedGuardians = Split(lists[0], ","),
                                  .SelectedSkins = Split(lists[2], ","),
                                  .DisplayName = header[5],
                                  .Slot = ToInteger<int>(header[4]),
                                  .PortraitID = header[7],
                                  .team = ToTeam(header[8])};
  Log::Message(
      "Initializing Player Loadout\nAcountID: {}\nusername: {}\nrating: {}\nlevel: {}\nslot:{}\n"
      "selectedHero: {}\nguardians: {}\ncards: {}\nskins: {}",
      loadout.AccountID, loadout.DisplayName, loadout.Rating, loadout.Level, loadout.Slot,
      loadout.SelectedHero, EachWithComma(loadout.Guardians()), EachWithComma(loadout.Cards()),
      EachWithComma(loadout.Skins()));
  return loadout;
}

std::string PlayerLoadoutData::EncodeAll(const std::vector<PlayerLoadoutData>& loadouts) {
  std::string text;
  for (const PlayerLoadoutData& loadout : loadouts)
    text.append(loadout.ToEncoded()).append(kLoadoutSeparator);
  return text;
}

std::vector<PlayerLoadoutData> PlayerLoadoutData::DecodeAll(std::string_view text) {
  std::vector<PlayerLoadoutData> loadouts;
  for (const std::string& piece : Split(text, kLoadoutSeparator)) {
    // EncodeAll ends each loadout with the separator, so "A-|-B-|-" splits into A, B and an empty
    // last piece. Without this test that piece would reach FromEncoded and throw.
    if (!piece.empty()) loadouts.push_back(FromEncoded(piece));
  }
  return loadouts;
}

std::string ShownPlayerName(const std::string& name) {
  // A name without an entry under "PlayerNames/" is returned unchanged.
  return Localization::Find("PlayerNames/" + name).value_or(name);
}

}  // namespace vorrak
