/*
 * Worker threads take batches from one queue under a mutex, answer each batch with a single
 * handler call outside it, and pass the responses to the replies in the order of the requests.
 */
#include "server/backend/http/RequestWorker.h"

namespace backend {

RequestWorker::RequestWorker(std::size_t largestBatch, Handler handler, std::size_t threadCount,
                             std::size_t mostWaiting)
    : largestBatch(largestBatch), mostWaiting(mostWaiting), handler(std::move(handler)) {
    for (std::size_t i = 0; i < std::max<std::size_t>(threadCount, 1); ++i) {
        threads.emplace_back([this](std::stop_token stop) { Run(stop); });
    }
}

bool RequestWorker::Submit(HttpRequest request, Reply reply) {
    const std::lock_guard lock(mutex);
    if (waiting.size() >= mostWaiting) return false;
    waiting.push_back({std::move(request), std::move(reply)});
    submitted.notify_one();
    return true;
}

void RequestWorker::Run(const std::stop_token& stop) {
    while (true) {
        std::unique_lock lock(mutex);
        submitted.wait(lock, stop, [this] { return !waiting.empty(); });
        // Checked before the queue is read, so a stop leaves the waiting jobs unanswered.
        if (stop.stop_requested()) return;
        std::vector<HttpRequest> requests;
        std::vector<Reply> replies;
        for (; !waiting.empty() && requests.size() < largestBatch; waiting.pop_front()) {
            requests.push_back(std::move(waiting.front().request));
            replies.push_back(std::move(waiting.front().reply));
        }
        // Unlocked, other threads can take batches and Submit can add jobs while the handler
        // works.
        lock.unlock();

        // Must hold a response for each request, in the same order.
        std::vector<HttpResponse> responses = handler(requests);
        for (std::size_t i = 0; i < replies.size(); ++i) replies[i](std::move(responses[i]));
    }
}

}  // namespace backend
