#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "net/wire/backend/Protocol.h"

namespace backend {

using Reply = std::function<void(HttpResponse)>;

/// Threads that answer requests in order, each as many at a time as are waiting, so that they share one write to disk.
class RequestWorker {
public:
    using Handler = std::function<std::vector<HttpResponse>(std::span<const HttpRequest>)>;

    RequestWorker(std::size_t largestBatch, Handler handler, std::size_t threads = 1,
                  std::size_t mostWaiting = std::numeric_limits<std::size_t>::max());

    /// `reply` is called on a worker's thread, and never when the worker is destroyed first. False, and no call,
    /// when `mostWaiting` requests are waiting already.
    bool Submit(HttpRequest request, Reply reply);

private:
    struct Job {
        HttpRequest request;
        Reply reply;
    };

    void Run(const std::stop_token& stop);

    std::size_t largestBatch;
    std::size_t mostWaiting;
    Handler handler;
    std::mutex mutex;
    std::condition_variable_any submitted;
    std::deque<Job> waiting;
    std::vector<std::jthread> threads;
};

}  // namespace backend
