/*
 * Each request is answered by a task that is already settled, from `missing` or `error` as they
 * stand at that moment.
 */
#include "net/push/LocalService.h"

#include "engine/core/Guid.h"

namespace push {

namespace {

// A non-empty `error` wins: the task fails and `value` is dropped.
template <class T>
Task<T> Later(const std::string& error, typename TaskSource<T>::Value value = {}) {
    const TaskSource<T> answer;
    if (error.empty()) {
        answer.Resolve(std::move(value));
    } else {
        answer.Fail(std::runtime_error(error));
    }
    return answer.GetTask();
}

}  // namespace

LocalService::LocalService() {
    platform::OnPushMessage().Add(*this, [this](const platform::PushMessage& message) { onMessage.Raise(message); });
}

Task<std::string> LocalService::CheckAvailability() {
    return Later<std::string>({}, missing);
}

Task<std::string> LocalService::FetchToken() {
    // The token is made once; later calls return the same one and raise no event.
    if (token.empty() && error.empty()) {
        token = Guid::New().ToHex();
        // Posted, so the caller has its task before `onToken` is raised; the Ref covers a service
        // destroyed in between.
        MainThread::Post([self = Ref(*this)] {
            if (self) self->onToken.Raise(self->token);
        });
    }
    return Later<std::string>(error, token);
}

Task<> LocalService::SetSubscribed(std::string topic, bool subscribed) {
    if (error.empty() && subscribed) topics.insert(topic);
    if (error.empty() && !subscribed) topics.erase(topic);
    return Later<void>(error);
}

}  // namespace push
