/*
 * Checks the account rules by sending requests to a test backend: logins, sessions, credentials,
 * linked devices and social accounts, recovery links and friendships. The fixture's helpers wrap
 * the common requests, and `ann` is a player who is already logged in and whose device is called
 * "Ann". Tests move the service's clock by hand to reach time limits. The suite runs against both
 * databases.
 */
#include "backend/storage/database.h"
#include "databases.h"

namespace vorrak::backend {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class AccountService : public ServiceTest {
 protected:
  // With `create` left false, an unknown device is refused instead of getting a new account.
  Login LogInDevice(const std::string& id, bool create = false) {
    return service->Ask(LoginWithDevice{.deviceId = id, .createAccount = create, .titleId = kTitleId});
  }
  Login LogInEmail(const std::string& email, const std::string& password) {
    return service->Ask(LoginWithEmail{email, password, kTitleId});
  }
  Login LogInSocial(const std::string& token, bool create = false) {
    return service->Ask(LoginWithSocial{.token = token, .createAccount = create, .titleId = kTitleId});
  }
  // The capital in the address matters: other tests log in with a different case and expect this
  // spelling back.
  Login RegisterBob() { return service->Ask(Register{"Bob@example.org", "bob", "first pass", kTitleId}); }

  // Cuts the link out of the newest mail, from its path to the end of the line. The host is left
  // off because Handle takes only a target.
  std::string RequestRecoveryLink() {
    service->Ask(SendRecoveryEmail{"bob@example.org", kTitleId});
    const std::string& body = service->Mails().back().body;
    const size_t start = body.find("/recover");
    return body.substr(start, body.find('\n', start) - start);
  }
  // The password must already be form-encoded. The status is returned unchecked, so that callers
  // can expect refusals too.
  int SubmitPassword(const std::string& link, const std::string& encoded) {
    return service->Handle({.method = "POST", .target = link, .body = "password=" + encoded}).status;
  }

  Names FriendNames(const Login& player, bool includeSocial) {
    const FriendList list = service->Ask(GetFriends{includeSocial}, player.ticket);
    Names names;
    // Keeps the order of the answer, which the ElementsAre checks depend on.
    for (const FriendInfo& entry : list.friends.value()) names.push_back(entry.displayName);
    return names;
  }
};
VORRAK_ON_BOTH_DATABASES(AccountService);

TEST_P(AccountService, ADeviceKeepsItsAccountAcrossARestart) {
  EXPECT_REFUSED(LogInDevice("phone"), AccountNotFound);
  const Login first = LogInDevice("phone", true);
  EXPECT_TRUE(first.newlyCreated);
  EXPECT_EQ(first.displayName, "");
  EXPECT_EQ(first.created, service->Now());

  // A new service on the same database knows only what the old one stored.
  service.emplace(TestBackend::SmallTitle(), database);
  // Moves the clock so that a creation time wrongly taken from the second login would differ from
  // the first.
  service->Now() += 1h;
  const Login second = LogInDevice("phone", true);
  EXPECT_FALSE(second.newlyCreated);
  EXPECT_EQ(second.playerId, first.playerId);
  EXPECT_EQ(second.created, first.created);
  // The ticket was issued before the restart, so sessions are stored as well.
  EXPECT_EQ(service->Ask(GetAccountInfo{}, first.ticket).playerId, first.playerId);
}

TEST_P(AccountService, SessionsExpire) {
  // One second short of seven days the ticket still works. The request made then does not extend
  // the session, which ends at exactly seven days.
  service->Now() += 7 * 24h - 1s;
  service->Ask(GetInventory{}, ann.ticket);
  service->Now() += 1s;
  EXPECT_REFUSED(service->Ask(GetInventory{}, ann.ticket), NotAuthenticated);
}

TEST_P(AccountService, RegistrationTakesAnAddressAndANameOnce) {
  const Login bob = RegisterBob();
  EXPECT_EQ(service->Ask(SetDisplayName{"Bob"}, bob.ticket).displayName, "Bob");
  // Addresses match whatever their case, while the password below must match exactly.
  const Login again = LogInEmail("BOB@example.org", "first pass");
  EXPECT_EQ(again.playerId, bob.playerId);
  EXPECT_EQ(again.displayName, "Bob");

  EXPECT_REFUSED(LogInEmail("bob@example.org", "First pass"), InvalidEmailOrPassword);
  // An unknown address gets the same error as a wrong password, so the answer does not tell which
  // of them was wrong.
  EXPECT_REFUSED(LogInEmail("nobody@example.org", "first pass"), InvalidEmailOrPassword);
  EXPECT_REFUSED(RegisterBob(), EmailNotAvailable);
  // Names are compared without case as well: "BOB" clashes with "bob", and "bOB" with "Bob".
  EXPECT_REFUSED(service->Ask(Register{"c@example.org", "BOB", "password", kTitleId}), UsernameNotAvailable);
  EXPECT_REFUSED(service->Ask(Register{"c@example.org", "ann", "password", kTitleId}), UsernameNotAvailable);
  EXPECT_REFUSED(service->Ask(SetDisplayName{"bOB"}, ann.ticket), DisplayNameNotAvailable);
}

TEST_P(AccountService, RefusesUnfitCredentials) {
  // Each row has one fault and is otherwise valid, so the refusal can only come from that fault. A
  // line break could start another mail header, and a comma could name a second recipient.
  for (const Register& request :
       std::vector<Register>{{"no address", "carl", "password", kTitleId},
                             {"c@example.org\r\nBcc: d", "carl", "password", kTitleId},
                             {"c@example.org,d", "carl", "password", kTitleId},
                             {"c@example.org", "çé", "password", kTitleId},
                             {"c@example.org", "car\nl", "password", kTitleId},
                             {"c@example.org", "carl", "short", kTitleId}}) {
    // Prints the request, because the loop would not otherwise show which row failed.
    EXPECT_REFUSED(service->Ask(request), InvalidParameters) << EncodeJson(request);
  }
  EXPECT_REFUSED(service->Ask(Register{"c@example.org", "carl", "password", "other"}), InvalidTitleId);
}

TEST_P(AccountService, NewCredentialsKeepTheAccountAndEndItsOtherSessions) {
  // A second session of the same account, opened only to see it end.
  const Login elsewhere = LogInDevice("Ann");
  EXPECT_EQ(service->Ask(AddCredentials{"ann@example.org", "ann", "first pass"}, ann.ticket).username, "ann");
  // Adding credentials again replaces the password. The ticket still works here, so the session
  // that makes the change survives it.
  service->Ask(AddCredentials{"ann@example.org", "ann", "second pass"}, ann.ticket);

  EXPECT_EQ(LogInEmail("ann@example.org", "second pass").playerId, ann.playerId);
  EXPECT_REFUSED(LogInEmail("ann@example.org", "first pass"), InvalidEmailOrPassword);
  EXPECT_REFUSED(service->Ask(GetInventory{}, elsewhere.ticket), NotAuthenticated);
}

TEST_P(AccountService, OnlyTheOwnerLearnsTheAddress) {
  const Login bob = RegisterBob();
  // Quotes and SQL signs in a name must be stored and found as plain text.
  service->Ask(SetDisplayName{"Robert'); --"}, bob.ticket);
  // Looks Bob up by each key in turn. Others get an empty address, and Bob gets it as he
  // registered it.
  for (const GetAccountInfo& request : std::vector<GetAccountInfo>{
           {.playerId = bob.playerId}, {.displayName = "robert'); --"}, {.email = "bob@example.org"}}) {
    const AccountInfo seen = service->Ask(request, ann.ticket);
    EXPECT_EQ(seen.playerId, bob.playerId);
    EXPECT_EQ(seen.email, "");
    EXPECT_EQ(service->Ask(request, bob.ticket).email, "Bob@example.org");
  }
  // Pasted into a query, this name would make the condition true for any row. Bound as a value, it
  // matches nobody.
  EXPECT_REFUSED(service->Ask(GetAccountInfo{.displayName = "' OR ''='"}, ann.ticket), AccountNotFound);
}

TEST_P(AccountService, ADeviceMovesOnlyAfterItsOwnerLetsGo) {
  const Login bob = RegisterBob();
  // The device is Ann's, so Bob can neither claim it nor release it.
  EXPECT_REFUSED(service->Ask(LinkDevice{"Ann"}, bob.ticket), AlreadyLinked);
  EXPECT_REFUSED(service->Ask(UnlinkDevice{"Ann"}, bob.ticket), NotLinked);
  service->Ask(UnlinkDevice{"Ann"}, ann.ticket);
  service->Ask(LinkDevice{"Ann"}, bob.ticket);
  EXPECT_EQ(LogInDevice("Ann").playerId, bob.playerId);
}

TEST_P(AccountService, ASocialAccountBelongsToOnePlayer) {
  // Asking for a new account does not help a token that fails its check.
  EXPECT_REFUSED(LogInSocial("forged", true), InvalidSocialToken);
  EXPECT_REFUSED(LogInSocial("local:ann"), AccountNotFound);
  service->Ask(LinkSocial{"local:ann"}, ann.ticket);
  EXPECT_EQ(LogInSocial("local:ann").playerId, ann.playerId);
  // `create` makes an account only where none is linked, so this finds Ann's.
  EXPECT_FALSE(LogInSocial("local:ann", true).newlyCreated);
  // The link is exclusive both ways: a social account has one player, and a player has one social
  // account.
  EXPECT_REFUSED(service->Ask(LinkSocial{"local:ann"}, RegisterBob().ticket), AlreadyLinked);
  EXPECT_REFUSED(service->Ask(LinkSocial{"local:other"}, ann.ticket), AlreadyLinked);

  service->Ask(UnlinkSocial{}, ann.ticket);
  // Once unlinked, the social account no longer leads to Ann, so the same login starts a new
  // player.
  EXPECT_TRUE(LogInSocial("local:ann", true).newlyCreated);
}

TEST_P(AccountService, ARecoveryLinkResetsThePasswordOnce) {
  const Login bob = RegisterBob();
  const std::string link = RequestRecoveryLink();
  EXPECT_EQ(service->Mails().back().to, "Bob@example.org");
  // Opening the link only shows the form and does not use it up.
  EXPECT_THAT(service->Handle({.method = "GET", .target = link}).body, HasSubstr("<form"));

  // Neither a refused password nor an altered token spends the link, as the valid attempt after
  // them shows.
  EXPECT_EQ(SubmitPassword(link, "short"), 400);
  EXPECT_EQ(SubmitPassword(link + "0", "stolen+pass"), 400);
  // Form encoding: "+" is a space, "%C3%A9" is the two bytes of "é", and "%26" is "&". The login
  // below uses the decoded text.
  EXPECT_EQ(SubmitPassword(link, "n%C3%A9w+pass%26"), 200);
  EXPECT_EQ(SubmitPassword(link, "third+pass"), 400);

  EXPECT_EQ(LogInEmail("bob@example.org", "néw pass&").playerId, bob.playerId);
  EXPECT_REFUSED(LogInEmail("bob@example.org", "first pass"), InvalidEmailOrPassword);
  // The reset also ends the session that Bob opened when he registered.
  EXPECT_REFUSED(service->Ask(GetInventory{}, bob.ticket), NotAuthenticated);
}

TEST_P(AccountService, ARecoveryLinkEndsAfterAnHourOrWithTheNext) {
  RegisterBob();
  const std::string first = RequestRecoveryLink();
  const std::string second = RequestRecoveryLink();
  // Tried before the clock moves, so the first link fails because of the second and not because of
  // its age.
  EXPECT_EQ(SubmitPassword(first, "new+pass"), 400);
  // A link that is exactly an hour old has already expired.
  service->Now() += 1h;
  EXPECT_EQ(SubmitPassword(second, "new+pass"), 400);
  EXPECT_REFUSED(service->Ask(SendRecoveryEmail{"nobody@example.org", kTitleId}), AccountNotFound);
}

TEST_P(AccountService, StoresNoSecretInTheClear) {
  const Login bob = RegisterBob();
  const std::string link = RequestRecoveryLink();
  Database stored(database);
  // Reads the tables directly and counts the rows whose column differs from the plain secret. A
  // secret stored as it is would drop out and leave the count one short.
  const auto count = [&](Sql sql, const std::string& secret) { return stored.QueryValue<int>(sql, secret); };
  EXPECT_EQ(count("SELECT COUNT(*) FROM devices WHERE id_hash <> ?", "Ann"), 1);
  // Two sessions: Ann's and Bob's.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE ticket_hash <> ?", bob.ticket), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM recoveries WHERE token_hash <> ?", link.substr(link.find('=') + 1)),
            1);
  // Here the prefix is enough, since it names the Argon2id algorithm that made the hash.
  EXPECT_THAT(
      *stored.QueryValue<std::string>("SELECT password_hash FROM accounts WHERE id = ?", bob.playerId),
      StartsWith("$argon2id$"));
}

// A friendship either of the two makes holds for both, and either of them ends it for both; the friends a
// social network lists are the player's own.
TEST_P(AccountService, AFriendshipEitherPlayerMakesOrEndsHoldsForBoth) {
  const Login bob = RegisterBob();
  service->Ask(SetDisplayName{"Bob"}, bob.ticket);
  const Login cyd = service->CreatePlayer("Cyd");
  service->Ask(LinkSocial{"local:cy"}, cyd.ticket);
  // This token also lists Ann's friends on the network. "stranger" belongs to no player and so
  // never shows up in her list.
  service->Ask(LinkSocial{"local:ann:cy,stranger"}, ann.ticket);

  EXPECT_TRUE(service->Ask(AddFriend{.email = "bob@example.org"}, ann.ticket).created);
  // Adding an existing friend succeeds from either side, but reports that nothing was created.
  EXPECT_FALSE(service->Ask(AddFriend{.displayName = "bob"}, ann.ticket).created);
  EXPECT_FALSE(service->Ask(AddFriend{.displayName = "Ann"}, bob.ticket).created);
  EXPECT_REFUSED(service->Ask(AddFriend{}, ann.ticket), AccountNotFound);
  EXPECT_THAT(FriendNames(ann, false), ElementsAre("Bob"));
  EXPECT_THAT(FriendNames(ann, true), ElementsAre("Bob", "Cyd"));
  // Cyd is missing here, because Ann's social friends do not pass on to Bob.
  EXPECT_THAT(FriendNames(bob, true), ElementsAre("Ann"));

  // A third player names only friendships of their own.
  service->Ask(RemoveFriend{ann.playerId}, cyd.ticket);
  EXPECT_THAT(FriendNames(bob, false), ElementsAre("Ann"));
  // Ann made this friendship, and Bob can still end it for both.
  service->Ask(RemoveFriend{ann.playerId}, bob.ticket);
  EXPECT_THAT(FriendNames(ann, false), ElementsAre());
  EXPECT_THAT(FriendNames(bob, false), ElementsAre());
  // `created` is true again, so the removal left nothing behind that counts as a friendship.
  EXPECT_TRUE(service->Ask(AddFriend{.displayName = "Bob"}, ann.ticket).created);
}

}  // namespace
}  // namespace vorrak::backend
