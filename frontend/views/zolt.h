// The main window: project tree, options panel, source and output viewers,
// menus and tool bar; it runs the translator through the run controller.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/errorbox.h"
#include "options/catalogue.h"
#include "options/cmd.h"
#include "project/project.h"
#include "project/settings.h"
#include "run/install.h"
#include "run/procthrd.h"
#include "run/runner.h"

// Declares the main window class, which is host to a run, view of the project, error box and sink
// for the runner's text all at once, so those modules call back into one object through four
// interfaces. Panel state sits in parallel arrays indexed by PanelIndex, tree rows are found from
// project nodes through one map, and controls, handlers, labels and actions are kept in maps keyed
// by text. Most widget pointers start null and can be used only after they have been set. Run
// output crosses from the runner's thread to the window's, the one place where two threads meet
// here.
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace zoltwin {

class TAboutBox;
class TComponentList;
class TCreditsBox;
class TEnvOptionsDlg;
class TFindDirectoryDlg;
class TMaskEdit;
class TRadioGroup;
class TRunBoxDlg;
class TTreeImageList;
class TViewMaster;
class TViewerControl;

// Where the window finds its settings and the installation; the hooks
// replace the message boxes (for tests).
struct TForm1Config {
    std::string settingsPath = TSettingsStore::DefaultPath();
    TInstallLookup install;
    // Both hooks are empty by default, and calling an empty std::function throws, so test a hook
    // before calling it.
    std::function<void(const std::string& title, const std::string& text)> errors;
    std::function<bool(const std::string& title, const std::string& text)> ask;
};

// QMainWindow has to stay first in the base list: Qt's moc expects the QObject side there, with
// the plain interfaces after it.
class TForm1 : public QMainWindow, public IRunHost, public IProjectView, public IErrorBox, public IRunSink {
    Q_OBJECT
public:

    using Config = TForm1Config;

    static constexpr const char* kCaption = "Zolt/oldnew";
    static constexpr const char* kMessagesPage = "ZOLT Messages";
    static constexpr int kMessagesHelpContext = 224;
    // The values are array indexes into the four-element panel arrays below, so a new panel needs
    // a new value and longer arrays together.
    enum PanelIndex { kProjectPanel = 0, kOptionsPanel = 1, kSourcePanel = 2, kOutputPanel = 3 };

    // The default argument builds a TForm1Config, whose member initialisers must be complete by
    // then; that works because the struct stands outside this class, while a nested one would not
    // be ready here.
    explicit TForm1(Config config = Config(), QWidget* parent = nullptr);
    // The destructor has to be defined where TViewMaster and TTreeImageList are complete types,
    // since unique_ptr members delete them and this header only names them.
    ~TForm1() override;

    // IRunHost
    void BeginRun(bool clear) override;
    void SelectNode(TProjectNode* node) override;
    void AppendMessage(const std::string& line) override;
    void ShowMessagesPage() override;
    void ShowPreview(const std::string& text) override;
    std::string OutputDirectoryText() override;
    InputFormat GetInputFormat() override;
    ListingMode GetListingMode() override;
    // IProjectView
    void NodeAdded(TProjectNode* node) override;
    void NodeRemoved(TProjectNode* node) override;
    void NodeChanged(TProjectNode* node) override;
    void NodeSelected(TProjectNode* node) override;
    // IErrorBox
    void ShowError(const std::string& title, const std::string& text) override;
    // IRunSink: called on the runner's thread, handled on the window's.
    void OnRunText(std::string chunk) override;
    // Qt widgets may be touched only on the GUI thread, so neither of these two calls may work on
    // the window's controls directly; the text or exit code has to be handed over first.
    void OnRunEnd(int exitCode) override;

    // What the window holds, for its dialogs and tests.
    TProject& Project() const { return *m_project; }
    SCommandMngr& Command() { return m_command; }
    // Binding, Views and Run dereference pointers that start null, so they may be called only once
    // the object behind them exists; the accessors that return a pointer can give null instead.
    TComponentList& Binding() const { return *m_binding; }
    TViewMaster& Views() const { return *m_views; }
    TViewerControl* SourceViewer() const { return m_sourceViewer; }
    TViewerControl* OutputViewer() const { return m_outputViewer; }
    TEnvOptionsDlg* EnvOptions() const { return m_env; }
    TRunBoxDlg* RunBoxDlg() const { return m_runBox; }
    TRunController& Run() const { return *m_run; }
    QTreeWidget* Tree() const { return m_tree; }
    QTreeWidgetItem* ItemOf(TProjectNode* node) const;
    QTabWidget* OptionPages() const { return m_pages; }
    // The index is not checked: it must be 0 to 3, one of the PanelIndex values.
    QWidget* Panel(int index) const { return m_panels[static_cast<std::size_t>(index)]; }
    QSplitter* Master() const { return m_master; }
    // Only 0 and 1 are valid here, since m_status has two labels; OptionsStatusPanel takes 0 to 3.
    QLabel* StatusPanel(int index) const { return m_status[static_cast<std::size_t>(index)]; }
    QLabel* OptionsStatusPanel(int index) const { return m_optStatus[static_cast<std::size_t>(index)]; }
    QLabel* OptionsLabel() const { return m_optionsLabel; }
    QComboBox* OptionSetBox() const { return m_setBox; }
    QLineEdit* OutputDirBox() const { return m_edit15; }
    QLineEdit* ExtraOptionsBox() const { return m_edit16; }
    QAction* Action(const std::string& text) const;
    // A bound control by its caption (check box, radio group) or hint (edit).
    QWidget* Control(const std::string& captionOrHint) const;
    // Reads the stored flag, not the widget's visibility; the flags start true, so this says true
    // even before a panel has been built.
    bool PanelShown(int index) const { return m_shown[static_cast<std::size_t>(index)]; }

public slots:
    void FormCreate();
    void LayoutPanels(bool show, int index);
    void ShowPanel(int index);
    void HidePanel(int index);
    void Project1Click(int index);
    void OnOptionChanged(int id, int value);
    void SetSwitch(int slot, int value, int second);
    void TreeView1Change(TProjectNode* node);
    void TreeView1MouseDown(const QPoint& pos);
    void PopupMenu1Popup();
    QTreeWidgetItem* AddNode(const std::string& name, std::uint8_t kind);
    void AddGroup1Click();
    void AddFile1Click();
    void Remove1Click();
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void OpenFile1Click();
    void ComboBox1Change();
    void Button1Click();
    void OnRecordShown(cStyleSheet* record);
    void Edit15Change(const QString& text);
    void SpeedButton6Click();
    void Edit16Change(const QString& text);
    void ShowWriteOutputTo(const std::string& text);
    void ShowCmdLineOption(const std::string& text);
    void SpeedButton4Click();
    void TranslateNode1Click();
    void ClosePage1Click();
    void RefreshFromFile1Click();
    void ClearMessages1Click();
    void ViewerPopupMenuPopup();
    void OnViewerMouseDown(QPlainTextEdit* editor);
    void Enviroment1Click();
    void HelpContentsBtnClick();
    void HelpIndexBtnClick();
    void HelpOnHelp1Click();
    void About1Click();
    void Exit1Click();
    // The panel controls' own handlers.
    void LabelsClick();
    void FormatsClick();
    void IndentClick(int which);
    void JustificationClick();
    void ContinuationClick();
    void InlineCommentsClick();
    void OutputFormatClick();
    void PotentialMistakesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    // The options panel's width: wanted, or more when its pages need more.
    int optionsWidth(int wanted) const;
    void buildPanels();
    QWidget* buildOptionsPanel();
    void bindPanel();
    void fillOptionSetBox();
    void updateTranslateButton();
    void showRunBox();
    TProjectNode* nodeOf(QTreeWidgetItem* item) const;
    TProjectNode* currentNode() const;
    bool ask(const std::string& title, const std::string& text);
    void refreshSettings();
    void rebuildPreview();
    // Reads an edit's number; a box titled "Error" when it holds none.
    bool editValue(const char* hint, const char* error, int& value);
    void indentSwitch(int checkId, int slot, const char* box, const char* edit);
    void messagesMenuFor(const std::string& caption);
    std::string optionSetFile();
    QPlainTextEdit* activeEditor() const;

    Config m_config;
    SCommandMngr m_command;
    // Empty until a catalogue is stored, so check it before reading.
    std::optional<SSwitchCatalogue> m_catalogue;  // the translator's own switch list
    TSettings m_settings;
    // Members are destroyed in reverse order, so the run controller goes before the project
    // declared above it. Child widgets are deleted later, by the base class, so nothing a child
    // does while it dies may reach these members.
    std::unique_ptr<TProject> m_project;
    std::unique_ptr<TRunController> m_run;
    std::unique_ptr<TViewMaster> m_views;
    std::unique_ptr<TTreeImageList> m_images;
    // Plain pointers from here on: destroying the window's members does not delete what they point
    // to, so each object needs another owner, such as a Qt parent.
    TComponentList* m_binding = nullptr;
    TEnvOptionsDlg* m_env = nullptr;
    TRunBoxDlg* m_runBox = nullptr;
    TAboutBox* m_about = nullptr;
    TCreditsBox* m_credits = nullptr;
    TFindDirectoryDlg* m_findDir = nullptr;

    QSplitter* m_master = nullptr;
    std::array<QWidget*, 4> m_panels{};
    // The braces matter: without them the integers would start with indeterminate values.
    std::array<int, 4> m_saved{};
    std::array<bool, 4> m_shown{true, true, true, true};
    bool m_laidOut = false;
    std::array<QAction*, 4> m_viewActions{};
    std::array<QLabel*, 2> m_status{};
    std::array<QLabel*, 4> m_optStatus{};
    QTreeWidget* m_tree = nullptr;
    // Keyed by node address, so an entry has to go when its node goes, or a later node at the same
    // address would find a dead row. Look up with find, as operator[] would insert a null row for
    // an unknown node.
    std::unordered_map<TProjectNode*, QTreeWidgetItem*> m_items;
    int m_treeUpdating = 0;
    QMenu* m_treeMenu = nullptr;
    QMenu* m_viewerMenu = nullptr;
    QMenu* m_messagesMenu = nullptr;
    TViewerControl* m_sourceViewer = nullptr;
    TViewerControl* m_outputViewer = nullptr;
    // QPointer turns null by itself when the editor is destroyed, which a plain pointer would not,
    // so test it before each use.
    QPointer<QPlainTextEdit> m_activeEditor;
    QTabWidget* m_pages = nullptr;
    QLabel* m_optionsLabel = nullptr;
    QComboBox* m_setBox = nullptr;
    QLineEdit* m_edit15 = nullptr;
    QLineEdit* m_edit16 = nullptr;
    // One entry per text: two controls with the same caption or hint cannot both be held, and the
    // spelling of a key is part of the lookup.
    std::map<std::string, QWidget*> m_controls;
    std::map<std::string, std::function<void()>> m_handlers;
    std::map<std::string, QWidget*> m_labels;
    std::map<std::string, QAction*> m_actions;
    QAction* m_translateBtn = nullptr;
    QAction* m_translateNode = nullptr;
    QAction* m_addFiles = nullptr;
    QAction* m_addGroup = nullptr;
    QAction* m_treeAddGroup = nullptr;
    QAction* m_treeAddFile = nullptr;
    QAction* m_treeTranslate = nullptr;
    QAction* m_refreshFromFile = nullptr;
    std::string m_lastProjectPath;
};

}  // namespace zoltwin
