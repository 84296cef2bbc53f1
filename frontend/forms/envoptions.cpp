/*
 * Lets the user edit the stored settings on four tabbed pages. ReadSettings copies them from a
 * TSettingsStore into the controls, the accessors read the controls back, and Settings gathers the
 * values that OK writes. The example colour is the one value kept outside a control, in
 * m_exampleColor. Edits to the text fields and the clear box raise a modified flag, which closing
 * the window tests to decide whether to ask about saving.
 */
#include "forms/envoptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "common/errorbox.h"
#include "views/help.h"

namespace zoltwin {

namespace {

// For choices that are shown but cannot be changed. The callers keep no pointer to the box, so its
// state does not reach the settings.
QCheckBox* disabledBox(const char* text, QWidget* parent) {
    auto* b = new QCheckBox(QString::fromUtf8(text), parent);
    b->setEnabled(false);
    return b;
}

// Gives one entry per line, trimmed, with blank lines dropped: the lines " .f ", "" and ".for"
// give ".f" and ".for". joinLines goes the other way for display.
std::vector<std::string> listLines(const QPlainTextEdit* list) {
    std::vector<std::string> out;
    for (const QString& line : list->toPlainText().split(QLatin1Char('\n'))) {
        QString t = line.trimmed();
        if (!t.isEmpty()) out.push_back(t.toStdString());
    }
    return out;
}

QString joinLines(const std::vector<std::string>& lines) {
    QStringList l;
    for (const std::string& s : lines) l << QString::fromStdString(s);
    return l.join(QLatin1Char('\n'));
}

// Colours are stored as 0xRRGGBB, and both functions must keep that order: 0xFF8000 splits into
// 255, 128 and 0 and packs back to the same number. Alpha is not kept.
QColor fromRgb(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
int toRgb(const QColor& c) { return (c.red() << 16) | (c.green() << 8) | c.blue(); }

}  // namespace

TEnvOptionsDlg::TEnvOptionsDlg(QWidget* parent, std::string settingsPath, IErrorBox* errors)
    : QDialog(parent), m_path(std::move(settingsPath)), m_errors(errors) {
    setWindowTitle(QStringLiteral("Configuration Dialog"));
    auto* top = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    top->addWidget(m_pages);

    auto* viewers = new QWidget;
    auto* vl = new QVBoxLayout(viewers);
    m_clear = new QCheckBox(QStringLiteral("Clear ZOLT Message window at start of run."), viewers);
    vl->addWidget(m_clear);
    vl->addWidget(disabledBox("Auto Open Source files.", viewers));
    vl->addWidget(disabledBox("Auto Open Zolt Output files", viewers));
    vl->addStretch();
    m_pages->addTab(viewers, QStringLiteral("Viewers"));

    auto* exts = new QWidget;
    auto* el = new QFormLayout(exts);
    m_fixed = new QPlainTextEdit(exts);
    m_free = new QPlainTextEdit(exts);
    // This text stands as the default, since ReadSettings leaves the field alone when the stored
    // extension is empty.
    m_projectExt = new QLineEdit(QStringLiteral(".proj"), exts);
    el->addRow(QStringLiteral("Fixed Extensions"), m_fixed);
    el->addRow(QStringLiteral("Free Extensions"), m_free);
    el->addRow(QStringLiteral("Project Extension : "), m_projectExt);
    m_pages->addTab(exts, QStringLiteral("Extensions"));

    auto* files = new QWidget;
    auto* fl = new QFormLayout(files);
    m_optionsFile = new QLineEdit(QStringLiteral("styles.ini"), files);
    fl->addRow(QStringLiteral("Options Sets Filename : "), m_optionsFile);
    m_pages->addTab(files, QStringLiteral("Files"));

    auto* panel = new QWidget;
    auto* pl = new QVBoxLayout(panel);
    auto* row = new QHBoxLayout;
    m_example = new QCheckBox(QStringLiteral("Example Checkbox"), panel);
    m_swatch = new QFrame(panel);
    m_swatch->setFixedSize(24, 16);
    m_swatch->setFrameShape(QFrame::Box);
    // The swatch shows its colour through the Window role, which is painted only with the
    // background filled.
    m_swatch->setAutoFillBackground(true);
    auto* select = new QPushButton(QStringLiteral("Select Color"), panel);
    row->addWidget(m_example);
    row->addWidget(m_swatch);
    row->addWidget(select);
    pl->addLayout(row);
    m_bold = new QCheckBox(QStringLiteral("Bold"), panel);
    m_italic = new QCheckBox(QStringLiteral("Italic"), panel);
    pl->addWidget(m_bold);
    pl->addWidget(m_italic);
    pl->addWidget(disabledBox("Auto Remove Override when child changes to parent value", panel));
    pl->addWidget(disabledBox("Auto Remove Override when parent changes to child value", panel));
    pl->addStretch();
    m_pages->addTab(panel, QStringLiteral("Options Panel"));

    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    m_ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(help);
    top->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &TEnvOptionsDlg::OKBtnClick);
    connect(m_cancel, &QPushButton::clicked, this, &TEnvOptionsDlg::CancelBtnClick);
    connect(help, &QPushButton::clicked, this, &TEnvOptionsDlg::HelpBtnClick);
    connect(select, &QPushButton::clicked, this, &TEnvOptionsDlg::SelectColorClick);
    connect(m_bold, &QCheckBox::toggled, this, [this] { updateExampleFont(); });
    connect(m_italic, &QCheckBox::toggled, this, [this] { updateExampleFont(); });
    // These signals also fire when code fills the controls, so ReadSettings can raise the flag
    // too; FormShow and CancelBtnClick lower it afterwards.
    connect(m_clear, &QCheckBox::toggled, this, [this] { setModified(); });
    connect(m_fixed, &QPlainTextEdit::textChanged, this, [this] { setModified(); });
    connect(m_free, &QPlainTextEdit::textChanged, this, [this] { setModified(); });
    connect(m_projectExt, &QLineEdit::textChanged, this, [this] { setModified(); });
    connect(m_optionsFile, &QLineEdit::textChanged, this, [this] { setModified(); });

    ReadSettings();
}

void TEnvOptionsDlg::ReadSettings() {
    TSettings s;
    TSettingsStore(m_path).Read(s);  // the defaults when there is no key
    m_clear->setChecked(s.ClearMessageWindow);
    m_fixed->setPlainText(joinLines(s.FixedExts));
    m_free->setPlainText(joinLines(s.FreeExts));
    if (!s.ProjectExt.empty()) m_projectExt->setText(QString::fromStdString(s.ProjectExt));
    // Once OptionsFileName has fixed the full name the field is left alone, so rereading on Cancel
    // cannot make it differ from the name already handed out.
    if (!s.OptionsFileName.empty() && !m_fullOptionsName) m_optionsFile->setText(QString::fromStdString(s.OptionsFileName));
    SetExampleColor(fromRgb(s.OverrideColor));
    m_bold->setChecked(s.OverrideBold);
    m_italic->setChecked(s.OverrideItalic);
    // toggled fires only on a change, so this call sets the font even when neither box changed.
    updateExampleFont();
}

// Fixes the name on first use, so a later change of the current directory cannot move it:
// "styles.ini" asked for in /home/u becomes "/home/u/styles.ini". lexically_normal folds "." and
// ".." by text alone, without following links. If no absolute path can be made, the field's own
// text is kept.
std::string TEnvOptionsDlg::OptionsFileName() {
    if (!m_fullOptionsName) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(m_optionsFile->text().toStdString(), ec);
        m_fullOptionsName = ec ? m_optionsFile->text().toStdString() : p.lexically_normal().string();
        // Showing the full name is not a user edit, so the signal that would raise the modified
        // flag is held back.
        QSignalBlocker quiet(m_optionsFile);
        m_optionsFile->setText(QString::fromStdString(*m_fullOptionsName));
    }
    return *m_fullOptionsName;
}

std::vector<std::string> TEnvOptionsDlg::FixedExts() const { return listLines(m_fixed); }
std::vector<std::string> TEnvOptionsDlg::FreeExts() const { return listLines(m_free); }
std::string TEnvOptionsDlg::ProjectExt() const { return m_projectExt->text().trimmed().toStdString(); }
QColor TEnvOptionsDlg::OverrideColor() const { return m_exampleColor; }
bool TEnvOptionsDlg::OverrideBold() const { return m_bold->isChecked(); }
bool TEnvOptionsDlg::OverrideItalic() const { return m_italic->isChecked(); }
bool TEnvOptionsDlg::ClearMessageWindow() const { return m_clear->isChecked(); }

TSettings TEnvOptionsDlg::Settings() {
    TSettings s;
    s.ClearMessageWindow = ClearMessageWindow();
    s.FixedExts = FixedExts();
    s.FreeExts = FreeExts();
    s.ProjectExt = ProjectExt();
    s.OptionsFileName = OptionsFileName();
    s.OverrideColor = toRgb(m_exampleColor);
    s.OverrideBold = OverrideBold();
    s.OverrideItalic = OverrideItalic();
    return s;
}

// m_exampleColor is the value that gets saved; the palettes only display it. Both text roles are
// set because styles can differ in which one they use for a check box label.
void TEnvOptionsDlg::SetExampleColor(const QColor& color) {
    m_exampleColor = color;
    QPalette pal = m_example->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    m_example->setPalette(pal);
    QPalette sw = m_swatch->palette();
    sw.setColor(QPalette::Window, color);
    m_swatch->setPalette(sw);
}

void TEnvOptionsDlg::updateExampleFont() {
    QFont f = m_example->font();
    f.setBold(m_bold->isChecked());
    f.setItalic(m_italic->isChecked());
    m_example->setFont(f);
}

void TEnvOptionsDlg::SelectColorClick() {
    QColor c = QColorDialog::getColor(m_exampleColor, this, QStringLiteral("Color"));
    // A cancelled colour dialog returns an invalid colour, and the old one stays.
    if (c.isValid()) SetExampleColor(c);
}

// Settings() is evaluated inside the try as well, so an exception from gathering the values is
// reported like one from the write. Without an error box the only sign is the false result.
bool TEnvOptionsDlg::writeSettings() {
    try {
        TSettingsStore(m_path).Write(Settings());
        return true;
    } catch (const std::exception& e) {
        if (m_errors) m_errors->ShowError("Error", e.what());
        return false;
    }
}

void TEnvOptionsDlg::OKBtnClick() {
    writeSettings();
    m_modified = false;
    accept();
}

// Puts the stored values back, because the accessors read the controls even after the dialog is
// closed. The flag is cleared after that, since refilling can raise it.
void TEnvOptionsDlg::CancelBtnClick() {
    ReadSettings();
    m_modified = false;
    reject();
}

// Filling the controls in the constructor can raise the flag, so it is lowered when the dialog
// appears.
void TEnvOptionsDlg::FormShow() { m_modified = false; }

void TEnvOptionsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Yes and No end the dialog through the OK and Cancel handlers, which set the result themselves,
// so the event is ignored instead of closing a second time. Cancel ignores it too, and leaves the
// dialog open with its edits.
void TEnvOptionsDlg::closeEvent(QCloseEvent* event) {
    if (!m_modified) {
        QDialog::closeEvent(event);
        return;
    }
    auto answer = QMessageBox::question(this, QStringLiteral("Confirm"), QStringLiteral("Save the Options?"),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
    }
    event->ignore();
    if (answer == QMessageBox::Yes) OKBtnClick();
    else CancelBtnClick();
}

void TEnvOptionsDlg::HelpBtnClick() { ShowHelpContext(this, kHelpContext); }

}  // namespace zoltwin
