// The options panel's binding: every check box, radio group and masked edit
// of the panel tied to an option id, its value kept, written into the
// option record of the node shown, and marked when the node sets it itself.
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "options/bindings.h"

class QButtonGroup;
class QRadioButton;

namespace zoltwin {

class IErrorBox;
class cStyleSheet;
class cStyleSheets;
class TProjectNode;

// A group box of radio buttons with an item index, as one control.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;
    // -1 (or any index outside the items) checks no item.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton* Button(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    QString ItemText(int index) const;

signals:
    // The item index changed, by the user or by the program.
    void Click();

private:
    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
};

// An edit that takes digits only (or one character, for a character edit).
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    TMaskEdit(const QString& text, const QString& hint, bool character = false, QWidget* parent = nullptr);
};

class TComponentList : public QObject, public ITokenNamer {
    Q_OBJECT
public:
    using OptionChanged = std::function<void(int id, int value)>;
    using RecordShown = std::function<void(cStyleSheet*)>;
    using TextChanged = std::function<void(const std::string&)>;
    // The control's own handler, run after the binding's.
    using Handler = std::function<void()>;

    static constexpr int kContinuationCharId = 1020;

    struct Binding {
        QWidget* control;
        std::int32_t id;
        std::int32_t value;
        Handler previous;
        int page;
    };

    // Reads the option sets from the file and takes them as its record list.
    TComponentList(QObject* owner, const std::string& optionSetFile);
    ~TComponentList() override;

    void SetPage(int page) { m_page = page; }
    void BindOptionControl(QWidget* control, int id, Handler previous = Handler());
    void SetBindingValue(int index, int value);
    void NotifyChange(int index);
    void ResetValues();
    void ResetMarks();
    void ApplyOptionRecord(cStyleSheet* record);
    void NodeOptions(TProjectNode* node);
    cStyleSheet& CurrentValuesRecord();
    void ResetPage(int page);
    void SetWriteOutputTo(const std::string& text);
    void SetCmdLineOption(const std::string& text);
    std::optional<std::string> TokenBaseName(int id) const override;

    int IndexOfControl(const QObject* control) const;
    int IndexOfId(int id) const;
    const std::vector<Binding>& Bindings() const { return m_bindings; }
    cStyleSheets* Records() const { return m_records; }
    // After the option sets were read again, the list's namer and handler
    // are installed anew.
    void AttachRecords(cStyleSheets* records);
    TProjectNode* CurrentNode() const { return m_node; }
    void SetCurrentNode(TProjectNode* node) { m_node = node; }
    bool Loading() const { return m_loading > 0; }
    const std::string& WriteOutputTo() const { return m_writeOutputTo; }
    const std::string& CmdLineOption() const { return m_cmdLineOption; }

    void SetNormalStyle(const QWidget* from);
    void SetOverrideStyle(const QColor& color, bool bold, bool italic);
    const QColor& OverrideColor() const { return m_overrideColor; }
    bool OverrideBold() const { return m_overrideBold; }
    bool OverrideItalic() const { return m_overrideItalic; }

    void SetErrorBox(IErrorBox* errors) { m_errors = errors; }
    void SetOnOptionChanged(OptionChanged h) { m_onOptionChanged = std::move(h); }
    void SetOnRecordShown(RecordShown h);
    void SetOnWriteOutputTo(TextChanged h) { m_onWriteOutputTo = std::move(h); }
    void SetOnCmdLineOption(TextChanged h) { m_onCmdLineOption = std::move(h); }

public slots:
    void OnCheckBoxClick();
    void OnRadioGroupClick();
    void OnMaskEditChange();
    void OnEditChange();

private:
    int senderIndex() const;
    void showValue(Binding& b);
    void mark(QWidget* control, const QColor& color, bool bold, bool italic);

    std::vector<Binding> m_bindings;
    int m_page = 0;
    cStyleSheets* m_records = nullptr;
    TProjectNode* m_node = nullptr;
    int m_loading = 0;
    QColor m_normalColor;
    bool m_normalBold = false;
    bool m_normalItalic = false;
    QColor m_overrideColor{0, 0, 255};
    bool m_overrideBold = false;
    bool m_overrideItalic = true;
    std::string m_writeOutputTo;
    std::string m_cmdLineOption;
    OptionChanged m_onOptionChanged;
    RecordShown m_onRecordShown;
    TextChanged m_onWriteOutputTo;
    TextChanged m_onCmdLineOption;
    std::unique_ptr<cStyleSheet> m_scratch;
    IErrorBox* m_errors = nullptr;
};

}  // namespace zoltwin
