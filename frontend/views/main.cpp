// zoltwin: the translator's desktop front end.
#include <QApplication>
#include <QMessageBox>

#include <exception>

#include "views/zolt.h"

namespace {

// An error that escapes a handler is shown, and the program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zolt oldnew for Windows NT"));
    zoltwin::TForm1 window;
    window.showMaximized();
    return app.exec();
}
