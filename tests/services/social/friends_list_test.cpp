/*
 * Runs the client's friends list against a test backend that holds the friendships. The fixture
 * logs Ann in and keeps Bob ready as a second player; Add and Fetch make one call and step the
 * world a second so that the answer arrives. Two states are played against each other: the list
 * kept in the client, which Clear empties, and the backend's, which Ask reads or changes without
 * the client noticing.
 */
#include "services/social/friends_list.h"

#include "engine/localization.h"
#include "services/account/account.h"
#include "services/service.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

class Friends : public testing::Test {
 protected:
  // The account is given Ann's name and id by hand, since the login goes through the backend
  // helper and not through Account.
  Friends() {
    const backend::Login ann = backend.LogIn(world, "Ann");
    GameObject& services = world.Build("{name: Services, Account: {}, CloudFriendsList: {}}");
    Service::Account() = services.GetComponent<Account>();
    Service::Account()->UpdateUser("Ann", ann.playerId);
    list = &*services.GetComponent<CloudFriendsList>();
  }

  // Gives the error, or nothing when none came, so EXPECT_FALSE(Add(...)) stands for an add that
  // was not refused.
  std::optional<std::string> Add(const std::string& name, const std::string& email = {}) {
    std::optional<std::string> error;
    list->AddFriend({}, {world, [&](const std::string& text) { error = text; }}, name, email);
    world.StepSeconds(1);
    return error;
  }

  std::vector<Friend> Fetch() {
    std::vector<Friend> fetched;
    // No error callback is passed, so a failed fetch looks like an empty list.
    list->GetFriends(true, {world, [&](const std::vector<Friend>& given) { fetched = given; }}, {});
    world.StepSeconds(1);
    return fetched;
  }

  TestWorld world;
  TestBackend backend{TestBackend::SmallTitle()};
  const backend::Login bob = backend.CreatePlayer("Bob");
  CloudFriendsList* list = nullptr;
};

TEST_F(Friends, AddAFriendByNameOrByEmailAndKeepThem) {
  // Cyd signs in as cyrus, which shows below that the list gives the display name and not the
  // username.
  backend.Ask(backend::AddCredentials{"cy@example.org", "cyrus", "password"},
              backend.CreatePlayer("Cyd").ticket);
  std::optional<Friend> added;
  list->AddFriend({world, [&](const Friend& person) { added = person; }}, {}, "Bob");
  world.StepSeconds(1);
  EXPECT_EQ(added.value().id, bob.playerId);
  EXPECT_EQ(added->name, "Bob");
  EXPECT_FALSE(Add("", "cy@example.org"));

  ASSERT_EQ(list->Friends().size(), 2u);
  EXPECT_EQ(list->Friends()[1].name, "Cyd");
  EXPECT_EQ(list->GetNameByID(bob.playerId), "Bob");
  EXPECT_EQ(list->GetNameByID("stranger"), "");
}

TEST_F(Friends, RefuseTheSameFriendTwiceAndThePlayerThemself) {
  ASSERT_FALSE(Add("Bob"));
  EXPECT_EQ(Add("Bob"), "You and Bob are already friends.");
  EXPECT_EQ(Add("Ann"), Localization::Get("StatusMessages/cannot_add_yourself"));
  // The test removes nobody itself, so this request comes from AddFriend. Bob is still on the
  // backend after the Clear below, so it was not his friendship that was taken back.
  EXPECT_EQ(backend.CountRequests("remove-friend"), 1);
  EXPECT_EQ(list->Friends().size(), 1u);

  list->Clear();
  const std::vector<Friend> fetched = Fetch();
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].name, "Bob");
}

TEST_F(Friends, AskTheBackendOnlyWhileTheKeptListIsEmpty) {
  EXPECT_TRUE(Fetch().empty());
  EXPECT_TRUE(Fetch().empty());
  // An empty answer does not count as a kept list: both calls went to the backend.
  EXPECT_EQ(backend.CountRequests("get-friends"), 2);

  // Adds Bob past the client's list, which is still empty and so asks again. That third answer
  // fills it, and the next Fetch is served without a request.
  backend.Ask(backend::AddFriend{"Bob"}, backend.CreatePlayer("Ann").ticket);
  backend.LogIn(world, "Ann");
  EXPECT_EQ(Fetch().size(), 1u);
  EXPECT_EQ(Fetch().size(), 1u);
  EXPECT_EQ(backend.CountRequests("get-friends"), 3);

  list->Clear();
  Fetch();
  EXPECT_EQ(backend.CountRequests("get-friends"), 4);
}

// Bob added Ann after her list was fetched: adding him back puts him in it, and either of them ends the
// friendship for both.
TEST_F(Friends, AFriendshipEitherPlayerMakesOrEndsHoldsForBoth) {
  EXPECT_TRUE(Fetch().empty());
  backend.Ask(backend::AddFriend{"Ann"}, bob.ticket);
  // No error, although the friendship already stands on the backend, because the kept list did not
  // have Bob yet; the second Add finds him there.
  EXPECT_FALSE(Add("Bob"));
  ASSERT_EQ(list->Friends().size(), 1u);
  EXPECT_EQ(list->Friends()[0].id, bob.playerId);
  EXPECT_EQ(Add("Bob"), "You and Bob are already friends.");
  list->Clear();
  EXPECT_EQ(Fetch().size(), 1u);
  EXPECT_EQ(backend.Ask(backend::GetFriends{}, bob.ticket).friends->size(), 1u);

  list->RemoveFriend(bob.playerId, {}, {});
  world.StepSeconds(1);
  EXPECT_TRUE(backend.Ask(backend::GetFriends{}, bob.ticket).friends->empty());
  EXPECT_TRUE(Fetch().empty());
}

TEST_F(Friends, NameTheSocialAccountOfAFriendWhoLinkedOne) {
  backend.Ask(backend::LinkSocial{"local:bob-social"}, bob.ticket);
  ASSERT_FALSE(Add("Bob"));
  // Makes the list ask again, so that the linked id comes from the backend; it arrives without its
  // "local:" prefix.
  list->Clear();
  const std::vector<Friend> fetched = Fetch();
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].facebookID, "bob-social");
}

TEST_F(Friends, RemoveAFriendAndStillAnswerForOneNotKept) {
  ASSERT_FALSE(Add("Bob"));
  for (const std::string& id : {std::string("stranger"), bob.playerId}) {
    bool removed = false;
    list->RemoveFriend(id, {world, [&] { removed = true; }}, {});
    world.StepSeconds(1);
    EXPECT_TRUE(removed) << id;
  }
  EXPECT_TRUE(list->Friends().empty());
  EXPECT_EQ(backend.CountRequests("remove-friend"), 2);
}

TEST_F(Friends, PassOnABackendFailureAndKeepTheList) {
  ASSERT_FALSE(Add("Bob"));
  backend.Fail("", TestBackend::Fault::ServerError);
  EXPECT_TRUE(Add("Nobody"));
  std::optional<std::string> error;
  // Without the fault even a stranger's removal succeeds, so this error is the backend's. Bob
  // leaves the kept list only once a removal has worked.
  list->RemoveFriend(bob.playerId, {}, {world, [&](const std::string& text) { error = text; }});
  world.StepSeconds(1);
  EXPECT_TRUE(error);
  EXPECT_EQ(list->Friends().size(), 1u);
}

}  // namespace
}  // namespace vorrak
