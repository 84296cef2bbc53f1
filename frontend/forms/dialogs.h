// The small dialogs of the window: group name, new option set, directory,
// About and credits, and the run box.
#pragma once

#include <QDialog>
#include <QValidator>

#include <string>

#include "run/runbox.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace zoltwin {

// A letter first (upper case) and then letters or digits (lower case), at
// most 32 characters.
class TGroupNameValidator : public QValidator {
public:
    static constexpr int kMaxLength = 32;
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class TGroupNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit TGroupNameDialog(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

class TCreateStyleDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCreateStyleDialog(QWidget* parent = nullptr);
    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* BaseBox() const { return m_base; }

private:
    QLineEdit* m_name;
    QComboBox* m_base;
};

class TFindDirectoryDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's answer for "Use Source".
    static constexpr int kUseSource = 6;

    explicit TFindDirectoryDlg(QWidget* parent = nullptr);
    // The directory chosen in the list.
    std::string Directory() const;
    void SetDirectory(const std::string& dir);

private:
    QFileSystemModel* m_model;
    QListView* m_list;
    QComboBox* m_drives;
    QLabel* m_current;
};

class TCreditsBox : public QDialog {
    Q_OBJECT
public:
    explicit TCreditsBox(QWidget* parent = nullptr);
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(QWidget* parent, TCreditsBox* credits);
    QPushButton* ProgramIcon() const { return m_icon; }

public slots:
    void ProgramIconClick();

private:
    TCreditsBox* m_credits;
    QPushButton* m_icon;
};

// The run box as a window: shows the model's state and passes the button on.
class TRunBoxDlg : public QDialog, public IRunBoxView {
    Q_OBJECT
public:
    TRunBoxDlg(QWidget* parent, TRunBox& box);
    ~TRunBoxDlg() override;

    void RunBoxChanged() override;
    void RunBoxClose() override;
    QPushButton* BitBtn1() const { return m_button; }
    QLabel* LabelFilename() const { return m_file; }
    QLabel* LabelStatusBox() const { return m_status; }

protected:
    void reject() override;

private:
    TRunBox& m_box;
    QLabel* m_file;
    QLabel* m_status;
    QLabel* m_opening;
    QLabel* m_openFile;
    QPushButton* m_button;
};

}  // namespace zoltwin
