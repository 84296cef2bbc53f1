/*
 * Runs a child process with one thread reading its pipe and another polling for its exit. The
 * threads share three atomics: the waiter stores the exit code before it raises m_ended, and the
 * reader passes that code to the sink once it sees the flag. m_stop cancels a run, and the reader
 * also raises it on its way out. TRunQueue is a sink that carries these notifications over to the
 * thread that calls Take.
 */
#include "run/procthrd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "common/errorbox.h"

extern char** environ;

namespace zoltwin {

namespace {

void sleepMillis(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Follows the shell's convention for signals: exit(3) gives 3, while death by SIGKILL (9) gives
// 128 + 9 = 137.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Owns the two spawn objects across the early returns of ProcStart. Each flag records whether its
// init succeeded, because only an initialised object may be destroyed; copying is barred since two
// owners would destroy the same object twice.
class SpawnSetup {
public:
    SpawnSetup() {
        okActions = posix_spawn_file_actions_init(&actions) == 0;
        okAttr = posix_spawnattr_init(&attr) == 0;
    }
    ~SpawnSetup() {
        if (okActions) posix_spawn_file_actions_destroy(&actions);
        if (okAttr) posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    bool okActions = false;
    bool okAttr = false;
};

}  // namespace

// The stop comes first, or Join would wait for the child to end by itself. A std::thread destroyed
// while still joinable terminates the program.
TProcRunner::~TProcRunner() {
    ProcRequestStop();
    Join();
}

void TProcRunner::ShowSystemError(int err) {
    if (m_errors) m_errors->ShowError("ERROR", SystemErrorText(err));
}

void TProcRunner::Join() {
    if (m_reader.joinable()) m_reader.join();
    if (m_waiter.joinable()) m_waiter.join();
}

// Only raises the flag and returns at once. The waiter does the killing, and the reader leaves
// without calling OnRunEnd.
void TProcRunner::ProcRequestStop() { m_stop.exchange(1); }

int TProcRunner::ProcStart(int count, char* const* args, IRunSink* sink, const std::string& workdir) {
    if (!args || count <= 0 || !args[0]) return -1;
    // The threads of the previous file are gone before the flags are reused.
    Join();
    m_stop.exchange(0);
    m_ended.exchange(0);
    m_exitCode.exchange(0);
    m_pid = -1;

    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the copies that dup2 makes on 1 and 2 do
    // not inherit the flag and stay open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ShowSystemError(errno);
        return -1;
    }
    SpawnSetup setup;
    // The first error sticks in rc and skips the steps after it. The spawn functions return their
    // error code instead of setting errno.
    int rc = (!setup.okActions || !setup.okAttr) ? ENOMEM : 0;
    if (rc == 0) rc = posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 1);
    if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, fds[1], 2);
    if (rc == 0 && !workdir.empty())
        rc = posix_spawn_file_actions_addchdir_np(&setup.actions, workdir.c_str());
    sigset_t none;
    sigemptyset(&none);
    if (rc == 0) rc = posix_spawnattr_setsigmask(&setup.attr, &none);
    // Group 0 makes the child the leader of a new group whose id is its own pid, which the
    // waiter's kill(-pid) relies on.
    if (rc == 0) rc = posix_spawnattr_setpgroup(&setup.attr, 0);
    if (rc == 0)
        rc = posix_spawnattr_setflags(&setup.attr,
                                      static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK));
    pid_t pid = -1;
    if (rc == 0) rc = posix_spawn(&pid, args[0], &setup.actions, &setup.attr, args, environ);
    // The parent must give up its write end, or the reader would never see end of file.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        ShowSystemError(rc);
        return -1;
    }
    m_pid = pid;
    m_reader = std::thread(&TProcRunner::ReaderThread, this, fds[0], sink);
    m_waiter = std::thread(&TProcRunner::WaiterThread, this, pid);
    return 0;
}

void TProcRunner::ReaderThread(int fd, IRunSink* sink) {
    char buf[kChunkSize + 1];
    bool eof = false;
    while (m_stop.load() == 0) {
        if (eof) {
            // The pipe is closed; the end is reported once the waiter saw it.
            if (m_ended.load() != 0) break;
            sleepMillis(1);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        // The 10 ms limit bounds how long a stop or the end of the process can go unnoticed.
        int r = poll(&p, 1, 10);
        if (r < 0 && errno != EINTR) eof = true;
        if (r <= 0) {
            // Nothing pending: once the process has ended, what it wrote has
            // been read, even when a descendant still holds the pipe open.
            if (r == 0 && m_ended.load() != 0) break;
            continue;
        }
        ssize_t n = read(fd, buf, kChunkSize);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            eof = true;
            continue;
        }
        if (sink) sink->OnRunText(std::string(buf, static_cast<std::size_t>(n)));
    }
    // The reader is still joinable here, so a sink must not call ProcStart or Join from OnRunEnd:
    // the thread would be joining itself.
    if (m_stop.load() == 0 && sink) sink->OnRunEnd(m_exitCode.load());
    close(fd);
    m_stop.exchange(1);
}

void TProcRunner::WaiterThread(pid_t pid) {
    bool reaped = false;
    for (;;) {
        if (m_ended.load() != 0 || m_stop.load() != 0) {
            // Once the child is reaped its pid may be reused, so no signal is sent after that.
            if (!reaped) {
                // Cancelled: end the whole process group, politely first.
                kill(-pid, SIGTERM);
                int status = 0;
                for (int waited = 0; waited < kGraceMillis && !reaped; ++waited) {
                    if (waitpid(pid, &status, WNOHANG) == pid) reaped = true;
                    else sleepMillis(1);
                }
                if (!reaped) {
                    kill(-pid, SIGKILL);
                    // Blocks until the killed child is collected, so that no zombie remains; only
                    // an interrupted wait is repeated.
                    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                    }
                }
                m_exitCode.exchange(1);
            }
            break;
        }
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r < 0 && errno != EINTR) {
            ShowSystemError(errno);
            m_exitCode.exchange(1);
            // Without this flag the reader would keep waiting for an end that can no longer be
            // observed.
            m_ended.exchange(1);
            break;
        }
        sleepMillis(1);
        if (r == pid) {
            reaped = true;
            m_exitCode.exchange(exitCodeOf(status));
            m_ended.exchange(1);
            sleepMillis(1);
        }
    }
}

void TRunQueue::OnRunText(std::string chunk) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(Event{false, std::move(chunk), 0});
    }
    m_cv.notify_one();
}

void TRunQueue::OnRunEnd(int exitCode) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(Event{true, std::string(), exitCode});
    }
    m_cv.notify_one();
}

// The predicate is checked under the lock before any waiting, so a timeout of 0 just polls and a
// spurious wakeup returns nothing.
bool TRunQueue::Take(Event& ev, int timeoutMillis) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [this] { return !m_events.empty(); }))
        return false;
    ev = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

}  // namespace zoltwin
