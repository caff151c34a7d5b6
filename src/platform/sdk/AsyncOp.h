// AsyncOp<T>: the one result type of the simulated services (pending, completed, faulted, cancelled).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/MainLoopQueue.h"

namespace engine {

enum class AsyncStatus { Pending, Completed, Faulted, Cancelled };

/// An error reported by a service: a code (0 only when there is none) and a readable message.
struct SdkError {
    int code = 0;
    std::string message;
};

/// Thrown by AsyncOp::Get on a faulted or cancelled operation, as an awaited call would throw.
class AsyncOpError : public std::runtime_error {
public:
    AsyncOpError(AsyncStatus status, SdkError error)
        : std::runtime_error(error.message), status_(status), error_(std::move(error)) {}
    AsyncStatus status() const { return status_; }
    const SdkError& error() const { return error_; }

private:
    AsyncStatus status_;
    SdkError error_;
};

/// The value of operations that only finish.
struct Unit {};

/// A shared handle on one asynchronous result. Copies see the same state. Continuations run on the main
/// loop: in the SDK phase in which the result arrives, or in a later one when added after it arrived.
/// Main thread only.
template <class T>
class AsyncOp {
public:
    using Continuation = std::function<void(const AsyncOp<T>&)>;

    AsyncOp() : state_(std::make_shared<State>()) {}
    explicit AsyncOp(std::weak_ptr<MainLoopQueue> queue) : AsyncOp() { state_->queue = std::move(queue); }

    AsyncStatus status() const { return state_->status; }
    bool pending() const { return state_->status == AsyncStatus::Pending; }
    bool done() const { return !pending(); }
    bool completed() const { return state_->status == AsyncStatus::Completed; }
    bool faulted() const { return state_->status == AsyncStatus::Faulted; }
    bool cancelled() const { return state_->status == AsyncStatus::Cancelled; }
    /// The value of a completed operation; nullptr otherwise.
    const T* value() const { return state_->value ? &*state_->value : nullptr; }
    /// The error of a faulted or cancelled operation (code 0 otherwise).
    const SdkError& error() const { return state_->error; }
    /// The value; throws AsyncOpError when faulted or cancelled, std::logic_error while pending.
    const T& Get() const {
        if (completed()) return *state_->value;
        if (pending()) throw std::logic_error("AsyncOp::Get on a pending operation");
        throw AsyncOpError(status(), state_->error);
    }

    /// Adds a continuation, run once on the main loop when the operation ends.
    void Then(Continuation continuation) const {
        if (pending()) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
        AsyncOp self = *this;
        Schedule([self, continuation = std::move(continuation)] { continuation(self); }, /*runNow=*/false);
    }

    // Producer side (service implementations and tests). Each returns false when already ended.
    bool Complete(T value) {
        if (!pending()) return false;
        state_->value = std::move(value);
        return Finish(AsyncStatus::Completed);
    }
    bool Fault(SdkError error) {
        if (!pending()) return false;
        state_->error = std::move(error);
        return Finish(AsyncStatus::Faulted);
    }
    bool Cancel() {
        if (!pending()) return false;
        if (state_->error.message.empty()) state_->error.message = "cancelled";
        return Finish(AsyncStatus::Cancelled);
    }

private:
    struct State {
        AsyncStatus status = AsyncStatus::Pending;
        std::optional<T> value;
        SdkError error;
        std::vector<Continuation> continuations;
        std::weak_ptr<MainLoopQueue> queue;
    };

    bool Finish(AsyncStatus status) {
        state_->status = status;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        AsyncOp self = *this;
        for (auto& c : continuations) Schedule([self, c = std::move(c)] { c(self); }, /*runNow=*/true);
        return true;
    }

    void Schedule(std::function<void()> work, bool runNow) const {
        auto queue = state_->queue.lock();
        if (!queue) {
            work();  // no main loop (plain use outside an engine): run in place
        } else if (runNow) {
            queue->RunOrPost(std::move(work));
        } else {
            queue->Post(std::move(work));
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
