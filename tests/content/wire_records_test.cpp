/*
 * Sends player, party, match and friend records through their wire forms and back, and feeds the
 * readers broken input. Send writes a record to a BitStream and reads it again, so a test can
 * compare the result with what went in. PlayerLoadoutData also has a compact text form, which
 * treats absent lists differently from the JSON one. Bad wire data raises WireError, while bad
 * compact text raises DataError.
 */
#include "content/records/friend_status.h"
#include "content/records/lobby_party_member.h"
#include "content/records/match_results.h"
#include "core/base64.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using Ids = PlayerLoadoutData::Ids;

// SelectedSkins is left unset on purpose: the tests use it to tell an absent list from an empty
// one. The name holds a letter outside ASCII and the rating is negative.
PlayerLoadoutData Bot() {
  return {.AccountID = "BOT7",
          .Rating = -12,
          .SelectedHero = "knight",
          .Level = 4,
          .laneID = 3,
          .SelectedCards = Ids{"spark", "mend"},
          .SelectedGuardians = Ids{"archer"},
          .DisplayName = "Señor",
          .Slot = 5,
          .PortraitID = "face",
          .team = TEAM_ID::TeamB};
}

template <class Record>
Record Send(const Record& record) {
  return BitStream::Of(record).template Read<Record>();
}

TEST(PlayerLoadoutData, TravelsAsJsonInWhichNoListIsAbsent) {
  EXPECT_EQ(BitStream::Of(Bot()).Read<std::string>(),
            R"({"AccountID":"BOT7","Rating":-12,"SelectedHero":"knight","Level":4,"laneID":3,)"
            R"("SelectedCards":["spark","mend"],"SelectedGuardians":["archer"],"SelectedSkins":[],)"
            R"("DisplayName":"Señor","Slot":5,"PortraitID":"face","team":1})");
  // The JSON form writes an absent list as [], so the skins come back empty instead of absent.
  PlayerLoadoutData expected = Bot();
  expected.SelectedSkins.emplace();
  EXPECT_EQ(Send(Bot()), expected);

  // In turn: text cut short, an array in place of the object, a lane number too large, a team that
  // does not exist, and a text where a list belongs.
  for (const char* text :
       {"{", "[]", R"({"laneID": 300})", R"({"team": 9})", R"({"SelectedCards": "spark"})"}) {
    EXPECT_THROW(BitStream::Of(text).Read<PlayerLoadoutData>(), WireError) << text;
  }
}

TEST(PlayerLoadoutData, HasACompactFormForCommandLines) {
  const std::string text = PlayerLoadoutData::EncodeAll({Bot(), {}});
  // Commas part the plain fields, and after ~ come guardians, cards and skins, parted by !. Each
  // record ends with -|-. Absent skins are written as none, while absent guardians and cards are
  // left blank.
  EXPECT_EQ(
      text,
      "BOT7,-12,4,3,5,Señor,knight,face,TeamB~archer!spark,mend!none-|-,0,0,0,0,,,,Undefined~!!none-|-");

  TestWorld world;
  PlayerLoadoutData bot = Bot();
  bot.SelectedSkins = Ids{"none"};
  // Decoding does not restore absence: a blank part becomes a list with one empty id, and none
  // becomes a list that holds the word itself.
  const PlayerLoadoutData blank{
      .SelectedCards = Ids{""}, .SelectedGuardians = Ids{""}, .SelectedSkins = Ids{"none"}};
  EXPECT_THAT(PlayerLoadoutData::DecodeAll(text), testing::ElementsAre(bot, blank));

  // In turn: no list part, no team, one list too few, a rating that is no number, a lane number
  // too large, and a team name in the wrong case.
  for (const char* malformed :
       {"a,0,0,0,0,n,h,p,TeamA", "a,0,0,0,0,n,h,p~!!", "a,0,0,0,0,n,h,p,TeamA~!", "a,x,0,0,0,n,h,p,TeamA~!!",
        "a,0,0,200,0,n,h,p,TeamA~!!", "a,0,0,0,0,n,h,p,teama~!!"}) {
    EXPECT_THROW(PlayerLoadoutData::FromEncoded(malformed), DataError) << malformed;
  }
}

TEST(PlayerLoadoutData, RefusesToEncodeWhatWouldBreakOutOfItsField) {
  // Besides the separators of the format itself, white space and the = of a command line argument
  // are refused, both in a plain field and in a list.
  for (const char* text : {"a b", "a,b", "a~b", "a!b", "a-|-b", "isPractice=False", "a\nb"}) {
    EXPECT_THROW(PlayerLoadoutData{.DisplayName = text}.ToEncoded(), DataError) << text;
    EXPECT_THROW(PlayerLoadoutData{.SelectedSkins = Ids{text}}.ToEncoded(), DataError) << text;
  }
}

TEST(LobbyPartyMember, KeepsAbsentAndEmptyApart) {
  PlayerLoadoutData emptied = Bot();
  emptied.SelectedSkins.emplace();
  // Covers no loadout at all, a loadout without a skin list and one with an empty list. Unlike the
  // JSON form, this one has to bring all three back unchanged.
  for (const auto& loadout : std::vector<std::optional<PlayerLoadoutData>>{std::nullopt, Bot(), emptied}) {
    const LobbyPartyMember member{true, "a1", "Ada", false, true, loadout};
    EXPECT_EQ(Send(member), member);
  }
}

TEST(MatchResultsParams, TravelsWholeAsOneBase64Text) {
  // The numbers differ from one another, so two swapped fields would show in the comparison.
  const MatchResultsParams result{
      1,  2,  3,  4,  true, false, true, false,    9,      "a1", "Ada", TEAM_ID::TeamB,
      13, 14, 15, 16, 17,   18,    19,   "knight", "crate"};
  const std::vector results{result, MatchResultsParams{}};
  EXPECT_EQ(Send(results), results);

  BitStream wire = BitStream::Of(result);
  std::vector<std::uint8_t> bytes = FromBase64(wire.Read<std::string>()).value();
  // The whole record was a single text, as nothing is left after reading it.
  EXPECT_TRUE(wire.IsAtEnd());

  EXPECT_THROW(BitStream::Of(result).Read<LobbyPartyMember>(), WireError);
  EXPECT_THROW(BitStream::Of("not Base64").Read<MatchResultsParams>(), WireError);
  EXPECT_THROW(Send(MatchResultsParams{.team = TEAM_ID{9}}), WireError);
  // Drops one byte at a time, so every shorter form, down to the empty one, must be refused.
  while (!bytes.empty()) {
    bytes.pop_back();
    EXPECT_THROW(BitStream::Of(ToBase64(bytes)).Read<MatchResultsParams>(), WireError);
  }
}

TEST(MatchResults, RanksTheWaveReachedInFourTiers) {
  // Tries both sides of each border: 3 is still tier 1 and 4 opens tier 2, 6 and 7 part tiers 2
  // and 3, 9 and 10 part 3 and 4.
  for (const auto& [wave, tier] : {std::pair{3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}}) {
    EXPECT_EQ(MatchResults::From({.waveReached = wave}).GetTierReached(), tier) << "wave " << wave;
  }
}

TEST(FriendStatus, TravelsAsTwoTexts) {
  const FriendStatus status{"a1", FriendStatusType::InParty};
  // The status travels as its name, not as a number, and the name is matched with its case.
  EXPECT_EQ(BitStream::Of(status).Bytes(), BitStream::Of("a1", "InParty").Bytes());
  EXPECT_EQ(Send(status), status);
  EXPECT_THROW(BitStream::Of("a1", "inparty").Read<FriendStatus>(), WireError);
}

}  // namespace
}  // namespace vorrak
