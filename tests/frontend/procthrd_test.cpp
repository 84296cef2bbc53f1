/*
 * Starts real child processes through TProcRunner and checks what reaches the TRunQueue: text
 * chunks first, then an end event with the exit code. The fixture writes a script to job.f, passes
 * its path to the FAKE_ZOLTX program and hands the runner the queue, which collect drains until
 * the end event or a deadline. A cancelled run puts no end event in the queue, so those tests call
 * Join and ask the runner for the exit code.
 */
#include "run/procthrd.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cerrno>

#include "common/errorbox.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;
using Clock = std::chrono::steady_clock;

struct Collected {
    std::vector<std::string> chunks;
    bool ended = false;
    int code = -1;
    std::string text() const {
        std::string t;
        for (const std::string& c : chunks) t += c;
        return t;
    }
};

// Takes events until the end arrives or the time is up.
Collected collect(TRunQueue& q, int millis) {
    Collected c;
    auto deadline = Clock::now() + std::chrono::milliseconds(millis);
    while (Clock::now() < deadline) {
        TRunQueue::Event ev;
        // A Take that yields nothing leads back to the deadline check. On a timeout ended stays
        // false and code stays -1, so callers test ended before they rely on the rest.
        if (!q.Take(ev, 20)) continue;
        if (ev.end) {
            c.ended = true;
            c.code = ev.code;
            break;
        }
        c.chunks.push_back(ev.text);
    }
    return c;
}

struct Boxes : IErrorBox {
    std::vector<std::string> shown;
    void ShowError(const std::string& title, const std::string& text) override { shown.push_back(title + ": " + text); }
};

class RunnerTest : public ::testing::Test {
protected:
    int start(TProcRunner& r, const std::string& script, const std::string& workdir = std::string()) {
        std::string path = dir.write("job.f", script);
        argv = {FAKE_ZOLTX, path};
        ptrs.clear();
        // The pointers refer to the strings held in argv, so argv has to be filled first and left
        // alone while they are in use. The closing null is not counted in argc.
        for (std::string& a : argv) ptrs.push_back(a.data());
        ptrs.push_back(nullptr);
        // The fake writes its file list where it runs: never outside the scratch directory.
        return r.ProcStart(static_cast<int>(argv.size()), ptrs.data(), &queue, workdir.empty() ? dir.path() : workdir);
    }
    // Signal 0 delivers nothing and just tests for the process. A zombie still exists for kill, so
    // true means the child has been reaped as well as ended.
    bool gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

    TempDir dir;
    TRunQueue queue;
    std::vector<std::string> argv;
    std::vector<char*> ptrs;
};

TEST_F(RunnerTest, OutputArrivesInOrderInSmallChunksThenTheEnd) {
    TProcRunner r;
    ASSERT_EQ(start(r,
                    "print first line\n"
                    "printcrlf second line\n"
                    "err on standard error\n"
                    "long 1000\n"
                    "raw no line end\n"
                    "exit 3\n"),
              0);
    Collected c = collect(queue, 10000);
    ASSERT_TRUE(c.ended);
    EXPECT_EQ(c.code, 3);
    EXPECT_EQ(r.ProcExitCode(), 3);
    EXPECT_EQ(c.text(), "first line\nsecond line\r\non standard error\n" + std::string(1000, 'x') + "\nno line end");
    // 1000 x characters at no more than 255 per chunk need four chunks by themselves, since three
    // hold 765.
    EXPECT_GE(c.chunks.size(), 4u);
    for (const std::string& chunk : c.chunks) {
        EXPECT_FALSE(chunk.empty());
        EXPECT_LE(chunk.size(), 255u);
    }
    r.Join();
    EXPECT_FALSE(r.Active());
    EXPECT_TRUE(gone(r.ChildPid()));
}

TEST_F(RunnerTest, TheProcessStartsInTheGivenDirectory) {
    TempDir work;
    TProcRunner r;
    ASSERT_EQ(start(r, "pwd\n", work.path()), 0);
    Collected c = collect(queue, 10000);
    ASSERT_TRUE(c.ended);
    EXPECT_EQ(c.text(), work.path() + "\n");
    EXPECT_EQ(c.code, 0);
    // The translator's file list lands there too.
    EXPECT_TRUE(std::filesystem::exists(work.file("job.dir")));
}

TEST_F(RunnerTest, OneRunnerRunsFilesOneAfterTheOther) {
    TProcRunner r;
    for (int code : {0, 16, 64}) {
        // No Join comes between the rounds: once the end event has been taken, the same runner
        // accepts the next start.
        ASSERT_EQ(start(r, "print run\nexit " + std::to_string(code) + "\n"), 0);
        Collected c = collect(queue, 10000);
        ASSERT_TRUE(c.ended);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.text(), "run\n");
    }
}

TEST_F(RunnerTest, FailedStarts) {
    Boxes boxes;
    TProcRunner r(&boxes);
    char* none[] = {nullptr};
    EXPECT_EQ(r.ProcStart(0, none, &queue, ""), -1);
    EXPECT_EQ(r.ProcStart(1, nullptr, &queue, ""), -1);
    EXPECT_EQ(r.ProcStart(1, none, &queue, ""), -1);
    std::string missing = dir.file("no-such-translator");
    char* args[] = {missing.data(), nullptr};
    EXPECT_EQ(r.ProcStart(1, args, &queue, ""), -1);
    // The single box belongs to the missing program; the three bad argument lists before it return
    // -1 without showing one.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "ERROR: " + SystemErrorText(ENOENT));
    // A working directory that does not exist fails the start as well.
    std::string fake = FAKE_ZOLTX;
    char* args2[] = {fake.data(), nullptr};
    EXPECT_EQ(r.ProcStart(1, args2, &queue, dir.file("nowhere")), -1);
    TRunQueue::Event ev;
    EXPECT_FALSE(queue.Take(ev, 50));
}

TEST_F(RunnerTest, CancelEndsTheProcessWithCodeOneAndNoEnd) {
    TProcRunner r;
    ASSERT_EQ(start(r, "print working\nsleep 20000\nprint never\n"), 0);
    TRunQueue::Event ev;
    // Waiting for the first text proves the script is running, so the stop meets a live process
    // and not one still starting.
    ASSERT_TRUE(queue.Take(ev, 10000));
    EXPECT_EQ(ev.text, "working\n");
    auto t0 = Clock::now();
    r.ProcRequestStop();
    r.Join();
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(r.ProcExitCode(), 1);
    EXPECT_TRUE(gone(r.ChildPid()));
    EXPECT_FALSE(queue.Take(ev, 100));  // no end notification after a cancel
}

TEST_F(RunnerTest, CancelKillsAProcessThatIgnoresTerm) {
    TProcRunner r;
    // ignoreterm runs before the print, so once the text arrives SIGTERM is already being ignored.
    ASSERT_EQ(start(r, "ignoreterm\nprint working\nsleep 20000\n"), 0);
    TRunQueue::Event ev;
    ASSERT_TRUE(queue.Take(ev, 10000));
    auto t0 = Clock::now();
    r.ProcRequestStop();
    r.Join();
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(r.ProcExitCode(), 1);
    EXPECT_TRUE(gone(r.ChildPid()));
}

TEST_F(RunnerTest, ADescendantHoldingTheOutputDoesNotHoldUpTheEnd) {
    TProcRunner r;
    auto t0 = Clock::now();
    ASSERT_EQ(start(r, "print before\nlinger 5000\nexit 2\n"), 0);
    // The descendant keeps the output open after the translator exits, so the end has to follow
    // from the exit itself and not from end of file on the output.
    Collected c = collect(queue, 4000);
    EXPECT_TRUE(c.ended);
    EXPECT_EQ(c.code, 2);
    EXPECT_EQ(c.text(), "before\n");
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
    r.Join();
    kill(-r.ChildPid(), SIGKILL);  // the lingering child is in the translator's group
}

TEST_F(RunnerTest, DestroyingTheRunnerStopsARunningProcess) {
    pid_t pid;
    {
        TProcRunner r;
        ASSERT_EQ(start(r, "sleep 20000\n"), 0);
        pid = r.ChildPid();
    }
    EXPECT_TRUE(gone(pid));
}

}  // namespace
}  // namespace zoltwin
