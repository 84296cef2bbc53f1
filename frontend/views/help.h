// The program's help file: "zoltwin.Hlp" in the installation's "help".
#pragma once

#include <string>

class QWidget;

namespace zoltwin {

// Help commands of the help menu.
inline constexpr int kHelpContents = 3;
inline constexpr int kHelpOnHelp = 4;
inline constexpr int kHelpFinder = 11;

void SetHelpFile(const std::string& path);
const std::string& HelpFile();
// Opens the help file at a command or a context; says so when it is missing.
void ShowHelpCommand(QWidget* parent, int command);
void ShowHelpContext(QWidget* parent, int context);

}  // namespace zoltwin
