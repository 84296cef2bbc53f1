/*
 * Translates the source files under a project node, one process after another. RunNode collects
 * the files and gives the run box its callbacks; the box calls StartFileRun, which builds the
 * command and launches it. Output and exit code come back through the sink to OnProcessOutput and
 * OnProcessEnded, and the latter makes the box call FinishFileRun and go on to the next file.
 * m_marker carries the choice of output directory from start to finish, and m_pending holds a line
 * whose break has not arrived yet.
 */
#include "run/runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/errorbox.h"
#include "options/cmd.h"
#include "project/project.h"
#include "project/settings.h"
#include "project/workspace.h"
#include "run/install.h"

namespace zoltwin {

namespace fs = std::filesystem;

// Trailing slashes of the directory are dropped before joining: "<SOURCE_DIR>/out" with "/src/"
// gives "/src/out", and with "/" it gives "/out". Text without the mark comes back unchanged.
std::string ExpandSourceDir(const std::string& text, const std::string& sourceDir) {
    const std::string mark = TRunController::kSourceDirMark;
    std::size_t at = text.find(mark);
    if (at == std::string::npos) return text;
    std::string dir = sourceDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string rest = text.substr(at + mark.size());
    // The root keeps its one "/" and does not double it.
    if (dir == "/" && !rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return text.substr(0, at) + dir + rest;
}

TRunController::TRunController(TProject& project, SCommandMngr& command, const TSettings& settings,
                               IRunHost& host, IErrorBox* errors, IRunSink* sink)
    : m_project(project), m_command(command), m_settings(settings), m_host(host), m_errors(errors),
      m_sink(sink ? sink : &m_queue), m_runner(errors) {}

// The reader thread holds a pointer to the sink, which may be m_queue, so both threads must be
// gone before the members are destroyed.
TRunController::~TRunController() {
    m_runner.ProcRequestStop();
    m_runner.Join();
}

int TRunController::Pump(int timeoutMillis) { return m_queue.Pump(*this, timeoutMillis); }

void TRunController::TranslateNode(TProjectNode* node) {
    if (!node) return;
    if (node->Kind() == TProjectNode::ntGenerated) {
        if (m_errors) m_errors->ShowError("Error", "This node cannot be translated");
        return;
    }
    RunNode(node);
}

void TRunController::RunNode(TProjectNode* node) {
    m_host.BeginRun(m_settings.ClearMessageWindow);
    m_box.SetCallbacks([this](TProjectNode* f) { StartFileRun(f); },
                       [this](TProjectNode* f) { FinishFileRun(f); },
                       [this](TProjectNode* f) { CancelRun(f); });
    // Clears what an earlier cancelled run left behind; otherwise FileFinished would stop after
    // the first file.
    m_box.SetCancelled(false);
    m_box.SetButton(TRunBox::kCancel);
    std::vector<TProjectNode*> files;
    m_project.CollectSourceFiles(files, node);
    m_box.SetRunList(std::move(files));
    m_box.StartNextFile();
}

void TRunController::StartFileRun(TProjectNode* file) {
    // Output of an earlier run that never ended in a line break stays apart.
    FlushPending();
    // Selecting the node loads its options into the command model, so this must precede the
    // options set and the command built below.
    m_host.SelectNode(file);
    // Going backwards keeps the indexes still to be visited valid when a removal shortens the
    // list. FinishFileRun adds the generated files of the new run.
    for (std::size_t i = file->Children().size(); i-- > 0;) {
        TProjectNode* c = file->Children()[i].get();
        if (c->Kind() == TProjectNode::ntGenerated) m_project.RemoveNode(c);
    }
    const std::string& source = file->Name();
    m_box.ShowOpening(false);
    m_box.SetStatusLabel("");
    m_box.SetFileLabel(source);

    if (m_host.GetInputFormat() == InputFormat::UseExtension)
        m_command.SetOptionById(20, m_settings.IsFreeForm(source) ? 1 : 0, 0);
    // The name has no directory, so it is relative to the directory the translator starts in,
    // where FinishFileRun looks for it.
    if (m_host.GetListingMode() == ListingMode::ToListingFile)
        m_command.SetStringOption(kSlotListing, BaseName(source) + ".lst");

    // The source is added only to a command that was rebuilt. A failure is acted on further down,
    // after the preview has been shown.
    bool built = m_command.RebuildCommand() && m_command.AddArgument(source.c_str(), kArgIdSource) == 0;
    m_host.ShowPreview(m_command.PreviewText(nullptr, kPreviewName));

    // The output directory: created when missing; the translator starts in
    // it when it is a usable directory.
    m_marker.clear();
    std::string outDir = ExpandSourceDir(m_host.OutputDirectoryText(), DirectoryOf(source));
    if (!outDir.empty()) {
        std::error_code ec;
        fs::path abs = fs::absolute(outDir, ec);
        if (!ec) outDir = abs.lexically_normal().string();
        while (outDir.size() > 1 && outDir.back() == '/') outDir.pop_back();
        // An existing directory makes mkdir fail and is judged by the check below. "!" survives
        // only when the new directory cannot be entered, for example because the umask removed its
        // execute bit. One level is created; with a missing parent the marker stays empty and the
        // run uses the current directory.
        if (mkdir(outDir.c_str(), 0777) == 0) m_marker = "!";
        struct stat st {};
        if (stat(outDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(outDir.c_str(), X_OK) == 0)
            m_marker = outDir;
    }
    std::string runDir = RunDirectory();
    std::string dirList = BaseName(source) + ".dir";
    // Removes the list of an earlier run, so that FinishFileRun cannot take it for the result of
    // this one.
    unlink((runDir.empty() ? dirList : runDir + "/" + dirList).c_str());

    if (!built || m_command.Run(m_runner, m_sink, runDir) != 0) {
        m_box.SetStatusLabel("Run Aborted");
        // Ends the whole run, not only this file: the box goes to Done and starts none of the
        // remaining files.
        m_box.Stop();
        m_runner.ProcRequestStop();
        m_host.AppendMessage("Run Aborted");
        m_host.ShowMessagesPage();
    }
}

// An empty result means the current directory, both for the launch and when FinishFileRun looks
// for the results.
std::string TRunController::RunDirectory() const {
    return m_marker.empty() || m_marker == "!" ? std::string() : m_marker;
}

// Any failure jumps to the handler at the end, which shows "Aborted" and drops the exception's
// text. It does not stop the box, so the next file still gets its turn.
void TRunController::FinishFileRun(TProjectNode* file) {
    m_box.SetStatusLabel("Done");
    try {
        if (m_marker == "!") throw ZoltwinError("The output directory cannot be entered.");
        std::string dir = RunDirectory();
        if (dir.empty()) {
            std::error_code ec;
            dir = fs::current_path(ec).string();
            if (ec) throw ZoltwinError(ec.message());
        }
        m_box.ShowOpening(true);
        std::string base = BaseName(file->Name());
        std::string dirList = dir + "/" + base + ".dir";
        std::ifstream in(dirList);
        if (!in) throw ZoltwinError("Cannot open " + dirList);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        in.close();
        if (m_host.GetListingMode() == ListingMode::ToListingFile) {
            std::string listing = dir + "/" + base + ".lst";
            std::error_code ec;
            // Put in front so that the listing is added to the project before the generated files.
            if (fs::exists(listing, ec)) lines.insert(lines.begin(), listing);
        }
        for (const std::string& raw : lines) {
            std::string name = TrimText(raw);
            if (name.empty()) continue;
            fs::path p(name);
            if (p.is_relative()) p = fs::path(dir) / p;
            // Names in the list are relative to the run directory. In "/work" both "a.c" and
            // "./a.c" become "/work/a.c", so the duplicate check below compares one spelling.
            std::string full = p.lexically_normal().string();
            std::error_code ec;
            if (!fs::exists(full, ec)) continue;
            m_box.SetOpenFileLabel(full);
            if (!file->HasGeneratedChild(full)) {
                if (TProjectNode* g = m_project.AddNode(file, full, TProjectNode::ntGenerated)) m_host.SelectNode(g);
            }
        }
        unlink(dirList.c_str());
        m_box.SetOpenFileLabel("");
        m_box.ShowOpening(false);
        m_host.ShowMessagesPage();
    } catch (const std::exception&) {
        m_box.SetStatusLabel("Aborted");
        m_box.SetOpenFileLabel("");
        m_box.ShowOpening(false);
        m_host.ShowMessagesPage();
    }
}

// The box is already Done when it calls this. The unfinished line is written out first, so that it
// stands above the cancel message.
void TRunController::CancelRun(TProjectNode*) {
    m_box.SetStatusLabel("User Canceled");
    m_runner.ProcRequestStop();
    FlushPending();
    m_host.AppendMessage("User Canceled Run");
    m_host.ShowMessagesPage();
}

// Chunks may split lines anywhere: "ab\nc" followed by "d\r\n" gives the messages "ab" and "cd".
// The rest after the last break waits in m_pending.
void TRunController::OnProcessOutput(const std::string& chunk) {
    m_pending += chunk;
    std::size_t start = 0;
    for (std::size_t nl; (nl = m_pending.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = m_pending.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        m_host.AppendMessage(line);
    }
    m_pending.erase(0, start);
}

void TRunController::FlushPending() {
    if (m_pending.empty()) return;
    std::string line = std::move(m_pending);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    m_pending.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_host.AppendMessage(line);
}

void TRunController::OnProcessEnded(int exitCode) {
    FlushPending();
    m_host.AppendMessage("Zolt Terminated With Code : " + std::to_string(exitCode));
    // Must come last, since it may start the next file before it returns.
    m_box.FileFinished();
}

}  // namespace zoltwin
