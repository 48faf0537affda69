/*
 * Collects a party member's values in a stream of their own, which is then packed under kKind, and
 * reads them back the same way. MemberFields and LoadoutFields each serve both directions, so the
 * order written is the order read.
 */
#include "content/records/lobby_party_member.h"

#include "content/records/wire_forms.h"

namespace vorrak {
namespace {

constexpr std::string_view kKind = "LobbyPartyMember";

auto MemberFields(auto& member) {
  return std::tie(member.isReady, member.accountID, member.userName, member.isLeader, member.canInvite);
}

// Not the loadout's own codec, whose JSON would turn an absent list into an empty one.
auto LoadoutFields(auto& loadout) {
  return std::tie(loadout.AccountID, loadout.Rating, loadout.SelectedHero, loadout.Level, loadout.laneID,
                  loadout.SelectedCards, loadout.SelectedGuardians, loadout.SelectedSkins,
                  loadout.DisplayName, loadout.Slot, loadout.PortraitID, loadout.team);
}

}  // namespace

void LobbyPartyMember::Write(BitStream& stream) const {
  BitStream fields;
  WriteFields(fields, MemberFields(*this));
  // This flag tells Read whether loadout values follow. When it is false, the loadout stays
  // absent.
  fields.Write(loadout.has_value());
  if (loadout) WriteFields(fields, LoadoutFields(*loadout));
  WritePacked(stream, kKind, fields);
}

LobbyPartyMember LobbyPartyMember::Read(BitStream& stream) {
  BitStream fields = ReadPacked(stream, kKind);
  LobbyPartyMember member;
  ReadFields(fields, MemberFields(member));
  if (fields.Read<bool>()) ReadFields(fields, LoadoutFields(member.loadout.emplace()));
  // Belongs after the optional loadout, which is the last thing Write puts in.
  RequireEnd(fields);
  return member;
}

}  // namespace vorrak
