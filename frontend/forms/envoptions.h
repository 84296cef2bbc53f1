// The configuration dialog: the user's eight settings, read at start and
// written on OK.
#pragma once

#include <QColor>
#include <QDialog>

#include <optional>
#include <string>

#include "project/settings.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QFrame;

namespace zoltwin {

class IErrorBox;

class TEnvOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 219;

    explicit TEnvOptionsDlg(QWidget* parent = nullptr, std::string settingsPath = TSettingsStore::DefaultPath(),
                            IErrorBox* errors = nullptr);

    // Reads the settings into the controls; the defaults when there are none.
    void ReadSettings();
    // The settings as the controls show them.
    TSettings Settings();
    // The option-set file name, made absolute against the current directory
    // when it is first asked for and kept from then on.
    std::string OptionsFileName();
    std::vector<std::string> FixedExts() const;
    std::vector<std::string> FreeExts() const;
    std::string ProjectExt() const;
    QColor OverrideColor() const;
    bool OverrideBold() const;
    bool OverrideItalic() const;
    bool ClearMessageWindow() const;
    bool Modified() const { return m_modified; }
    const std::string& SettingsPath() const { return m_path; }

    // Controls, for the window and its tests.
    QTabWidget* Pages() const { return m_pages; }
    QCheckBox* ClearBox() const { return m_clear; }
    QPlainTextEdit* FixedList() const { return m_fixed; }
    QPlainTextEdit* FreeList() const { return m_free; }
    QLineEdit* ProjectExtEdit() const { return m_projectExt; }
    QLineEdit* OptionsFileEdit() const { return m_optionsFile; }
    QCheckBox* Example() const { return m_example; }
    QCheckBox* BoldBox() const { return m_bold; }
    QCheckBox* ItalicBox() const { return m_italic; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    void SetExampleColor(const QColor& color);

public slots:
    void OKBtnClick();
    void CancelBtnClick();
    void SelectColorClick();
    void FormShow();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setModified() { m_modified = true; }
    void updateExampleFont();
    bool writeSettings();

    std::string m_path;
    IErrorBox* m_errors;
    bool m_modified = false;
    bool m_closing = false;
    std::optional<std::string> m_fullOptionsName;
    QTabWidget* m_pages;
    QCheckBox* m_clear;
    QPlainTextEdit* m_fixed;
    QPlainTextEdit* m_free;
    QLineEdit* m_projectExt;
    QLineEdit* m_optionsFile;
    QCheckBox* m_example;
    QFrame* m_swatch;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QColor m_exampleColor;
};

}  // namespace zoltwin
