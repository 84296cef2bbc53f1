/*
 * Walks a list of project nodes one file at a time. StartNextFile passes the current node to the
 * start callback; FileFinished passes it to the finish callback, advances m_index and starts the
 * next file or stops.
 */
#include "run/runbox.h"

namespace zoltwin {

void TRunBox::SetCallbacks(Callback start, Callback finish, Callback cancel) {
    m_start = std::move(start);
    m_finish = std::move(finish);
    m_cancel = std::move(cancel);
}

// Leaves m_cancelled alone, so a new run after a cancel needs SetCancelled(false) as well.
void TRunBox::SetRunList(std::vector<TProjectNode*> list) {
    m_list = std::move(list);
    m_index = 0;
    m_state = State::Idle;
    m_closed = false;
    Changed();
}

void TRunBox::StartNextFile() {
    if (m_index >= m_list.size()) {
        // Nothing (more) to translate.
        SetStatusLabel("Done");
        Stop();
        return;
    }
    // Set before the callback, so that a Stop() made there after a failed launch is not
    // overwritten.
    m_state = State::Running;
    SetButton(kCancel);
    if (m_start) m_start(m_list[m_index]);
}

void TRunBox::FileFinished() {
    // An end that arrives after a cancel is ignored here.
    if (m_state != State::Running) return;
    m_state = State::Finishing;
    if (m_finish && m_index < m_list.size()) m_finish(m_list[m_index]);
    ++m_index;
    // The finish callback may itself have cancelled or stopped the run.
    if (m_cancelled || m_state == State::Done) {
        Stop();
        return;
    }
    if (m_index < m_list.size()) {
        StartNextFile();
    } else {
        Stop();
    }
}

void TRunBox::BitBtn1Click() {
    if (m_button == kCancel) {
        SetCancelled(true);
        // m_index has not moved, so Current() is still the interrupted file.
        if (m_cancel) m_cancel(Current());
    } else {
        m_closed = true;
        if (m_view) m_view->RunBoxClose();
    }
}

void TRunBox::Stop() {
    m_state = State::Done;
    SetButton(kOk);
}

void TRunBox::SetFileLabel(const std::string& text) {
    m_fileLabel = text;
    Changed();
}

void TRunBox::SetStatusLabel(const std::string& text) {
    m_statusLabel = text;
    Changed();
}

void TRunBox::SetOpenFileLabel(const std::string& text) {
    m_openFileLabel = text;
    Changed();
}

void TRunBox::ShowOpening(bool show) {
    m_openingShown = show;
    Changed();
}

void TRunBox::SetButton(int which) {
    m_button = which == kCancel ? kCancel : kOk;
    Changed();
}

void TRunBox::SetCancelled(bool cancelled) {
    m_cancelled = cancelled;
    if (cancelled) Stop();
    else Changed();
}

}  // namespace zoltwin
