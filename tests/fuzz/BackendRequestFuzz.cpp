#include <cstdlib>

#include "engine/core/JsonNode.h"
#include "engine/core/Text.h"
#include "server/backend/api/BackendApi.h"

// An input is a conversation with a fresh backend that has one user: a request a line, written as
// "METHOD target authorization body". The authorization "key" stands for the server key, and "user" for that user's
// token.

namespace {

std::string TakeWord(std::string_view& line) {
    const std::string word(line.substr(0, line.find(' ')));
    line.remove_prefix(std::min(line.size(), word.size() + 1));
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace backend;
    BackendApi api(
        {.passwordCost = PasswordCost::Minimal(), .clock = [] { return DateTime::FromUnixSeconds(2'000'000'000); }});
    const std::string key = BasicAuthorization(kDefaultServerKey);
    const HttpResponse session = api.Handle({"POST", "/v2/account/authenticate/device", key, R"({"id":"first"})"});
    const std::string user = "Bearer " + JsonNode::Parse(session.body)["token"].String();

    for (std::string_view line : Text::Split({reinterpret_cast<const char*>(data), size}, '\n')) {
        HttpRequest request{TakeWord(line), TakeWord(line), TakeWord(line), std::string(line)};
        if (request.authorization == "key") request.authorization = key;
        if (request.authorization == "user") request.authorization = user;
        const HttpResponse response = api.Handle(request);
        // Whatever a client sends, the fault is never the server's and the answer is JSON.
        if (response.status >= 500 || !JsonNode::TryParse(response.body).IsObject()) std::abort();
    }
    return 0;
}
