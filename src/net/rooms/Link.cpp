/*
 * Runs a connection on a thread of its own, which dials, sends, receives and keeps an estimate of
 * the server's clock. The main thread hands over requests through a queue under a mutex and reads
 * clock and traffic from atomics, while notices travel back as closures posted to the main thread.
 * Link and thread share ownership of that state, so the thread can outlive the link. The callbacks
 * belong to the link alone, so a closure that runs after its end finds them gone.
 */
#include "net/rooms/Link.h"

#include <atomic>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "net/wire/Host.h"

namespace rooms {

namespace {

using namespace std::chrono_literals;

constexpr auto kPollTime = 2ms;
constexpr auto kPingInterval = 1s;
constexpr auto kLongestGoodbye = 250ms;
constexpr int kMaxUndelivered = 100'000;  ///< notices that the main thread has not taken yet

struct Packet {
    Bytes bytes;
    Delivery delivery;
};

/// Holds items back until their time has come, in order.
template <class T>
class DelayLine {
public:
    void Push(T item, double delay) { items.emplace_back(Clock::Realtime() + delay, std::move(item)); }

    // Looks at the front alone, so a shortened delay lets nothing overtake: an item due at 10.2
    // also holds back a later one due at 10.1.
    std::optional<T> PopDue() {
        if (items.empty() || !Clock::Reached(items.front().first)) return std::nullopt;
        T item = std::move(items.front().second);
        items.pop_front();
        return item;
    }

private:
    std::deque<std::pair<double, T>> items;
};

// Zero stands for failure, which `Run` reports as unreachable. "host:70000" gives it, as the port
// exceeds 65535.
PeerId Dial(Host& host, const std::string& address) {
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos) return host.Connect(address, kDefaultPort);
    const int port = Format::ParseInt(address.substr(colon + 1)).value_or(0);
    if (port < 1 || port > 0xFFFF) return 0;
    return host.Connect(address.substr(0, colon), static_cast<std::uint16_t>(port));
}

}  // namespace

struct Link::Shared {
    std::weak_ptr<Receiver> receiver;
    std::atomic<bool> resolving = true;
    std::atomic<int> undelivered = 0;
    std::atomic<double> clockOffset = 0;
    std::atomic<double> roundTrip = 0;
    std::atomic<double> delay = 0;
    std::atomic<double> loss = 0;
    std::atomic<std::uint64_t> bytesIn = 0;
    std::atomic<std::uint64_t> bytesOut = 0;
    std::mutex mutex;
    DelayLine<Packet> outgoing;  ///< guarded by the mutex

    void Queue(Packet packet) {
        std::scoped_lock lock(mutex);
        outgoing.Push(std::move(packet), delay);
    }
};

class Link::Worker {
public:
    explicit Worker(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    DisconnectCause Run(const std::stop_token& stop, const std::string& address) {
        peer = Dial(host, address);
        // From here on the destructor joins this thread instead of detaching it.
        shared->resolving = false;
        if (!peer) return DisconnectCause::Unreachable;
        while (!stop.stop_requested()) {
            SendWhatIsDue();
            if (const auto cause = Receive()) return *cause;
            CountTraffic();
        }
        SendLastWords();
        return DisconnectCause::ByClient;
    }

private:
    /// The server forgets what arrives together with a goodbye, so that waits until all else is acknowledged.
    void SendLastWords() {
        SendWhatIsDue();
        const auto deadline = std::chrono::steady_clock::now() + kLongestGoodbye;
        while (host.IsSending(peer) && std::chrono::steady_clock::now() < deadline) host.Poll(kPollTime);
    }

    void SendWhatIsDue() {
        // Keeps the hello, queued since construction, until there is a peer to take it.
        if (!connected) return;
        if (welcomed && std::chrono::steady_clock::now() >= nextPing) {
            nextPing = std::chrono::steady_clock::now() + kPingInterval;
            // Queued before the lock below is taken, since `Queue` locks the same mutex, which is
            // not recursive. The ping passes through the simulated delay, so the measured round
            // trip includes it.
            shared->Queue({EncodeRequest(request::Ping{Clock::Realtime()}), Delivery::Unreliable});
        }
        std::scoped_lock lock(shared->mutex);
        while (const auto packet = shared->outgoing.PopDue()) {
            if (!IsLost(packet->delivery)) host.Send(peer, packet->bytes, packet->delivery);
        }
    }

    std::optional<DisconnectCause> Receive() {
        if (const auto event = host.Poll(kPollTime)) {
            if (event->kind == Host::Event::Kind::Disconnected) {
                return welcomed ? DisconnectCause::ConnectionLost : DisconnectCause::Unreachable;
            }
            if (event->kind == Host::Event::Kind::Connected) {
                connected = true;
                connectedAt = Clock::Realtime();
            } else if (auto notice = DecodeNotice(event->packet)) {
                if (!IsLost(DeliveryOf(*notice))) incoming.Push(std::move(*notice), shared->delay);
            } else {
                return DisconnectCause::ProtocolError;
            }
        }
        while (auto notice = incoming.PopDue()) Accept(std::move(*notice));
        // Ends the link when notices pile up faster than the main thread takes them, which bounds
        // the memory they use.
        if (shared->undelivered > kMaxUndelivered) return DisconnectCause::ProtocolError;
        return std::nullopt;
    }

    // Pongs are used up on this thread, so a slow frame does not inflate the round trip. A welcome
    // sets the clock before it is posted, so `ServerTime` is usable by the time the main thread
    // gets it.
    void Accept(Notice notice) {
        if (const auto* pong = std::get_if<notice::Pong>(&notice)) return SetClock(pong->sentAt, pong->serverTime);
        if (const auto* welcome = std::get_if<notice::Welcome>(&notice)) {
            welcomed = true;
            SetClock(connectedAt, welcome->serverTime);
        }
        if (std::holds_alternative<notice::ChatWelcome>(notice)) welcomed = true;
        ++shared->undelivered;
        MainThread::Post([shared = shared, notice = std::move(notice)]() mutable {
            --shared->undelivered;
            // The locked pointer also keeps the callbacks alive while they run, even if one of
            // them destroys the link.
            if (const auto receiver = shared->receiver.lock()) receiver->received(notice);
        });
    }

    /// The server read its clock between our question and its answer. The quickest exchange so far gives the best
    /// estimate; slower ones only correct what they prove wrong, which follows drift without jitter.
    void SetClock(double askedAt, double serverTime) {
        const double now = Clock::Realtime();
        const double roundTrip = now - askedAt;
        // A NaN or an infinity from the server's packet would otherwise enter the estimate.
        if (!std::isfinite(roundTrip) || !std::isfinite(serverTime) || roundTrip < 0) return;
        shared->roundTrip = roundTrip;
        // The offset lies between `lowest`, if the server read its clock just now, and `lowest +
        // roundTrip`, if it did so at `askedAt`. Asked at 10.0 and answered at 10.2 with 50.1, the
        // bounds are 39.9 and 40.1, and the estimate is 40.0.
        const double lowest = serverTime - now;
        if (roundTrip <= bestRoundTrip) {
            bestRoundTrip = roundTrip;
            shared->clockOffset = lowest + roundTrip / 2;
        } else {
            // With an estimate of 40.0, a slower answer with bounds 39.8 and 40.4 changes nothing,
            // while one with 40.05 and 40.5 moves it to 40.05.
            shared->clockOffset = std::clamp(shared->clockOffset.load(), lowest, lowest + roundTrip);
        }
    }

    void CountTraffic() {
        shared->bytesIn += host.BytesReceived() - std::exchange(countedIn, host.BytesReceived());
        shared->bytesOut += host.BytesSent() - std::exchange(countedOut, host.BytesSent());
    }

    // The draw is at least 0 and below 1, so a loss of 0 drops nothing and a loss of 1 drops every
    // message that is not reliable.
    bool IsLost(Delivery delivery) {
        return delivery != Delivery::Reliable && std::generate_canonical<double, 24>(random) < shared->loss;
    }

    std::shared_ptr<Shared> shared;
    Host host;
    PeerId peer = 0;
    bool connected = false;
    bool welcomed = false;
    double connectedAt = 0;
    double bestRoundTrip = std::numeric_limits<double>::infinity();
    std::chrono::steady_clock::time_point nextPing;
    std::uint32_t countedIn = 0;
    std::uint32_t countedOut = 0;
    DelayLine<Notice> incoming;
    std::mt19937 random;
};

Link::Link(std::string address, std::string gameVersion, Conditions conditions, Receiver callbacks)
    : Link(std::move(address), request::Hello{.gameVersion = std::move(gameVersion)}, conditions,
           std::move(callbacks)) {}

Link::Link(std::string address, const Request& hello, Conditions conditions, Receiver callbacks)
    : receiver(std::make_shared<Receiver>(std::move(callbacks))), shared(std::make_shared<Shared>()) {
    shared->receiver = receiver;
    SetConditions(conditions);
    Send(hello);
    thread = std::jthread([shared = shared, address = std::move(address)](std::stop_token stop) {
        auto cause = DisconnectCause::Unreachable;
        Log::Guard("Rooms", [&] { cause = Worker(shared).Run(stop, address); });
        // A link that is being destroyed reports no cause, as its owner asked for the end.
        if (stop.stop_requested()) return;
        MainThread::Post([weak = shared->receiver, cause] {
            if (const auto receiver = weak.lock()) receiver->closed(cause);
        });
    });
}

Link::~Link() {
    // Unless detached below, the thread is joined when its member is destroyed, which can take as
    // long as the last words do.
    thread.request_stop();
    // A name look-up cannot be interrupted, and the game must not wait for it.
    if (shared->resolving) thread.detach();
}

bool Link::Send(const Request& message) {
    Bytes bytes = EncodeRequest(message);
    if (bytes.size() > kMaxRequestSize) return false;
    shared->Queue({std::move(bytes), DeliveryOf(message)});
    return true;
}

void Link::SetConditions(Conditions conditions) {
    shared->delay = conditions.extraRoundTrip / 2;
    shared->loss = conditions.loss;
}

double Link::ServerTime() const {
    return Clock::Realtime() + shared->clockOffset;
}

double Link::RoundTrip() const {
    return shared->roundTrip;
}

Traffic Link::TakeTraffic() {
    // Each exchange reads and clears in one step, so bytes counted meanwhile go to the next call.
    return {shared->bytesIn.exchange(0), shared->bytesOut.exchange(0)};
}

}  // namespace rooms
