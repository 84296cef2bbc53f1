// The run box: the list of files of one run, the current file, and the
// Cancel/OK button, as a state machine without a window.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zoltwin {

class TProjectNode;

// What a window shows of the run box.
class IRunBoxView {
public:
    virtual ~IRunBoxView() = default;
    virtual void RunBoxChanged() {}
    virtual void RunBoxClose() {}
};

class TRunBox {
public:
    enum Button { kCancel = 0, kOk = 1 };
    enum class State { Idle, Running, Finishing, Done };
    using Callback = std::function<void(TProjectNode*)>;

    static constexpr const char* kCaption = "Processing";
    static constexpr const char* kProcessingText = "ZOLT is now processing : ";
    static constexpr const char* kOpeningText = "Opening File : ";

    void SetView(IRunBoxView* view) { m_view = view; }
    void SetCallbacks(Callback start, Callback finish, Callback cancel);

    void SetRunList(std::vector<TProjectNode*> list);
    void StartNextFile();
    void FileFinished();
    void BitBtn1Click();

    void SetFileLabel(const std::string& text);
    void SetStatusLabel(const std::string& text);
    void SetOpenFileLabel(const std::string& text);
    void ShowOpening(bool show);
    void SetButton(int which);
    void SetCancelled(bool cancelled);
    // Ends the run early: no further file starts, the button becomes OK.
    void Stop();

    const std::vector<TProjectNode*>& RunList() const { return m_list; }
    std::size_t Index() const { return m_index; }
    TProjectNode* Current() const { return m_index < m_list.size() ? m_list[m_index] : nullptr; }
    bool Cancelled() const { return m_cancelled; }
    int ButtonKind() const { return m_button; }
    State GetState() const { return m_state; }
    const std::string& FileLabel() const { return m_fileLabel; }
    const std::string& StatusLabel() const { return m_statusLabel; }
    const std::string& OpenFileLabel() const { return m_openFileLabel; }
    bool OpeningShown() const { return m_openingShown; }
    bool Closed() const { return m_closed; }

private:
    void Changed() {
        if (m_view) m_view->RunBoxChanged();
    }

    IRunBoxView* m_view = nullptr;
    Callback m_start, m_finish, m_cancel;
    std::vector<TProjectNode*> m_list;
    std::size_t m_index = 0;
    bool m_cancelled = false;
    int m_button = kOk;
    State m_state = State::Idle;
    std::string m_fileLabel, m_statusLabel, m_openFileLabel;
    bool m_openingShown = false;
    bool m_closed = false;
};

}  // namespace zoltwin
