/*
 * Drives the backend through a client and checks what it grants, refuses and keeps. Tests on the
 * fixture get their own server and client, sign guests in, and pass the returned session to later
 * calls; Finish yields the result of a call that should succeed, FailureOf the error of one that
 * should not. The fixture makes the clock virtual, so a test can let days pass at once. Other
 * tests open the account store directly on a database, send raw bytes to a connection, or run the
 * server as a process that is killed and started again on the same folder.
 */
#include <atomic>
#include <csignal>
#include <fstream>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "engine/core/Clock.h"
#include "engine/core/JsonNode.h"
#include "engine/platform/Files.h"
#include "net/wire/backend/Token.h"
#include "server/backend/store/AccountStore.h"
#include "server/backend/store/Database.h"
#include "support/FakeHttpServer.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace std::chrono_literals;
using namespace testing;
using enum IfUnknown;

namespace {

constexpr char kPassword[] = "sand-and-smoke";

// Matches an error that carries both the HTTP status and the gRPC code, with the given words
// somewhere in its message. Empty words fit any message, since an empty string is found at
// position 0.
MATCHER_P3(IsRefusal, httpStatus, grpcCode, words, "") {
    *result_listener << arg.httpStatus << '/' << static_cast<int>(arg.grpcCode) << ' ' << arg.what();
    return arg.IsApi() && arg.httpStatus == httpStatus && static_cast<int>(arg.grpcCode) == grpcCode &&
           std::string_view(arg.what()).find(words) != std::string_view::npos;
}

// Gives each test a server, a client for it and the virtual clock. The server member must stay
// declared before the client, whose initializer asks for the port; the constructor's body runs
// after both.
class Backend : public Test {
protected:
    Backend() { Clock::UseVirtual(); }

    // The device id is derived from the name, so a second call with the same name signs in to the
    // same account instead of making another.
    SessionPtr Guest(const std::string& name) {
        return Finish(client->SignInWithDevice("device-" + name, Create, name));
    }

    // Reads as one player an object that another owns. An object that does not exist and one that
    // the reader may not see both come back as "(none)", so a test that needs to tell them apart
    // must first make the object readable.
    std::string ValueOf(const SessionPtr& reader, const SessionPtr& owner, std::string key) {
        const auto object = Finish(client->ReadObject(reader, {"saves", std::move(key), owner->userId}));
        return object ? object->value : "(none)";
    }

    // The payload goes out as it stands, so that a test can also send text that is not JSON; the
    // reply must be JSON.
    JsonNode Function(const SessionPtr& session, std::string id, std::string payload) {
        return JsonNode::Parse(Finish(client->CallFunction(session, std::move(id), std::move(payload))));
    }

    TestBackend server;
    std::shared_ptr<Client> client = BackendClientFor(server.Port());
};

TEST_F(Backend, ADeviceOpensTheSameAccountAgainAndKeepsItsName) {
    // The name holds Arabic letters, spaces, an ampersand and a plus, which would come back
    // changed if they were not escaped properly on the way.
    const SessionPtr first = Finish(client->SignInWithDevice("device-1", Create, "سالم & co+"));
    const SessionPtr again = Finish(client->SignInWithDevice("device-1", Create, "other"));
    EXPECT_TRUE(first->created);
    EXPECT_FALSE(again->created);
    EXPECT_EQ(again->userId, first->userId);
    EXPECT_EQ(again->username, "سالم & co+");

    EXPECT_THAT(FailureOf(client->SignInWithDevice("device-2", Refuse)), IsRefusal(404, 5, ""));
    EXPECT_THAT(FailureOf(client->SignInWithDevice("device-2", Create, first->username)),
                IsRefusal(409, 6, "already in use"));
    // The device is known to the server, so only the client's different key can be the reason for
    // this refusal.
    const auto stranger = std::make_shared<Client>(Client::Options{{"localhost", server.Port()}, "another key"});
    EXPECT_THAT(FailureOf(stranger->SignInWithDevice("device-1", Create)), IsRefusal(401, 16, "key"));
}

TEST_F(Backend, EmailSignInTellsItsRefusalsApart) {
    const SessionPtr created = Finish(client->SignInWithEmail("a@b.co", kPassword, Create, "amal"));
    // The address differs from the first only in case and must open the same account; the name
    // "other" counts for nothing, as no account is created.
    const SessionPtr known = Finish(client->SignInWithEmail("A@B.co", kPassword, Create, "other"));
    EXPECT_TRUE(created->created);
    EXPECT_FALSE(known->created);
    EXPECT_EQ(known->userId, created->userId);

    EXPECT_THAT(FailureOf(client->SignInWithEmail("x@b.co", kPassword, Refuse)), IsRefusal(404, 5, ""));
    // A known address with a wrong password is refused even with Create, which must not make a
    // second account for that address.
    EXPECT_THAT(FailureOf(client->SignInWithEmail("a@b.co", "wrong-password", Create)), IsRefusal(401, 16, ""));
    EXPECT_THAT(FailureOf(client->SignInWithEmail("x@b.co", kPassword, Create, "amal")),
                IsRefusal(409, 6, "already in use"));
    EXPECT_THAT(FailureOf(client->SignInWithEmail("x@b", kPassword, Create)), IsRefusal(400, 3, "email"));
    // "seven77" has seven characters, one too few. The message must speak of the password's length
    // and not of the email, since the 400 for a bad address has the same status and code.
    EXPECT_THAT(FailureOf(client->SignInWithEmail("x@b.co", "seven77", Create)),
                AllOf(IsRefusal(400, 3, "at least 8"), Not(IsRefusal(400, 3, "email"))));
}

TEST_F(Backend, NamesAddressesAndDevicesBelongToOneAccountUntilItIsDeleted) {
    const SessionPtr amal = Guest("amal");
    const SessionPtr badr = Guest("badr");
    // The second pass repeats what the account already has: taking its own name, address and
    // device again must succeed and add nothing. The account therefore ends with two devices, the
    // one Guest signed in with and the tablet.
    for (int repeat = 0; repeat < 2; ++repeat) {
        Finish(client->Rename(amal, "queen"));
        Finish(client->LinkEmail(amal, "a@b.co", kPassword));
        Finish(client->LinkDevice(amal, "tablet"));
    }
    EXPECT_THAT(Finish(client->ReadAccount(amal)), FieldsAre(amal->userId, "queen", "a@b.co", SizeIs(2)));
    EXPECT_EQ(Finish(client->SignInWithEmail("a@b.co", kPassword, Refuse))->userId, amal->userId);
    const auto taken = IsRefusal(409, 6, "already in use");
    EXPECT_THAT(FailureOf(client->Rename(badr, "queen")), taken);
    EXPECT_THAT(FailureOf(client->LinkEmail(badr, "a@b.co", kPassword)), taken);
    EXPECT_THAT(FailureOf(client->LinkDevice(badr, "tablet")), taken);

    // The object is public, so that "(none)" after the deletion means that it is gone and not
    // merely hidden from Badr.
    Finish(client->WriteObject(amal, {"saves", "profile", "hello", "", Permission::Public}));
    Finish(client->DeleteAccount(amal));
    EXPECT_THAT(FailureOf(client->ReadAccount(amal)), IsRefusal(401, 16, ""));
    EXPECT_THAT(FailureOf(client->Refresh(amal)), IsRefusal(401, 16, ""));
    EXPECT_EQ(ValueOf(badr, amal, "profile"), "(none)");
    // The same three calls that were refused above now succeed, which shows that the deletion
    // freed the name, the address and the device.
    Finish(client->Rename(badr, "queen"));
    Finish(client->LinkEmail(badr, "a@b.co", kPassword));
    Finish(client->LinkDevice(badr, "tablet"));
}

TEST_F(Backend, ANameThatReadsAsOneTakenIsTakenAndNamesStayAsTyped) {
    const SessionPtr salem = Guest("Salem");
    const SessionPtr ali = Guest("علي");
    const SessionPtr other = Guest("other");
    const auto taken = IsRefusal(409, 6, "already in use");
    // Case, a zero-width space, a Cyrillic "а" and "і", full-width letters, a tatweel and a Farsi "ی".
    for (const char* alike : {"salem", "SALEM", "Sal\u200Bem", "S\u0430lem", "Sal\u0435m",
                              "\uFF33\uFF41\uFF4C\uFF45\uFF4D", "عـلي", "علی"}) {
        EXPECT_THAT(FailureOf(client->Rename(other, alike)), taken) << alike;
        // The device id is new each time, so the sign-in really tries to create an account and
        // only the name can stand in its way.
        EXPECT_THAT(FailureOf(client->SignInWithDevice(std::string("new-") + alike, Create, alike)), taken) << alike;
    }
    // The other direction: here the stored name has the Cyrillic letter and the Latin spelling
    // comes second. Both sides have to be folded before they are compared.
    Finish(client->Rename(other, "Nik\u0456ta"));
    EXPECT_THAT(FailureOf(client->SignInWithDevice("nikita", Create, "Nikita")), taken);

    // Names that only look alike to a reader who squints stay free, and an owner may change the case of its own.
    Finish(client->Rename(other, "Salim"));
    // The new spelling folds to the name that this account itself holds, so the check must leave
    // the account's own entry out.
    Finish(client->Rename(salem, "SALEM"));
    EXPECT_EQ(Finish(client->ReadAccount(salem)).username, "SALEM");
    EXPECT_EQ(Finish(client->ReadAccount(ali)).username, "علي");
}

TEST(AccountStore, ADatabaseFromBeforeFoldedNamesKeepsItsLookAlikeAccounts) {
    const TempFolder folder;
    {
        // The inner block closes this database before the file is opened again below. Its UNIQUE
        // username compares exact text, which is how "Salem" and "salem" could both get in.
        Database old(folder.Path() / "old.db");
        old.Execute(R"(
            CREATE TABLE users (id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, email TEXT UNIQUE COLLATE NOCASE,
                                password_hash TEXT);
            INSERT INTO users (id, username) VALUES ('first', 'Salem'), ('second', 'salem'), ('third', 'Mona'))");
    }
    Database database(folder.Path() / "old.db");
    AccountStore accounts(database);
    EXPECT_EQ(accounts.Find("first")->username, "Salem");
    EXPECT_EQ(accounts.Find("second")->username, "salem");
    // The folded form belongs to an account already, though no row holds this exact spelling.
    // "mona" below is refused in the same way because of "Mona".
    EXPECT_THROW(accounts.Create("SALEM", 0), BackendError);
    EXPECT_THROW(accounts.Create("mona", 0), BackendError);
    // Its own name stays its own, as it stands; one that reads as the older account's does not.
    accounts.Rename("second", "salem");
    EXPECT_THROW(accounts.Rename("second", "SALEM"), BackendError);
    // The second account has to give up the exact name "salem" before the first can take it on the
    // next line.
    accounts.Rename("second", "Salem the second");
    accounts.Rename("first", "salem");
    EXPECT_EQ(accounts.Create("Mona2", 0).username, "Mona2");
}

TEST_F(Backend, TokensOutliveARestartButNotTheirTimeAndCannotBeForged) {
    const SessionPtr amal = Guest("amal");
    const SessionPtr badr = Guest("badr");
    server.Stop();
    server.Start();
    EXPECT_EQ(Finish(client->ReadAccount(amal)).username, "amal");

    const std::string signature = amal->authToken.substr(amal->authToken.rfind('.'));
    // Badr's claims with the signature cut from Amal's token, its leading dot included. The
    // signature was made over other claims, so the server must not accept it.
    const std::string forged = UnsignedToken({badr->userId, "badr", badr->authExpiresAt}) + signature;
    // Each of Amal's tokens put in the other's place. Both are properly signed, so the refusals
    // show that the server also tells the two kinds apart.
    const auto swapped = Session::FromTokens(amal->refreshToken, amal->authToken);
    EXPECT_THAT(FailureOf(client->ReadAccount(Session::FromTokens(forged, forged))), IsRefusal(401, 16, ""));
    EXPECT_THAT(FailureOf(client->ReadAccount(swapped)), IsRefusal(401, 16, ""));
    EXPECT_THAT(FailureOf(client->Refresh(swapped)), IsRefusal(401, 16, ""));

    SessionPtr updated;
    client->sessionUpdated.Add([&](SessionPtr session) { updated = std::move(session); });
    // After 31 days the auth token has run out but the refresh token has not. ReadAccount then
    // still succeeds, because the client renews the session on its own and hands the new one to
    // sessionUpdated; the old session object stays expired.
    Clock::Advance(31 * 86'400);
    EXPECT_EQ(Finish(client->ReadAccount(amal)).username, "amal");
    // ASSERT, not EXPECT: the next line would dereference a null session if no update had come.
    ASSERT_TRUE(updated && amal->IsExpired());
    EXPECT_FALSE(updated->IsExpired());
    // With the 31 days above this makes 366 since the sign-in, past the life of Amal's first
    // refresh token too, so neither reading nor refreshing works with it.
    Clock::Advance(335 * 86'400);
    EXPECT_THAT(FailureOf(client->ReadAccount(amal)), IsRefusal(401, 16, ""));
    EXPECT_THAT(FailureOf(client->Refresh(amal)), IsRefusal(401, 16, ""));
}

TEST_F(Backend, OthersReadOnlyPublicObjectsAndWriteNone) {
    const SessionPtr amal = Guest("amal");
    const SessionPtr badr = Guest("badr");
    // Six bytes: a quote, two for the Arabic letter, a quote, a NUL and a newline. The length must
    // be given, or the string would end at the NUL.
    const std::string odd("\"ع\"\0\n", 6);
    Finish(client->WriteObjects(amal, {{"saves", "private", odd, "", Permission::None, Permission::None},
                                       {"saves", "public", "hello", "", Permission::Public}}));
    // Badr names Amal as the owner, yet the call succeeds. The object lands among his own: Amal's
    // "public" still reads "hello" below, and "mine" turns up in the listing.
    Finish(
        client->WriteObject(badr, {.collection = "saves", .key = "public", .value = "mine", .userId = amal->userId}));
    EXPECT_EQ(ValueOf(amal, amal, "private"), odd);
    EXPECT_EQ(ValueOf(badr, amal, "private"), "(none)");
    EXPECT_EQ(ValueOf(badr, amal, "public"), "hello");

    const auto hasValue = [](const char* value) { return Field(&StoredObject::value, value); };
    EXPECT_THAT(Finish(client->ListObjects(badr, "saves", amal->userId, 10)).objects, ElementsAre(hasValue("hello")));
    // An empty user id lists across owners. With one object to a page, the second call goes on
    // from the first one's cursor; which object comes first is left open.
    const ObjectPage first = Finish(client->ListObjects(badr, "saves", "", 1));
    const ObjectPage second = Finish(client->ListObjects(badr, "saves", "", 1, first.cursor));
    EXPECT_THAT((std::array{first.objects.at(0), second.objects.at(0)}),
                UnorderedElementsAre(hasValue("hello"), hasValue("mine")));
    // The second page is full, yet no cursor follows, because nothing is left to list.
    EXPECT_EQ(second.cursor, "");
}

TEST_F(Backend, AWriteIsAllOrNothingAndAValueHoldsTwoMebibytes) {
    const SessionPtr amal = Guest("amal");
    // A quote takes two bytes once escaped in JSON, so a value of the largest size makes a request
    // body of about twice that. The limit must count the value and not its escaped form.
    const std::string largest(kMaxValueBytes, '"');
    Finish(client->WriteObject(amal, {"saves", "a", largest, kCreateOnly}));
    // Writing "b" alone would be fine, but "a" exists already and is marked create-only. The whole
    // batch must fail, which the read of "b" further down confirms.
    EXPECT_THAT(FailureOf(client->WriteObjects(amal, {{"saves", "b", "new"}, {"saves", "a", "again", kCreateOnly}})),
                IsRefusal(400, 3, "version check failed"));
    EXPECT_THAT(FailureOf(client->WriteObject(amal, {"saves", "b", "new", "stale"})),
                IsRefusal(400, 3, "version check failed"));
    EXPECT_THAT(FailureOf(client->WriteObject(amal, {"saves", "b", std::string(kMaxValueBytes + 1, 'x')})),
                IsRefusal(400, 3, "2 MiB"));
    EXPECT_EQ(ValueOf(amal, amal, "b"), "(none)");
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both huge values on a mismatch.
    EXPECT_TRUE(ValueOf(amal, amal, "a") == largest);
}

TEST_F(Backend, OfTwoWritersOnOneVersionExactlyOneWins) {
    const SessionPtr amal = Guest("amal");
    const auto rival = BackendClientFor(server.Port());
    std::string version = kCreateOnly;
    for (int round = 0; round < 20; ++round) {
        // The value never changes, so the version has to change with each write all the same. If
        // it depended on the value alone, both writers would pass the check from the second round
        // on.
        const StoredObject write{"saves", "a", "the same value", version};
        int winners = 0;
        for (const auto& task : {client->WriteObject(amal, write), rival->WriteObject(amal, write)}) {
            try {
                // Only the winner gets this far with a new version, which both writers then use in
                // the next round; the loser's Finish throws and leaves it as it was.
                version = Finish(task);
                ++winners;
            } catch (const BackendError& error) {
                EXPECT_THAT(error, IsRefusal(400, 3, "version check failed"));
            }
        }
        ASSERT_EQ(winners, 1);
    }
}

TEST_F(Backend, GrantsOneRentalAUserAndDay) {
    // One hour before midnight UTC, so a rental of two hours ends on the next day at 01:00, and
    // advancing 3600 seconds starts a new rental day.
    Clock::SetUtcTicks(DateTime::Parse("2031-05-06T23:00:00Z")->ticks);
    const SessionPtr amal = Guest("amal");
    const auto claim = [&](const SessionPtr& session) {
        // The payload claims a day in 2040. The server must go by its own clock, as the
        // rentalDayUtc of 2031-05-06 in its answer shows.
        return Function(session, "car_rental_claim_daily",
                        R"({"carId":4,"requestedDurationHours":2.0,"clientRentalDayUtc":"2040-01-01"})");
    };
    const JsonNode granted = claim(amal);
    EXPECT_TRUE(granted["success"].Bool());
    EXPECT_EQ(granted["rentalDayUtc"].String(), "2031-05-06");
    EXPECT_EQ(granted["rentedUntilUtc"].String(), "2031-05-07T01:00:00.0000000Z");
    EXPECT_FALSE(claim(amal)["success"].Bool());
    EXPECT_TRUE(claim(Guest("badr"))["success"].Bool());
    Clock::Advance(3600);
    // A payload that cannot be parsed still gets an ordinary answer with success false, and it
    // does not use up the new day: the proper claim that follows is granted.
    EXPECT_FALSE(Function(amal, "car_rental_claim_daily", "[")["success"].Bool());
    EXPECT_TRUE(claim(amal)["success"].Bool());
    EXPECT_THAT(FailureOf(client->CallFunction(amal, "no such", "")), IsRefusal(404, 5, ""));
}

TEST_F(Backend, RentsOutOnlyTheCarsThatTheGameRentsOut) {
    const auto rent = [&](const std::string& carId) {
        // A fresh guest for each car, so that the limit of one rental a day cannot be what refuses
        // a later one.
        return Function(Guest("renter" + carId), "car_rental_claim_daily",
                        R"({"carId":)" + carId + R"(,"rentSource":"rewarded_ad","requestedDurationHours":1.0})");
    };
    // The starter, a crate's prize, a car sold for gold, and indexes past the catalogue's 27 cars.
    for (const char* carId : {"-1", "0", "20", "6", "27", "999", "1000000000000000000"}) {
        const JsonNode refused = rent(carId);
        EXPECT_FALSE(refused["success"].Bool()) << carId;
        EXPECT_EQ(refused["error"].String(), "That car cannot be rented.") << carId;
    }
    for (const char* carId : {"1", "5", "25"}) EXPECT_TRUE(rent(carId)["success"].Bool()) << carId;
}

TEST_F(Backend, AnswersEveryEventBatchWithAVerdict) {
    const SessionPtr amal = Guest("amal");
    const std::string sound = R"({"event":"currency_earned","props":{"amount":5,"currency":"gold","source":"crate"},
                                  "client_ts":"2025-03-01T10:15:30.1234567Z","session_seq":1})";
    const auto batch = [](int schema, const std::string& events) {
        return fmt::format(R"({{"schema":{},"events":[{}]}})", schema, events);
    };
    // Each row holds the payload, then the expected ok, reason and dropped count. Bad events
    // inside a sound batch are dropped singly and ok stays true: of the three events in the second
    // row, two go. A wrong schema or too many events drops the whole batch, and text that is not
    // JSON has no events to count.
    const std::tuple<std::string, bool, std::string, int> verdicts[] = {
        {batch(1, sound), true, "", 0},        {batch(1, sound + R"(,{"event":"cheat"},7)"), true, "", 2},
        {batch(2, sound), false, "schema", 1}, {batch(1, "1,2,3,4,5,6,7,8,9,10,11"), false, "size", 11},
        {"not JSON", false, "invalid", 0},
    };
    for (const auto& [payload, ok, reason, dropped] : verdicts) {
        const JsonNode verdict = Function(amal, "track_event", payload);
        EXPECT_EQ(std::tuple(verdict["ok"].Bool(), verdict["reason"].String(""), verdict["dropped"].Int()),
                  std::tuple(ok, reason, dropped));
    }
}

TEST_F(Backend, KeepsNoPasswordOrDeviceIdAndLetsNobodyElseReadItsFiles) {
    Finish(client->LinkEmail(Guest("amal"), "a@b.co", kPassword));
    for (const auto& file : std::filesystem::directory_iterator(server.DataFolder())) {
        using enum std::filesystem::perms;
        // No bit may be set for the group or for others: mode 0600 leaves nothing after the mask,
        // while 0640 would leave 040 and fail.
        EXPECT_EQ(file.status().permissions() & (group_all | others_all), none) << file;
        EXPECT_EQ(files::Read(file).find(kPassword), std::string::npos) << file;
        // This is the id that Guest made for Amal, searched for in the raw bytes of each file.
        EXPECT_EQ(files::Read(file).find("device-amal"), std::string::npos) << file;
    }
}

TEST(BackendConnection, BadOrStalledRequestsEndWithoutDisturbingOthers) {
    const TestBackend server({.stallTimeout = 500ms});
    RawConnection stalled(server.Port());
    // Promises ten bytes of body and sends one. The connection stays open while the requests below
    // are answered, and its timeout is half a second.
    stalled.Send("POST /v2/storage HTTP/1.1\r\nContent-Length: 10\r\n\r\n{");
    // The length can claim more than the body holds: signIn("{", 1'000'000) announces a million
    // bytes and sends one. The server then has to refuse by the header alone, without waiting for
    // the rest.
    const auto signIn = [](const std::string& body, size_t length = 0) {
        return fmt::format(
            "POST /v2/account/authenticate/device HTTP/1.1\r\nConnection: close\r\nAuthorization: {}\r\n"
            "Content-Length: {}\r\n\r\n{}",
            BasicAuthorization(kDefaultServerKey), std::max(length, body.size()), body);
    };
    // Requests with what must come back. The deeply nested brackets are to be refused as bad input
    // and not exhaust the parser's stack; the last row shows that an unknown field does no harm to
    // a valid sign-in.
    const std::pair<std::string, Matcher<std::string>> answers[] = {
        {"\x16\x03\x01 not HTTP\r\n\r\n", IsEmpty()},
        {"GET /" + std::string(100'000, 'a'), AllOf(HasSubstr("431"), HasSubstr(R"("code":3)"))},
        {"PUT /v2/storage HTTP/1.1\r\nContent-Length: 12000000\r\n\r\n{", HasSubstr("too large")},
        {"GET /elsewhere HTTP/1.0\r\n\r\n", HasSubstr(R"("code":5)")},
        {"GET /v2/account HTTP/1.0\r\n\r\n", HasSubstr(R"("code":16)")},
        {signIn(R"({"id":)"), HasSubstr(R"("code":3)")},
        {signIn(R"({"id":7})"), HasSubstr(R"("code":3)")},
        {signIn(std::string(20'000, '[') + std::string(20'000, ']')), HasSubstr(R"("code":3)")},
        {signIn("{", 1'000'000), HasSubstr("too large")},
        {signIn("{", 1'000'000'000), HasSubstr("too large")},
        {signIn(R"({"id":"device","unknown":[1]})"), HasSubstr("refresh_token")},
    };
    for (const auto& [request, answer] : answers) {
        // ReadToEnd returns once the server closes the connection, so each row also checks that
        // the connection ends.
        EXPECT_THAT(RawConnection(server.Port()).Send(request).ReadToEnd(), answer) << request.substr(0, 200);
    }
    EXPECT_EQ(stalled.ReadToEnd(), "");
}

/// Counts up in one object until the server is gone, noting each acknowledged value.
Task<> WriteUntilFailure(std::shared_ptr<Client> client, SessionPtr session, std::string key, int* acknowledged) {
    // The client, session and key are taken by value, because the coroutine lives on after the
    // call that started it. The counter is only pointed to and must outlive the task.
    try {
        std::string version = kCreateOnly;
        // The counter goes up only after the write has returned, so it never runs ahead of what
        // the server confirmed. The value under way is always one higher than the counter.
        for (;; ++*acknowledged) {
            version = co_await client->WriteObject(session, {"saves", key, std::to_string(*acknowledged + 1), version});
        }
    } catch (const BackendError& error) {
        // The loop may end only because the server is gone. An answer from the server, such as a
        // failed version check, would be an error here.
        EXPECT_FALSE(error.IsApi()) << error.what();
    }
}

TEST(ServerProgram, EveryAcknowledgedWriteSurvivesAKill) {
    const TempFolder folder;
    ServerProcess killed(folder.Path());
    auto client = BackendClientFor(killed.BackendPort());
    const SessionPtr session = Finish(client->SignInWithDevice("device", Create));
    std::array<int, 8> acknowledged{};
    std::vector<Task<>> writers;
    for (int& count : acknowledged)
        writers.push_back(WriteUntilFailure(client, session, std::to_string(writers.size()), &count));
    // Waits for the slowest of the eight writers, so that the kill comes while all of them have
    // confirmed writes behind them and are still writing.
    DrainUntil([&] { return std::ranges::min(acknowledged) >= 10; });
    killed.Stop(SIGKILL);
    // Once all writers have ended, the counters no longer change and can be compared with what was
    // stored.
    for (const Task<>& writer : writers) Finish(writer);

    ServerProcess restarted(folder.Path());
    client = BackendClientFor(restarted.BackendPort());
    for (size_t i = 0; i < acknowledged.size(); ++i) {
        const auto stored = Finish(client->ReadObject(session, {"saves", std::to_string(i), session->userId}));
        // The kill can fall between storing a value and confirming it, so the stored number may be
        // one ahead. With 12 acknowledged, 12 and 13 are right, while 11 would mean that a
        // confirmed write was lost.
        EXPECT_THAT(std::stoi(stored.value().value) - acknowledged[i], AnyOf(0, 1));
    }
    EXPECT_EQ(restarted.Stop(SIGTERM), 0);
}

/// The soft limit of open files that /proc tells for the process.
long OpenFileLimit(pid_t process) {
    std::ifstream limits(fmt::format("/proc/{}/limits", process));
    for (std::string line; std::getline(limits, line);) {
        // The soft limit is the first number on the line, and stol stops at the space after it.
        // Without such a line, or without the process, the result is -1.
        if (line.starts_with("Max open files")) return std::stol(line.substr(line.find_first_of("0123456789")));
    }
    return -1;
}

TEST(ServerProgram, RaisesItsOpenFileLimitToWhatItsConnectionsNeedOrLowersThemToFitAndSaysSo) {
    const TempFolder folder;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // An unlimited hard limit would turn negative as a long, so it is capped first.
    const long hard = static_cast<long>(std::min<rlim_t>(limit.rlim_max, 1 << 30));
    limit.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    {
        const ServerProcess server(folder.Path());
        // 4096 connections and 256 further files make 4352, or the hard limit where that is lower.
        // The server started from a soft limit of 1024, so it must have raised it itself.
        EXPECT_EQ(OpenFileLimit(server.Id()), std::min(4096L + 256, hard));
    }
    // A system that allows fewer: this test's own process, which the server inherits from, gives up the rest.
    limit.rlim_max = 1024;
    // A process without privileges cannot raise its hard limit again, so this holds for whatever
    // runs later in the same test process.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    const ServerProcess server(folder.Path());
    EXPECT_EQ(OpenFileLimit(server.Id()), 1024);
    // 1024 files less the 256 set aside leave 768 for connections.
    EXPECT_THAT(server.StartLog(), Contains(HasSubstr("takes 768 connections at once instead of 4096")));
    const auto client = BackendClientFor(server.BackendPort());
    EXPECT_NE(Finish(client->SignInWithDevice("device", Create)), nullptr);
}

}  // namespace
