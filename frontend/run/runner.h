// Translation runs: one translator process per source file under a project
// node, its output passed on line by line, and the generated files it lists
// added to the project under their source.
#pragma once

#include <memory>
#include <string>

#include "run/procthrd.h"
#include "run/runbox.h"

namespace zoltwin {

class IErrorBox;
class SCommandMngr;
class TProject;
class TProjectNode;
struct TSettings;

enum class InputFormat { Fixed = 0, Free = 1, UseExtension = 2 };
enum class ListingMode { Never = 0, ToMessageWindow = 1, ToListingFile = 2 };

// What a run needs of the main window.
class IRunHost {
public:
    virtual ~IRunHost() = default;
    // A run begins: show the output panel and bring the messages page to
    // the front, emptied when clear is set.
    virtual void BeginRun(bool clear) = 0;
    // Selects a node as the tree's selection handler does: a file's options
    // go into the panel and the command model, and the file opens in its
    // viewer.
    virtual void SelectNode(TProjectNode* node) = 0;
    virtual void AppendMessage(const std::string& line) = 0;
    virtual void ShowMessagesPage() = 0;
    virtual void ShowPreview(const std::string& text) = 0;
    // The text of the output-directory box ("<SOURCE_DIR>" stands for the
    // source file's directory).
    virtual std::string OutputDirectoryText() = 0;
    virtual InputFormat GetInputFormat() = 0;
    virtual ListingMode GetListingMode() = 0;
};

// Replaces the first "<SOURCE_DIR>" with the source directory.
std::string ExpandSourceDir(const std::string& text, const std::string& sourceDir);

class TRunController {
public:
    static constexpr const char* kSourceDirMark = "<SOURCE_DIR>";

    // sink receives the runner's notifications on the reader thread and must
    // bring them to OnProcessOutput and OnProcessEnded on the host's thread;
    // without one the controller queues them and Pump delivers them.
    TRunController(TProject& project, SCommandMngr& command, const TSettings& settings, IRunHost& host,
                   IErrorBox* errors = nullptr, IRunSink* sink = nullptr);
    ~TRunController();
    TRunController(const TRunController&) = delete;
    TRunController& operator=(const TRunController&) = delete;

    // "Translate Selected Node": nothing without a node; a generated file
    // cannot be translated (a box titled "Error" says so).
    void TranslateNode(TProjectNode* node);
    void RunNode(TProjectNode* node);
    void StartFileRun(TProjectNode* file);
    void FinishFileRun(TProjectNode* file);
    void CancelRun(TProjectNode* file);
    void OnProcessOutput(const std::string& chunk);
    void OnProcessEnded(int exitCode);

    // Delivers queued notifications (own queue only); see TRunQueue::Pump.
    int Pump(int timeoutMillis);

    TRunBox& RunBox() { return m_box; }
    TProcRunner& Runner() { return m_runner; }
    const std::string& OutputDirMarker() const { return m_marker; }
    const std::string& PendingText() const { return m_pending; }

private:
    void FlushPending();
    std::string RunDirectory() const;

    TProject& m_project;
    SCommandMngr& m_command;
    const TSettings& m_settings;
    IRunHost& m_host;
    IErrorBox* m_errors;
    TRunBox m_box;
    TRunQueue m_queue;
    IRunSink* m_sink;
    TProcRunner m_runner;
    std::string m_pending;
    std::string m_marker;
};

}  // namespace zoltwin
