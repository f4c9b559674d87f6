/*
 * Finds the highest message rate at which a chat channel still reaches a thousand websockets in
 * time. `Fanout` signs the players in, opens a `Listener` for each and lets four threads serve
 * them, while its own thread paces the messages in `RunStep`. A message carries its sequence
 * number and the time it was queued; each listener that receives it counts a copy in the shared
 * `Deliveries` and notes the delay. `RunStep` reads these results without a lock once the traffic
 * has drained, and the climb ends at the first rate that fails.
 */
#include <algorithm>
#include <atomic>
#include <charconv>
#include <deque>
#include <thread>

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "ProcessStats.h"
#include "support/ServerProcess.h"
#include "support/TestBackend.h"

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using Stopwatch = std::chrono::steady_clock;

constexpr int kSockets = 1000;
constexpr int kSenders = 10;
constexpr double kLatencyBudgetMs = 100;
constexpr std::chrono::seconds kStepDuration{2};
constexpr std::chrono::seconds kDrainTime{2};
// Must ascend, since the climb stops at the first rate that fails.
constexpr std::array kRates{25, 50, 100, 200, 400, 800, 1600};  ///< messages a second, of all senders together

// Senders and receivers share this process and its steady clock, so two readings can be subtracted
// directly.
std::int64_t Micros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Stopwatch::now().time_since_epoch()).count();
}

/// The number after `key` in a frame, where the content's members stand escaped.
std::int64_t NumberAfter(std::string_view frame, std::string_view key) {
    const std::size_t at = frame.find(key);
    // Stays -1 when the key is missing or no number follows it. Parsing stops at the first
    // character that is not a digit: `\"s\":42,` gives 42.
    std::int64_t number = -1;
    if (at != std::string_view::npos) {
        std::from_chars(frame.data() + at + key.size(), frame.data() + frame.size(), number);
    }
    return number;
}

constexpr int kNetworkThreads = 4;

/// What the sockets received of the current step: for each message, how many sockets have it.
struct Deliveries {
    // Indexed by sequence number, and atomic because listeners on different threads count the same
    // message. The array itself is replaced between steps, when no frame may still be arriving.
    std::unique_ptr<std::atomic<int>[]> copies;
    int count = 0;
};

/// One player's socket, joined to "Global", reading whatever comes.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    // The strand keeps the handlers of one socket from running at the same time on several network
    // threads, so `unsent`, `buffer` and `delaysMs` need no lock.
    Listener(asio::io_context& context, Deliveries& deliveries)
        : stream(asio::make_strand(context)), deliveries(deliveries) {}

    /// Its own delays of the step, in milliseconds; read while the network rests.
    std::vector<double> delaysMs;

    // Blocks until the channel is joined, and has to finish before `Read`, as it reads the answer
    // itself.
    void Open(std::uint16_t port, const std::string& token) {
        stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), port});
        // Otherwise small frames could be held back to be sent together, which would add to the
        // measured delays.
        stream.next_layer().set_option(asio::ip::tcp::no_delay(true));
        stream.set_option(websocket::stream_base::decorator([token](websocket::request_type& request) {
            request.set(boost::beast::http::field::authorization, "Bearer " + token);
        }));
        stream.handshake("127.0.0.1", "/v2/socket");
        stream.write(asio::buffer(std::string(R"({"cid":"j","channel_join":{"target":"Global","type":1}})")));
        boost::beast::flat_buffer answer;
        stream.read(answer);
        const std::string text = boost::beast::buffers_to_string(answer.cdata());
        // The leading quotation mark keeps `"cid":"j"` from matching. The pattern has 6
        // characters: found at 20, with the closing quotation mark at 29, it gives the 3
        // characters from 26 on.
        const std::size_t id = text.find(R"("id":")");
        channelId = text.substr(id + 6, text.find('"', id + 6) - id - 6);
    }

    void Read() {
        stream.async_read(buffer, [self = shared_from_this()](boost::system::error_code error, std::size_t) {
            if (error) return;
            const auto data = self->buffer.cdata();
            self->OnFrame({static_cast<const char*>(data.data()), data.size()});
            // Reading appends to the buffer, so a frame left in it would stand in front of the
            // next.
            self->buffer.consume(self->buffer.size());
            self->Read();
        });
    }

    void Send(std::int64_t sequence) {
        // Called from the benchmark's thread, while `unsent` belongs to the strand.
        asio::post(stream.get_executor(), [self = shared_from_this(), sequence] { self->Queue(sequence); });
    }

private:
    void Queue(std::int64_t sequence) {
        // The time is taken on queueing, so waiting behind earlier messages in `unsent` counts as
        // delay.
        unsent.push_back(fmt::format(
            R"({{"cid":"{}","channel_message_send":{{"channel_id":"{}","content":"{{\"s\":{},\"t\":{}}}"}}}})",
            sequence, channelId, sequence, Micros()));
        // A websocket stream allows one write at a time. A size of 1 means that none is under way;
        // otherwise the running write's handler sends this message in its turn.
        if (unsent.size() == 1) WriteNext();
    }

    void OnFrame(std::string_view frame) {
        if (frame.find("\"channel_message\"") == std::string_view::npos) return;
        const std::int64_t sequence = NumberAfter(frame, R"(\"s\":)");
        const std::int64_t sentAt = NumberAfter(frame, R"(\"t\":)");
        // Drops frames without a number, and keeps the index within `copies`.
        if (sequence < 0 || sequence >= deliveries.count) return;
        ++deliveries.copies[sequence];
        delaysMs.push_back(static_cast<double>(Micros() - sentAt) / 1000);
    }

    void WriteNext() {
        // The message stays at the front until it is written, because the buffer only refers to
        // it; adding to the back of a deque leaves it in place.
        stream.async_write(asio::buffer(unsent.front()),
                           [self = shared_from_this()](boost::system::error_code error, std::size_t) {
                               if (error) return;
                               self->unsent.pop_front();
                               if (!self->unsent.empty()) self->WriteNext();
                           });
    }

    websocket::stream<asio::ip::tcp::socket> stream;
    Deliveries& deliveries;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> unsent;
    std::string channelId;
};

struct Step {
    bool delivered = false;
    double p99Ms = 0;
};

/// Ten senders together send `rate` messages a second for a while; every socket must get each within the budget.
Step RunStep(std::vector<std::shared_ptr<Listener>>& sockets, Deliveries& deliveries, int rate) {
    const int count = rate * static_cast<int>(kStepDuration.count());
    // `make_unique` sets all the counts to zero.
    deliveries.copies = std::make_unique<std::atomic<int>[]>(count);
    deliveries.count = count;
    for (const auto& socket : sockets) socket->delaysMs.clear();
    const auto start = Stopwatch::now();
    for (int sequence = 0; sequence < count; ++sequence) {
        // Reckoned from the start, so late wake-ups do not add up: at 400 a second, message 3 is
        // due after 7,500 µs. The product needs 64 bits, as 3,199 million exceeds an `int`.
        std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * sequence / rate));
        sockets[sequence % kSenders]->Send(sequence);
    }
    std::this_thread::sleep_for(kDrainTime);
    Step step{.delivered = true};
    // Exactly one copy for each socket, the sender's included: a lost message fails the step, and
    // so does a lone duplicate.
    for (int sequence = 0; sequence < count; ++sequence) step.delivered &= deliveries.copies[sequence] == kSockets;
    std::vector<double> delays;
    for (const auto& socket : sockets) delays.insert(delays.end(), socket->delaysMs.begin(), socket->delaysMs.end());
    std::ranges::sort(delays);
    // At 25 a second, 50 messages to 1,000 sockets make 50,000 delays, and index 49,500 is taken.
    step.p99Ms = delays.empty() ? 0 : delays[delays.size() * 99 / 100];
    return step;
}

/// The global channel of the real server program fans each message out to a thousand sockets.
void Fanout(benchmark::State& state) {
    const TempFolder folder;
    // The players' flood limit would stop ten senders long before the server's own limits show.
    const ServerProcess server(folder.Path(), 0, 0, {"--limit", "chat.messagesPerWindow=1000000000"});
    const auto client = BackendClientFor(server.BackendPort(), std::chrono::seconds(60));
    std::vector<Task<backend::SessionPtr>> signIns;
    for (int i = 0; i < kSockets; ++i) {
        signIns.push_back(client->SignInWithDevice(fmt::format("fanout-{}", i), backend::IfUnknown::Create));
    }

    asio::io_context context;
    Deliveries deliveries;
    std::vector<std::shared_ptr<Listener>> sockets;
    for (Task<backend::SessionPtr>& signIn : signIns) {
        auto& socket = sockets.emplace_back(std::make_shared<Listener>(context, deliveries));
        socket->Open(server.BackendPort(), Finish(signIn)->authToken);
        // Only registers the first read; no handler runs before the network threads start.
        socket->Read();
    }
    const auto keepRunning = asio::make_work_guard(context);
    std::vector<std::jthread> network;
    for (int thread = 0; thread < kNetworkThreads; ++thread) network.emplace_back([&] { context.run(); });

    int bestRate = 0;
    double bestP99 = 0;
    for (auto _ : state) {
        for (const int rate : kRates) {
            const Step step = RunStep(sockets, deliveries, rate);
            // The next step numbers its messages from 0 again, so it may only follow a step whose
            // messages have all arrived.
            if (!step.delivered || step.p99Ms > kLatencyBudgetMs) break;
            bestRate = rate;
            bestP99 = step.p99Ms;
        }
    }
    // Needed before the threads are joined at the end of the scope, as the work guard keeps `run`
    // from returning by itself.
    context.stop();
    state.counters["messages_per_s"] = bestRate;
    state.counters["p99_ms"] = bestP99;
    state.counters["rss_mb"] = PeakMegabytes(server.Id());
}

}  // namespace

BENCHMARK(Fanout)->Name("Chat/Fanout")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
