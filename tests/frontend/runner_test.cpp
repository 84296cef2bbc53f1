/*
 * Drives TRunController through whole runs and checks what reaches the message list, the project
 * tree and the run box. A test writes source files whose text is a script, so the child process
 * started for each file prints, generates files, sleeps or exits as told. Its output comes back as
 * notifications, which the tests deliver by calling Pump until the box reaches Done. The fixture,
 * the fake host and the controller work on the same project and command, so selecting a node in
 * the host changes the command line of the next start. The last test repeats the path with the
 * real translator.
 */
#include "run/runner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include "common/errorbox.h"
#include "options/cmd.h"
#include "options/stylesheet.h"
#include "project/project.h"
#include "project/settings.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;
using Clock = std::chrono::steady_clock;

// The main window as the run sees it.
struct FakeHost : IRunHost, IErrorBox {
    FakeHost(TProject& p, SCommandMngr& c) : project(p), command(c) {}

    // Each call is recorded before the messages are cleared, so a test can tell how many runs
    // began and with which setting, even when the list was empty already.
    void BeginRun(bool clear) override {
        began.push_back(clear);
        if (clear) messages.clear();
    }
    // Selecting a file replays its effective options into the command.
    void SelectNode(TProjectNode* node) override {
        project.Select(node);
        selected.push_back(node->Text());
        // A generated node is still noted as selected, but it leaves the command's options as the
        // last source file set them.
        if (node->Kind() == TProjectNode::ntGenerated) return;
        std::vector<const cStyleSheet*> chain = node->Record()->Chain();
        // The chain is walked from its last sheet to its first. When two sheets hold the same
        // option, the one nearer the front of the chain is set last and so decides the value.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const cStyleSheet::Pair& p : (*it)->Values()) command.SetOptionById(p.first, p.second, 0);
        std::string extra = node->Record()->EffectiveCmdLineOption();
        // An empty text is passed as nullopt, so the slot does not keep the extra options of the
        // file selected before. Switches set in the loop above get no such reset.
        command.SetStringOption(kSlotOther, extra.empty() ? std::nullopt : std::optional<std::string>(extra));
    }
    void AppendMessage(const std::string& line) override { messages.push_back(line); }
    void ShowMessagesPage() override { ++messagesShown; }
    void ShowPreview(const std::string& text) override { previews.push_back(text); }
    std::string OutputDirectoryText() override { return outputDir; }
    InputFormat GetInputFormat() override { return inputFormat; }
    ListingMode GetListingMode() override { return listing; }
    void ShowError(const std::string& title, const std::string& text) override {
        errors.push_back(title + ": " + text);
    }

    TProject& project;
    SCommandMngr& command;
    std::vector<bool> began;
    std::vector<std::string> selected, messages, previews, errors;
    int messagesShown = 0;
    std::string outputDir = "<SOURCE_DIR>";
    InputFormat inputFormat = InputFormat::Fixed;
    ListingMode listing = ListingMode::ToMessageWindow;
};

// Holds one project, command, host and controller per test, with source files in a temporary
// directory. Tests may change settings, host.outputDir, host.inputFormat or host.listing after
// construction, but before they call RunNode.
class RunTest : public ::testing::Test {
protected:
    // The translator path is set before the controller exists. FAKE_ZOLTX must expand to a string
    // literal, because a test below joins it to "arg:" at compile time. The host is passed twice:
    // once as the run host and once as the error box.
    explicit RunTest(const char* translator = FAKE_ZOLTX) : project(records), host(project, command) {
        command.SetExecutable(translator);
        controller = std::make_unique<TRunController>(project, command, settings, host, &host);
    }
    ~RunTest() override { controller.reset(); }

    // A source file whose text is a script for the fake translator.
    TProjectNode* addFile(TProjectNode* parent, const std::string& name, const std::string& script) {
        return project.AddNode(parent, src.write(name, script), TProjectNode::ntSource);
    }
    // Runs a node to the end, delivering notifications as the window would.
    void runToEnd(TProjectNode* node, int millis = 10000) {
        // RunNode returns while the child may still be working, so the caller sees no results
        // until waitDone has pumped them through.
        controller->RunNode(node);
        waitDone(millis);
    }
    // Pumps until the box is Done or the time is up, whichever comes first. A failed ASSERT here
    // leaves only this helper, so the calling test goes on with its own checks.
    void waitDone(int millis = 10000) {
        auto deadline = Clock::now() + std::chrono::milliseconds(millis);
        while (controller->RunBox().GetState() != TRunBox::State::Done && Clock::now() < deadline)
            controller->Pump(20);
        // Joining first means the runner has finished when the last Pump(0) picks up whatever
        // notifications are still queued.
        controller->Runner().Join();
        controller->Pump(0);
        ASSERT_EQ(controller->RunBox().GetState(), TRunBox::State::Done) << "run did not end in time";
    }
    // Delivers notifications until a message line satisfies pred.
    bool waitForMessage(const std::string& line, int millis = 10000) {
        auto deadline = Clock::now() + std::chrono::milliseconds(millis);
        while (Clock::now() < deadline) {
            // The whole line has to match, not a part of it. The search comes before the pump, so
            // a message that arrived earlier is found without waiting.
            if (std::find(host.messages.begin(), host.messages.end(), line) != host.messages.end()) return true;
            controller->Pump(20);
        }
        return false;
    }
    std::vector<std::string> children(TProjectNode* n) {
        std::vector<std::string> out;
        for (const auto& c : n->Children()) out.push_back(c->Text());
        return out;
    }

    // The order of these members matters. The project is built from records, the host from project
    // and command, and the controller from all of them, so each must be declared after what it
    // uses and is destroyed before it.
    TempDir src;
    cStyleSheets records;
    TProject project;
    SCommandMngr command;
    TSettings settings;
    FakeHost host;
    std::unique_ptr<TRunController> controller;
};

TEST_F(RunTest, LinesReachTheMessagesInOrderThenTheEnd) {
    // The script covers the line forms one by one: a plain line, one ending in CR LF, one from the
    // error stream, an empty one, one of 600 characters and a last one with no line end. The exit
    // code 3 does not keep the generated files from being added.
    TProjectNode* f = addFile(project.Root(), "one.f",
                              "print alpha\n"
                              "printcrlf beta\n"
                              "err gamma\n"
                              "print \n"
                              "long 600\n"
                              "raw tail without line end\n"
                              "gen Vone.f90\n"
                              "gen one_I.f90\n"
                              "exit 3\n");
    runToEnd(project.Root());
    EXPECT_EQ(host.messages, (std::vector<std::string>{"alpha", "beta", "gamma", "", std::string(600, 'x'),
                                                       "tail without line end", "Zolt Terminated With Code : 3"}));
    // The generated files hang under their source; the file list is gone.
    EXPECT_EQ(children(f), (std::vector<std::string>{"<" + src.file("Vone.f90") + ">", "<" + src.file("one_I.f90") + ">"}));
    EXPECT_FALSE(std::filesystem::exists(src.file("one.dir")));
    TRunBox& box = controller->RunBox();
    EXPECT_EQ(box.StatusLabel(), "Done");
    EXPECT_EQ(box.FileLabel(), f->Name());
    EXPECT_EQ(box.ButtonKind(), TRunBox::kOk);
    EXPECT_FALSE(box.OpeningShown());
    // The preview keeps the quotes round the file name and the space after it, so the comparison
    // is exact down to that last blank.
    EXPECT_EQ(host.previews.back(), "zoltx \"" + f->Name() + "\" ");
    EXPECT_EQ(host.began, std::vector<bool>{false});
    box.BitBtn1Click();
    EXPECT_TRUE(box.Closed());
}

TEST_F(RunTest, EveryFileOfTheNodeRunsInProjectOrder) {
    // The subgroup's file must run after a.f, which stands before it in the same group. The third
    // file lies outside the group, so it gets no run and no children.
    TProjectNode* g = project.AddNode(project.Root(), "G", TProjectNode::ntGroup);
    TProjectNode* a = addFile(g, "a.f", "print in a\ngen a.f90\n");
    TProjectNode* sub = project.AddNode(g, "Sub", TProjectNode::ntGroup);
    TProjectNode* b = addFile(sub, "b.f", "print in b\ngen b.f90\nexit 16\n");
    TProjectNode* c = addFile(project.Root(), "c.f", "print in c\n");  // outside the node
    settings.ClearMessageWindow = true;
    host.messages = {"old"};
    runToEnd(g);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"in a", "Zolt Terminated With Code : 0", "in b",
                                                       "Zolt Terminated With Code : 16"}));
    EXPECT_EQ(children(a), std::vector<std::string>{"<" + src.file("a.f90") + ">"});
    EXPECT_EQ(children(b), std::vector<std::string>{"<" + src.file("b.f90") + ">"});
    EXPECT_TRUE(c->Children().empty());
    // Two files belong to the node, a.f directly and b.f through the subgroup, so the index has
    // reached 2 when the run ends.
    EXPECT_EQ(controller->RunBox().Index(), 2u);
}

TEST_F(RunTest, TheTranslatorRunsInTheOutputDirectory) {
    TProjectNode* f = addFile(project.Root(), "p.f", "pwd\ngen Vp.f90\n");
    // The directory has a blank in its name and the test does not create it. The run has to
    // provide it before the child starts, since the script's first output is its working
    // directory.
    host.outputDir = "<SOURCE_DIR>/f90 out";
    runToEnd(project.Root());
    std::string out = src.file("f90 out");
    EXPECT_EQ(controller->OutputDirMarker(), out);
    ASSERT_GE(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], out);
    EXPECT_EQ(children(f), std::vector<std::string>{"<" + out + "/Vp.f90>"});
    EXPECT_TRUE(std::filesystem::exists(out + "/Vp.f90"));
    EXPECT_FALSE(std::filesystem::exists(out + "/p.dir"));
    EXPECT_FALSE(std::filesystem::exists(src.file("p.dir")));
}

TEST_F(RunTest, CancelEndsTheRunAndStartsNoFurtherFile) {
    TProjectNode* slow = addFile(project.Root(), "slow.f", "print working\nraw half a line\nsleep 20000\nprint never\n");
    TProjectNode* next = addFile(project.Root(), "next.f", "print next\n");
    controller->RunNode(project.Root());
    ASSERT_TRUE(waitForMessage("working"));
    // The half line has no line end, so it never shows up as a message while the child sleeps.
    // Waiting for it in PendingText makes sure it has arrived before the cancel, which must flush
    // it.
    for (auto deadline = Clock::now() + std::chrono::seconds(10);
         controller->PendingText() != "half a line" && Clock::now() < deadline;)
        controller->Pump(20);
    // The process id is taken while the child still runs, for the check after the cancel that the
    // process is gone.
    pid_t pid = controller->Runner().ChildPid();
    TRunBox& box = controller->RunBox();
    EXPECT_EQ(box.ButtonKind(), TRunBox::kCancel);
    auto t0 = Clock::now();
    box.BitBtn1Click();  // Cancel
    EXPECT_TRUE(box.Cancelled());
    EXPECT_EQ(box.ButtonKind(), TRunBox::kOk);
    EXPECT_EQ(box.StatusLabel(), "User Canceled");
    controller->Runner().Join();
    // The bound shows that Join does not wait for the script to sleep to its end.
    EXPECT_LT(Clock::now() - t0, std::chrono::seconds(3));
    // Further rounds give late notifications a chance to arrive. Without them the checks that no
    // extra message came and that next.f was not started could pass too early.
    for (int i = 0; i < 5; ++i) controller->Pump(20);
    EXPECT_EQ(controller->Runner().ProcExitCode(), 1);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means the child has
    // been ended and also reaped, because a zombie would still be found.
    EXPECT_TRUE(kill(pid, 0) != 0 && errno == ESRCH);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"working", "half a line", "User Canceled Run"}));
    EXPECT_EQ(std::count(host.selected.begin(), host.selected.end(), next->Text()), 0);
    EXPECT_EQ(std::count(host.selected.begin(), host.selected.end(), slow->Text()), 1);
    EXPECT_EQ(box.GetState(), TRunBox::State::Done);
    // The same button now closes the box, since its kind changed from Cancel to OK with the first
    // click.
    box.BitBtn1Click();  // OK
    EXPECT_TRUE(box.Closed());
}

TEST_F(RunTest, AFailedStartAbortsTheRun) {
    // A second project, command, host and controller are used, so the working translator of the
    // fixture plays no part. Only the settings are shared.
    cStyleSheets otherRecords;
    TProject otherProject(otherRecords);
    SCommandMngr broken;
    broken.SetExecutable(src.file("missing/zoltx"));
    FakeHost h(otherProject, broken);
    TRunController ctl(otherProject, broken, settings, h, &h);
    otherProject.AddNode(otherProject.Root(), src.write("a.f", "print a\n"), TProjectNode::ntSource);
    TProjectNode* b = otherProject.AddNode(otherProject.Root(), src.write("b.f", "print b\n"), TProjectNode::ntSource);
    ctl.RunNode(otherProject.Root());
    ctl.Pump(50);
    EXPECT_EQ(h.messages, std::vector<std::string>{"Run Aborted"});
    EXPECT_EQ(ctl.RunBox().StatusLabel(), "Run Aborted");
    EXPECT_EQ(ctl.RunBox().ButtonKind(), TRunBox::kOk);
    EXPECT_EQ(ctl.RunBox().GetState(), TRunBox::State::Done);
    ASSERT_EQ(h.errors.size(), 1u);
    EXPECT_EQ(h.errors[0].rfind("ERROR: ", 0), 0u);
    // The second file is not even selected: a translator that cannot be started ends the whole
    // run, whereas a missing file list, tested next, ends only the work on its own file.
    EXPECT_EQ(std::count(h.selected.begin(), h.selected.end(), b->Text()), 0);
}

TEST_F(RunTest, AMissingFileListAbortsOnlyThatFile) {
    TProjectNode* a = addFile(project.Root(), "a.f", "nodir\nprint a\n");
    TProjectNode* b = addFile(project.Root(), "b.f", "gen b.f90\nlist b_missing.f90\ngen b.f90\nlist  \n");
    std::vector<std::string> statuses;
    // Collects the status texts as they change, leaving out repeats in a row. This is needed
    // because "Aborted" is shown only in passing, and the label reads "Done" once b.f has run.
    struct View : IRunBoxView {
        TRunBox* box;
        std::vector<std::string>* seen;
        void RunBoxChanged() override {
            if (seen->empty() || seen->back() != box->StatusLabel()) seen->push_back(box->StatusLabel());
        }
    } view;
    view.box = &controller->RunBox();
    view.seen = &statuses;
    controller->RunBox().SetView(&view);
    runToEnd(project.Root());
    EXPECT_TRUE(a->Children().empty());
    // Missing files are skipped and a file listed twice is added once.
    EXPECT_EQ(children(b), std::vector<std::string>{"<" + src.file("b.f90") + ">"});
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Aborted"), statuses.end());
    EXPECT_EQ(controller->RunBox().StatusLabel(), "Done");
    // The view is a local of this test while the box lives on in the fixture's controller, so it
    // is detached before it goes out of scope.
    controller->RunBox().SetView(nullptr);
}

TEST_F(RunTest, TheListingFileComesFirst) {
    TProjectNode* f = addFile(project.Root(), "lst.f", "args\ngen Vlst.f90\n");
    host.listing = ListingMode::ToListingFile;
    runToEnd(project.Root());
    // The argument is the switch -l followed directly by lst.lst, the base name of lst.f with the
    // listing extension.
    EXPECT_NE(std::find(host.messages.begin(), host.messages.end(), "arg:-llst.lst"), host.messages.end());
    EXPECT_EQ(children(f), (std::vector<std::string>{"<" + src.file("lst.lst") + ">", "<" + src.file("Vlst.f90") + ">"}));
}

TEST_F(RunTest, InputFormatFromTheExtensionAndOptionsPerFile) {
    // The stored ".F95" has to match b.f95, so case is ignored. Neither a.FOR nor c.xyz is in this
    // list, and both are run as fixed form.
    settings.FreeExts = {".f90", ".F95"};
    host.inputFormat = InputFormat::UseExtension;
    TProjectNode* fixed = addFile(project.Root(), "a.FOR", "args\n");
    TProjectNode* free = addFile(project.Root(), "b.f95", "args\n");
    addFile(project.Root(), "c.xyz", "args\n");
    free->Record()->SetValue(34, 1);
    // The quotes keep "-H/inc dir" together as one argument. The text ";echo" arrives as a plain
    // argument too, which shows that no shell reads the command line.
    free->Record()->SetCmdLineOption("-ZINDDO=2 \"-H/inc dir\" ;echo");
    runToEnd(project.Root());
    // For b.f95 the order is the form switch -xa, the option switch -rl, the extra options and
    // then the file. For c.xyz, -xa and the extra options are gone again, while -rl stays.
    std::vector<std::string> expected = {
        "arg:" FAKE_ZOLTX, "arg:" + fixed->Name(), "Zolt Terminated With Code : 0",
        "arg:" FAKE_ZOLTX, "arg:-xa", "arg:-rl", "arg:-ZINDDO=2", "arg:-H/inc dir", "arg:;echo",
        "arg:" + free->Name(), "Zolt Terminated With Code : 0",
        // The switch values persist from file to file, as the panel leaves them.
        "arg:" FAKE_ZOLTX, "arg:-rl", "arg:" + src.file("c.xyz"), "Zolt Terminated With Code : 0"};
    EXPECT_EQ(host.messages, expected);
}

TEST_F(RunTest, ATranslationReplacesTheGeneratedFilesOfTheLastOne) {
    TProjectNode* f = addFile(project.Root(), "r.f", "gen first.f90\n");
    runToEnd(project.Root());
    EXPECT_EQ(children(f), std::vector<std::string>{"<" + src.file("first.f90") + ">"});
    src.write("r.f", "gen second.f90\n");
    // The second run starts at the file's own node instead of the root. The new script names only
    // second.f90, so first.f90 must have left the tree.
    runToEnd(f);
    EXPECT_EQ(children(f), std::vector<std::string>{"<" + src.file("second.f90") + ">"});
}

TEST_F(RunTest, GeneratedFilesCannotBeTranslated) {
    TProjectNode* f = addFile(project.Root(), "g.f", "gen Vg.f90\n");
    runToEnd(project.Root());
    ASSERT_EQ(f->Children().size(), 1u);
    host.messages.clear();
    // The messages were cleared just before, so an empty list afterwards proves that neither call
    // started a run. The generated node and the null node together bring up one error box, not
    // two.
    controller->TranslateNode(f->Children()[0].get());
    controller->TranslateNode(nullptr);
    EXPECT_EQ(host.errors, std::vector<std::string>{"Error: This node cannot be translated"});
    EXPECT_TRUE(host.messages.empty());
    controller->TranslateNode(f);
    waitDone();
    EXPECT_EQ(host.messages, std::vector<std::string>{"Zolt Terminated With Code : 0"});
}

TEST_F(RunTest, ANodeWithoutSourceFilesEndsAtOnce) {
    TProjectNode* g = project.AddNode(project.Root(), "Empty", TProjectNode::ntGroup);
    controller->RunNode(g);
    // Nothing is pumped here, so Done has to be reached inside RunNode itself.
    EXPECT_EQ(controller->RunBox().GetState(), TRunBox::State::Done);
    EXPECT_EQ(controller->RunBox().ButtonKind(), TRunBox::kOk);
    EXPECT_FALSE(controller->Runner().Active());
}

TEST_F(RunTest, OutputIsSplitIntoLinesAcrossChunks) {
    // The chunks are fed in directly, without a process. The first leaves "tw" waiting, the second
    // ends between CR and LF, and the third completes "two" and leaves "fi". An empty line between
    // two line ends is kept.
    controller->OnProcessOutput("one\ntw");
    controller->OnProcessOutput("o\r");
    controller->OnProcessOutput("\nthree\r\nfour\n\nfi");
    EXPECT_EQ(host.messages, (std::vector<std::string>{"one", "two", "three", "four", ""}));
    EXPECT_EQ(controller->PendingText(), "fi");
    controller->OnProcessOutput("ve\r");
    controller->OnProcessEnded(0);  // the rest is flushed before the end line
    EXPECT_EQ(host.messages, (std::vector<std::string>{"one", "two", "three", "four", "", "five",
                                                       "Zolt Terminated With Code : 0"}));
    EXPECT_EQ(controller->PendingText(), "");
}

TEST(ExpandSourceDir, Cases) {
    struct Case {
        const char* text;
        const char* dir;
        const char* expected;
    } cases[] = {
        {"<SOURCE_DIR>", "/home/u/src", "/home/u/src"},
        {"<SOURCE_DIR>/out", "/home/u/src", "/home/u/src/out"},
        {"<SOURCE_DIR>/out", "/home/u/src/", "/home/u/src/out"},
        {"<SOURCE_DIR>", "/", "/"},
        {"<SOURCE_DIR>/out", "/", "/out"},
        {"/fixed/dir", "/home/u", "/fixed/dir"},
        {"<SOURCE_DIR>/a/<SOURCE_DIR>", "/s", "/s/a/<SOURCE_DIR>"},  // the first one only
        {"", "/s", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandSourceDir(c.text, c.dir), c.expected) << c.text;
}

}  // namespace
}  // namespace zoltwin

namespace zoltwin {
namespace {

// The real translator on a small program: its messages reach the window,
// the file it writes joins the project under its source and its list of
// generated files is deleted.
class RealRunTest : public RunTest {
protected:
    RealRunTest() : RunTest(REAL_ZOLTX) {}
};

TEST_F(RealRunTest, SmallProgram) {
    // The program is in fixed form, with label 10 in the first five columns and statements from
    // column 7, which fits the host's default input format.
    TProjectNode* f = project.AddNode(project.Root(),
                                      src.write("small.f",
                                                "      PROGRAM SMALL\n"
                                                "      INTEGER I, K\n"
                                                "      K = 0\n"
                                                "      DO 10 I = 1, 10\n"
                                                "         K = K + I\n"
                                                "   10 CONTINUE\n"
                                                "      PRINT *, K\n"
                                                "      END\n"),
                                      TProjectNode::ntSource);
    runToEnd(project.Root(), 30000);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), "Zolt Terminated With Code : 0");
    // Only the start of the line is compared, so the loop figures after it may vary.
    EXPECT_NE(std::find_if(host.messages.begin(), host.messages.end(),
                           [](const std::string& m) { return m.rfind(" SMALL Loops:", 0) == 0; }),
              host.messages.end());
    EXPECT_EQ(children(f), std::vector<std::string>{"<" + src.file("small.f90") + ">"});
    EXPECT_TRUE(std::filesystem::exists(src.file("small.f90")));
    EXPECT_FALSE(std::filesystem::exists(src.file("small.dir")));
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace zoltwin
