// The zoltwin window driven headless: its panels, the options panel's
// switches, a translation through the real translator, the configuration
// dialog and the viewers.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "forms/dialogs.h"
#include "forms/envoptions.h"
#include "options/bindings.h"
#include "options/stylesheet.h"
#include "project/settings.h"
#include "views/componentlist.h"
#include "views/viewercontrol.h"
#include "views/viewmaster.h"
#include "views/zolt.h"

using namespace zoltwin;

// Qt Test runs the private slots in turn, with init() before and cleanup() after each one, so
// every test gets its own directory, settings and window. Errors and questions go to callbacks
// instead of message boxes, which would block a run without a user.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window and therefore destroyed after it, so the files outlive the window
    // even if cleanup() did not get that far.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_win;
    // Holds reported errors as "title: text" in order of arrival. Tests look at the last one or
    // require the list to be empty.
    std::vector<std::string> m_errors;
    std::string m_oldCwd;

    std::string path(const std::string& rel) const { return m_dir->filePath(QString::fromStdString(rel)).toStdString(); }
    // Creates missing parent directories and replaces an existing file, which the refresh test
    // relies on. Binary mode keeps the line ends as given.
    std::string write(const std::string& rel, const std::string& text) const {
        std::string p = path(rel);
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    TForm1::Config config() {
        TForm1::Config c;
        // The settings live under the test's own directory, so the user's configuration is neither
        // read nor changed, and a restarted window finds what the previous one saved.
        c.settingsPath = path("config/zoltwin/zoltwin.ini");
        c.install.systemFile.clear();
        c.errors = [this](const std::string& title, const std::string& text) { m_errors.push_back(title + ": " + text); };
        // Questions are answered yes at once.
        c.ask = [](const std::string&, const std::string&) { return true; };
        return c;
    }
    void start() {
        m_win = std::make_unique<TForm1>(config());
        m_win->resize(1400, 800);
        m_win->show();
        // Clicks and size checks need a window that is really on screen. A failing QVERIFY returns
        // only from this helper: the test is marked as failed, but its caller goes on.
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
    }
    template <class T>
    T* control(const char* name) {
        // Gives null for an unknown caption as well as for a control of another type, so T must
        // match the real class.
        return qobject_cast<T*>(m_win->Control(name));
    }
    QString preview() const { return m_win->StatusPanel(0)->text(); }
    // The whole window as a picture, in a directory of its own under the
    // temporary directory.
    QString saveShot(const QString& name) {
        // An empty result means that the grab, the directory or the save failed. The process id in
        // the directory name keeps simultaneous runs apart.
        QPixmap shot = m_win->grab();
        if (shot.isNull()) return {};
        QString dir = QDir::temp().filePath(QStringLiteral("zoltwin-screenshot-%1").arg(getpid()));
        if (!QDir().mkpath(dir)) return {};
        QString file = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name, QGuiApplication::platformName()));
        if (!shot.save(file, "PNG")) return {};
        qInfo("screenshot: %s", qPrintable(file));
        return file;
    }
    QString messages() const {
        // The messages page need not exist before the first run. Returning an empty string then
        // lets a waiting test poll this function from the start.
        QPlainTextEdit* e = m_win->Views().GetEdit(TProjectNode::ntGenerated, TForm1::kMessagesPage);
        return e ? e->toPlainText() : QString();
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_errors.clear();
        char buf[4096];
        m_oldCwd = getcwd(buf, sizeof buf) ? buf : "/";
        // Working inside the temporary directory keeps relative file names there. The
        // configuration test expects the option-set file as path("styles.ini"), in this same
        // directory.
        QVERIFY(chdir(m_dir->path().toLocal8Bit().constData()) == 0);
        // The installation: <ProductDir>/bin/zoltx is the real translator.
        std::filesystem::create_directories(path("product/bin"));
        // REAL_ZOLTX is a macro that the build has to supply with the translator's path. A link is
        // enough, so nothing is copied for each test.
        std::filesystem::create_symlink(REAL_ZOLTX, path("product/bin/zoltx"));
        // This has to be set before start(), because the window is created there and needs the
        // product directory to find its translator.
        qputenv("ZOLT_PRODUCTDIR", QByteArray::fromStdString(path("product")));
        start();
    }
    void cleanup() {
        // The order matters: the window goes first while its files still exist, then the process
        // leaves the directory, and only then is the directory removed.
        m_win.reset();
        QVERIFY(chdir(m_oldCwd.c_str()) == 0);
        m_dir.reset();
    }

    void captionsHeadingsAndPages() {
        QCOMPARE(m_win->windowTitle(), QStringLiteral("Zolt/oldnew"));
        const char* headings[] = {"Project", "Options", "Source Files", "ZOLT Output"};
        for (int i = 0; i < 4; ++i) {
            QStringList texts;
            // Only direct children are searched, so a label deeper inside the panel cannot stand
            // in for a missing heading.
            for (QLabel* l : m_win->Panel(i)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) texts << l->text();
            QVERIFY2(texts.contains(QString::fromUtf8(headings[i])), headings[i]);
        }
        QStringList pages;
        for (int i = 0; i < m_win->OptionPages()->count(); ++i) pages << m_win->OptionPages()->tabText(i);
        QCOMPARE(pages, (QStringList{"General", "Transformations", "Output Formatting", "Output Formatting Parameters",
                                     "Listing"}));
        QCOMPARE(m_win->OptionPages()->currentIndex(), 0);
        // The output panel starts hidden; the project node is shown.
        QVERIFY(!m_win->PanelShown(TForm1::kOutputPanel));
        // Lets pending layout events run, since the widths read below are settled only after that.
        QApplication::processEvents();
        QCOMPARE(m_win->Panel(TForm1::kProjectPanel)->width(), 185);
        // 540, or what the option pages' tabs need when that is more.
        QWidget* options = m_win->Panel(TForm1::kOptionsPanel);
        QCOMPARE(options->width(), std::max(540, options->minimumSizeHint().width()));
        QCOMPARE(m_win->OptionsLabel()->text(), QStringLiteral("Setting Options for Group \"Project\""));
        QCOMPARE(m_win->OptionsStatusPanel(3)->text(), QStringLiteral("Group \"Project\""));
        QCOMPARE(m_win->OutputDirBox()->text(), QStringLiteral("<SOURCE_DIR>"));
        QVERIFY(m_errors.empty());
    }

    // Every control of the panel gives the token name the option records use.
    void everyBindingNamesItsToken() {
        for (const OptionBinding& b : PanelBindings()) {
            QVERIFY2(m_win->Control(b.caption), b.caption);
            // The window's binding and the default namer must agree on the token for an id, or
            // values set in the panel would go under another name than the one in the option
            // records.
            QCOMPARE(m_win->Binding().TokenBaseName(b.id), DefaultTokenNamer().TokenBaseName(b.id));
        }
        // Together with the loop above, this shows that the window's binding has no entries beyond
        // those of the table.
        QCOMPARE(m_win->Binding().Bindings().size(), PanelBindings().size());
    }

    // A control of one switch shows the translator's own line for it, read
    // from the catalogue of the translator the window runs.
    void switchControlsShowTheTranslatorsHelp() {
        QCOMPARE(m_win->Control("F77 declarations to F90 declarations")->toolTip(),
                 QStringLiteral("Fortran 77 declarations rewritten as Fortran 90 declarations"));
        QCOMPARE(m_win->Control("Terminate DO loops with ENDDO")->toolTip(), QStringLiteral("DO loops ended by END DO"));
        // A composite setting drives several switches and keeps no single line.
        QVERIFY(m_win->Control("Loops To F90 array syntax")->toolTip().isEmpty());
    }

    void labelsRenumberingGoesToThePreviewInTheOverrideStyle() {
        // Simulated clicks need a visible control, so the page with the label settings is brought
        // to the front first.
        m_win->OptionPages()->setCurrentIndex(3);
        auto* labels = control<QCheckBox>("Labels");
        auto* start = control<QLineEdit>("Labels start with this number");
        auto* inc = control<QLineEdit>("Label number increment by");
        QVERIFY(!labels->isChecked());
        QVERIFY(!start->isEnabled());
        // setText works on a disabled edit too. The numbers are in place before the box is ticked,
        // and they must not reach the command line until it is.
        start->setText("1000");
        inc->setText("10");
        QVERIFY(!preview().contains("-ZRENUMB="));
        // The click goes near the left edge, where the box itself is drawn. A check box reacts
        // only on its box and text, so the middle of a wide one could miss.
        QTest::mouseClick(labels, Qt::LeftButton, {}, QPoint(6, labels->height() / 2));
        QVERIFY(labels->isChecked());
        QVERIFY2(preview().contains("-ZRENUMB=1000:10"), qPrintable(preview()));
        QVERIFY(preview().startsWith("zoltx "));
        // Marked as the node's own value, and written into its record.
        QVERIFY(labels->font().italic());
        QVERIFY(!labels->font().bold());
        // Italic, not bold and blue is the override style while no configuration has been saved.
        // The configuration test replaces it and checks the new look.
        QCOMPARE(labels->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(start->isEnabled());
        // The neighbouring setting stays unmarked, so the style follows the single control and not
        // the whole page.
        QVERIFY(!control<QCheckBox>("FORMATs")->font().italic());
        cStyleSheet* rec = m_win->Project().Root()->Record();
        // IndexOfId gives zero or more for an id the record holds. A negative answer means that it
        // is absent, which the test of inherited values uses.
        QVERIFY(rec->IndexOfId(1002) >= 0);
        // Cleared again: the pair goes back to its default and leaves the line.
        QTest::mouseClick(labels, Qt::LeftButton, {}, QPoint(6, labels->height() / 2));
        QVERIFY(!preview().contains("-ZRENUMB="));
    }

    void compositeSettingsDriveSeveralSwitches() {
        auto* logical = control<TRadioGroup>("Around Logical and Relational Operators");
        QTest::mouseClick(logical->Button(1), Qt::LeftButton, {}, QPoint(6, 6));
        // The blank before the dash makes the match start at a switch, so the same letters inside
        // another argument do not count.
        QVERIFY2(preview().contains(" -ro"), qPrintable(preview()));
        QVERIFY(preview().contains(" -nq"));
        QTest::mouseClick(logical->Button(0), Qt::LeftButton, {}, QPoint(6, 6));
        // Going from button 1 to button 0 takes back "-ro" but keeps "-nq". One setting writes
        // several slots, and each choice has to reset those that the other one changed.
        QVERIFY(!preview().contains(" -ro"));
        QVERIFY(!preview().contains(" -rk"));
        QVERIFY(preview().contains(" -nq"));
        // A blank continuation character is ignored; the edit keeps its text.
        // Continuation characters are for fixed-form output.
        auto* form = control<TRadioGroup>("Output Format");
        QTest::mouseClick(form->Button(0), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(preview().contains(" -yb"));
        auto* cont = control<TRadioGroup>("Continuation Line Characters");
        auto* ch = control<QLineEdit>("Character For Continuation Column");
        QTest::mouseClick(cont->Button(1), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(ch->isEnabled());
        ch->setText("$");
        QVERIFY2(preview().contains("-ZCONCHR=$"), qPrintable(preview()));
        ch->setText(" ");
        QVERIFY(preview().contains("-ZCONCHR=$"));
        // A composite edit without a number is reported and changes nothing.
        auto* doBox = control<QCheckBox>("DO loop bodies");
        auto* doEdit = control<QLineEdit>("DO loop bodies indent");
        // A ticked box with the default indent puts nothing on the line. Typing 0 then gives
        // "-ZINDDO=0", and clearing the tick gives "-ZINDDO=-1".
        QVERIFY(doBox->isChecked());
        QVERIFY(!preview().contains("-ZINDDO="));
        doEdit->setText("0");
        QVERIFY2(preview().contains("-ZINDDO=0"), qPrintable(preview()));
        doEdit->setText("");
        QTest::mouseClick(doBox, Qt::LeftButton, {}, QPoint(6, doBox->height() / 2));
        QVERIFY(preview().contains("-ZINDDO=-1"));
        // Ticking the box again needs a number from the emptied edit. There is none, so the error
        // is reported and the -1 set by the previous click stays.
        QTest::mouseClick(doBox, Qt::LeftButton, {}, QPoint(6, doBox->height() / 2));
        QCOMPARE(m_errors.back(), std::string("Error: Value in the spaces edit box is wrong, please correct"));
        QVERIFY(preview().contains("-ZINDDO=-1"));
    }

    // A fresh window, an option set saved from its panel and a new file node
    // run the translator with its own defaults: no switch on the line.
    void aFreshOptionSetPassesNoSwitch() {
        auto switches = [this] {
            SCommandMngr& c = m_win->Command();
            // The rebuild starts a new vector, so no source path is left in it. The loop starts at
            // 1 to leave out the executable.
            c.RebuildCommand();
            QStringList s;
            for (int i = 1; i < c.Count(); ++i) s << QString::fromUtf8(c.Arg(i));
            return s;
        };
        QCOMPARE(switches(), QStringList());
        QVERIFY2(!preview().contains(" -"), qPrintable(preview()));
        // The panel shows those defaults.
        QCOMPARE(control<TRadioGroup>("Output Format")->ItemIndex(), 1);
        QVERIFY(control<QCheckBox>("F77 declarations to F90 declarations")->isChecked());
        QVERIFY(control<QCheckBox>("DO loop bodies")->isChecked());
        QCOMPARE(control<QLineEdit>("Maximun output line length")->text(), QStringLiteral("132"));
        QVERIFY(!control<QCheckBox>("Labels")->isChecked());

        cStyleSheets* list = m_win->Binding().Records();
        // Saves the values the panel shows now, all of them defaults. Choosing the saved set must
        // therefore not turn any of them into a switch.
        QVERIFY(SaveOptionSetAs(*list, "Fresh", "", m_win->Binding().CurrentValuesRecord(), path("styles.ini")));
        m_win->OptionSetBox()->setCurrentIndex(m_win->OptionSetBox()->findText("Fresh"));
        // The handler is called directly, so the test does not depend on which combo box signal
        // leads to it.
        m_win->ComboBox1Change();
        QCOMPARE(switches(), QStringList());
        std::string src = write("src/prog.f", "      END\n");
        m_win->AddNode(src, TProjectNode::ntSource);
        m_win->SelectNode(m_win->Project().Root()->Children().front().get());
        QCOMPARE(switches(), QStringList());
        QVERIFY2(m_errors.empty(), m_errors.empty() ? "" : m_errors.front().c_str());
    }

    void aNodeShowsItsOwnAndInheritedValues() {
        std::string src = write("src/prog.f", "      END\n");
        m_win->AddNode(src, TProjectNode::ntSource);
        // A plain pointer into the project tree, where the node stays owned. It is valid only as
        // long as the node stays in the project.
        TProjectNode* file = m_win->Project().Root()->Children().front().get();
        // The project sets "Convert To Lower Case"; the file inherits it.
        auto* lower = control<QCheckBox>("Convert To Lower Case");
        QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(6, lower->height() / 2));
        QVERIFY(lower->font().italic());
        m_win->SelectNode(file);
        QCOMPARE(m_win->OptionsLabel()->text(), QString::fromStdString("Setting Options for File \"" + src + "\""));
        QVERIFY(lower->isChecked());
        // The inherited value shows as ticked but not in italics. The mark stands for a value held
        // by the selected node itself, not for a difference from the defaults.
        QVERIFY(!lower->font().italic());
        // The file's own value is marked and stays the file's.
        auto* upper = control<QCheckBox>("Add UNIT= and FMT=");
        QTest::mouseClick(upper, Qt::LeftButton, {}, QPoint(6, upper->height() / 2));
        QVERIFY(upper->font().italic());
        QVERIFY(file->Record()->IndexOfId(43) >= 0);
        // The click made with the file selected must write to the file's record alone. If it
        // reached the root, other files would inherit it.
        QVERIFY(m_win->Project().Root()->Record()->IndexOfId(43) < 0);
        m_win->SelectNode(m_win->Project().Root());
        // Going back to the project has to reload the controls: the file's own tick disappears,
        // and the project's value is marked again.
        QVERIFY(!upper->isChecked());
        QVERIFY(lower->font().italic());
        // The source file opened in the source viewer.
        QVERIFY(m_win->SourceViewer()->IsFileOpen(src));
    }

    void theRunShortcutTranslatesTheProject() {
        std::string src = write("src/prog.f", "      PROGRAM P\n      X = 1.0\n      PRINT *, X\n      END\n");
        QVERIFY(m_win->AddNode(src, TProjectNode::ntSource));
        m_win->SelectNode(m_win->Project().Root());
        m_win->activateWindow();
        // A shortcut fires only in the active window, so the key press has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(m_win.get()));
        QTest::keyClick(m_win.get(), Qt::Key_R, Qt::ControlModifier);
        // The translator is a separate process, so the check is repeated with the event loop
        // running, for up to 30 seconds. The closing line with code 0 marks both the end and the
        // success of the run.
        QTRY_VERIFY_WITH_TIMEOUT(messages().endsWith("Zolt Terminated With Code : 0"), 30000);
        // Starting a run changes the layout by itself: the output panel opens and the options
        // panel makes room for it.
        QVERIFY(m_win->PanelShown(TForm1::kOutputPanel));
        QVERIFY(!m_win->PanelShown(TForm1::kOptionsPanel));
        // The translated file hangs under its source and has its page.
        TProjectNode* file = m_win->Project().Root()->Children().front().get();
        // Polled again, because the generated node may appear a little after the final message.
        QTRY_VERIFY(!file->Children().empty());
        TProjectNode* out = file->Children().front().get();
        QCOMPARE(out->Kind(), TProjectNode::ntGenerated);
        QVERIFY(std::filesystem::exists(out->Name()));
        // The output belongs next to its source and not in the current directory, which is one
        // level higher here.
        QCOMPARE(std::filesystem::path(out->Name()).parent_path(), std::filesystem::path(src).parent_path());
        QTreeWidgetItem* item = m_win->ItemOf(out);
        QVERIFY(item);
        QCOMPARE(item->parent(), m_win->ItemOf(file));
        // Angle brackets are part of the tree's text for a generated file, while the node's name
        // stays the bare path used to open it.
        QCOMPARE(item->text(0), QString::fromStdString("<" + out->Name() + ">"));
        QVERIFY(m_win->OutputViewer()->IsFileOpen(out->Name()));
        QVERIFY(!m_win->OutputViewer()->GetEdit(out->Name())->toPlainText().isEmpty());
        // The generated-file list is gone; the run box offers OK and closes.
        QVERIFY(!std::filesystem::exists(path("src/prog.dir")));
        QCOMPARE(m_win->RunBoxDlg()->BitBtn1()->text(), QStringLiteral("OK"));
        QTest::mouseClick(m_win->RunBoxDlg()->BitBtn1(), Qt::LeftButton);
        QVERIFY(!m_win->RunBoxDlg()->isVisible());
        QVERIFY2(m_errors.empty(), m_errors.empty() ? "" : m_errors.front().c_str());
    }

    void configurationIsWrittenAndReadBackAfterARestart() {
        TEnvOptionsDlg* dlg = m_win->EnvOptions();
        QStringList pages;
        for (int i = 0; i < dlg->Pages()->count(); ++i) pages << dlg->Pages()->tabText(i);
        QCOMPARE(pages, (QStringList{"Viewers", "Extensions", "Files", "Options Panel"}));
        dlg->show();
        // Filling the dialog from the settings must not count as a change by the user.
        QVERIFY(!dlg->Modified());
        dlg->ClearBox()->setChecked(true);
        dlg->FixedList()->setPlainText(".f\n.ftn");
        // The blank line between the two entries is dropped, so the saved list holds exactly
        // ".f90" and ".f95".
        dlg->FreeList()->setPlainText(".f90\n\n.f95");
        dlg->ProjectExtEdit()->setText(".zpr");
        dlg->SetExampleColor(QColor(200, 10, 20));
        dlg->BoldBox()->setChecked(true);
        dlg->ItalicBox()->setChecked(false);
        QVERIFY(dlg->Modified());
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());

        TSettings s;
        // Reads the file through a store of its own, so the values are proved to be on disk and
        // not just kept in the dialog.
        QVERIFY(TSettingsStore(path("config/zoltwin/zoltwin.ini")).Read(s));
        QVERIFY(s.ClearMessageWindow);
        QCOMPARE(s.FixedExts, (std::vector<std::string>{".f", ".ftn"}));
        QCOMPARE(s.FreeExts, (std::vector<std::string>{".f90", ".f95"}));
        QCOMPARE(s.ProjectExt, std::string(".zpr"));
        // The option-set file name is written as a full path.
        QCOMPARE(s.OptionsFileName, path("styles.ini"));
        // The colour is saved as one number with red in the highest byte: 200, 10 and 20 are C8,
        // 0A and 14 in hexadecimal.
        QCOMPARE(s.OverrideColor, 0xC80A14);
        QVERIFY(s.OverrideBold);
        QVERIFY(!s.OverrideItalic);

        // A restart reads them back, and the panel marks in the new style.
        m_win.reset();
        start();
        // The old dialog went away with its window, so the pointer has to be fetched again before
        // it is used.
        dlg = m_win->EnvOptions();
        QVERIFY(dlg->ClearMessageWindow());
        QCOMPARE(dlg->FixedExts(), (std::vector<std::string>{".f", ".ftn"}));
        QCOMPARE(dlg->FreeExts(), (std::vector<std::string>{".f90", ".f95"}));
        QCOMPARE(dlg->ProjectExt(), std::string(".zpr"));
        QCOMPARE(dlg->OptionsFileName(), path("styles.ini"));
        QCOMPARE(dlg->OverrideColor(), QColor(200, 10, 20));
        QVERIFY(dlg->OverrideBold());
        QVERIFY(!dlg->OverrideItalic());
        auto* lower = control<QCheckBox>("Convert To Lower Case");
        QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(6, lower->height() / 2));
        // A new override shows that the restored settings reach the panel's marking and not only
        // the dialog's fields.
        QVERIFY(lower->font().bold());
        QCOMPARE(lower->palette().color(QPalette::WindowText), QColor(200, 10, 20));
    }

    void cancelReadsTheSettingsAgain() {
        TEnvOptionsDlg* dlg = m_win->EnvOptions();
        dlg->show();
        dlg->ProjectExtEdit()->setText(".other");
        QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
        // Cancel puts ".proj" back in place of the typed text. As no settings file exists in this
        // test, that is the built-in value.
        QCOMPARE(dlg->ProjectExt(), std::string(".proj"));
        // Cancelling must not create the settings file either.
        QVERIFY(!std::filesystem::exists(path("config/zoltwin/zoltwin.ini")));
    }

    void panelsKeepTheirWidths() {
        int width = m_win->Panel(TForm1::kOptionsPanel)->width();
        QVERIFY(width > 0);
        m_win->HidePanel(TForm1::kOptionsPanel);
        QVERIFY(!m_win->Panel(TForm1::kOptionsPanel)->isVisible());
        m_win->ShowPanel(TForm1::kOptionsPanel);
        // The splitter hands out the widths again only when its events have run, so the comparison
        // with the old width waits for that.
        QApplication::processEvents();
        QCOMPARE(m_win->Panel(TForm1::kOptionsPanel)->width(), width);
        // Only the output panel: it fills the window and no splitter shows.
        m_win->HidePanel(TForm1::kProjectPanel);
        m_win->HidePanel(TForm1::kOptionsPanel);
        m_win->HidePanel(TForm1::kSourcePanel);
        m_win->ShowPanel(TForm1::kOutputPanel);
        QApplication::processEvents();
        QCOMPARE(m_win->Panel(TForm1::kOutputPanel)->width(), m_win->Master()->width());
        for (int i = 0; i < m_win->Master()->count(); ++i) {
            QSplitterHandle* h = m_win->Master()->handle(i);
            // A handle passes if it is hidden or has no width, since either way nothing of it can
            // be seen.
            QVERIFY(!h->isVisible() || h->width() == 0);
        }
        // The menu's ticks have to follow panels that were hidden or shown from code, not only by
        // a click on the menu.
        QVERIFY(!m_win->Action("&Options")->isChecked());
        QVERIFY(m_win->Action("&ZOLT Output")->isChecked());
    }

    void viewersOpenEachCaptionOnce() {
        std::string a = write("v/a.f", "first\n");
        // This name differs from the first only in case and must get its own page. The test needs
        // a file system that tells the two apart.
        std::string upper = write("v/A.f", "other\n");
        TViewMaster& views = m_win->Views();
        TViewerControl* v = m_win->SourceViewer();
        views.OpenFile(TProjectNode::ntSource, a);
        views.OpenSpecial(TProjectNode::ntSource, "scratch");
        views.OpenFile(TProjectNode::ntSource, a);
        // Opening the first file again adds no page but brings the existing one back to the front,
        // although "scratch" was opened after it.
        QCOMPARE(v->count(), 2);
        QCOMPARE(v->currentWidget(), v->GetSheet(a));
        views.OpenFile(TProjectNode::ntSource, upper);
        QCOMPARE(v->count(), 3);
        QCOMPARE(v->GetEdit(a)->toPlainText(), QStringLiteral("first\n"));
        QVERIFY(v->GetEdit(a)->isReadOnly());
        // Refresh rereads a changed file into a page of the same caption.
        write("v/a.f", "changed\n");
        // Refresh and Close Page act on the editor last clicked, so the click is simulated first
        // to choose the page.
        m_win->OnViewerMouseDown(v->GetEdit(a));
        m_win->RefreshFromFile1Click();
        // The editor is looked up again after the refresh, because the old one may have been
        // replaced.
        QCOMPARE(v->GetEdit(a)->toPlainText(), QStringLiteral("changed\n"));
        QCOMPARE(v->count(), 3);
        // An unreadable file: an empty page and the error's text.
        std::string missing = path("v/missing.f");
        views.OpenFile(TProjectNode::ntSource, missing);
        QVERIFY(v->IsFileOpen(missing));
        QVERIFY(v->GetEdit(missing)->toPlainText().isEmpty());
        QVERIFY(!m_errors.empty());
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the rest of the message open.
        QVERIFY(m_errors.back().rfind("Error: ZoltwinErrorCannot open file", 0) == 0);
        // Close Page removes the active editor's page.
        m_win->OnViewerMouseDown(v->GetEdit(a));
        m_win->ClosePage1Click();
        QVERIFY(!v->IsFileOpen(a));
        QVERIFY(views.CloseFile(TProjectNode::ntSource, upper));
        // Closing a caption that has no page answers false and does no harm.
        QVERIFY(!views.CloseFile(TProjectNode::ntSource, upper));
        // Viewers exist for files only.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, views.OpenFile(TProjectNode::ntGroup, a));
    }

    void groupNamesAreLettersThenLettersOrDigits() {
        TGroupNameValidator v;
        int pos = 0;
        QString s = "aBc12";
        // The validator edits the string it is given: "aBc12" becomes "Abc12", with the first
        // letter raised and the B lowered.
        QCOMPARE(v.validate(s, pos), QValidator::Acceptable);
        QCOMPARE(s, QStringLiteral("Abc12"));
        s = "1abc";
        QCOMPARE(v.validate(s, pos), QValidator::Invalid);
        s = "ab-c";
        QCOMPARE(v.validate(s, pos), QValidator::Invalid);
        // All 33 characters are valid letters, so it is the length alone that gets this name
        // refused.
        s = QString(33, QLatin1Char('a'));
        QCOMPARE(v.validate(s, pos), QValidator::Invalid);
    }

    // Run under xvfb-run too: the whole window as a picture, kept as a test
    // artefact in a directory of its own under the temporary directory.
    void screenshot() {
        std::string src = write("src/heat.f", "      PROGRAM HEAT\n      END\n");
        m_win->AddNode(src, TProjectNode::ntSource);
        // The project now has a source file, so a translation can be started.
        QVERIFY(m_win->Action("Begin Translation of Project")->isEnabled());
        QApplication::processEvents();
        QVERIFY(m_win->grab().width() >= 1000);
        QString file = saveShot(QStringLiteral("main-window"));
        QVERIFY(!file.isEmpty());
        QVERIFY(QFile(file).size() > 0);
    }

    // The window at the size it takes by itself: nothing is squeezed below
    // what it needs, each panel heading shows its whole text, and the option
    // pages' tabs fit without scroll buttons.
    // A run in the window at the size it takes by itself: every line of the
    // translator's messages shows whole in the output panel.
    void theDefaultWindowShowsWholeMessageLines() {
        m_win.reset();
        // Built without start(), which would force 1400 by 800. The window has to choose its own
        // size for this test to mean anything.
        m_win = std::make_unique<TForm1>(config());
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        std::string src = write("src/heat.f", "      PROGRAM HEAT\n      REAL T(10)\n      DO 10 I = 1, 10\n"
                                              "   10 T(I) = 0.0\n      PRINT *, T\n      END\n");
        QVERIFY(m_win->AddNode(src, TProjectNode::ntSource));
        m_win->SelectNode(m_win->Project().Root());
        m_win->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_win.get()));
        QTest::keyClick(m_win.get(), Qt::Key_R, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(messages().endsWith("Zolt Terminated With Code : 0"), 30000);
        // Closes the run box, so that it is gone before the picture is taken and the panel
        // measured.
        QTest::mouseClick(m_win->RunBoxDlg()->BitBtn1(), Qt::LeftButton);
        QApplication::processEvents();
        saveShot(QStringLiteral("default-window-run"));
        QPlainTextEdit* edit = m_win->Views().GetEdit(TProjectNode::ntGenerated, TForm1::kMessagesPage);
        QVERIFY(edit);
        const QFontMetrics fm(edit->font());
        int widest = 0;
        // Measures the lines in the editor's own font and keeps the widest one, because that line
        // decides whether the panel is wide enough.
        for (const QString& line : messages().split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        // The viewport is the area that shows text, without frame and scroll bars, so comparing
        // the whole editor's width would be too generous.
        QVERIFY2(edit->viewport()->width() >= widest,
                 qPrintable(QStringLiteral("messages %1 wide in %2 (window %3, panels %4 %5 %6 %7)")
                                .arg(widest).arg(edit->viewport()->width()).arg(m_win->width())
                                .arg(m_win->Panel(0)->width()).arg(m_win->Panel(1)->width())
                                .arg(m_win->Panel(2)->width()).arg(m_win->Panel(3)->width())));
    }

    void theDefaultWindowShowsHeadingsAndTabsWhole() {
        // One window at a time: closing one frees the option sets it shares.
        m_win.reset();
        m_win = std::make_unique<TForm1>(config());
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        QApplication::processEvents();
        QCOMPARE(m_win->Panel(TForm1::kProjectPanel)->width(), 185);
        QString file = saveShot(QStringLiteral("default-window"));
        QVERIFY(!file.isEmpty());
        for (int i = 0; i < 4; ++i) {
            if (!m_win->PanelShown(i)) continue;
            // An empty name matches any label, and the search stops at the first direct child, so
            // the heading has to come before other labels of the panel.
            QLabel* heading = m_win->Panel(i)->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(heading);
            QVERIFY(heading->isVisible());
            const QSize need = heading->sizeHint();
            // The size hint is what the label needs for its full text. Anything smaller would cut
            // the heading off.
            QVERIFY2(heading->width() >= need.width() && heading->height() >= need.height(),
                     qPrintable(QStringLiteral("%1: %2x%3 of %4x%5").arg(heading->text()).arg(heading->width())
                                    .arg(heading->height()).arg(need.width()).arg(need.height())));
        }
        QVERIFY2(m_win->width() >= m_win->minimumSizeHint().width(),
                 qPrintable(QStringLiteral("window %1 of %2").arg(m_win->width()).arg(m_win->minimumSizeHint().width())));
        QTabBar* bar = m_win->OptionPages()->tabBar();
        QVERIFY2(bar->width() >= bar->sizeHint().width(),
                 qPrintable(QStringLiteral("tabs %1 of %2").arg(bar->width()).arg(bar->sizeHint().width())));
        // Tests the tabs one by one as well: a bar can be wide enough in total while its tabs are
        // scrolled partly out of view.
        for (int i = 0; i < bar->count(); ++i) QVERIFY(bar->rect().contains(bar->tabRect(i)));
        // Qt's tab bar holds its scroll arrows as tool button children and shows them only when
        // the tabs do not fit.
        for (QToolButton* scroll : bar->findChildren<QToolButton*>()) QVERIFY(!scroll->isVisible());
    }
};

// Supplies main() with a QApplication and runs the slots. The include after it brings in the
// generated meta-object code, needed because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
