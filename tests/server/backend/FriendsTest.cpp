/*
 * Runs a real server and its client through the life of a friend relation: invitation, acceptance,
 * removal, block, listing and account deletion. The fixture puts the clock on virtual time, starts
 * a server and signs in two players, so a test body begins with amal and badr and no relations.
 * Calls that should succeed go through Finish, those that should fail through FailureOf, whose
 * error the matcher checks. Since a relation has a row on both sides, tests mostly read it back
 * from both players' lists. The last but one test builds its own server, because it needs a lower
 * invitation limit.
 */
#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "support/LogWatcher.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace testing;
using enum IfUnknown;

namespace {

constexpr char kPassword[] = "sand-and-smoke";

// Matches an error that the server itself answered, by HTTP status and the number of its gRPC
// code, such as 400 with 3 for an invalid argument or 404 with 5 for something not found. Both
// numbers and the message go to the listener, so a mismatch shows what came instead.
MATCHER_P2(IsRefusal, httpStatus, grpcCode, "") {
    *result_listener << arg.httpStatus << '/' << static_cast<int>(arg.grpcCode) << ' ' << arg.what();
    return arg.IsApi() && arg.httpStatus == httpStatus && static_cast<int>(arg.grpcCode) == grpcCode;
}

class Friends : public Test {
protected:
    SessionPtr Player(const std::string& name) {
        return Finish(client->SignInWithEmail(name + "@b.co", kPassword, Create, name));
    }

    /// The relations that `session` sees, as "name:state".
    std::vector<std::string> Relations(const SessionPtr& session, int state = -1) {
        std::vector<std::string> seen;
        // Reads a single page of at most 100 and drops its cursor, so a longer list would be cut
        // here. A state of -1 asks for relations in every state.
        for (const FriendEntry& entry : Finish(client->ListFriends(session, state, 100)).friends) {
            seen.push_back(entry.username + ':' + std::to_string(entry.state));
        }
        return seen;
    }

    // Members are initialised in the order they stand: the clock must be virtual before the server
    // starts and the players sign in. The comma expression makes the call and leaves true for the
    // member.
    bool virtualClock = (Clock::UseVirtual(), true);
    TestBackend server;
    std::shared_ptr<Client> client = BackendClientFor(server.Port());
    SessionPtr amal = Player("amal");
    SessionPtr badr = Player("badr");
};

TEST_F(Friends, AnInvitationAcceptedMakesFriendsOnBothSidesAndARemovalEndsItForBoth) {
    Finish(client->AddFriends(amal, {badr->userId}));
    // The number is the relation as its reader sees it: 0 friends, 1 invitation sent, 2 invitation
    // received, 3 blocked by the reader.
    EXPECT_THAT(Relations(amal), ElementsAre("badr:1"));
    EXPECT_THAT(Relations(badr), ElementsAre("amal:2"));
    // Repeating an invitation succeeds and adds no second entry.
    Finish(client->AddFriends(amal, {badr->userId}));
    EXPECT_THAT(Relations(badr, FriendEntry::InvitationReceived), ElementsAre("amal:2"));

    // There is no separate call to accept: inviting someone whose invitation is waiting turns both
    // sides to 0.
    Finish(client->AddFriends(badr, {amal->userId}));
    EXPECT_THAT(Relations(amal), ElementsAre("badr:0"));
    EXPECT_THAT(Relations(badr, FriendEntry::Friends), ElementsAre("amal:0"));

    Finish(client->DeleteFriends(badr, {amal->userId}));
    EXPECT_THAT(Relations(amal), IsEmpty());
    EXPECT_THAT(Relations(badr), IsEmpty());
}

TEST_F(Friends, ABlockSilencesTheBlockedAndGivesWayToTheBlockersOwnInvitation) {
    Finish(client->AddFriends(amal, {badr->userId}));
    // The block takes the place of the waiting invitation, and amal's side disappears instead of
    // showing a state of its own.
    Finish(client->BlockFriends(badr, {amal->userId}));
    EXPECT_THAT(Relations(badr), ElementsAre("amal:3"));
    EXPECT_THAT(Relations(amal), IsEmpty());

    // Both calls succeed for the blocked player and change nothing, so neither lifts the block nor
    // tells of it.
    Finish(client->AddFriends(amal, {badr->userId}));
    Finish(client->DeleteFriends(amal, {badr->userId}));
    EXPECT_THAT(Relations(amal), IsEmpty());
    EXPECT_THAT(Relations(badr), ElementsAre("amal:3"));

    // An invitation from the blocker replaces the block with an ordinary one, now running from
    // badr to amal.
    Finish(client->AddFriends(badr, {amal->userId}));
    EXPECT_THAT(Relations(badr), ElementsAre("amal:1"));
    EXPECT_THAT(Relations(amal), ElementsAre("badr:2"));
}

TEST_F(Friends, AListPagesThroughTheCallersOwnRelationsOldestChangeFirst) {
    const SessionPtr chadi = Player("chadi");
    const SessionPtr dana = Player("dana");
    Finish(client->AddFriends(amal, {chadi->userId, dana->userId}));
    // Badr's account is older than the other two but is invited last, so finding him last below
    // shows that relations set the order, not accounts.
    Finish(client->AddFriends(amal, {badr->userId}));
    Finish(client->AddFriends(dana, {badr->userId}));

    const FriendPage first = Finish(client->ListFriends(amal, -1, 2));
    // An assertion that stops the test, as the lines below index into the page.
    ASSERT_THAT(first.friends, SizeIs(2));
    const FriendPage second = Finish(client->ListFriends(amal, -1, 2, first.cursor));
    EXPECT_EQ(first.friends[0].username, "chadi");
    EXPECT_EQ(first.friends[1].username, "dana");
    ASSERT_THAT(second.friends, SizeIs(1));
    EXPECT_EQ(second.friends[0].username, "badr");
    // An empty cursor marks the last page.
    EXPECT_EQ(second.cursor, "");
    EXPECT_THAT(Relations(badr), ElementsAre("amal:2", "dana:2"));
}

TEST_F(Friends, RefusesWhatNoPlayerMayDoAndChangesNothing) {
    const std::string nobody = "00000000-0000-4000-8000-000000000000";
    std::vector<std::string> hundredAndOne;
    // Counts from 0 to 100, which is 101 ids, one above what a call takes. None belongs to an
    // account, yet the answer is 400 and not 404, so the number is checked before the ids are
    // looked up.
    for (int i = 0; i <= 100; ++i) hundredAndOne.push_back(std::to_string(i));

    EXPECT_THAT(FailureOf(client->AddFriends(amal, {})), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->AddFriends(amal, hundredAndOne)), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->DeleteFriends(amal, hundredAndOne)), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->AddFriends(amal, {amal->userId})), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->BlockFriends(amal, {amal->userId})), IsRefusal(400, 3));
    // One unknown id fails the whole call: badr, though valid and named first, gets no invitation,
    // as his empty list below shows.
    EXPECT_THAT(FailureOf(client->AddFriends(amal, {badr->userId, nobody})), IsRefusal(404, 5));
    EXPECT_THAT(FailureOf(client->AddFriends(amal, {"x' OR '1'='1"})), IsRefusal(404, 5));
    EXPECT_THAT(FailureOf(client->AddFriends(amal, {"' ; DROP TABLE users; --"})), IsRefusal(404, 5));
    EXPECT_THAT(Relations(amal), IsEmpty());
    EXPECT_THAT(Relations(badr), IsEmpty());

    // States run from 0 to 3, so 4 is the first one out of range.
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", "/v2/friend?state=4")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", "/v2/friend?state=x")), IsRefusal(400, 3));
    EXPECT_THAT(FailureOf(client->Call(amal, "GET", "/v2/friend?cursor=forged")), IsRefusal(400, 3));
    // Gives badr a relation, without which the empty list below would not show that `user_id` is
    // ignored and the caller's own list returned.
    Finish(client->AddFriends(badr, {Player("chadi")->userId}));
    EXPECT_THAT(Finish(client->Call(amal, "GET", "/v2/friend?user_id=" + badr->userId)), HasSubstr(R"("friends":[])"));
    EXPECT_THAT(FailureOf(client->ListFriends(nullptr, -1, 10)), IsRefusal(401, 16));
}

TEST_F(Friends, ACallerAtFiveHundredRelationsAddsNoMore) {
    std::vector<std::string> ids;
    // Five batches of 100 fill the limit, and the 501st account is left to go over it.
    for (int i = 0; i < 501; ++i)
        ids.push_back(Finish(client->SignInWithDevice(fmt::format("d{}", i), Create))->userId);
    for (int i = 0; i < 500; i += 100) {
        // The parentheses matter: with braces the deduced type would be a vector of two iterators,
        // not of the ids between them.
        Finish(client->AddFriends(amal, std::vector(ids.begin() + i, ids.begin() + i + 100)));
    }
    EXPECT_THAT(FailureOf(client->AddFriends(amal, {ids[500]})), IsRefusal(400, 3));
    // Repeating an invitation adds no relation, so it still succeeds at the limit.
    Finish(client->AddFriends(amal, {ids[0]}));
}

TEST_F(Friends, StrangersInvitationsFillNeitherTheReceiversRelationsNorHideAFriendsNewerOne) {
    std::vector<SessionPtr> strangers;
    // More senders than the 500 relations a caller may have, so amal's own invitations below would
    // fail if those received counted in full.
    for (int i = 0; i < 505; ++i) {
        strangers.push_back(Finish(client->SignInWithDevice(fmt::format("stranger{}", i), Create)));
        Finish(client->AddFriends(strangers.back(), {amal->userId}));
    }
    const SessionPtr chadi = Player("chadi");
    Finish(client->AddFriends(chadi, {amal->userId}));

    // The newest hundred wait, the friend's last; the oldest went, from their senders' lists too.
    const FriendPage waiting = Finish(client->ListFriends(amal, FriendEntry::InvitationReceived, 100));
    ASSERT_THAT(waiting.friends, SizeIs(100));
    EXPECT_EQ(waiting.cursor, "");
    // With chadi there were 506 invitations. The newest 100 are chadi's and those of strangers 406
    // to 504, so stranger 405 is the last one dropped.
    EXPECT_EQ(waiting.friends.front().userId, strangers[406]->userId);
    EXPECT_EQ(waiting.friends.back().username, "chadi");
    EXPECT_THAT(Relations(strangers[405]), IsEmpty());
    EXPECT_THAT(Relations(strangers[406]), SizeIs(1));

    // Amal can still invite badr, and the same call accepts chadi's waiting invitation.
    Finish(client->AddFriends(amal, {badr->userId, chadi->userId}));
    EXPECT_THAT(Relations(amal, FriendEntry::InvitationSent), ElementsAre("badr:1"));
    EXPECT_THAT(Relations(amal, FriendEntry::Friends), ElementsAre("chadi:0"));
}

TEST(FriendInvitations, OneAddressSendsABoundedNumberAnHourWhileAHouseholdOnItInvitesItsFriends) {
    Clock::UseVirtual();
    const TestBackend server({.friends = {.loopbackInvitationsPerAddressHour = 10}});
    const auto client = BackendClientFor(server.Port());
    std::vector<SessionPtr> players;
    for (int i = 0; i < 14; ++i) players.push_back(Finish(client->SignInWithDevice(fmt::format("p{}", i), Create)));
    // Takes the players from `from` up to but not including `to`.
    const auto idsOf = [&](int from, int to) {
        std::vector<std::string> ids;
        for (int i = from; i < to; ++i) ids.push_back(players[i]->userId);
        return ids;
    };
    // Three players of one home: four invitations each, then the others' answers and repeats, which cost nothing.
    Finish(client->AddFriends(players[0], idsOf(3, 7)));
    Finish(client->AddFriends(players[1], idsOf(7, 11)));
    Finish(client->AddFriends(players[3], {players[0]->userId}));
    Finish(client->AddFriends(players[0], idsOf(3, 7)));
    // Brings the address to its limit: 4 + 4 + 2 = 10. The next invitation is the eleventh and is
    // refused.
    Finish(client->AddFriends(players[2], idsOf(11, 13)));
    EXPECT_THAT(FailureOf(client->AddFriends(players[2], {players[13]->userId})), IsRefusal(429, 8));
    EXPECT_EQ(LogWatcher::Count("[Backend] Refused invitations from 127.0.0.1, which sent 10 of its 10"), 1);
    // One second more than the hour over which the invitations are counted.
    Clock::Advance(3601);
    Finish(client->AddFriends(players[2], {players[13]->userId}));
}

TEST_F(Friends, ADeletedAccountLeavesNoRelationOnEitherSide) {
    Finish(client->AddFriends(amal, {badr->userId}));
    // Gives badr a relation of each direction before he goes: one that amal began and one that he
    // began himself.
    Finish(client->BlockFriends(badr, {Player("chadi")->userId}));
    Finish(client->DeleteAccount(badr));
    EXPECT_THAT(Relations(amal), IsEmpty());
}

}  // namespace
