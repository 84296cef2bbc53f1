/*
 * Builds the window's small dialogs from Qt widgets that the dialogs own. The name and directory
 * dialogs keep their answer in the controls: the caller runs one, looks at its result code and
 * reads the answer back through an accessor. The run box works the other way round. It is only a
 * view of a TRunBox, which decides what is shown, what the button does and when the dialog ends,
 * and which must outlive the dialog because it is held by reference.
 */
#include "forms/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace zoltwin {

namespace {

// OK and Cancel at the bottom right of a dialog.
QHBoxLayout* okCancel(QDialog* dlg) {
    // The row has no parent yet, so the caller must add it to the dialog's layout; the buttons
    // belong to dlg from the start.
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), dlg);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dlg);
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
    return row;
}

}  // namespace

// ---- group name ---------------------------------------------------------------------

QValidator::State TGroupNameValidator::validate(QString& input, int&) const {
    // Invalid makes the line edit refuse the change, while accepted text is rewritten in place:
    // "aB9" becomes "Ab9", and "9a" is refused at its first character.
    if (input.size() > kMaxLength) return Invalid;
    for (int i = 0; i < input.size(); ++i) {
        QChar c = input.at(i);
        bool ok = i == 0 ? c.isLetter() : c.isLetterOrNumber();
        // isLetter and isLetterOrNumber also accept letters outside ASCII, so the limit of 127 is
        // what keeps names to A-Z, a-z and 0-9.
        if (!ok || c.unicode() > 127) return Invalid;
        input[i] = i == 0 ? c.toUpper() : c.toLower();
    }
    // Empty text must not be Invalid, or the last character could not be deleted.
    return input.isEmpty() ? Intermediate : Acceptable;
}

TGroupNameDialog::TGroupNameDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Group Name"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Enter Group Name"), this));
    m_edit = new QLineEdit(this);
    m_edit->setMaxLength(TGroupNameValidator::kMaxLength);
    m_edit->setValidator(new TGroupNameValidator(m_edit));
    top->addWidget(m_edit);
    top->addLayout(okCancel(this));
}

// ---- new option set -----------------------------------------------------------------

TCreateStyleDialog::TCreateStyleDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Create Style"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_base = new QComboBox(this);
    form->addRow(QStringLiteral("New Style Name: "), m_name);
    form->addRow(QStringLiteral("Base Style on:"), m_base);
    top->addLayout(form);
    top->addLayout(okCancel(this));
}

// ---- directory ------------------------------------------------------------------------

TFindDirectoryDlg::TFindDirectoryDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Chose Directory"));
    auto* top = new QVBoxLayout(this);
    m_drives = new QComboBox(this);
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady()) m_drives->addItem(s.rootPath());
    // The home directory gets an entry of its own unless a volume is mounted exactly there.
    if (m_drives->findText(QDir::homePath()) < 0) m_drives->addItem(QDir::homePath());
    top->addWidget(m_drives);
    m_model = new QFileSystemModel(this);
    // NoDot hides only ".", so ".." stays in the list as the way up.
    m_model->setFilter(QDir::AllDirs | QDir::NoDot);
    m_model->setRootPath(QDir::rootPath());
    m_list = new QListView(this);
    m_list->setModel(m_model);
    top->addWidget(m_list);
    auto* sel = new QHBoxLayout;
    sel->addWidget(new QLabel(QStringLiteral("Select : "), this));
    m_current = new QLabel(this);
    sel->addWidget(m_current, 1);
    top->addLayout(sel);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* source = new QPushButton(QStringLiteral("Use Source"), this);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(source);
    top->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // kUseSource is 6, distinct from QDialog's Rejected (0) and Accepted (1), so the caller can
    // tell the three buttons apart by the result code.
    connect(source, &QPushButton::clicked, this, [this] { done(kUseSource); });
    // A double click enters a directory. cleanPath folds the ".." row, so "/home/u/.." becomes
    // "/home".
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
        SetDirectory(QDir::cleanPath(m_model->filePath(i)).toStdString());
    });
    connect(m_drives, &QComboBox::textActivated, this, [this](const QString& t) { SetDirectory(t.toStdString()); });
    SetDirectory(QDir::currentPath().toStdString());
}

// Moves the list and the label together. The label's text is the stored choice that Directory()
// returns, so a row that is merely selected does not count until it is double-clicked.
void TFindDirectoryDlg::SetDirectory(const std::string& dir) {
    QString d = QString::fromStdString(dir);
    m_list->setRootIndex(m_model->index(d));
    m_current->setText(d);
}

std::string TFindDirectoryDlg::Directory() const { return m_current->text().toStdString(); }

// ---- About and credits -----------------------------------------------------------

TCreditsBox::TCreditsBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Credits"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("Zolt/oldnew\n\n"
                                             "Translator: zoltx\n"
                                             "Front end: zoltwin\n\n"
                                             "Built with Qt."),
                              this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(ok, 0, Qt::AlignRight);
}

TAboutBox::TAboutBox(QWidget* parent, TCreditsBox* credits) : QDialog(parent), m_credits(credits) {
    setWindowTitle(QStringLiteral("About"));
    auto* top = new QVBoxLayout(this);
    m_icon = new QPushButton(QStringLiteral("Z"), this);
    m_icon->setToolTip(QStringLiteral("Click Here for Program Credits"));
    m_icon->setFixedSize(40, 40);
    m_icon->setFlat(true);
    top->addWidget(m_icon);
    for (const char* line : {"Zolt/oldnew for Windows 95/NT", "Zolt Version 4.4D", "Frontend Version 1.1.0",
                             "Release 1.1", "Copyright the Zolt/oldnew authors. All rights reserved."})
        top->addWidget(new QLabel(QString::fromUtf8(line), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_icon, &QPushButton::clicked, this, &TAboutBox::ProgramIconClick);
    top->addWidget(ok, 0, Qt::AlignRight);
}

// The credits run modally first, and About closes once they are dismissed. With null credits the
// click just closes About. The credits box is borrowed from the caller and must still exist at
// this point.
void TAboutBox::ProgramIconClick() {
    if (m_credits) m_credits->exec();
    accept();
}

// ---- run box ---------------------------------------------------------------------

TRunBoxDlg::TRunBoxDlg(QWidget* parent, TRunBox& box) : QDialog(parent), m_box(box) {
    setWindowTitle(QString::fromUtf8(TRunBox::kCaption));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(TRunBox::kProcessingText), this));
    m_file = new QLabel(this);
    row->addWidget(m_file, 1);
    top->addLayout(row);
    m_status = new QLabel(this);
    top->addWidget(m_status);
    auto* open = new QHBoxLayout;
    m_opening = new QLabel(QString::fromUtf8(TRunBox::kOpeningText), this);
    m_openFile = new QLabel(this);
    open->addWidget(m_opening);
    open->addWidget(m_openFile, 1);
    top->addLayout(open);
    m_button = new QPushButton(this);
    top->addWidget(m_button, 0, Qt::AlignHCenter);
    connect(m_button, &QPushButton::clicked, this, [this] { m_box.BitBtn1Click(); });
    // The view is registered only after the widgets exist, because RunBoxChanged writes to them;
    // the call that follows shows the state the box already has.
    m_box.SetView(this);
    RunBoxChanged();
}

// Unhooks the view so that the box does not call a dialog that is gone.
TRunBoxDlg::~TRunBoxDlg() { m_box.SetView(nullptr); }

// Copies the whole visible state each time, so the box need not say what changed. The two opening
// labels appear and vanish together, and a button kind other than kCancel reads OK.
void TRunBoxDlg::RunBoxChanged() {
    m_file->setText(QString::fromStdString(m_box.FileLabel()));
    m_status->setText(QString::fromStdString(m_box.StatusLabel()));
    m_openFile->setText(QString::fromStdString(m_box.OpenFileLabel()));
    m_opening->setVisible(m_box.OpeningShown());
    m_openFile->setVisible(m_box.OpeningShown());
    m_button->setText(m_box.ButtonKind() == TRunBox::kCancel ? QStringLiteral("Cancel") : QStringLiteral("OK"));
}

// Uses accept() because reject() is overridden to press the button, which would go back to the box
// instead of closing.
void TRunBoxDlg::RunBoxClose() { accept(); }

// Escape and the close box act as the button.
void TRunBoxDlg::reject() { m_box.BitBtn1Click(); }

}  // namespace zoltwin
