// Viewers: a tab control with one read-only text page per file.
#pragma once

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QMenu;

namespace zoltwin {

class IErrorBox;

// A page of a viewer: its caption is the file name.
class TViewerSheet : public QWidget {
    Q_OBJECT
public:
    using MouseDown = std::function<void(QPlainTextEdit*)>;

    explicit TViewerSheet(QWidget* parent = nullptr);

    // Creates the editor and, unless noLoad, reads the file into it; false
    // when the page already has an editor. Throws ZoltwinError when the file
    // cannot be read (the page then stays empty).
    bool Open(const std::string& name, bool noLoad);
    void DoMouseDown(Qt::MouseButton button, const QPoint& globalPos);

    std::string _getName() const { return m_name; }
    void _setName(const std::string& name);
    QMenu* _getPopupMenu() const { return m_popup; }
    void _setPopupMenu(QMenu* menu) { m_popup = menu; }
    QPlainTextEdit* Editor() const { return m_editor; }
    void SetOnMouseDown(MouseDown h) { m_onMouseDown = std::move(h); }
    std::uint8_t Type() const { return m_type; }
    void SetType(std::uint8_t type) { m_type = type; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string m_name;
    QMenu* m_popup = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    MouseDown m_onMouseDown;
    std::uint8_t m_type = 0;
};

class TViewerControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TViewerControl(QWidget* parent = nullptr, IErrorBox* errors = nullptr);

    bool IsFileOpen(const std::string& name) const;
    TViewerSheet* GetSheet(const std::string& name) const;
    QPlainTextEdit* GetEdit(const std::string& name) const;
    TViewerSheet* SheetAt(int index) const;
    bool OpenFile(const std::string& name);
    bool OpenSpecial(const std::string& caption);
    bool CloseFile(const std::string& name);
    bool CloseSpecial(const std::string& caption);
    // Removes and destroys one page.
    void RemoveSheet(TViewerSheet* sheet);

    void SetPopupMenu(QMenu* menu) { m_popup = menu; }
    QMenu* PopupMenu() const { return m_popup; }
    void SetOnMouseDown(TViewerSheet::MouseDown h) { m_onMouseDown = std::move(h); }
    void SetErrorBox(IErrorBox* errors) { m_errors = errors; }

private:
    bool open(const std::string& name, bool noLoad);

    QMenu* m_popup = nullptr;
    TViewerSheet::MouseDown m_onMouseDown;
    IErrorBox* m_errors;
};

}  // namespace zoltwin
