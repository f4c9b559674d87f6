/*
 * Runs the friends system against a test backend: profile lookup, the friend list, incoming
 * invitations and sending requests. The fixture signs in "amal" as the local player, and the other
 * players act through the same client with their own sessions. Small helpers turn the callback
 * calls of FriendsSystem into plain return values by draining work until an answer has come.
 */
#include "game/accounts/NakamaSessionHolder.h"
#include "game/accounts/cloud/PublicProfile.h"
#include "game/playerdata/json/RecordJson.h"
#include "game/social/friends/FriendsSystem.h"
#include "support/EngineTest.h"
#include "support/TestBackend.h"

using namespace testing;

namespace {

class FriendsService : public EngineTest {
protected:
    FriendsService() {
        NakamaSessionHolder::ConfigureClient(client);
        me = Player("amal");
    }

    // Signs a player in and makes sure that the game's current session stays amal's. During the
    // constructor's own call `me` is still null, so amal's new session is installed; in later
    // calls the other player's session is returned to the test but never becomes the current one.
    backend::SessionPtr Player(const std::string& name, bool withProfile = true) {
        auto session = Finish(client->SignInWithDevice("device-" + name, backend::IfUnknown::Create, name));
        if (withProfile) WriteProfile(session, {.playerName = name, .playerID = session->userId});
        NakamaSessionHolder::SetSession(me ? me : session);
        return session;
    }

    void WriteProfile(const backend::SessionPtr& owner, const ProfileData& profile) {
        WriteProfileText(owner, RecordJson::Write(profile));
    }

    void WriteProfileText(const backend::SessionPtr& owner, std::string text) {
        Finish(client->WriteObject(owner, {.collection = PublicProfile::kCollection,
                                           .key = PublicProfile::kKey,
                                           .value = std::move(text),
                                           .read = backend::Permission::Public}));
    }

    std::vector<std::string> NamesOf(const std::vector<ProfileData>& profiles) {
        std::vector<std::string> names;
        for (const ProfileData& profile : profiles) names.push_back(profile.playerName);
        return names;
    }

    std::vector<ProfileData> Friends() {
        std::optional<std::vector<ProfileData>> found;
        // A failure also fills the result, with an empty list, so the wait ends either way.
        friends.GetAllFriends([&](const std::vector<ProfileData>& list) { found = list; }, [&] { found.emplace(); });
        DrainUntil([&] { return found.has_value(); });
        return *found;
    }

    std::vector<ProfileData> Requests() {
        std::optional<std::vector<ProfileData>> found;
        friends.GetPendingIncomingRequests([&](const std::vector<ProfileData>& list) { found = list; });
        DrainUntil([&] { return found.has_value(); });
        return *found;
    }

    bool SendSafe(const std::string& id) {
        std::optional<bool> sent;
        friends.SendFriendRequestSafe(id, [&](bool done) { sent = done; });
        DrainUntil([&] { return sent.has_value(); });
        return *sent;
    }

    TestBackend server;
    std::shared_ptr<backend::Client> client = BackendClientFor(server.Port());
    backend::SessionPtr me;
    FriendsSystem& friends = *FriendsSystem::Instance();
};

// Badr's stored profile claims amal's id, yet the lookup must answer with the id it was asked for.
// A profile that does not parse gives no value and one log line, and an empty id gives no value
// either.
TEST_F(FriendsService, AProfileIsKnownByTheIdAskedForWhateverItsOwnerWroteInIt) {
    const auto badr = Player("badr");
    WriteProfile(badr, {.playerName = "badr", .playerID = me->userId});
    const auto profile = Finish(FriendsSystem::GetUser(badr->userId));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->playerID, badr->userId);

    WriteProfileText(badr, "{not json");
    EXPECT_FALSE(Finish(FriendsSystem::GetUser(badr->userId)));
    EXPECT_EQ(LogWatcher::Count("[FriendsSystem] Profile JSON ignored: "), 1);
    EXPECT_FALSE(Finish(FriendsSystem::GetUser("")));
}

// Requests() yields one invitation, the newest whose sender has a profile. Silent asked last but
// has none, so dana shows; once dana's is deleted, chadi's older one comes up, and eyad's new one
// then goes ahead of it.
TEST_F(FriendsService, TheNewestInvitationComesFirstAndAnUnreadableOneHidesNoOlderOne) {
    const auto chadi = Player("chadi");
    const auto dana = Player("dana");
    const auto silent = Player("silent", false);
    for (const auto& asker : {chadi, dana, silent}) Finish(client->AddFriends(asker, {me->userId}));
    EXPECT_THAT(NamesOf(Requests()), ElementsAre("dana"));

    Finish(client->DeleteFriends(me, {dana->userId}));
    EXPECT_THAT(NamesOf(Requests()), ElementsAre("chadi"));
    Finish(client->AddFriends(Player("eyad"), {me->userId}));
    EXPECT_THAT(NamesOf(Requests()), ElementsAre("eyad"));
}

TEST_F(FriendsService, AFriendWithoutAProfileIsLeftOutOfTheList) {
    for (const auto& [name, withProfile] : {std::pair{"badr", true}, {"silent", false}, {"chadi", true}}) {
        const auto other = Player(name, withProfile);
        // An invitation from both sides makes the two players friends.
        Finish(client->AddFriends(other, {me->userId}));
        Finish(client->AddFriends(me, {other->userId}));
    }
    EXPECT_THAT(NamesOf(Friends()), ElementsAre("badr", "chadi"));
}

TEST_F(FriendsService, ARequestGoesOnlyToAStranger) {
    const auto badr = Player("badr");
    const auto chadi = Player("chadi");
    Finish(client->AddFriends(badr, {me->userId}));
    EXPECT_FALSE(SendSafe(badr->userId));
    // State 1 in badr's own list is an invitation sent and not yet answered. Had the refused call
    // gone out, it would have accepted badr's invitation, as the crossed calls in the test above
    // do.
    EXPECT_THAT(Finish(client->ListFriends(badr, -1, 10)).friends, ElementsAre(Field(&backend::FriendEntry::state, 1)));

    EXPECT_TRUE(SendSafe(chadi->userId));
    EXPECT_EQ(Finish(FriendsSystem::GetFriendshipStatus(chadi->userId)), FriendshipStatus::RequestSent);
    // The first request is still pending, so chadi no longer counts as a stranger.
    EXPECT_FALSE(SendSafe(chadi->userId));
}

}  // namespace
