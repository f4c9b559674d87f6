/*
 * Plays clients that ask too much of the server, guessing passwords, hoarding storage, holding
 * connections or making accounts, and checks that they are held back while others are still
 * served. Each test but one, which works on the throttle directly, starts its own server, often
 * with small limits so that a few calls reach them. Requests come through the client library or,
 * where the source address or a half-sent request matters, through raw connections from addresses
 * in 127.0.0.x. Waits are passed by moving a virtual clock, except where real time is measured or
 * the server is given a clock of its own.
 */
#include <deque>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "server/backend/api/LoginThrottle.h"
#include "support/FakeHttpServer.h"
#include "support/LogWatcher.h"
#include "support/RawChatSocket.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace testing;
using enum IfUnknown;
using nlohmann::json;

namespace {

constexpr char kPassword[] = "sand-and-smoke";
// The start of the log line whose number a test compares before and after its refusals.
constexpr char kSignInRefused[] = "[Backend] Refused a sign-in from";

/// Waits, within the drain's bound, until the device's sign-in goes through again.
void DrainUntilSignedIn(backend::Client& client, const std::string& device, IfUnknown ifUnknown) {
    // A refusal counts as not yet and leads to another try. Callers have just closed connections,
    // and the server may need a moment to notice that and free the address's share.
    DrainUntil([&] {
        try {
            return Finish(client.SignInWithDevice(device, ifUnknown)) != nullptr;
        } catch (const BackendError&) {
            return false;
        }
    });
}

/// Signs in with a password from another machine, 127.0.0.`host`, as a modified client would; gives the status.
int SignInFrom(const TestBackend& server, std::uint8_t host, const std::string& password,
               const std::string& device = {}) {
    // The account is fixed, so only address, password and device vary between calls. Without a
    // device the field is left out altogether, not sent empty.
    nlohmann::json content{{"email", "victim@b.co"}, {"password", password}};
    if (!device.empty()) content["device"] = device;
    const std::string body = content.dump();
    const std::string answer =
        RawConnection(server.Port(), host)
            .Send(fmt::format("POST /v2/account/authenticate/email?create=false HTTP/1.1\r\nHost: skarvel\r\n"
                              "Authorization: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                              BasicAuthorization(kDefaultServerKey), body.size(), body))
            .ReadToEnd();
    // The status is the three digits after the nine characters of "HTTP/1.1 ", so "HTTP/1.1 429
    // ..." gives 429. A connection closed without an answer gives 0, which no test takes for a
    // status.
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
}

// The text is checked as well, since a refused new account also answers 429 with ResourceExhausted
// and would otherwise pass for a throttled sign-in.
bool IsTooMany(const BackendError& error) {
    return error.httpStatus == 429 && error.grpcCode == GrpcCode::ResourceExhausted &&
           std::string_view(error.what()).find("too many attempts") != std::string_view::npos;
}

/// Guesses the victim's password until told to stop, counting the refusals by their status.
Task<> Guess(std::shared_ptr<Client> client, const bool* stop, std::map<int, int>* refusals) {
    // The flag is read only between guesses, so a guess under way still finishes after the stop.
    // The coroutine holds bare pointers to the flag and the counts: the caller must keep both
    // alive until it has finished. Its share of the client is its own.
    for (int guess = 0; !*stop; ++guess) {
        try {
            co_await client->SignInWithEmail("victim@b.co", "guess-" + std::to_string(guess), Refuse);
        } catch (const BackendError& error) {
            ++(*refusals)[error.httpStatus];
        }
    }
}

TEST(PasswordGuessing, AnHonestSignInGoesThroughWhileTwoHundredGuessersRun) {
    Clock::UseVirtual();
    // A real cost: each check takes its time, as on a friends' server.
    const TestBackend server({.passwordCost = {2, 16 << 20}});
    const auto honest = BackendClientFor(server.Port());
    // The guessed account has to exist: an unknown one would be answered with not found, not as a
    // wrong password.
    Finish(honest->SignInWithEmail("victim@b.co", kPassword, Create));
    Finish(honest->SignInWithEmail("honest@b.co", kPassword, Create));

    bool stop = false;
    std::map<int, int> answers;
    std::vector<Task<>> guessers;
    // Ten clients with twenty guessing loops each make the two hundred guessers.
    for (int client = 0; client < 10; ++client) {
        const auto guesser = BackendClientFor(server.Port());
        for (int i = 0; i < 20; ++i) guessers.push_back(Guess(guesser, &stop, &answers));
    }
    // Timing starts only after more than a thousand refusals, when the guessers are running at
    // full pace.
    DrainUntil([&] { return answers[429] > 1000; });

    // Real time, as the virtual clock moves only when a test moves it.
    const auto start = std::chrono::steady_clock::now();
    Finish(honest->SignInWithEmail("honest@b.co", kPassword, Refuse));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    stop = true;
    // Every guesser has to end before `stop` and `answers`, to which it points, go out of scope.
    for (const Task<>& guesser : guessers) Finish(guesser);

    RecordProperty("honest_sign_in_ms", static_cast<int>(took.count() * 1000));
    RecordProperty("wrong_passwords_checked", answers[401]);
    // The guessers hardly reach the password work, so the honest check never queues behind theirs: it takes about one
    // check's time (tens of milliseconds), where a shared queue took many seconds. The bound only catches that queue,
    // whatever the machine's load or a sanitizer's cost.
    EXPECT_LE(answers[401], 5);
    EXPECT_LT(took.count(), 5.0);
}

TEST(PasswordGuessing, OnlyASignInClearsAnAccountsWrongPasswords) {
    using Outcome = LoginThrottle::Outcome;
    // Three wrong passwords make the account wait, unless one of the attempts between them cleared the count.
    const auto waitsAfter = [](Outcome between) {
        // A new throttle for each case, so no count carries over from the one before.
        LoginThrottle throttle({.failuresPerAccount = 3});
        // With Other in third place the wrong passwords add up to three and the account waits.
        // With SignedIn there the count starts again and stands at one after the last attempt.
        for (const Outcome outcome :
             {Outcome::WrongPassword, Outcome::WrongPassword, between, Outcome::WrongPassword}) {
            // Admit and Finish come in pairs, one before and one after the password check. The
            // time stays at 100 throughout, so no wait can run out in between. An Admit that threw
            // here would fail the test instead of counting as a wait.
            throttle.Admit("victim", "10.0.0.1", 100);
            throttle.Finish("victim", "10.0.0.1", outcome, 100);
        }
        try {
            throttle.Admit("victim", "10.0.0.1", 100);
        } catch (const BackendError&) {
            return true;
        }
        return false;
    };
    // An attempt refused while the server was busy ends neither way.
    EXPECT_TRUE(waitsAfter(Outcome::Other));
    EXPECT_FALSE(waitsAfter(Outcome::SignedIn));
}

TEST(PasswordGuessing, AccountsAndAddressesWaitLongerAfterEachWrongPassword) {
    Clock::UseVirtual();
    // The account limit is reached first, after three wrong passwords, and the address limit only
    // at the fifth, so the test can tell the two apart.
    const TestBackend server({.logins = {.failuresPerAccount = 3, .loopbackFailuresPerAddress = 5}});
    const auto client = BackendClientFor(server.Port());
    Finish(client->SignInWithEmail("victim@b.co", kPassword, Create));

    for (int wrong = 0; wrong < 3; ++wrong) {
        EXPECT_TRUE(FailureOf(client->SignInWithEmail("victim@b.co", "wrong-password", Refuse)).IsUnauthenticated());
    }
    // The right password is refused too while the account waits, and the capital letter does not
    // lead to a count of its own.
    EXPECT_PRED1(IsTooMany, FailureOf(client->SignInWithEmail("Victim@b.co", kPassword, Refuse)));
    Clock::Advance(2);
    // The first wait is over after 2 s, and this fourth wrong password starts a longer one: still
    // running 2 s later, over after 4 s.
    EXPECT_TRUE(FailureOf(client->SignInWithEmail("victim@b.co", "wrong-password", Refuse)).IsUnauthenticated());
    Clock::Advance(2);
    EXPECT_PRED1(IsTooMany, FailureOf(client->SignInWithEmail("victim@b.co", kPassword, Refuse)));
    Clock::Advance(2);
    EXPECT_FALSE(Finish(client->SignInWithEmail("victim@b.co", kPassword, Refuse))->created);

    // Four wrong ones so far from this address: one more, on any account, and it waits too; a device does not.
    EXPECT_TRUE(FailureOf(client->SignInWithEmail("other@b.co", kPassword, Refuse)).IsNotFound());
    // This goes through because an unknown account did not count as a wrong password. The wrong
    // one after it is the address's fifth, since the victim's successful sign-in did not clear the
    // address's count.
    Finish(client->SignInWithEmail("other@b.co", kPassword, Create));
    EXPECT_TRUE(FailureOf(client->SignInWithEmail("other@b.co", "wrong-password", Refuse)).IsUnauthenticated());
    EXPECT_PRED1(IsTooMany, FailureOf(client->SignInWithEmail("third@b.co", kPassword, Create)));
    EXPECT_TRUE(Finish(client->SignInWithDevice("device", Create))->created);
}

TEST(PasswordGuessing, AGuesserElsewhereNeverKeepsTheOwnerOut) {
    Clock::UseVirtual();
    const TestBackend server;
    Finish(BackendClientFor(server.Port())->SignInWithEmail("victim@b.co", kPassword, Create));
    // Under the default limits all five guesses are still checked, which a status of 401 shows.
    // The account's trouble starts from here.
    for (int guess = 0; guess < 5; ++guess) ASSERT_EQ(SignInFrom(server, 2, "guess-wrong"), 401);

    // The guesser tries again whenever its wait ends; its owner, at home, every 3 s for 4 minutes.
    std::map<int, int> guesses;
    int signedIn = 0;
    // Eighty rounds of 3 s each. The guess comes first in each, so the owner signs in right behind
    // the guesser and must succeed all 80 times.
    for (int second = 0; second < 240; second += 3) {
        ++guesses[SignInFrom(server, 2, "guess-wrong")];
        signedIn += SignInFrom(server, 3, kPassword) == 200;
        Clock::Advance(3);
    }
    EXPECT_EQ(signedIn, 80);
    // Of the guesser's 80 tries at most 7 reach a password check, the rest being refused while it
    // waits.
    EXPECT_LE(guesses[401], 7);
}

TEST(PasswordGuessing, ManyAddressesGuessNoFasterThanOneWhileTheOwnersDeviceSignsIn) {
    Clock::UseVirtual();
    const TestBackend server;
    const auto client = BackendClientFor(server.Port());
    // Signing in with a device name is what makes "victims-phone" known to the account for the
    // checks at the end.
    Finish(client->SignInWithEmail("victim@b.co", kPassword, Create, {}, "victims-phone"));
    for (int guess = 0; guess < 5; ++guess) ASSERT_EQ(SignInFrom(server, 2, "guess-wrong"), 401);

    // While the account waits, fifty other machines share three attempts, and each wrong one makes it wait longer.
    std::map<int, int> answers;
    const int logged = LogWatcher::Count(kSignInRefused);
    // Hosts 10 to 59 make fifty addresses with no wrong password of their own, so what stops them
    // is the account's wait.
    for (std::uint8_t host = 10; host < 60; ++host) ++answers[SignInFrom(server, host, "guess-wrong")];
    EXPECT_EQ(answers[401], 3);
    // The owner, on a new address and naming no device, shares that wait even with the right
    // password. With the 47 guesses refused above this is the 48th refusal.
    EXPECT_EQ(SignInFrom(server, 3, kPassword), 429);
    // The log tells of the 48 refusals of that second once.
    EXPECT_EQ(LogWatcher::Count(kSignInRefused), logged + 1);
    // Long enough for the account's wait to end, after which the same request gets in.
    Clock::Advance(16);
    EXPECT_EQ(SignInFrom(server, 3, kPassword), 200);

    // The owner's phone has signed in before: it gets in at any wait, from the guesser's own address too.
    for (int guess = 0; guess < 8; ++guess) SignInFrom(server, 2, "guess-wrong");
    // Ten more addresses guess, so that the account as well as the guesser's address has to wait
    // again.
    for (std::uint8_t host = 10; host < 20; ++host) SignInFrom(server, host, "guess-wrong");
    EXPECT_EQ(SignInFrom(server, 2, kPassword), 429);
    // Naming a device is not enough: it must be one that has signed in to this account before.
    EXPECT_EQ(SignInFrom(server, 2, kPassword, "another-phone"), 429);
    EXPECT_EQ(SignInFrom(server, 2, kPassword, "victims-phone"), 200);
    // Of the 48 refusals in that first second one was logged at once. The other 47 are told as a
    // number on a later line.
    EXPECT_EQ(LogWatcher::Count("(and 47 more like it in the last 1 s)"), 1);
    EXPECT_FALSE(Finish(client->SignInWithEmail("victim@b.co", kPassword, Refuse, {}, "victims-phone"))->created);
}

TEST(Quotas, APlayersWritesAndReportsStopAtTheQuotaWhileReadsGoOn) {
    Clock::UseVirtual();
    // Three separate limits: 5 MiB and 10 objects stored, and 20 events a minute, each counted per
    // player.
    const TestBackend server({.quota = {.bytesPerUser = 5 << 20, .objectsPerUser = 10, .eventsPerMinute = 20}});
    const auto client = BackendClientFor(server.Port());
    const SessionPtr hoarder = Finish(client->SignInWithDevice("hoarder", Create));
    const SessionPtr neighbour = Finish(client->SignInWithDevice("neighbour", Create));

    // The largest value allowed: two of them fit into the 5 MiB, a third does not.
    const std::string large(kMaxValueBytes, 'x');
    Finish(client->WriteObject(hoarder, {"saves", "1", large}));
    Finish(client->WriteObject(hoarder, {"saves", "2", large}));
    const auto refusal = FailureOf(client->WriteObject(hoarder, {"saves", "3", large}));
    EXPECT_TRUE(refusal.IsInvalid() && std::string_view(refusal.what()).find("MiB") != std::string_view::npos);
    // The refused write left nothing behind, and what was stored before can still be read.
    EXPECT_FALSE(Finish(client->ReadObject(hoarder, {"saves", "3", hoarder->userId})).has_value());
    EXPECT_EQ(Finish(client->ReadObject(hoarder, {"saves", "1", hoarder->userId}))->value.size(), kMaxValueBytes);
    // Overwriting counts the new size in place of the old, so it frees room and adds no object.
    // Keys 3 to 10 then bring the number to ten, and key 11 is one too many.
    Finish(client->WriteObject(hoarder, {"saves", "2", "small again"}));
    for (int key = 3; key <= 10; ++key) Finish(client->WriteObject(hoarder, {"saves", std::to_string(key), "{}"}));
    EXPECT_TRUE(FailureOf(client->WriteObject(hoarder, {"saves", "11", "{}"})).IsInvalid());
    Finish(client->WriteObject(neighbour, {"saves", "1", large}));

    const std::string event = R"({"event":"currency_earned","props":{"amount":5,"currency":"gold"},
                                  "client_ts":"2025-03-01T10:15:30Z","session_seq":1})";
    std::string events = event;
    // Starts at 1 because the first event is already there: ten events a batch, so two batches use
    // up the 20 of that minute.
    for (int i = 1; i < 10; ++i) events += "," + event;
    const std::string batch = R"({"schema":1,"events":[)" + events + "]}";
    for (int i = 0; i < 2; ++i) Finish(client->CallFunction(hoarder, "track_event", batch));
    EXPECT_TRUE(FailureOf(client->CallFunction(hoarder, "track_event", batch)).IsInvalid());
    // The neighbour sends the same batch in the same minute, as one player's count does not touch
    // another's.
    Finish(client->CallFunction(neighbour, "track_event", batch));
    Clock::Advance(61);
    Finish(client->CallFunction(hoarder, "track_event", batch));
}

TEST(BackendConnections, OneAddressHoldsOnlyItsShareOfConnections) {
    Clock::UseVirtual();
    const TestBackend server({.connections = {.loopbackPerAddress = 10}});
    // A deque leaves its elements in place as it grows and can drop the oldest from the front,
    // which closes that connection.
    std::deque<RawConnection> idle;
    // An unfinished request keeps the connection open and counted, as the server goes on waiting
    // for the rest.
    for (int i = 0; i < 10; ++i) idle.emplace_back(server.Port()).Send("GET");
    // One more is closed at once, long before the thirty seconds that a stalled request gets.
    const auto start = std::chrono::steady_clock::now();
    // Empty text means that the connection was closed without any HTTP answer.
    EXPECT_EQ(RawConnection(server.Port()).ReadToEnd(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Gives one connection of the share back, which the client below then needs.
    idle.pop_front();
    const auto client = BackendClientFor(server.Port());
    DrainUntilSignedIn(*client, "device", Create);
}

TEST(BackendConnections, ChatSocketsHoldTheirAddresssShareWhileAnotherAddressChatsOn) {
    const TestBackend server({.connections = {.loopbackPerAddress = 6}});
    const auto client = BackendClientFor(server.Port());
    std::vector<SessionPtr> accounts;
    for (int i = 0; i < 8; ++i) accounts.push_back(Finish(client->SignInWithDevice(fmt::format("d{}", i), Create)));
    // A household's second player, from its own address, beside a machine that opens all the sockets it can.
    const SessionPtr neighbour = Finish(client->SignInWithDevice("neighbour", Create));
    std::vector<std::unique_ptr<RawChatSocket>> sockets;
    for (const SessionPtr& account : accounts) {
        // Status 101 means that the connection became a WebSocket. A refused socket is closed at
        // the end of its round and so holds nothing.
        auto socket = std::make_unique<RawChatSocket>(server.Port(), Bearer(account->authToken));
        if (socket->status == 101) sockets.push_back(std::move(socket));
    }
    // A range and not exactly six, as the client's own connections come from the same address and
    // may take up part of the share.
    EXPECT_LE(sockets.size(), 6u);
    EXPECT_GE(sockets.size(), 4u);

    RawChatSocket other(server.Port(), Bearer(neighbour->authToken), true, false, "127.0.0.2");
    ASSERT_EQ(other.status, 101);
    // An answered ping shows that the second address's socket is served, not merely accepted.
    EXPECT_TRUE(other.Call({{"ping", json::object()}}).contains("pong"));
    // The sockets gone, the address signs in again.
    sockets.clear();
    DrainUntilSignedIn(*client, "d0", Refuse);
}

TEST(SignUps, OneAddressMakesOnlySoManyAccountsAnHourWhileItsPlayersSignInAsEver) {
    // The server asks for the time through the callback below, possibly on another thread, hence
    // the atomic. It stands before the server so that it outlives it.
    std::atomic<std::int64_t> seconds = DateTime::UtcNow().UnixSeconds();
    const TestBackend server({.signUps = {.perAddress = 3, .loopbackPerAddress = 3},
                              .clock = [&seconds] { return DateTime::FromUnixSeconds(seconds); }});
    const auto client = BackendClientFor(server.Port());
    for (int i = 0; i < 3; ++i) Finish(client->SignInWithDevice(fmt::format("family-{}", i), Create));
    const BackendError refused = FailureOf(client->SignInWithDevice("one-more", Create));
    EXPECT_EQ(refused.httpStatus, 429);
    EXPECT_EQ(refused.grpcCode, GrpcCode::ResourceExhausted);
    // Accounts made by email and by device count towards the same limit.
    EXPECT_THAT(FailureOf(client->SignInWithEmail("new@b.co", kPassword, Create)).httpStatus, 429);
    EXPECT_GE(LogWatcher::Count("[Backend] Refused a new account from 127.0.0.1, which made 3"), 1);
    // Signing in to an account that exists makes none, so the limit does not stop it.
    EXPECT_NE(Finish(client->SignInWithDevice("family-0", Refuse)), nullptr);

    seconds += 3600;
    EXPECT_NE(Finish(client->SignInWithDevice("one-more", Create)), nullptr);
}

TEST(BackendMemory, BodiesUnderWayShareOneBudgetAndAnHonestSaveArrivingSlowlyGetsThrough) {
    // All bodies being received share 32 MiB, and an upload that stops arriving is given up after
    // 5 s.
    const TestBackend server({.connections = {.heldBodyBytes = 32 << 20}, .stallTimeout = std::chrono::seconds(5)});
    const auto client = BackendClientFor(server.Port());
    const SessionPtr player = Finish(client->SignInWithDevice("honest", Create));
    // The JSON around the letters takes 8 characters, so the value ends up 56 bytes short of 2
    // MiB.
    const std::string value = json{{"d", std::string((2 << 20) - 64, 'a')}}.dump();
    const std::string save =
        json{{"objects", json::array({{{"collection", "saves"}, {"key", "slot"}, {"value", value}}})}}.dump();
    // Announces a body length independent of what is sent afterwards, so a request can be left
    // unfinished.
    const auto header = [&](std::size_t length) {
        return fmt::format(
            "PUT /v2/storage HTTP/1.1\r\nHost: backend\r\nAuthorization: Bearer {}\r\n"
            "Content-Length: {}\r\nConnection: close\r\n\r\n",
            player->authToken, length);
    };
    // Half of the save arrives before the other uploads and half after them, so it is under way
    // while the budget runs out.
    RawConnection honest(server.Port());
    honest.Send(header(save.size())).Send(std::string_view(save).substr(0, save.size() / 2));
    // Eight other machines start three uploads of 4 MiB each, and send all but the last byte.
    const std::string filler(4 << 20, ' ');
    std::deque<RawConnection> uploads;
    // 24 uploads of 4 MiB come to 96 MiB, three times the budget. With one byte missing, each
    // stays unfinished and holds what has been received.
    for (int machine = 2; machine < 10; ++machine) {
        for (int upload = 0; upload < 3; ++upload) {
            uploads.emplace_back(server.Port(), static_cast<uint8_t>(machine))
                .Send(header(filler.size()))
                .Send(std::string_view(filler).substr(1));
        }
    }
    honest.Send(std::string_view(save).substr(save.size() / 2));
    EXPECT_THAT(honest.ReadToEnd(), StartsWith("HTTP/1.1 200"));
    int refused = 0;
    // ReadToEnd returns once the server closes the connection, which the stall timeout brings
    // about for uploads that were not refused.
    for (RawConnection& upload : uploads) refused += upload.ReadToEnd().starts_with("HTTP/1.1 429");
    EXPECT_GE(refused, 1);
    // The value comes back whole, so the two halves were joined correctly.
    EXPECT_EQ(Finish(client->ReadObject(player, {"saves", "slot", player->userId}))->value, value);
}

}  // namespace
