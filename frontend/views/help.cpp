/*
 * Opens a help file through the desktop at a URL fragment that names a help command or context.
 * The path lives in one function-local string that SetHelpFile fills and both Show functions reach
 * through open, so it has to be set before help is asked for.
 */
#include "views/help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace zoltwin {

namespace {

std::string& helpFile() {
    static std::string path;
    return path;
}

void open(QWidget* parent, const QString& fragment) {
    QFileInfo info(QString::fromStdString(helpFile()));
    if (helpFile().empty() || !info.exists()) {
        QMessageBox::information(parent, QStringLiteral("Help"),
                                 QStringLiteral("The help file %1 is not installed.")
                                     .arg(helpFile().empty() ? QStringLiteral("zoltwin.Hlp") : info.filePath()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // The fragment is set apart from the path, so command 11 becomes "command-11" after the "#"
    // and is not taken for part of the file name.
    url.setFragment(fragment);
    QDesktopServices::openUrl(url);
}

}  // namespace

void SetHelpFile(const std::string& path) { helpFile() = path; }
const std::string& HelpFile() { return helpFile(); }

void ShowHelpCommand(QWidget* parent, int command) { open(parent, QStringLiteral("command-%1").arg(command)); }
void ShowHelpContext(QWidget* parent, int context) { open(parent, QStringLiteral("context-%1").arg(context)); }

}  // namespace zoltwin
