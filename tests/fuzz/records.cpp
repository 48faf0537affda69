// The codecs of the records that travel as call arguments, and the typed values they are made of. A
// record that reads must write back to one that reads the same.
//
// The first byte picks the record. In the packed forms the fuzzer writes the fields, and the target packs
// them as the sender would, so that it need not find its way through Base64.
#include "content/player/player_loadout_data.h"
#include "content/records/friend_status.h"
#include "content/records/lobby_party_member.h"
#include "content/records/match_results.h"
#include "content/records/wire_forms.h"
#include "core/base64.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"

namespace vorrak {
namespace {

enum class Form : std::uint8_t {
  Friend,
  Member,
  MemberFields,
  Results,
  ResultsFields,
  Loadout,
  Values,
  Count,
};

constexpr std::string_view kMemberKind = "LobbyPartyMember";
constexpr std::string_view kResultsKind = "MatchResultsParams";

BitStream Packed(std::string_view kind, ByteSpan fields) {
  BitStream stream;
  stream.Write(ToBase64(BitStream::Of(kind, BitStream(fields)).Bytes()));
  return stream;
}

template <class Record>
void RoundTrip(BitStream stream) {
  Record record;
  try {
    record = stream.Read<Record>();
  } catch (const WireError&) {
    return;
  } catch (const DataError&) {
    return;
  }
  BitStream written = BitStream::Of(record);
  if (!(written.Read<Record>() == record)) std::abort();
}

// Reads whatever the stream holds, as the kinds of value that calls take.
void ReadValues(BitStream stream) {
  try {
    while (!stream.IsAtEnd()) {
      stream.Read<std::vector<std::string>>();
      stream.Read<std::optional<Vec3>>();
      stream.Read<BitStream>().Read<std::vector<std::int64_t>>();
      stream.Read<std::vector<std::optional<Quat>>>();
      stream.Read<std::vector<ViewId>>();
      stream.Read<double>();
    }
  } catch (const WireError&) {
  }
}

Bytes Input(Form form, const BitStream& stream) {
  Bytes input{static_cast<std::uint8_t>(form)};
  input.insert(input.end(), stream.Bytes().begin(), stream.Bytes().end());
  return input;
}

// The inner fields of a packed record, as the fuzzer gives them.
Bytes Fields(Form form, const BitStream& packed) {
  BitStream outer(packed.Bytes());
  BitStream inner(*FromBase64(outer.Read<std::string>()));
  inner.Read<std::string>();
  return Input(form, inner.Read<BitStream>());
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  PlayerLoadoutData loadout;
  loadout.AccountID = "ann";
  loadout.SelectedHero = "hero_1";
  loadout.SelectedCards = PlayerLoadoutData::Ids{"card_meteor"};
  const LobbyPartyMember member{
      .isReady = true, .accountID = "ann", .userName = "Ann", .isLeader = true, .loadout = loadout};
  MatchResultsParams results;
  results.accountID = "ann";
  results.heroKills = 3;
  results.team = TEAM_ID::TeamB;
  return {
      Input(Form::Friend, BitStream::Of(FriendStatus{"bob", FriendStatusType::InMatch})),
      Input(Form::Member, BitStream::Of(member)),
      Fields(Form::MemberFields, BitStream::Of(member)),
      Input(Form::Results, BitStream::Of(results)),
      Fields(Form::ResultsFields, BitStream::Of(results)),
      Input(Form::Loadout, BitStream::Of(loadout)),
      Input(Form::Values, BitStream::Of(std::vector<std::string>{"a"}, std::optional(Vec3(1, 2, 3)),
                                        BitStream::Of(std::vector<std::int64_t>{4}),
                                        std::vector{std::optional<Quat>()}, std::vector{ViewId{3}}, 0.5)),
  };
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  FuzzInput input(data, size);
  const auto form = static_cast<Form>(input.Byte() % static_cast<std::uint8_t>(Form::Count));
  const Bytes rest = input.Rest();
  switch (form) {
    case Form::Friend:
      RoundTrip<FriendStatus>(BitStream(rest));
      break;
    case Form::Member:
      RoundTrip<LobbyPartyMember>(BitStream(rest));
      break;
    case Form::MemberFields:
      RoundTrip<LobbyPartyMember>(Packed(kMemberKind, rest));
      break;
    case Form::Results:
      RoundTrip<MatchResultsParams>(BitStream(rest));
      break;
    case Form::ResultsFields:
      RoundTrip<MatchResultsParams>(Packed(kResultsKind, rest));
      break;
    case Form::Loadout:
      RoundTrip<PlayerLoadoutData>(BitStream(rest));
      break;
    case Form::Values:
    case Form::Count:
      ReadValues(BitStream(rest));
      break;
  }
  return 0;
}
