#include "engine/core/Clock.h"
#include "server/rooms/RoomServer.h"
#include "server/rooms/RoomService.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"

namespace {

using namespace rooms;
using testing::Contains;
using testing::Not;

/// The attacker's own address. Honest players come from 127.0.0.1, so the limits of one address tell the two apart.
constexpr const char* kAttacker = "127.0.0.2";

/// A room server that is attacked from one address while honest players keep using it.
class HostilePeers : public EngineTest {
protected:
    void Serve(RoomLimits limits, std::size_t maxConnections = 2048) {
        server.emplace(RoomServer::Settings{.port = 0, .maxConnections = maxConnections, .limits = limits});
        port = server->Port();
    }

    RoomGuest& Guest(std::string name) {
        RoomGuest& guest = guests.emplace_back(std::move(name), fmt::format("127.0.0.1:{}", port));
        guest.Connect();
        Wait([&] { return guest.IsReady(); });
        guest.JoinLobby("Freeroam");
        Wait([&] { return guest.InLobby(); });
        return guest;
    }

    /// A player in a room of their own.
    RoomGuest& Host(std::string room, RoomOptions options = {}) {
        RoomGuest& host = Guest("host");
        host.CreateRoom(std::move(room), std::move(options));
        Wait([&] { return host.InRoom(); });
        return host;
    }

    void Wait(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        AwaitNetwork(*this, condition, where);
    }

    std::optional<RoomServer> server;
    std::uint16_t port = 0;
    std::deque<RoomGuest> guests;
};

TEST_F(HostilePeers, ALobbyFloodedWithLargeListingsReachesANewcomerWhoCanStillQuickJoin) {
    RoomLimits limits;
    limits.listedBytesPerRoom = kMaxPropertiesSize;
    Serve(limits);
    Host("Honest", {.properties = {{"Mode", "Freeroam"}}, .listedProperties = {"Mode"}});

    // More than a connection may leave unacknowledged, as one burst.
    constexpr int kFlooders = 20;
    constexpr int kRoomsEach = 55;
    std::deque<RawRoomPeer> flooders;
    for (int peer = 0; peer < kFlooders; ++peer) {
        RawRoomPeer& flooder = flooders.emplace_back(port, kAttacker);
        flooder.Send(request::Hello{.gameVersion = "1"});
        for (int room = 0; room < kRoomsEach; ++room) {
            flooder.Send(request::JoinLobby{"Freeroam"});
            const RoomOptions options{.emptyRoomTtlMs = 600'000,
                                      .properties = {{"Blob", std::string(4000, 'x')}},
                                      .listedProperties = {"Blob"}};
            flooder.Send(request::CreateRoom{.name = fmt::format("flood {} {}", peer, room), .options = options});
            flooder.Send(request::LeaveRoom{});
        }
        ASSERT_TRUE(flooder.Settle());
    }

    RoomGuest& newcomer = Guest("newcomer");
    const auto start = std::chrono::steady_clock::now();
    Wait([&] { return newcomer.listings.size() == kFlooders * kRoomsEach + 1; });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    RecordProperty("listing_seconds", fmt::format("{:.2f}", took.count()));
    newcomer.JoinRandomRoom("Freeroam", {{"Mode", "Freeroam"}});
    Wait([&] { return newcomer.InRoom(); });
    EXPECT_EQ(newcomer.CurrentRoom()->name, "Honest");
    EXPECT_THAT(newcomer.events, Not(Contains("ConnectionLost")));
}

TEST_F(HostilePeers, OneAddressMakesFewRoomsWithSmallListingsThatGoSoonAfterItLeaves) {
    RoomLimits limits;
    limits.loopbackRoomsPerAddress = 3;
    limits.orphanRoomTtl = 0.5;
    Serve(limits);
    RoomGuest& watcher = Guest("watcher");

    std::optional<RawRoomPeer> attacker(std::in_place, port, kAttacker);
    RawRoomPeer& maker = *attacker;
    EXPECT_FALSE(maker.Create("Huge", {{"Blob", std::string(limits.listedBytesPerRoom, 'x')}}));
    EXPECT_THAT(maker.Refusals(), Contains(Refusal::TooLarge));
    for (int room = 0; room < 3; ++room) {
        ASSERT_TRUE(maker.Create(fmt::format("Room {}", room), {{"Mode", "Freeroam"}}));
        maker.Send(request::LeaveRoom{});
    }
    EXPECT_FALSE(maker.Create("One too many"));
    EXPECT_THAT(maker.Refusals(), Contains(Refusal::ServerFull));
    Wait([&] { return watcher.listings.size() == 3; });

    RawRoomPeer other(port);
    EXPECT_TRUE(other.Create("Elsewhere"));

    // Ten minutes were asked for, but the maker is gone and nobody holds a seat.
    attacker.reset();
    Wait([&] { return watcher.listings.size() == 1; });
    EXPECT_TRUE(watcher.listings.contains("Elsewhere"));
}

TEST_F(HostilePeers, OneAddressCannotTakeEveryConnectionSlot) {
    RoomLimits limits;
    limits.loopbackConnectionsPerAddress = 8;
    limits.idleTimeout = 1;
    Serve(limits, 32);

    std::deque<RawRoomPeer> attackers;
    int refused = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        try {
            RawRoomPeer& attacker = attackers.emplace_back(port, kAttacker);
            attacker.Send(request::Hello{.gameVersion = "1"});
            if (attacker.Settle()) continue;
            attackers.pop_back();
            ++refused;
        } catch (const std::runtime_error&) {
            attackers.pop_back();
            ++refused;
        }
    }
    EXPECT_EQ(refused, 32);

    RoomGuest& newcomer = Guest("newcomer");
    newcomer.CreateRoom("Mine");
    Wait([&] { return newcomer.InRoom(); });

    // The ones that got in, but joined nothing, are let go.
    const double idleUntil = Clock::Realtime() + limits.idleTimeout + 0.5;
    Wait([&] { return Clock::Realtime() > idleUntil; });
    for (RawRoomPeer& attacker : attackers) EXPECT_FALSE(attacker.Settle());
    EXPECT_TRUE(newcomer.InRoom());
}

TEST_F(HostilePeers, GuessingARoomCodeLocksTheGuesserOutAndThenDropsIt) {
    RoomLimits limits;
    limits.wrongCodesAllowed = 3;
    limits.joinsWhileLockedOut = 4;
    Serve(limits);
    Host("Locked", {.properties = {{"Password", "4821"}}});

    RawRoomPeer guesser(port, kAttacker);
    for (int guess = 0; guess < 20; ++guess) {
        EXPECT_EQ(guesser.Join("Locked", "guesser", fmt::format("{:04}", guess)), 0);
        if (!guesser.Settle()) break;
    }
    // The last refusal may be lost with the connection that the server closes right after it.
    const std::vector<Refusal> expected(3, Refusal::WrongCode);
    const auto refusals = guesser.Refusals();
    ASSERT_THAT(refusals.size(), testing::AnyOf(3u + 4u, 3u + 5u));
    EXPECT_EQ(std::vector(refusals.begin(), refusals.begin() + 3), expected);
    EXPECT_THAT(std::vector(refusals.begin() + 3, refusals.end()), testing::Each(Refusal::NotAllowed));
    EXPECT_FALSE(guesser.Settle());

    // A right code is never refused: not from a new connection of that address, nor from anybody else.
    RawRoomPeer again(port, kAttacker);
    EXPECT_NE(again.Join("Locked", "guesser", "4821"), 0);
    RawRoomPeer friendOfHost(port);
    EXPECT_NE(friendOfHost.Join("Locked", "friend", "4821"), 0);
}

TEST_F(HostilePeers, AStrangerGuessingARoomsCodeHoldsUpNoHousemateAndNoFriend) {
    RoomLimits limits;
    limits.wrongCodesAllowed = 3;
    limits.codeLockout = 0.5;
    limits.longestCodeLockout = 2;
    Serve(limits);
    Host("Locked", {.playerTtlMs = 60'000, .properties = {{"Password", "4821"}}});
    RoomGuest& open = Guest("open");
    open.CreateRoom("Open", {.emptyRoomTtlMs = 60'000});
    Wait([&] { return open.InRoom(); });

    // A housemate of the guesser sits in a room with a code and drops out, keeping the seat.
    RawRoomPeer housemate(port, kAttacker);
    ASSERT_NE(housemate.Join("Locked", "housemate", "4821", "kept"), 0);
    housemate.Send(request::LeaveRoom{.keepSeat = true});
    ASSERT_TRUE(housemate.Settle());

    // The guesser, from the household's address, on connection after connection.
    std::deque<RawRoomPeer> guessers;
    for (int guess = 0; guess < 12; ++guess) {
        if (guess % 3 == 0) guessers.emplace_back(port, kAttacker);
        guessers.back().Join("Locked", "guesser", fmt::format("{:04}", guess));
    }

    // The kept seat, an open room and the right code: none is refused, from the household or from a friend.
    EXPECT_NE(housemate.Join("Locked", "housemate", "", "kept"), 0);
    RawRoomPeer otherHousemate(port, kAttacker);
    EXPECT_NE(otherHousemate.Join("Open", "other housemate"), 0);
    RawRoomPeer friendOfHost(port);
    EXPECT_EQ(friendOfHost.Join("Locked", "friend", "4281"), 0);
    EXPECT_THAT(friendOfHost.Refusals(), testing::ElementsAre(Refusal::WrongCode));
    EXPECT_NE(friendOfHost.Join("Locked", "friend", "4821"), 0);
    RawRoomPeer lateHousemate(port, kAttacker);
    lateHousemate.Send(request::Hello{.gameVersion = "1"});
    lateHousemate.Send(request::JoinRoom{.name = "Locked", .code = "4821", .applicant = {.userId = "late"}});
    // Only a housemate who brings the right code to the very room being guessed at waits, for the guesses to age.
    Wait([&] { return lateHousemate.Settle() && !lateHousemate.Received<notice::JoinedRoom>().empty(); });
    EXPECT_THAT(lateHousemate.Refusals(), testing::IsEmpty());
    for (RawRoomPeer* honest : {&housemate, &otherHousemate, &friendOfHost}) {
        EXPECT_THAT(honest->Refusals(), Not(Contains(Refusal::NotAllowed)));
    }
}

TEST(RoomCodes, ABruteForceGetsAFewGuessesInTenMinutes) {
    class Recorder : public Outbox {
    public:
        int wrongCodes = 0;
        std::set<PeerId> closed;

    private:
        void Send(PeerId, std::span<const std::uint8_t> packet, Delivery) override {
            const auto decoded = DecodeNotice(packet);
            const auto* refused = decoded ? std::get_if<notice::Refused>(&*decoded) : nullptr;
            if (refused && refused->reason == Refusal::WrongCode) ++wrongCodes;
        }
        void Close(PeerId peer) override { closed.insert(peer); }
    } outbox;
    RoomService service(outbox);
    service.Connected(1, RoomService::kLoopback);
    service.Received(1, EncodeRequest(request::Hello{.gameVersion = "1"}));
    const RoomOptions options{.properties = {{"Password", "9999"}}};
    service.Received(1, EncodeRequest(request::CreateRoom{.name = "Locked", .options = options}));

    // From another address, a guesser who reconnects at once whenever it is dropped, with 500 codes a second.
    constexpr Address kGuesser = 0x0A000002;
    PeerId guesser = 1;
    for (int tried = 0; tried < 300'000; ++tried) {
        service.Advance(tried * 0.002);
        if (guesser == 1 || outbox.closed.contains(guesser)) {
            service.Connected(++guesser, kGuesser);
            service.Received(guesser, EncodeRequest(request::Hello{.gameVersion = "1"}));
        }
        service.Received(guesser, EncodeRequest(request::JoinRoom{.name = "Locked", .code = std::to_string(tried)}));
    }
    RecordProperty("wrong_codes_answered", outbox.wrongCodes);
    RecordProperty("connections_dropped", static_cast<int>(outbox.closed.size()));
    // Five at once; then five busy codes at a time, which age in 10, 20, 40 ... and at most 600 s.
    EXPECT_LE(outbox.wrongCodes, 16);
}

TEST_F(HostilePeers, ACodeThatIsNoTextIsACodeAllTheSame) {
    Serve({});
    RoomGuest& numbered = Guest("numbered");
    numbered.CreateRoom("Numbered", {.properties = {{"Password", 4821}}});
    RoomGuest& odd = Guest("odd");
    odd.CreateRoom("Odd", {.properties = {{"Password", 1.5}}});
    Wait([&] { return numbered.InRoom() && odd.InRoom(); });

    RawRoomPeer visitor(port);
    EXPECT_EQ(visitor.Join("Numbered", "visitor"), 0);
    EXPECT_EQ(visitor.Join("Odd", "visitor", "1.5"), 0);
    EXPECT_EQ(visitor.Refusals(), std::vector({Refusal::WrongCode, Refusal::WrongCode}));
    EXPECT_NE(visitor.Join("Numbered", "visitor", "4821"), 0);
}

TEST_F(HostilePeers, JoinAndLeaveFromOneAddressCannotUseUpTheActorNumbers) {
    RoomLimits limits;
    limits.loopbackActorsPerAddress = 3;
    Serve(limits);
    Host("Busy");

    RawRoomPeer churner(port);
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(churner.Join("Busy", fmt::format("churner {}", round)), 0);
        churner.Send(request::LeaveRoom{});
    }
    EXPECT_EQ(churner.Join("Busy", "churner 2"), 0);
    EXPECT_THAT(churner.Refusals(), Contains(Refusal::RoomClosed));
    RawRoomPeer elsewhere(port, kAttacker);
    EXPECT_NE(elsewhere.Join("Busy", "elsewhere"), 0);
}

TEST_F(HostilePeers, AFloodOfStreamsCostsItsSenderTheConnectionButVoiceDoesNot) {
    Serve({});
    Host("Loud");

    // Voice: 60 frames a second of 512 bytes, for longer than a burst lasts.
    RawRoomPeer speaker(port);
    const Actor voice = speaker.Join("Loud", "speaker");
    ASSERT_NE(voice, 0);
    const request::Stream frame{voice * kViewsPerActor + 1, {{0, {Bytes(512)}}}};
    for (int second = 0; second < 20; ++second) {
        for (int i = 0; i < 60; ++i) speaker.Send(frame);
        // Each second's frames leave now, and the speaker answers the server, as a game does in every frame: left
        // alone for all of twenty seconds, it would send them as one burst, or be taken for gone on a slow machine.
        ASSERT_TRUE(speaker.Settle()) << second << " s";
        const double next = Clock::Realtime() + 1;
        Wait([&] { return Clock::Realtime() >= next; });
    }

    RawRoomPeer flooder(port);
    const Actor flood = flooder.Join("Loud", "flooder");
    const request::Stream large{flood * kViewsPerActor + 1, {{0, {Bytes(4000)}}}};
    for (int i = 0; i < 400; ++i) flooder.Send(large);
    EXPECT_FALSE(flooder.Settle());
    EXPECT_TRUE(speaker.Settle());
}

}  // namespace
