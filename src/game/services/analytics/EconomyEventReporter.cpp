/*
 * Turns purchases and currency changes into JSON events, queues them and sends them to the backend
 * in batches through one server function. Calls from other threads are first posted to the main
 * thread, so that `Enqueue` touches the shared state from one thread only. The runner component
 * checks the queue on its update and starts a flush once a batch is full or has waited long
 * enough; a pause of the app starts one too. One flush runs at a time, and a batch returns to the
 * queue only if the server's answer asks for a retry.
 */
#include "game/services/analytics/EconomyEventReporter.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/JsonNode.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/accounts/NakamaSessionHolder.h"
#include "net/backend/Client.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kSchema = 1;
constexpr size_t kQueueCapacity = 64;
constexpr size_t kBatchSize = 10;
constexpr int kMaxRequeues = 3;
constexpr double kLongestWait = 10;  ///< s that an event waits for a batch to fill
constexpr double kFlushSpacing = 2;  ///< s
// Stands for "no deadline set" and, negated, for "no flush so far": minus infinity plus the
// spacing is still minus infinity, so the first flush is not held back.
constexpr double kNever = std::numeric_limits<double>::infinity();

struct EconomyEvent {
    Json body;
    // Kept outside `body`, so it is not sent; it decides at flush time whether the event belongs
    // to the signed-in player.
    std::string ownerUserId;
    int requeueCount = 0;
};

using Batch = std::vector<EconomyEvent>;

struct State {
    std::deque<EconomyEvent> queue;
    int64_t sessionSequence = 0;
    bool flushInProgress = false;
    double lastFlushTime = -kNever;
    double periodicDueTime = kNever;
};

RunLocal<State> state;
// Taken during static initialization, which has to run on the main thread for the check in
// `Enqueue` to hold.
const std::thread::id kMainThread = std::this_thread::get_id();

// A full queue loses its oldest event: the 65th pushes out the first. Requeued events come through
// here as well and can displace others.
void Append(EconomyEvent event) {
    if (state->queue.size() >= kQueueCapacity) state->queue.pop_front();
    state->queue.push_back(std::move(event));
}

void Enqueue(const char* eventName, Json props) {
    // The lambda copies the pointer, not the text, so `eventName` must be a literal or live as
    // long. Time, sequence number and owner are then those of the posted run, not of the original
    // call.
    if (std::this_thread::get_id() != kMainThread) return MainThread::Post([=] { Enqueue(eventName, props); });
    Append({.body = {{"event", eventName},
                     {"props", std::move(props)},
                     {"client_ts", DateTime::UtcNow().ToIso()},
                     {"session_seq", ++state->sessionSequence}},
            .ownerUserId = NakamaSessionHolder::UserId()});
}

/// Takes the oldest events of this user, and discards everybody else's.
Batch SelectOwnedBatch(const std::string& userId) {
    auto& queue = state->queue;
    // With 14 events queued, 3 of them from another user, those 3 are dropped, 10 are returned and
    // 1 stays for the next flush.
    std::erase_if(queue, [&](const EconomyEvent& event) { return event.ownerUserId != userId; });
    const auto end = queue.begin() + static_cast<ptrdiff_t>(std::min(queue.size(), kBatchSize));
    Batch batch(queue.begin(), end);
    queue.erase(queue.begin(), end);
    return batch;
}

std::string Serialize(const Batch& batch) {
    Json payload{{"schema", kSchema}, {"events", Json::array()}};
    for (const EconomyEvent& event : batch) payload["events"].push_back(event.body);
    // Names may carry invalid UTF-8, on which `dump` throws by default; `replace` puts a
    // substitute character there, so one bad string does not cost the whole batch.
    return payload.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A retry needs a refusal that dropped nothing. An answer with reason "rate" and `dropped` 2 gives
// false, since sending the batch again could repeat events already dealt with.
bool AsksForRetry(const JsonNode& ack) {
    if (!ack.IsObject() || ack["ok"].Bool(false) || ack["dropped"].Int(0) != 0) return false;
    const std::string reason = ack["reason"].String("");
    return reason == "rate" || reason == "internal";
}

Task<> FlushBatchAsync(std::shared_ptr<backend::Client> client, backend::SessionPtr session, Batch batch) {
    bool requeue = false;
    try {
        const std::string ack = co_await client->CallFunction(session, "track_event", Serialize(batch));
        requeue = AsksForRetry(JsonNode::TryParse(ack));
    } catch (const std::exception&) {
        // The server may have stored the batch all the same, so it is given up rather than counted twice.
    }
    for (EconomyEvent& event : batch) {
        // An event is sent at most four times: once, then after each of three requeues. It rejoins
        // at the back, behind newer events, but keeps its `session_seq` and `client_ts`.
        if (requeue && ++event.requeueCount <= kMaxRequeues) Append(std::move(event));
    }
    state->flushInProgress = false;
}

void TryStartFlush(double now, bool force) {
    const auto client = NakamaSessionHolder::NakamaClient();
    const auto session = NakamaSessionHolder::Session();
    if (!client || !session || session->IsExpired() || state->flushInProgress) return;
    if (!force && !platform::IsNetworkReachable()) return;
    // Selecting removes the events from the queue, so every reason to refuse has to be checked
    // before this.
    Batch batch = SelectOwnedBatch(session->userId);
    if (batch.empty()) return;
    // Set before the call, because the coroutine clears it at its end and may get there before the
    // call returns.
    state->flushInProgress = true;
    state->lastFlushTime = now;
    FlushBatchAsync(client, session, std::move(batch));
}

Task<> FlushOnPauseAsync(double now) {
    try {
        const auto session = NakamaSessionHolder::Session();
        if (!NakamaSessionHolder::NakamaClient() || !session) co_return;
        // `TryStartFlush` fetches the session anew, so it picks up the refreshed one.
        if (session->IsExpired() && !co_await NakamaSessionHolder::RefreshSessionAsync()) co_return;
        TryStartFlush(now, true);
    } catch (const std::exception&) {
        // The events wait for the next flush.
    }
}

/// Reporting is never worth a failure of the caller's own work: an event that cannot be queued is lost.
template <class Call>
void Quietly(Call&& call) noexcept {
    try {
        call();
    } catch (...) {
    }
}

class EconomyEventReporterRunner : public Component {
    void OnUpdate() override {
        if (state->queue.empty()) {
            state->periodicDueTime = kNever;
            return;
        }
        const double now = Time::Realtime();
        // The wait counts from the first update that sees a waiting event, not from the moment it
        // was queued.
        if (state->periodicDueTime == kNever) state->periodicDueTime = now + kLongestWait;
        const bool isDue = state->queue.size() >= kBatchSize || Time::RealtimeReached(state->periodicDueTime);
        if (!isDue || state->flushInProgress || !Time::RealtimeReached(state->lastFlushTime + kFlushSpacing)) return;
        // Cleared even if the flush is then refused, for instance without a network: fewer than
        // ten events wait another full period, while a full batch is tried again on the next
        // update.
        state->periodicDueTime = kNever;
        TryStartFlush(now, false);
    }

    void OnApplicationPause(bool paused) override {
        if (paused) FlushOnPauseAsync(Time::Realtime());
    }
};

Ref<EconomyEventReporterRunner> runner;

}  // namespace

void EconomyEventReporter::CurrencyEarned(std::string currency, int64_t amount, std::string source,
                                          std::optional<std::string> reference) {
    Quietly([&] {
        Json props{{"amount", amount}, {"currency", currency}, {"source", source}};
        if (reference) props["ref"] = *reference;
        Enqueue("currency_earned", std::move(props));
    });
}

void EconomyEventReporter::CurrencySpent(std::string currency, int64_t amount, std::string reason,
                                         std::optional<std::string> itemType, int itemId) {
    Quietly([&] {
        Json props{{"amount", amount}, {"currency", currency}, {"reason", reason}};
        if (itemType) props["item_type"] = *itemType;
        // Id 0 is a real item; only negative ids are left out.
        if (itemId >= 0) props["item_id"] = itemId;
        Enqueue("currency_spent", std::move(props));
    });
}

void EconomyEventReporter::ItemPurchased(std::string itemType, int itemId, int64_t price, std::string currency) {
    Quietly([&] {
        Enqueue("item_purchased",
                {{"item_type", itemType}, {"item_id", itemId}, {"price", price}, {"currency", currency}});
    });
}

void EconomyEventReporter::Bootstrap() {
    if (runner) return;
    Object& object = scene::NewObject("[EconomyEventReporter]");
    object.KeepAcrossScenes();
    runner = object.Add<EconomyEventReporterRunner>();
}
