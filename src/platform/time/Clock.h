// Clocks the frame loop reads real time from: monotonic in the window, manual in headless runs and tests.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start; never decreases.
    virtual double Now() const = 0;
};

class MonotonicClock final : public Clock {
public:
    MonotonicClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

/// Advanced by hand; use exactly representable steps (1/64 s) where tests compare times.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0.0;
};

}  // namespace engine
