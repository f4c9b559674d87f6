#include <nlohmann/json.hpp>

#include "net/wire/RoomTicket.h"
#include "server/rooms/RoomServer.h"
#include "support/EngineTest.h"
#include "support/LogWatcher.h"
#include "support/RawRoomPeer.h"
#include "support/ServerProcess.h"
#include "support/TestBackend.h"

namespace {

using namespace rooms;
using testing::ElementsAre;
using testing::StartsWith;

/// A room server that believes the real backend beside it, and a key of the test's own for the tickets that the
/// backend would never sign.
class SeatTicketsTest : public EngineTest {
protected:
    SeatTicketsTest() {
        settings.tickets.publicKeys = {backend.RoomTicketKey(), forger.publicKey};
        server.emplace(settings);
        service = ServiceName(fmt::format("127.0.0.1:{}", server->Port()));
    }

    /// Signs in to the backend and gets the account's ticket for `forService`, or for this room server.
    std::pair<std::string, std::string> Account(const std::string& device, std::string forService = {}) {
        const auto session = Finish(client->SignInWithDevice(device, backend::IfUnknown::Create));
        const std::string payload = nlohmann::json{{"service", forService.empty() ? service : forService}}.dump();
        const auto answer = nlohmann::json::parse(Finish(client->CallFunction(session, "room_ticket", payload)));
        return {session->userId, answer.at("ticket").get<std::string>()};
    }

    std::string Forged(const std::string& userId, std::int64_t expiresAt) const {
        return SignTicket({.userId = userId, .service = service, .expiresAt = expiresAt}, forger.secretKey);
    }

    RawRoomPeer& Peer() { return peers.emplace_back(server->Port()); }

    static request::JoinRoom Join(const std::string& userId, const std::string& secret, const std::string& ticket,
                                  const std::string& room = "Dunes") {
        return {.name = room, .applicant = {.userId = userId, .secret = secret, .nickname = "x", .ticket = ticket}};
    }

    static std::int64_t Now() { return SeatTickets::DeviceUnixNow(); }

    /// Another letter amid the signature, where every bit counts.
    static std::string Damaged(std::string ticket) {
        char& letter = ticket[ticket.size() - 5];
        letter = letter == 'A' ? 'B' : 'A';
        return ticket;
    }

    TestBackend backend;
    std::shared_ptr<backend::Client> client = BackendClientFor(backend.Port());
    TicketKeys forger = TicketKeys::Generate();
    RoomServer::Settings settings{.port = 0};
    std::optional<RoomServer> server;
    std::string service;
    std::deque<RawRoomPeer> peers;

    void SetUp() override {
        for (const char* room : {"Dunes", "Oasis"}) {
            RawRoomPeer& host = Peer();
            host.Send(request::Hello{.gameVersion = "1"});
            host.Send(request::CreateRoom{.name = room, .options = {.playerTtlMs = 60'000, .emptyRoomTtlMs = 60'000}});
            ASSERT_TRUE(host.Settle());
            ASSERT_EQ(host.Received<notice::JoinedRoom>().size(), 1u);
        }
    }
};

TEST_F(SeatTicketsTest, AnAccountsIdTakesItsTicketAndAnyOtherSeatIsKnownByTheRoomsOwnId) {
    const auto [salem, ticket] = Account("salem-phone");
    RawRoomPeer& victim = Peer();
    const auto seated = victim.Enter(Join(salem, "salem-secret", ticket));
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->userId, salem);

    // Salem's public id with a secret of one's own, and with every kind of ticket that does not prove it.
    const auto [omar, omarsTicket] = Account("omar-phone");
    const std::vector<std::pair<const char*, std::string>> impostors{
        {"no ticket", ""},
        {"another player's ticket", omarsTicket},
        {"another room server's ticket", Account("salem-phone", "elsewhere.example:7351").second},
        {"an expired ticket", Forged(salem, Now() - 1)},
        {"another backend's ticket", SignTicket({salem, service, Now() + 60}, TicketKeys::Generate().secretKey)},
        {"a damaged ticket", Damaged(ticket)},
    };
    for (const auto& [what, forged] : impostors) {
        const auto impostor = Peer().Enter(Join(salem, "stolen", forged));
        ASSERT_TRUE(impostor) << what;
        EXPECT_THAT(impostor->userId, StartsWith("room-")) << what;
    }

    // The impostor's chat is stamped with the room's id for it, so nobody takes it for Salem's.
    RawRoomPeer& impostorsChat = Peer();
    ASSERT_TRUE(impostorsChat.ChatHello(salem, "stolen"));
    RawRoomPeer& salemsChat = Peer();
    ASSERT_TRUE(salemsChat.ChatHello(salem, "salem-secret"));
    for (RawRoomPeer* chat : {&impostorsChat, &salemsChat}) {
        chat->Send(request::Subscribe{{"Room_Dunes"}});
        chat->Settle();
    }
    impostorsChat.Send(request::Publish{"Room_Dunes", "I am Salem"});
    salemsChat.Send(request::Publish{"Room_Dunes", "I am"});
    impostorsChat.Settle();
    salemsChat.Settle();
    std::vector<std::string> heard;
    for (const auto& messages : salemsChat.Received<notice::ChatMessages>()) heard.push_back(messages.senders.at(0));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_THAT(heard[0], StartsWith("room-"));
    EXPECT_EQ(heard[1], salem);
}

TEST_F(SeatTicketsTest, AnAccountHasOneSeatInARoomAndAKeptOneComesBackWithAFreshTicket) {
    const auto [salem, ticket] = Account("salem-phone");
    RawRoomPeer& phone = Peer();
    request::JoinRoom fromPhone = Join(salem, "phone-secret", ticket);
    const auto first = phone.Enter(fromPhone);
    ASSERT_TRUE(first);

    // The same account on a second device: another room is open to it, this one is not while the phone sits there.
    RawRoomPeer& laptop = Peer();
    EXPECT_FALSE(laptop.Enter(Join(salem, "laptop-secret", Account("salem-phone").second)));
    EXPECT_THAT(laptop.Refusals(), ElementsAre(Refusal::SeatTaken));
    const auto elsewhere = laptop.Enter(Join(salem, "laptop-secret", Account("salem-phone").second, "Oasis"));
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->userId, salem);

    // The phone drops out and comes back to its kept seat, as the same account.
    phone.Send(request::LeaveRoom{.keepSeat = true});
    phone.Settle();
    fromPhone.applicant.ticket = Account("salem-phone").second;
    const auto back = phone.Enter(fromPhone);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->self, first->self);
    EXPECT_EQ(back->userId, salem);
}

TEST_F(SeatTicketsTest, TicketsForOtherNamesWriteOneLineAMinuteHoweverManyComeAndWhateverTheyName) {
    const auto [omar, ticket] = Account("omar-phone");
    const int before = LogWatcher::Count("is not for this server");
    // As many as the room seats.
    for (int i = 0; i < kMaxCapacity - 1; ++i) {
        const std::string forged = SignTicket(
            {.userId = omar, .service = fmt::format("n{}.example:7351", i), .expiresAt = Now() + 60}, forger.secretKey);
        ASSERT_TRUE(Peer().Enter(Join(omar, fmt::format("s{}", i), forged)));
    }
    EXPECT_EQ(LogWatcher::Count("is not for this server"), before + 1);
}

// A room server on another machine than the backend takes its tickets with the key it logs, under the name that
// the players dial.
TEST(SeatTicketsAcrossMachines, ARoomServerTakesAnotherBackendsTicketsByItsKeyAndName) {
    TempFolder accounts;
    TempFolder roomsOnly;
    const ServerProcess backendMachine(accounts.Path());
    ASSERT_THAT(backendMachine.TicketKey(), StartsWith("ed25519:"));
    const ServerProcess roomsMachine(roomsOnly.Path(), 0, 0,
                                     {"--ticket-key", backendMachine.TicketKey(), "--rooms-name", "Games.Example"});

    const auto client = BackendClientFor(backendMachine.BackendPort());
    const auto session = Finish(client->SignInWithDevice("mona-phone", backend::IfUnknown::Create));
    const auto ticketFor = [&](const std::string& name) {
        const std::string payload = nlohmann::json{{"service", name}}.dump();
        return nlohmann::json::parse(Finish(client->CallFunction(session, "room_ticket", payload)))
            .at("ticket")
            .get<std::string>();
    };

    RawRoomPeer host(roomsMachine.RoomsPort());
    ASSERT_TRUE(host.Create("Dunes"));
    RawRoomPeer mona(roomsMachine.RoomsPort());
    const auto seated =
        mona.Enter({.name = "Dunes",
                    .applicant = {.userId = session->userId, .secret = "s", .ticket = ticketFor("games.example")}});
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->userId, session->userId);
    // A ticket for the backend machine's own rooms is no good here.
    RawRoomPeer other(roomsMachine.RoomsPort());
    const auto misnamed =
        other.Enter({.name = "Dunes",
                     .applicant = {.userId = session->userId,
                                   .secret = "t",
                                   .ticket = ticketFor(fmt::format("127.0.0.1:{}", backendMachine.RoomsPort()))}});
    ASSERT_TRUE(misnamed);
    EXPECT_THAT(misnamed->userId, StartsWith("room-"));
}

}  // namespace
