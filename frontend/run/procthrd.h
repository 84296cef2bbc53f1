// Process runner: starts the translator with its standard output and error on
// one pipe, forwards the output in chunks as it arrives, and reports the end.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace zoltwin {

class IErrorBox;

// Receives the run's notifications. Both are called on the runner's reader
// thread; a window passes them on to its own thread (see TRunQueue).
class IRunSink {
public:
    virtual ~IRunSink() = default;
    // A chunk of at most kChunkSize bytes of output.
    virtual void OnRunText(std::string chunk) = 0;
    // The process ended by itself with this exit code.
    virtual void OnRunEnd(int exitCode) = 0;
};

class TProcRunner {
public:
    static constexpr int kChunkSize = 255;
    static constexpr int kRunningCode = 259;
    // Time between TERM and KILL on a cancel.
    static constexpr int kGraceMillis = 200;

    explicit TProcRunner(IErrorBox* errors = nullptr) : m_errors(errors) {}
    ~TProcRunner();
    TProcRunner(const TProcRunner&) = delete;
    TProcRunner& operator=(const TProcRunner&) = delete;

    // Starts args[0] with args (null-terminated) in workdir (the current
    // directory when empty); 0 started, -1 failed.
    int ProcStart(int count, char* const* args, IRunSink* sink, const std::string& workdir);
    void ProcRequestStop();
    int ProcExitCode() const { return m_exitCode.load(); }

    // Waits for both threads of the last run to end.
    void Join();
    pid_t ChildPid() const { return m_pid; }
    bool Active() const { return m_reader.joinable() || m_waiter.joinable(); }

private:
    void ReaderThread(int fd, IRunSink* sink);
    void WaiterThread(pid_t pid);
    void ShowSystemError(int err);

    IErrorBox* m_errors;
    std::atomic<std::int32_t> m_stop{0};
    std::atomic<std::int32_t> m_ended{0};
    std::atomic<std::int32_t> m_exitCode{0};
    std::thread m_reader;
    std::thread m_waiter;
    pid_t m_pid = -1;
};

// A queue of run notifications, filled on the reader thread and emptied on
// the thread that owns the receiver, in the order they were sent.
class TRunQueue : public IRunSink {
public:
    struct Event {
        bool end;
        std::string text;
        int code;
    };

    void OnRunText(std::string chunk) override;
    void OnRunEnd(int exitCode) override;

    // Takes the next event, waiting at most timeoutMillis; false when none came.
    bool Take(Event& ev, int timeoutMillis);
    // Hands every waiting event to the receiver, then waits up to
    // timeoutMillis for one more; answers how many were delivered.
    template <class Receiver>
    int Pump(Receiver& r, int timeoutMillis) {
        int n = 0;
        Event ev;
        while (Take(ev, n == 0 ? timeoutMillis : 0)) {
            if (ev.end) r.OnProcessEnded(ev.code);
            else r.OnProcessOutput(ev.text);
            ++n;
        }
        return n;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Event> m_events;
};

}  // namespace zoltwin
