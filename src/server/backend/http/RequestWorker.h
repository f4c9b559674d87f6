#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "net/wire/backend/Protocol.h"

namespace backend {

using Reply = std::function<void(HttpResponse)>;

/// A thread that answers requests in order, as many at a time as are waiting, so that they share one write to disk.
class RequestWorker {
public:
    using Handler = std::function<std::vector<HttpResponse>(std::span<const HttpRequest>)>;

    RequestWorker(std::size_t largestBatch, Handler handler);

    /// `reply` is called on the worker's thread, and never when the worker is destroyed first.
    void Submit(HttpRequest request, Reply reply);

private:
    struct Job {
        HttpRequest request;
        Reply reply;
    };

    void Run(const std::stop_token& stop);

    std::size_t largestBatch;
    Handler handler;
    std::mutex mutex;
    std::condition_variable_any submitted;
    std::deque<Job> waiting;
    std::jthread thread;
};

}  // namespace backend
