/*
 * Runs a real RoomServer on a local port with several RoomGuest clients in the same process and
 * checks what each of them sees. Connect(), Create() and Join() bring a guest into the lobby or a
 * room, and Wait() keeps the network going until a condition holds, since requests take effect
 * only after a round trip. Puppet is the networked component whose streamed height and received
 * calls show what reached a copy. RawRoomPeer takes the place of a guest where a test must send
 * requests that a proper client would not.
 */
#include "engine/core/Clock.h"
#include "net/rooms/TemplatePool.h"
#include "net/rooms/View.h"
#include "server/rooms/RoomServer.h"
#include "support/AwaitNetwork.h"
#include "support/EngineTest.h"
#include "support/RawRoomPeer.h"
#include "support/RoomGuest.h"

namespace {

using namespace rooms;
using testing::ElementsAre;
using testing::IsEmpty;

// Records what arrives over the network: `height` through the stream, `heard` through calls to
// "Say", and whether the view already had an owner when OnCreate() ran.
class Puppet : public Component, public Observed {
public:
    float height = 0;
    std::vector<std::string> heard;
    bool knewOwnerAtCreation = false;

    void WriteStream(Values& stream) override { stream = {height}; }
    void ReadStream(ValueReader& stream, Player&) override { (void)stream.Read(height); }

private:
    void OnCreate() override {
        // The pool adds Puppet before View, so this relies on OnCreate() running once both are
        // attached.
        knewOwnerAtCreation = Get<View>()->Owner() != nullptr;
        Get<View>()->Handle("Say", *this, &Puppet::Say);
    }

    // The unnamed float is unused but belongs to the signature: a call must bring exactly a string
    // and a float to get here. The caller is supplied on arrival and is not among the arguments
    // sent.
    void Say(const Caller& caller, const std::string& word, float) {
        heard.push_back(fmt::format("{} from {}{}", word, caller.actor, caller.wasMaster ? " (master)" : ""));
    }
};

class PuppetPool : public TemplatePool {
    Object* Instantiate(const std::string& name, const Pose& pose) override {
        // The one name that cannot be built, for tests of a failing template.
        if (name == "Unknown") return nullptr;
        Object& object = scene::NewObject(name, pose);
        object.Add<Puppet>();
        object.Add<View>();
        return &object;
    }

    void Destroy(Object& object) override { object.Destroy(); }
};

class Rooms : public EngineTest {
protected:
    // Version and pool are set before the guest connects. Names need not be unique: one test
    // connects several guests called "driver". The returned reference stays valid as more guests
    // are added, because a deque does not move its elements when it grows at the end.
    RoomGuest& Connect(std::string name, std::string version = "1") {
        RoomGuest& guest = guests.emplace_back(std::move(name), fmt::format("127.0.0.1:{}", port));
        guest.gameVersion = std::move(version);
        guest.pool = std::make_shared<PuppetPool>();
        guest.Connect();
        Wait([&] { return guest.IsReady(); });
        guest.JoinLobby("Freeroam");
        Wait([&] { return guest.InLobby(); });
        return guest;
    }

    RoomGuest& Create(std::string name, std::string room, RoomOptions options = {}) {
        RoomGuest& guest = Connect(std::move(name));
        guest.CreateRoom(std::move(room), std::move(options));
        EXPECT_EQ(Outcome(guest), std::nullopt);
        return guest;
    }

    RoomGuest& Join(std::string name, std::string room) {
        RoomGuest& guest = Connect(std::move(name));
        guest.JoinRoom(std::move(room));
        EXPECT_EQ(Outcome(guest), std::nullopt);
        return guest;
    }

    // Call it after a request to create or join: it waits until the guest is no longer joining,
    // and an empty result means that the guest got in.
    std::optional<Refusal> Outcome(RoomGuest& guest) {
        Wait([&] { return guest.State() != ClientState::JoiningRoom; });
        return guest.refusal;
    }

    // Waits for the object to arrive at this guest before looking it up, as copies appear some
    // time after the owner's Instantiate().
    Puppet& CopyOn(RoomGuest& guest, ViewId id) {
        Wait([&] { return guest.FindView(id) != nullptr; });
        return *guest.FindView(id)->Get<Puppet>();
    }

    // The default argument records the line of the caller, so a wait that fails can be traced to
    // the test or helper that asked for it.
    void Wait(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        AwaitNetwork(*this, condition, where);
    }

    // Optional so that a test can end the server early with reset(). Port 0 lets the system pick a
    // free one, which `port` then reads, so it must be declared after the server. The guests come
    // last and are therefore destroyed first.
    std::optional<RoomServer> server{RoomServer::Settings{.port = 0}};
    std::uint16_t port = server->Port();
    std::deque<RoomGuest> guests;
};

TEST_F(Rooms, TheLobbyListsOnlyListedPropertiesAndNeverTheCode) {
    RoomGuest& early = Connect("early");
    RoomGuest& host = Create(
        "host", "Dunes",
        {.capacity = 2, .properties = {{"Password", "Sesame"}, {"MapName", "City"}}, .listedProperties = {"Password"}});
    RoomGuest& late = Connect("late");
    // `early` was in the lobby before the room existed and `late` came after, so this covers both
    // an update and the first listing.
    Wait([&] { return early.listings.contains("Dunes") && late.listings.contains("Dunes"); });
    // A listed password shows only as "*", and MapName is missing because it was not listed.
    // Inside the room the real value can be read, as checked further down.
    EXPECT_EQ(late.listings["Dunes"].properties, (Table{{"Password", "*"}}));

    for (const char* wrong : {"", "*", "sesame"}) {
        late.JoinRoom("Dunes", wrong);
        EXPECT_EQ(Outcome(late), Refusal::WrongCode);
    }
    // A random join must not land in a room that asks for a code, even if it is the only one.
    late.JoinRandomRoom("Freeroam");
    EXPECT_EQ(Outcome(late), Refusal::NoMatch);
    late.JoinRoom("Dunes", "Sesame");
    ASSERT_EQ(Outcome(late), std::nullopt);
    EXPECT_EQ(*late.CurrentRoom()->Property<std::string>("Password"), "Sesame");

    Wait([&] { return early.listings["Dunes"].playerCount == 2; });
    // The code is right this time, but host and `late` already fill the capacity of 2.
    early.JoinRoom("Dunes", "Sesame");
    EXPECT_EQ(Outcome(early), Refusal::RoomFull);
    early.CreateRoom("Dunes");
    EXPECT_EQ(Outcome(early), Refusal::NameTaken);

    host.LeaveRoom(false);
    late.Disconnect();
    Wait([&] { return early.listings.empty(); });
}

TEST_F(Rooms, ARandomJoinTakesTheFullestMatchingRoomOfItsOwnVersion) {
    const RoomOptions quick{.properties = {{"IsPrivate", false}}, .listedProperties = {"IsPrivate"}};
    // This leaves one player in Emptier, two in Fuller and three in Unlisted. Unlisted is the
    // fullest, but it does not list IsPrivate, so the filter cannot match it and Fuller has to
    // win.
    Create("a", "Emptier", quick);
    Create("b", "Fuller", quick);
    Join("c", "Fuller");
    Create("d", "Unlisted", {.properties = {{"IsPrivate", false}}});
    Join("e", "Unlisted");
    Join("f", "Unlisted");

    RoomGuest& seeker = Connect("seeker");
    seeker.JoinRandomRoom("Freeroam", {{"IsPrivate", false}});
    ASSERT_EQ(Outcome(seeker), std::nullopt);
    EXPECT_EQ(seeker.CurrentRoom()->name, "Fuller");

    // Another game version makes the room invisible in the listing and unreachable by name alike.
    RoomGuest& stranger = Connect("stranger", "2");
    stranger.JoinRoom("Fuller");
    EXPECT_EQ(Outcome(stranger), Refusal::NoSuchRoom);
    EXPECT_THAT(stranger.listings, IsEmpty());
}

TEST_F(Rooms, WhenTheMasterLeavesTheRoleMovesOnAndItsObjectsGo) {
    RoomGuest& first = Create("first", "Dunes");
    RoomGuest& second = Join("second", "Dunes");
    RoomGuest& third = Join("third", "Dunes");
    // References that notice destruction are needed here: the copy is destroyed when its owner
    // leaves, and the wait below tests for just that.
    Ref<Object> own = first.Instantiate("Car", {});
    Ref<Puppet> copy = CopyOn(third, own->Get<View>()->Id());

    first.LeaveRoom(false);
    Wait([&] { return second.IsMaster() && !copy && !first.InRoom(); });
    // The new master is announced before the departure, so a handler for "first left" already
    // finds a master in place.
    EXPECT_THAT(third.events, ElementsAre("joined", "second is master", "first left"));
    // The owner keeps its object after leaving, but the view loses its network id and falls back
    // to 0.
    EXPECT_EQ(own->Get<View>()->Id(), 0);

    second.allowKicks = true;
    second.Kick(*second.CurrentRoom()->FindPlayer(3));
    Wait([&] { return !third.InRoom(); });
    third.JoinRoom("Dunes");
    Outcome(third);
    // Actor numbers are not reused: the kicked player was 3 and returns as 4.
    EXPECT_EQ(third.LocalPlayer().actor, 4);
}

TEST_F(Rooms, ALateJoinerGetsObjectsBufferedCallsPropertiesAndStreams) {
    RoomGuest& host = Connect("host");
    // One value of each property type, some chosen to show a cut: 1 << 40 needs more than 32 bits,
    // and 300 bytes need a length above 255.
    const Table everyType{{"bool", true},           {"byte", std::uint8_t{7}},       {"int", -5},
                          {"float", 1.5f},          {"long", std::int64_t{1} << 40}, {"double", 0.1},
                          {"text", "بنبان"},        {"vector", Vec3(1, 2, 3)},       {"turn", Quat(0, 1, 0, 0)},
                          {"bytes", Bytes(300, 9)}, {"table", Table{{"inner", 1}}}};
    // Set before the room exists, so the properties must travel along with its creation.
    host.SetPlayerProperties(everyType);
    host.CreateRoom("Dunes");
    Outcome(host);
    Puppet& own = *host.Instantiate("Car", {.position = {1, 2, 3}})->Get<Puppet>();
    View& view = *own.Get<View>();
    own.height = 4;
    host.Instantiate("Scrapped", {})->Destroy();
    view.Call("Say", Target::All, "fleeting", 0.f);
    view.Call("Say", Target::AllBuffered, "kept", 0.f);
    // Calls to Target::All do not run at once on the sender either; they come back through the
    // network, which the next wait lets happen.
    EXPECT_THAT(own.heard, IsEmpty());
    Wait([&] { return own.heard.size() == 2; });

    RoomGuest& passer = Join("passer", "Dunes");
    // The call is buffered by a guest that leaves before `late` arrives, and must still be
    // replayed with its actor number 2.
    CopyOn(passer, view.Id()).Get<View>()->Call("Say", Target::OthersBuffered, "farewell", 0.f);
    passer.LeaveRoom(false);
    Wait([&] { return !passer.InRoom(); });
    RunFor(2);

    RoomGuest& late = Join("late", "Dunes");
    Puppet& copy = CopyOn(late, view.Id());
    Wait([&] { return copy.height == 4; });
    // "fleeting" is absent because it was not buffered, while the two buffered calls come in the
    // order they were made. The height has not changed since it was set to 4, so it must reach a
    // late joiner without a new change.
    EXPECT_THAT(copy.heard, ElementsAre("kept from 1 (master)", "farewell from 2"));
    EXPECT_TRUE(copy.knewOwnerAtCreation);
    EXPECT_EQ(copy.GetObject().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(scene::FindObject("Scrapped"), nullptr);
    EXPECT_EQ(late.CurrentRoom()->Master()->properties, everyType);
    EXPECT_NEAR(late.ServerTime(), host.ServerTime(), 0.1);
}

TEST_F(Rooms, AKeptSeatGoesOnlyToItsHolderAndOnlyInTime) {
    RoomGuest& host = Create("host", "Dunes", {.capacity = 2, .playerTtlMs = 120'000});
    RoomGuest& dropped = Join("driver", "Dunes");
    dropped.SetPlayerProperties({{"Score", 740}});
    dropped.Disconnect();
    // The count drops to 1 although the seat is still held, which is why the next guest is refused
    // as if the room were full.
    Wait([&] { return host.CurrentRoom()->PlayerCount() == 1; });

    // Has the same name as the dropped guest but not its seatSecret, so the name alone must not
    // open the seat.
    RoomGuest& impostor = Connect("driver");
    impostor.JoinRoom("Dunes");
    EXPECT_EQ(Outcome(impostor), Refusal::RoomFull);

    RoomGuest& restarted = Connect("driver");
    restarted.seatSecret = dropped.seatSecret;
    restarted.JoinRoom("Dunes");
    ASSERT_EQ(Outcome(restarted), std::nullopt);
    EXPECT_EQ(restarted.LocalPlayer().actor, 2);
    EXPECT_EQ(restarted.LocalPlayer().properties, (Table{{"Score", 740}}));

    // The same secret is now used while `restarted` is still connected: the newcomer takes over
    // the seat and the older connection is ended.
    RoomGuest& beforeTheTimeOut = Connect("driver");
    beforeTheTimeOut.seatSecret = dropped.seatSecret;
    beforeTheTimeOut.RejoinRoom("Dunes");
    ASSERT_EQ(Outcome(beforeTheTimeOut), std::nullopt);
    Wait([&] { return !restarted.IsConnected(); });

    beforeTheTimeOut.LeaveRoom(true);
    Wait([&] { return !beforeTheTimeOut.InRoom(); });
    // The seat is kept for 120'000 ms, or 120 seconds, so 121 is just past the limit.
    Clock::Advance(121);
    beforeTheTimeOut.RejoinRoom("Dunes");
    EXPECT_EQ(Outcome(beforeTheTimeOut), Refusal::NoSeat);
}

TEST_F(Rooms, APauseHoldsTheRoomsEventsInOrderButNotItsEnd) {
    RoomGuest& host = Create("host", "Dunes");
    RoomGuest& loader = Join("loader", "Dunes");
    loader.PauseQueue();
    host.SetRoomProperties({{"EndTime", 5.0}});
    // The host sees its own change only after the server has handled it, so the property change is
    // certain to precede the third player's entry.
    Wait([&] { return host.CurrentRoom()->Property<double>("EndTime") != nullptr; });
    Join("third", "Dunes");
    Wait([&] { return host.CurrentRoom()->PlayerCount() == 3; });
    EXPECT_THAT(loader.events, ElementsAre("joined"));

    loader.ResumeQueue();
    Wait([&] { return loader.events.size() == 3; });
    // The held events come out in the order in which they happened, not merged or lost.
    EXPECT_THAT(loader.events, ElementsAre("joined", "EndTime changed", "third entered"));

    loader.PauseQueue();
    loader.events.clear();
    Join("fourth", "Dunes");
    // Ending the server while the queue is paused must get through at once. The held entry of
    // "fourth" is dropped, and the pause is lifted with the connection.
    server.reset();
    Wait([&] { return !loader.IsConnected(); });
    EXPECT_THAT(loader.events, ElementsAre("left", "ConnectionLost"));
    EXPECT_FALSE(loader.IsQueuePaused());
}

TEST_F(Rooms, AMemberCannotActForAnother) {
    RoomGuest& host = Create("host", "Dunes");
    RoomGuest& witness = Join("witness", "Dunes");
    const ViewId car = host.Instantiate("Car", {})->Get<View>()->Id();
    Puppet& copy = CopyOn(witness, car);
    RawRoomPeer intruder(port);
    ASSERT_EQ(intruder.Join("Dunes"), 3);

    intruder.Send(request::Kick{2});
    // The intruder is actor 3, neither master nor owner of the car, so kicking, changing the room,
    // despawning and spawning under a foreign id are not its right. The byte array in SetPlayer
    // alone has the size of the limit, so with its key the table exceeds it.
    intruder.Send(request::SetRoomProperties{{{"MapName", "Nowhere"}}});
    intruder.Send(request::Despawn{car});
    intruder.Send(request::Spawn{car + 1, "Forged"});
    intruder.Send(request::SetPlayer{"intruder", {{"ballast", Bytes(kMaxPropertiesSize)}}});
    intruder.Send(request::Stream{car, {{0, {99.f}}}});
    // In turn: an argument missing, a wrong type, a value that is not a number, and one argument
    // too many. The first element is spelled as Values because the type of the list is deduced
    // from it.
    for (const Values& wrong : {Values{"word"}, {1, 0.f}, {"word", NAN}, {"word", 0.f, 0.f}}) {
        intruder.Send(request::Call{car, Target::Others, "Say", wrong});
    }
    // A valid call on another's object is allowed, and sent last it marks the end: once it is
    // heard alone, the malformed ones before it have had no effect.
    intruder.Send(request::Call{car, Target::Others, "Say", {"done", 0.f}});
    ASSERT_TRUE(intruder.Settle());
    Wait([&] { return !copy.heard.empty(); });

    // Eleven requests bring five refusals, so some are dropped without an answer; the checks below
    // look for their effects instead.
    EXPECT_EQ(intruder.Received<notice::Refused>().size(), 5u);
    EXPECT_THAT(copy.heard, ElementsAre("done from 3"));
    EXPECT_EQ(copy.height, 0);
    EXPECT_EQ(witness.FindView(car + 1), nullptr);
    EXPECT_THAT(witness.events, ElementsAre("joined", "intruder entered"));
}

TEST_F(Rooms, ATemplateThatCannotBeBuiltUsesNoneOfItsSendersObjects) {
    RoomGuest& host = Create("host", "Dunes");
    RoomGuest& witness = Join("witness", "Dunes");
    // 40 failures are more than the 32 objects a player may have, so if each used up a place, the
    // cars below could not all be created.
    for (int attempt = 0; attempt < 40; ++attempt) EXPECT_EQ(host.Instantiate("Unknown", {}), nullptr);
    // The server takes 32 objects of a player: all of them are still there for those that exist.
    ViewId last = 0;
    for (int car = 0; car < 32; ++car) last = host.Instantiate("Car", {})->Get<View>()->Id();
    CopyOn(witness, last);
}

TEST_F(Rooms, GarbageOrAFloodCostsOnlyItsSenderTheConnection) {
    RoomGuest& host = Create("host", "Dunes");
    Bytes truncated = EncodeRequest(request::JoinLobby{"Freeroam"});
    truncated.pop_back();
    Table nested;
    for (int depth = 0; depth < 50; ++depth) nested = Table{{"", nested}};
    // Half the size limit each, so a single one is within bounds; the 80 sent together in the last
    // case make up the flood.
    const Bytes large = EncodeRequest(request::Call{1, Target::Others, "Say", {Bytes(kMaxRequestSize / 2)}});

    const std::vector<std::vector<Bytes>> attacks{{{0xFF}},
                                                  {truncated},
                                                  {EncodeRequest(request::Hello{})},
                                                  {EncodeRequest(request::SetPlayer{"", nested})},
                                                  {EncodeRequest(request::JoinLobby{std::string(20'000, 'x')})},
                                                  std::vector<Bytes>(80, large)};
    for (const auto& packets : attacks) {
        RawRoomPeer intruder(port);
        // Each intruder first joins properly, so that losing the connection can only come from the
        // packets sent afterwards.
        ASSERT_NE(intruder.Join("Dunes"), 0);
        for (const Bytes& packet : packets) intruder.SendBytes(packet);
        EXPECT_FALSE(intruder.Settle());
    }
    RawRoomPeer withoutHello(port);
    EXPECT_FALSE(withoutHello.Settle());

    // The room must still admit players, and a count of 2 shows that none of the intruders kept a
    // place in it.
    Join("friend", "Dunes");
    Wait([&] { return host.events.back() == "friend entered"; });
    EXPECT_EQ(host.CurrentRoom()->PlayerCount(), 2);
}

TEST_F(Rooms, OneMembersBufferedCallsCannotCrowdOutAnothers) {
    Create("host", "Dunes");
    RawRoomPeer modest(port);
    modest.Join("Dunes", "modest");
    modest.Send(request::Call{1, Target::OthersBuffered, "Load"});
    // Settling before the hoarder joins fixes the order, so "Load" must be the first call
    // replayed.
    modest.Settle();
    RawRoomPeer hoarder(port);
    hoarder.Join("Dunes", "hoarder");
    for (int i = 0; i < 40; ++i) hoarder.Send(request::Call{1, Target::OthersBuffered, "Junk", {Bytes(10'000)}});
    // Going over the limit does not cost the hoarder its connection; the surplus is merely not
    // kept. Of its 40 calls at most 28 may be replayed, since fewer than 30 are allowed and "Load"
    // is one of them.
    ASSERT_TRUE(hoarder.Settle());

    RawRoomPeer late(port);
    late.Join("Dunes", "late");
    const auto replayed = late.Received<notice::Called>();
    EXPECT_EQ(replayed.at(0).name, "Load");
    EXPECT_LT(replayed.size(), 30u);
}

TEST_F(Rooms, TheClientHangsUpOnAServerThatMakesNoSense) {
    // The first packet is garbage as a whole, the second is a properly encoded notice with an
    // impossible value, so both decoding and checking of contents are covered.
    for (const Bytes& nonsense : {Bytes{0xFF, 1, 2}, EncodeNotice(notice::JoinedRoom{.self = -1})}) {
        Host fake("127.0.0.1", 0, 1);
        RoomGuest guest("guest", fmt::format("127.0.0.1:{}", fake.Port()));
        guest.Connect();
        waitForAnswers = false;
        // The condition doubles as the server: each pass polls the fake host and answers whatever
        // event it finds with the nonsense, until the guest has hung up.
        Wait([&] {
            const auto event = fake.Poll({});
            if (event) fake.Send(event->peer, nonsense, Delivery::Reliable);
            return !guest.IsConnected();
        });
        EXPECT_THAT(guest.events, ElementsAre("ProtocolError"));
    }
}

}  // namespace
