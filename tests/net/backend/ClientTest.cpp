/*
 * Runs the backend client against local servers started by each test and checks both the request
 * it sends and the kind of error it reports. SignIn() makes the request that most of the client
 * tests use, and SessionBody() builds the good answer to it, which tests also damage or serve over
 * TLS. Finish() yields the session of a sign-in that succeeds, FailureOf() the error of one that
 * does not.
 */
#include <csignal>
#include <future>

#include <gmock/gmock.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "net/wire/backend/Token.h"
#include "support/FakeHttpServer.h"
#include "support/TestBackend.h"

using namespace backend;
using namespace std::chrono_literals;
using namespace testing;
using Kind = BackendError::Kind;

namespace {

// The same string fills both token fields, so both expiry times of the parsed session come out as
// 4'000'000'000, which is too large for a signed 32-bit integer. The signature enters the JSON
// unescaped, so a caller can pass JSON escapes through it.
std::string SessionBody(const std::string& signature = "x") {
    const std::string token = UnsignedToken({"user", "amal", 4'000'000'000}) + '.' + signature;
    return fmt::format(R"({{"token":"{0}","refresh_token":"{0}"}})", token);
}

// The space in "a b" makes the client percent-encode the user name, which must arrive as
// username=a%20b.
Task<SessionPtr> SignIn(const std::shared_ptr<Client>& client) {
    return client->SignInWithDevice("device", IfUnknown::Create, "a b");
}

// A bare host gets port 7350 and an https one 443. A lone trailing slash is accepted, a path is
// not, and ports must lie between 1 and 65535, hence 0 and 65536 among the refusals.
TEST(BackendEndpoint, ReadsAddressesAndRefusesWhatIsNone) {
    EXPECT_EQ(Endpoint::Parse("example.org"), (Endpoint{"example.org", 7350}));
    EXPECT_EQ(Endpoint::Parse("http://10.0.0.2:80/"), (Endpoint{"10.0.0.2", 80}));
    EXPECT_EQ(Endpoint::Parse("https://example.org"), (Endpoint{"example.org", 443, true}));
    EXPECT_EQ(Endpoint::Parse("[::1]:9").Authority(), "[::1]:9");
    for (const char* address : {"", "ftp://a", "a:", "a:0", "a:65536", "a/path", "a\r\nb", "[::1"}) {
        EXPECT_THROW(Endpoint::Parse(address), std::invalid_argument) << address;
    }
}

TEST(BackendClient, SpeaksTheDocumentedFormat) {
    std::promise<std::string> seen;
    const FakeHttpServer server([&](const std::string& request) {
        seen.set_value(request);
        return HttpAnswer(200, SessionBody());
    });
    const auto client = std::make_shared<Client>(Client::Options{{"127.0.0.1", server.Port()}, "key"});
    EXPECT_THAT(*Finish(SignIn(client)), FieldsAre("user", "amal", _, _, 4'000'000'000, 4'000'000'000, false));
    // Basic credentials are the Base64 form of name, colon and password: "key:" becomes a2V5Og==.
    EXPECT_THAT(seen.get_future().get(),
                AllOf(StartsWith("POST /v2/account/authenticate/device?create=true&username=a%20b HTTP/1.1\r\n"),
                      HasSubstr("Authorization: Basic a2V5Og==\r\n"), EndsWith(R"({"id":"device"})")));
}

TEST(BackendClient, AnyBytesFromAServerEndInATypedError) {
    // An error status gives Api with that status even if the body is unreadable, a success that
    // cannot be used gives Io with status 0, and no bytes at all give HttpRequest. The signature
    // row is a raw string, so its \r\n travels as JSON escapes and turns into a real line break
    // only when the client parses the token.
    const std::tuple<std::string, Kind, int> answers[] = {
        {"", Kind::HttpRequest, 0},
        {"\xff\xfe garbage\r\n\r\n", Kind::Io, 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{", Kind::Io, 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", Kind::Io, 0},
        {HttpAnswer(200, "<html>"), Kind::Io, 0},
        {HttpAnswer(200, R"({"token":7})"), Kind::Io, 0},
        {HttpAnswer(200, SessionBody(R"(\r\nInjected: header)")), Kind::Io, 0},
        {HttpAnswer(502, "<html>"), Kind::Api, 502},
        {HttpAnswer(400, R"({"code":1e99,"message":[]})"), Kind::Api, 400},
    };
    for (const auto& [bytes, kind, status] : answers) {
        const FakeHttpServer server([&](const std::string&) { return bytes; });
        const BackendError error = FailureOf(SignIn(BackendClientFor(server.Port())));
        EXPECT_EQ(std::pair(error.kind, error.httpStatus), std::pair(kind, status)) << bytes;
    }
}

TEST(BackendClient, TellsARefusedConnectionFromATimeOutAndACancellation) {
    // The listener is a temporary that is gone when the statement ends, which leaves a port number
    // nobody listens on.
    const uint16_t closedPort = TcpListener([](int) {}).Port();
    EXPECT_EQ(FailureOf(SignIn(BackendClientFor(closedPort))).kind, Kind::HttpRequest);

    std::promise<void> over;
    // Holds every connection open without an answer until the promise is set. A shared future lets
    // the handler be copied and lets several connections wait on it.
    const TcpListener silent([end = over.get_future().share()](int) { end.wait(); });
    EXPECT_EQ(FailureOf(SignIn(BackendClientFor(silent.Port(), 50ms))).kind, Kind::Timeout);
    // The HttpClient is destroyed at the end of this statement with its request still pending. The
    // limit of 10 seconds is far off, so the failure cannot be a time-out.
    const auto abandoned = HttpClient({"127.0.0.1", silent.Port()}, 10s).Send({"GET", "/"});
    EXPECT_EQ(FailureOf(abandoned).kind, Kind::Cancelled);
    // Releases the waiting handlers before `silent` is destroyed; the promise itself outlives the
    // listener and would come too late.
    over.set_value();
}

/// A TLS server for "localhost" whose certificate, signed by itself, is written to `certificateFile`.
std::shared_ptr<SSL_CTX> SelfSignedContext(const std::filesystem::path& certificateFile) {
    const std::shared_ptr<EVP_PKEY> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::shared_ptr<X509> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer and subject being equal makes the certificate its own root, so the file written below
    // is enough to verify it.
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come after them.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    const std::shared_ptr<BIO> file(BIO_new_file(certificateFile.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(file.get(), certificate.get());

    const std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // The context takes its own references to certificate and key, so the local pointers may let
    // go on return.
    SSL_CTX_use_certificate(context.get(), certificate.get());
    SSL_CTX_use_PrivateKey(context.get(), key.get());
    return context;
}

TEST(BackendClient, HttpsNeedsATrustedCertificateThatNamesTheHost) {
    // Writing to a socket the client has already closed would otherwise raise SIGPIPE and end the
    // whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    const TempFolder folder;
    const auto certificateFile = folder.Path() / "certificate.pem";
    // The capture is evaluated while the listener is built, so the certificate file is written
    // before a client can connect.
    const TcpListener server([context = SelfSignedContext(certificateFile)](int socket) {
        const std::shared_ptr<SSL> tls(SSL_new(context.get()), SSL_free);
        SSL_set_fd(tls.get(), socket);
        char request[4096];
        if (SSL_accept(tls.get()) <= 0) return;
        const std::string answer = HttpAnswer(200, SessionBody());
        // The answer goes out before the request is read. The loop then reads until the client
        // hangs up, since closing a socket with unread data can reset the connection and lose the
        // answer.
        SSL_write(tls.get(), answer.data(), static_cast<int>(answer.size()));
        while (SSL_read(tls.get(), request, sizeof request) > 0) continue;
    });
    const auto signIn = [&](const char* host) {
        return SignIn(std::make_shared<Client>(Client::Options{{host, server.Port(), true}}));
    };

    EXPECT_THAT(FailureOf(signIn("localhost")).what(), HasSubstr("certificate"));
    setenv("SSL_CERT_FILE", certificateFile.c_str(), 1);
    EXPECT_EQ(Finish(signIn("localhost"))->username, "amal");
    EXPECT_THAT(FailureOf(signIn("127.0.0.1")).what(), HasSubstr("certificate"));
    unsetenv("SSL_CERT_FILE");
}

}  // namespace
