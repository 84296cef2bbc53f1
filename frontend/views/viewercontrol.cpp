/*
 * Shows files and captioned text pages as tabs, with a read-only editor on each page. A page is
 * found by its name, so opening a name twice brings the first page forward instead of adding
 * another. The control hands its popup menu and mouse handler to a new sheet before the sheet
 * builds its editor. The sheet then filters the mouse presses of that editor, reports them to the
 * handler and pops up the menu on a right click.
 */
#include "views/viewercontrol.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/errorbox.h"

namespace zoltwin {

TViewerSheet::TViewerSheet(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TViewerSheet::_setName(const std::string& name) {
    m_name = name;
    // QTabWidget keeps its pages in an inner stacked widget, hence the two steps up. A sheet
    // outside a tab widget just keeps the name.
    if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        int i = tabs->indexOf(this);
        if (i >= 0) tabs->setTabText(i, QString::fromStdString(name));
    }
}

bool TViewerSheet::Open(const std::string& name, bool noLoad) {
    if (m_editor) return false;
    m_editor = new QPlainTextEdit(this);
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    m_editor->setFont(font);
    m_editor->setReadOnly(true);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setContextMenuPolicy(Qt::PreventContextMenu);
    // A text edit receives its mouse events at the viewport, so a filter on the editor itself
    // would miss the presses.
    m_editor->viewport()->installEventFilter(this);
    layout()->addWidget(m_editor);
    _setName(name);
    if (!noLoad) {
        QFile f(QString::fromStdString(name));
        if (!f.open(QIODevice::ReadOnly)) throw ZoltwinError("Cannot open file \"" + name + "\". " + f.errorString().toStdString());
        m_editor->setPlainText(QString::fromLocal8Bit(f.readAll()));
    }
    return true;
}

bool TViewerSheet::eventFilter(QObject* watched, QEvent* event) {
    if (m_editor && watched == m_editor->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        DoMouseDown(me->button(), me->globalPosition().toPoint());
    }
    // The press is passed on after it was reported, so the editor still moves its cursor and
    // selects text.
    return QWidget::eventFilter(watched, event);
}

void TViewerSheet::DoMouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    // The handler runs before the menu pops up, so its owner already knows which editor the menu
    // commands are meant for.
    if (m_onMouseDown) m_onMouseDown(m_editor);
    if (button == Qt::RightButton && m_popup) m_popup->popup(globalPos);
}

// ---- the viewer ----------------------------------------------------------------

TViewerControl::TViewerControl(QWidget* parent, IErrorBox* errors) : QTabWidget(parent), m_errors(errors) {}

TViewerSheet* TViewerControl::SheetAt(int index) const { return qobject_cast<TViewerSheet*>(widget(index)); }

TViewerSheet* TViewerControl::GetSheet(const std::string& name) const {
    for (int i = 0; i < count(); ++i) {
        TViewerSheet* s = SheetAt(i);
        if (s && s->_getName() == name) return s;
    }
    return nullptr;
}

bool TViewerControl::IsFileOpen(const std::string& name) const { return GetSheet(name) != nullptr; }

QPlainTextEdit* TViewerControl::GetEdit(const std::string& name) const {
    TViewerSheet* s = GetSheet(name);
    return s ? s->Editor() : nullptr;
}

bool TViewerControl::open(const std::string& name, bool noLoad) {
    if (TViewerSheet* s = GetSheet(name)) {
        setCurrentWidget(s);
        return true;
    }
    auto* s = new TViewerSheet;
    s->_setPopupMenu(m_popup);
    s->SetOnMouseDown(m_onMouseDown);
    addTab(s, QString::fromStdString(name));
    setCurrentWidget(s);
    try {
        s->Open(name, noLoad);
    } catch (const ZoltwinError& e) {
        // The tab was added before the read, so after a failure the empty page stays open under
        // its name and the result is still true.
        if (m_errors) m_errors->ShowError("Error", std::string("ZoltwinError") + e.what());
    }
    return true;
}

bool TViewerControl::OpenFile(const std::string& name) { return open(name, false); }
bool TViewerControl::OpenSpecial(const std::string& caption) { return open(caption, true); }

void TViewerControl::RemoveSheet(TViewerSheet* sheet) {
    int i = indexOf(sheet);
    if (i < 0) return;
    // removeTab takes the page out without destroying it, so the sheet and its editor are deleted
    // here. Pointers to either are dead afterwards.
    removeTab(i);
    delete sheet;
}

bool TViewerControl::CloseFile(const std::string& name) {
    TViewerSheet* s = GetSheet(name);
    if (!s) return false;
    RemoveSheet(s);
    return true;
}

bool TViewerControl::CloseSpecial(const std::string& caption) { return CloseFile(caption); }

}  // namespace zoltwin
