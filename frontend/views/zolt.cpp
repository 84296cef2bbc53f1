/*
 * Builds the main window and ties its parts together: project tree, options panel, source and
 * output viewers, command preview and translator runs. Showing a node loads its option record into
 * the panel. An edit goes the other way, through the binding to OnOptionChanged, which writes the
 * node's record, sets the command switches and rebuilds the preview. Controls are found by their
 * caption or hint, so those texts are keys shared by the panel, its handlers and the bindings.
 * Runs report through queued calls, so their text and end arrive on the window's own thread.
 */
#include "views/zolt.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "forms/dialogs.h"
#include "forms/envoptions.h"
#include "forms/treeimagelist.h"
#include "options/stylesheet.h"
#include "project/workspace.h"
#include "views/componentlist.h"
#include "views/help.h"
#include "views/viewmaster.h"

namespace zoltwin {

namespace {

constexpr int kSplitterWidth = 3;
// In panel order: project, options, source, output. The source panel's 0 means that it has no
// width of its own: it gets what the others leave, or 300 in LayoutPanels when no width is
// remembered.
constexpr std::array<int, 4> kInitialWidths{185, 540, 0, 100};
constexpr int kOptionsFallbackWidth = 525;
// The source panel's share of the window's default size, and its height.
constexpr int kDefaultSourceWidth = 400;
constexpr int kDefaultHeight = 700;
constexpr const char* kNoneEntry = "-None-";
constexpr const char* kListingPlaceholder = "<filename>";

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(const char* s) { return QString::fromUtf8(s); }

// "FORTRAN Files|*.f;*.for" as a Qt file filter.
QString fileFilter(const std::string& filter) {
    QString f = qs(filter);
    int bar = f.indexOf(QLatin1Char('|'));
    if (bar < 0) return f;
    // "FORTRAN Files|*.f;*.for" becomes "FORTRAN Files (*.f *.for)", the form Qt's file dialogs
    // read. A text without a bar was already returned unchanged.
    return f.left(bar) + QStringLiteral(" (") + f.mid(bar + 1).replace(QLatin1Char(';'), QLatin1Char(' ')) +
           QStringLiteral(")");
}

}  // namespace

// ---- creation ---------------------------------------------------------------------

TForm1::TForm1(Config config, QWidget* parent) : QMainWindow(parent), m_config(std::move(config)) {
    setWindowTitle(qs(kCaption));
    // The menus come first and the panels second, because FormCreate uses both: it gives the menus
    // to the viewers, and its HidePanel call sets a tick in the View menu.
    buildMenus();
    buildPanels();
    FormCreate();
    // The default size holds the panels at their initial widths, so that
    // nothing starts squeezed below what it needs.
    const int width = kInitialWidths[kProjectPanel] + optionsWidth(kInitialWidths[kOptionsPanel]) +
                      kDefaultSourceWidth + 2 * kSplitterWidth;
    // With an options panel that needs no more than 540, the width is 185 + 540 + 400 + 2 * 3 =
    // 1131. The window's own hints raise it when they are larger.
    resize(std::max({width, sizeHint().width(), minimumSizeHint().width()}),
           std::max({kDefaultHeight, sizeHint().height(), minimumSizeHint().height()}));
}

// Raises a wanted width to what the options panel needs at least. Its page tabs neither scroll nor
// shorten their texts, so that minimum can exceed the fixed widths above. The panel has to be
// built before this is called.
int TForm1::optionsWidth(int wanted) const {
    return std::max(wanted, m_panels[kOptionsPanel]->minimumSizeHint().width());
}

TForm1::~TForm1() {
    // The run box dialog shows the runner's box: it goes before the runner.
    delete m_runBox;
    m_runBox = nullptr;
    // The runner's threads first, then the project, then the records.
    m_run.reset();
    // The view is taken away first, so that the project has no window to call back while its nodes
    // go.
    if (m_project) m_project->SetView(nullptr);
    m_project.reset();
    // Deleted by hand instead of being left to the window's child clean-up, because the binding
    // holds a pointer to the record list and the records go right after it.
    delete m_binding;
    m_binding = nullptr;
    FreeOptionSets();
}

void TForm1::buildMenus() {
    auto act = [this](QMenu* menu, const char* text, auto slot, QKeySequence key = QKeySequence()) {
        QAction* a = menu->addAction(qs(text));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        // The key is the full text with its "&", so Action("&New Project") finds the entry and the
        // plain words do not. Toolbar buttons are filed under their hints instead.
        m_actions[text] = a;
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    act(file, "&New Project", &TForm1::New1Click);
    act(file, "&Open Project...", &TForm1::Open1Click);
    act(file, "&Save Project", &TForm1::Save1Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    act(file, "Save Project &As", &TForm1::SaveAs1Click);
    // Closing shares the slot of New Project, so the window is left with a new project and never
    // without one.
    act(file, "Close Project", &TForm1::New1Click);
    file->addSeparator();
    act(file, "E&xit", &TForm1::Exit1Click);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    const char* views[] = {"&Project", "&Options", "&Source File", "&ZOLT Output"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = view->addAction(qs(views[i]));
        a->setCheckable(true);
        a->setChecked(true);
        if (i == kOptionsPanel) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        // triggered comes after the tick has changed, so Project1Click reads the new state. It is
        // not emitted by setChecked, so LayoutPanels can set the tick without starting another
        // round.
        connect(a, &QAction::triggered, this, [this, i] { Project1Click(i); });
        m_viewActions[static_cast<std::size_t>(i)] = a;
        m_actions[views[i]] = a;
    }

    QMenu* project = menuBar()->addMenu(QStringLiteral("&Project"));
    m_addGroup = act(project, "Add &Group...", &TForm1::AddGroup1Click, QKeySequence(Qt::CTRL | Qt::Key_G));
    m_addFiles = act(project, "Add &Files...", &TForm1::AddFile1Click, QKeySequence(Qt::CTRL | Qt::Key_F));
    act(project, "&Remove Selected", &TForm1::Remove1Click);

    QMenu* run = menuBar()->addMenu(QStringLiteral("&Run"));
    act(run, "Translate Entire &Project", &TForm1::SpeedButton4Click, QKeySequence(Qt::CTRL | Qt::Key_R));
    m_translateNode =
        act(run, "Translate Selected &Node", &TForm1::TranslateNode1Click, QKeySequence(Qt::CTRL | Qt::Key_N));

    QMenu* configure = menuBar()->addMenu(QStringLiteral("&Configure"));
    act(configure, "&Environment...", &TForm1::Enviroment1Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    act(help, "&Contents", &TForm1::HelpContentsBtnClick);
    act(help, "&Index", &TForm1::HelpIndexBtnClick);
    act(help, "&Help On Help", &TForm1::HelpOnHelp1Click);
    act(help, "&About...", &TForm1::About1Click);

    QToolBar* tools = addToolBar(QStringLiteral("Tools"));
    tools->setMovable(false);
    auto button = [&](const char* text, const char* hint, auto slot) {
        QAction* a = tools->addAction(qs(text));
        a->setToolTip(qs(hint));
        a->setStatusTip(qs(hint));
        connect(a, &QAction::triggered, this, slot);
        m_actions[hint] = a;
        return a;
    };
    button("Open", "Open Project", &TForm1::Open1Click);
    button("Save", "Save Project", &TForm1::Save1Click);
    QAction* saveAs = button("Save As", "Save Project Under New Name", &TForm1::SaveAs1Click);
    // The shorter tool tip is set after the button was filed, so the action is still found under
    // "Save Project Under New Name".
    saveAs->setToolTip(QStringLiteral("Save Project As"));
    m_translateBtn = button("Translate", "Begin Translation of Project", &TForm1::SpeedButton4Click);
    button("Contents", "Help Contents", &TForm1::HelpContentsBtnClick);
    button("Index", "Help Index", &TForm1::HelpIndexBtnClick);
    button("Exit", "Exit Program", &TForm1::Exit1Click);

    // The tree's menu.
    m_treeMenu = new QMenu(this);
    m_treeAddGroup = m_treeMenu->addAction(QStringLiteral("Add Group..."));
    m_treeAddFile = m_treeMenu->addAction(QStringLiteral("Add File..."));
    m_treeTranslate = m_treeMenu->addAction(QStringLiteral("Translate Node"));
    QAction* remove = m_treeMenu->addAction(QStringLiteral("Remove"));
    connect(m_treeAddGroup, &QAction::triggered, this, &TForm1::AddGroup1Click);
    connect(m_treeAddFile, &QAction::triggered, this, &TForm1::AddFile1Click);
    connect(m_treeTranslate, &QAction::triggered, this, &TForm1::TranslateNode1Click);
    connect(remove, &QAction::triggered, this, &TForm1::Remove1Click);
    // Enabling is worked out when the menu opens, so it follows the node selected at that moment.
    connect(m_treeMenu, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);

    // The viewers' menu and the messages menu.
    m_viewerMenu = new QMenu(this);
    connect(m_viewerMenu->addAction(QStringLiteral("Close Page")), &QAction::triggered, this, &TForm1::ClosePage1Click);
    m_viewerMenu->addAction(QStringLiteral("Open File at Cursor"))->setEnabled(false);
    m_refreshFromFile = m_viewerMenu->addAction(QStringLiteral("Refresh From File"));
    connect(m_refreshFromFile, &QAction::triggered, this, &TForm1::RefreshFromFile1Click);
    connect(m_viewerMenu, &QMenu::aboutToShow, this, &TForm1::ViewerPopupMenuPopup);

    m_messagesMenu = new QMenu(this);
    connect(m_messagesMenu->addAction(QStringLiteral("Clear &Messages")), &QAction::triggered, this,
            &TForm1::ClearMessages1Click);
    m_messagesMenu->addAction(QStringLiteral("&Save Messages"))->setEnabled(false);
    connect(m_messagesMenu->addAction(QStringLiteral("Close &Page")), &QAction::triggered, this,
            &TForm1::ClosePage1Click);
}

void TForm1::buildPanels() {
    m_master = new QSplitter(Qt::Horizontal, this);
    m_master->setHandleWidth(kSplitterWidth);
    // A drag can't shrink a panel to nothing. Hiding is left to LayoutPanels, which also keeps the
    // View menu ticks and the remembered widths in step.
    m_master->setChildrenCollapsible(false);
    setCentralWidget(m_master);
    const char* headings[] = {"Project", "Options", "Source Files", "ZOLT Output"};
    std::array<QVBoxLayout*, 4> layouts{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* panel = new QWidget(m_master);
        panel->setObjectName(qs(headings[i]));
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(2, 2, 2, 2);
        auto* heading = new QLabel(qs(headings[i]), panel);
        heading->setFrameShape(QFrame::Panel);
        heading->setFrameShadow(QFrame::Raised);
        l->addWidget(heading);
        layouts[i] = l;
        m_panels[i] = panel;
        m_master->addWidget(panel);
        // The first two panels get stretch 0 and keep their width when the window is resized; the
        // source and output panels share the change.
        m_master->setStretchFactor(static_cast<int>(i), i < kSourcePanel ? 0 : 1);
    }
    m_tree = new QTreeWidget(m_panels[0]);
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    layouts[0]->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
        // Changes that the program makes to the tree raise m_treeUpdating. Without this test,
        // setting the current item in NodeSelected would call Select again.
        if (m_treeUpdating || !m_project) return;
        if (TProjectNode* n = nodeOf(cur)) m_project->Select(n);
    });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &TForm1::TreeView1MouseDown);

    layouts[1]->addWidget(buildOptionsPanel());

    // The window itself serves as the viewers' error box, so a file that can't be read is reported
    // through ShowError.
    m_sourceViewer = new TViewerControl(m_panels[2], this);
    m_outputViewer = new TViewerControl(m_panels[3], this);
    layouts[2]->addWidget(m_sourceViewer);
    layouts[3]->addWidget(m_outputViewer);

    m_status[0] = new QLabel(this);
    m_status[0]->setMinimumWidth(650);
    m_status[1] = new QLabel(this);
    m_status[1]->setMinimumWidth(50);
    statusBar()->addWidget(m_status[0], 1);
    statusBar()->addWidget(m_status[1]);
}

QWidget* TForm1::buildOptionsPanel() {
    auto* box = new QWidget;
    auto* top = new QVBoxLayout(box);
    top->setContentsMargins(0, 0, 0, 0);
    m_optionsLabel = new QLabel(box);
    top->addWidget(m_optionsLabel);
    auto* sets = new QHBoxLayout;
    m_setBox = new QComboBox(box);
    m_setBox->setMinimumWidth(200);
    auto* saveAs = new QPushButton(QStringLiteral("Save Options Set As..."), box);
    sets->addWidget(m_setBox, 1);
    sets->addWidget(saveAs);
    top->addLayout(sets);
    // activated comes from the user's choice and not from setCurrentIndex. Code that moves the box
    // therefore calls ComboBox1Change itself when the set is also to be applied.
    connect(m_setBox, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    connect(saveAs, &QPushButton::clicked, this, &TForm1::Button1Click);

    m_pages = new QTabWidget(box);
    // Every page's tab shows whole: the panel is never narrower than its tabs.
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideNone);
    top->addWidget(m_pages, 1);

    auto check = [this](QLayout* l, const char* caption) {
        auto* c = new QCheckBox(qs(caption));
        l->addWidget(c);
        // The caption is the lookup key, taken letter by letter: "TYPE to PRINT " keeps its final
        // space. A second control with the same caption or hint would replace the first in the
        // map, and bindPanel would no longer reach it.
        m_controls[caption] = c;
        return c;
    };
    auto radio = [this](QLayout* l, const char* caption, QStringList items) {
        auto* g = new TRadioGroup(qs(caption), items);
        l->addWidget(g);
        m_controls[caption] = g;
        return g;
    };
    auto mask = [this](const char* hint, const char* text, bool character = false) {
        auto* e = new TMaskEdit(qs(text), qs(hint), character);
        m_controls[hint] = e;
        return e;
    };
    auto label = [this](const char* text) {
        auto* l = new QLabel(qs(text));
        // Kept by text so that the enabling handlers can grey out a label together with its edit.
        m_labels[text] = l;
        return l;
    };
    auto page = [this](const char* title) {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        auto* w = new QWidget;
        auto* l = new QVBoxLayout(w);
        area->setWidget(w);
        m_pages->addTab(area, qs(title));
        return l;
    };
    auto resetButton = [this](QVBoxLayout* l, const char* text, int pageNo) {
        l->addStretch();
        auto* b = new QPushButton(qs(text));
        l->addWidget(b, 0, Qt::AlignLeft);
        // m_binding does not exist yet while the panel is built; the lambda reads it at the click.
        // The page number has to agree with the one that bindPanel gives to the binding for the
        // controls of this page.
        connect(b, &QPushButton::clicked, this, [this, pageNo] { m_binding->ResetPage(pageNo); });
    };
    auto row = [](QVBoxLayout* l, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch();
        l->addLayout(h);
    };

    // General
    QVBoxLayout* general = page("General");
    // The order of the items is a contract: GetInputFormat takes index 1 as free form and index 2
    // as "Use Extension".
    radio(general, "Input Format", {"Fixed", "Free", "Use Extension"});
    check(general, "Output File");
    general->addWidget(new QLabel(QStringLiteral("Send ZOLT output to directory: ")));
    m_edit15 = new QLineEdit(qs(TRunController::kSourceDirMark));
    auto* dirButton = new QPushButton(QStringLiteral("..."));
    dirButton->setFixedWidth(30);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(m_edit15, 1);
    dirRow->addWidget(dirButton);
    general->addLayout(dirRow);
    general->addWidget(new QLabel(QStringLiteral("Other ZOLT Options")));
    m_edit16 = new QLineEdit;
    m_edit16->setToolTip(QStringLiteral("Any text entered here will appear on the command line"));
    general->addWidget(m_edit16);
    general->addStretch();
    // Connected after the first text was set, because Edit15Change uses m_binding, which
    // FormCreate creates later.
    connect(m_edit15, &QLineEdit::textChanged, this, &TForm1::Edit15Change);
    connect(m_edit16, &QLineEdit::textChanged, this, &TForm1::Edit16Change);
    connect(dirButton, &QPushButton::clicked, this, &TForm1::SpeedButton6Click);

    // Transformations
    QVBoxLayout* trans = page("Transformations");
    for (const char* c : {"F77 declarations to F90 declarations", "IF..GO TO loops to DO and DO WHILE",
                          "GOTOs in loops to CYCLE and EXIT", "Block IF to CASE", "Computed GOTO to CASE",
                          "VAX Structures to derived types", "DATA to initialization expressions", "TYPE to PRINT ",
                          "COMMON blocks to MODULEs", "Include files to MODULE files"})
        check(trans, c);
    radio(trans, "Loops To F90 array syntax", {"Never", "Conservatively", "Aggressively"});
    check(trans, "Generate Interface Files");
    radio(trans, "USE Interface Files",
          {"Never Insert USE Statements", "Insert Only For Existing Files", "Always Insert USE Statements"});
    check(trans, "D in column 1 is a comment");
    radio(trans, "Analyze Data Dependencies", {"Always", "Except in EQUIVALENCEs", "Never"});
    check(trans, "Non-Standard F90 extensions");
    resetButton(trans, "Reset to Default Transformation Options", 1);

    // Output Formatting
    QVBoxLayout* out = page("Output Formatting");
    radio(out, "Output Format", {"Fixed", "Free"});
    for (const char* c : {"After commas in array subscripts", "After commas in argument lists", "Around Equal Signs",
                          "Around Subscript Parentheses", "Around Non-subscript Parentheses", "Around + and - operators",
                          "Around * and / operators", "Around ** and // operators", "Around = in key word lists"})
        check(out, c);
    radio(out, "Around Logical and Relational Operators",
          {"Never", "Always", "When alone in an IF statement", ".AND., .OR., .EQV., and .NEQV. only"});
    for (const char* c : {"Terminate DO loops with ENDDO", "Add UNIT= and FMT=", "Move FORMATs before END",
                          "Insert CONTINUEs", "Move inline comments as needed", "Generate Called Routine List",
                          "Align = in assignments", "Convert To Lower Case", "Squeeze 2 line statement into one"})
        check(out, c);
    row(out, {label("Max Output Line Length :"), mask("Maximun output line length", "132")});
    resetButton(out, "Reset to Default Output Options", 2);

    // Output Formatting Parameters
    QVBoxLayout* par = page("Output Formatting Parameters");
    auto* renumber = new QGroupBox(QStringLiteral("Renumber"));
    auto* rl = new QVBoxLayout(renumber);
    auto* labels = new QCheckBox(QStringLiteral("Labels"));
    // Made without the check helper because the box shares a row with its edits, so it has to be
    // filed by hand to be found and bound.
    m_controls["Labels"] = labels;
    row(rl, {labels, new QLabel(QStringLiteral("Start : ")), mask("Labels start with this number", "10"),
             new QLabel(QStringLiteral("Increment : ")), mask("Label number increment by", "10")});
    auto* formats = new QCheckBox(QStringLiteral("FORMATs"));
    m_controls["FORMATs"] = formats;
    row(rl, {formats, new QLabel(QStringLiteral("Start : ")), mask("FORMAT Labels start with this number", "1000"),
             new QLabel(QStringLiteral("Increment : ")), mask("Format number increment by", "10")});
    par->addWidget(renumber);
    auto* indent = new QGroupBox(QStringLiteral("Indentation"));
    auto* il = new QVBoxLayout(indent);
    // The first text is the check box's caption and the second the hint of its edit. IndentClick
    // and OnOptionChanged repeat these texts, so a change here has to be made there too.
    const char* indents[][2] = {{"DO loop bodies", "DO loop bodies indent"},
                                {"IF blocks", "IF block Indent"},
                                {"WHERE blocks", "WHERE block indent"},
                                {"Continued Lines", "Continued Line indent"}};
    for (auto& pair : indents) {
        auto* c = new QCheckBox(qs(pair[0]));
        m_controls[pair[0]] = c;
        row(il, {c, new QLabel(QStringLiteral("spaces : ")), mask(pair[1], "3")});
    }
    row(il, {label("Up to column : "), mask("Maximun Indent Column", "31")});
    par->addWidget(indent);
    auto* align = new QGroupBox(QStringLiteral("Label Alignment"));
    auto* al = new QVBoxLayout(align);
    radio(al, "Justification", {"Left", "Right", "None"});
    row(al, {label("Align to Column : "), mask("Column number to align labels to", "5")});
    par->addWidget(align);
    radio(par, "Continuation Line Characters", {"Numbered", "Character:"});
    row(par, {mask("Character For Continuation Column", "&", true)});
    auto* inl = new QGroupBox(QStringLiteral("Inline Comments Alignment"));
    auto* cl = new QVBoxLayout(inl);
    check(cl, "Enabled");
    row(cl, {label("Start At Column : "), mask("Inline Comments start at column", "50")});
    par->addWidget(inl);
    resetButton(par, "Reset to Default Parameters", 3);

    // Listing
    QVBoxLayout* lst = page("Listing");
    radio(lst, "Generate Listing", {"Never", "To Message Window", "To Listing File"});
    for (const char* c : {"Input source lines", "Translated Code", "Extent and disposition of loops in source",
                          "Input line number in Columns 73-80", "Included Lines", "Informational Messages",
                          "Translation Diagonistic messages", "Event Summary", "Loop Summary",
                          "Fatal and Internal Error Messages", "Syntax Errors Messages", "Warning Messages",
                          "Potential Programming Mistakes warning messages", "Undefined Variable warning messages",
                          "Data Dependency Conflict messages", "For Terminal Listing (80 columns)"})
        check(lst, c);
    row(lst, {label("Listing Page Length : "), mask("length of page for listings", "60")});
    resetButton(lst, "Reset to Default Listing Options", 4);

    // The controls' own handlers, run after the binding's.
    m_handlers["Labels"] = [this] { LabelsClick(); };
    m_handlers["FORMATs"] = [this] { FormatsClick(); };
    // The index is captured by value and picks the row in IndentClick's own table, which has to
    // keep the same order as this one.
    for (int i = 0; i < 4; ++i) m_handlers[indents[i][0]] = [this, i] { IndentClick(i); };
    m_handlers["Justification"] = [this] { JustificationClick(); };
    m_handlers["Continuation Line Characters"] = [this] { ContinuationClick(); };
    m_handlers["Enabled"] = [this] { InlineCommentsClick(); };
    m_handlers["Output Format"] = [this] { OutputFormatClick(); };

    auto* bar = new QHBoxLayout;
    const char* texts[] = {"Using Options Set:", "", "for", ""};
    for (std::size_t i = 0; i < 4; ++i) {
        // Labels 1 and 3 start empty and are filled later with the option set's name and the
        // node's, so the bar reads like a sentence. The last one takes the spare width.
        m_optStatus[i] = new QLabel(qs(texts[i]), box);
        m_optStatus[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(m_optStatus[i], i == 3 ? 1 : 0);
    }
    top->addLayout(bar);
    return box;
}

// The steps build on each other: the environment dialog names the option set file for the binding,
// the binding supplies the records for the project, the project goes with the command and settings
// into the runner, and the runner supplies the box for its dialog.
void TForm1::FormCreate() {
    // Tree images, viewers and their master.
    m_images = std::make_unique<TTreeImageList>();
    // The menus are set before a page can open, since a page takes its menu from the viewer at
    // creation.
    m_sourceViewer->SetPopupMenu(m_viewerMenu);
    m_outputViewer->SetPopupMenu(m_viewerMenu);
    m_views = std::make_unique<TViewMaster>([this](QPlainTextEdit* e) { OnViewerMouseDown(e); });
    m_views->RegisterViewer(TProjectNode::ntSource, m_sourceViewer);
    m_views->RegisterViewer(TProjectNode::ntGenerated, m_outputViewer);

    // The translator in the installation's "bin".
    if (std::optional<std::string> path = TranslatorPath(m_config.install, this)) {
        // Without a translator path the panel still works, but the command has no executable set
        // here and the controls get no help lines from the catalogue.
        m_command.SetExecutable(*path);
        m_catalogue = ReadSwitchCatalogue(*path);
    }

    m_env = new TEnvOptionsDlg(this, m_config.settingsPath, this);
    m_settings = m_env->Settings();
    m_credits = new TCreditsBox(this);
    m_about = new TAboutBox(this, m_credits);
    m_findDir = new TFindDirectoryDlg(this);

    // The options panel and the project.
    m_binding = new TComponentList(this, optionSetFile());
    m_binding->SetErrorBox(this);
    m_binding->SetOverrideStyle(m_env->OverrideColor(), m_env->OverrideBold(), m_env->OverrideItalic());
    // Installed before the controls are bound, so that a change reported from then on reaches the
    // switches.
    m_binding->SetOnOptionChanged([this](int id, int value) { OnOptionChanged(id, value); });
    bindPanel();
    m_binding->SetNormalStyle(Control("length of page for listings"));
    m_binding->ResetValues();

    m_project = std::make_unique<TProject>(*m_binding->Records());
    m_project->SetCreateHandler([this](TProjectNode* n) {
        // Project and group nodes have no viewer page, so they need no delete handler.
        if (n->Kind() != TProjectNode::ntSource && n->Kind() != TProjectNode::ntGenerated) return;
        std::uint8_t kind = n->Kind();
        std::string name = n->Name();
        // Kind and name are copied into the handler, so closing the page does not read from a node
        // that is being destroyed.
        n->SetDeleteHandler([this, kind, name](TProjectNode*) {
            if (m_views) m_views->CloseFile(kind, name);
        });
    });
    m_project->SetView(this);
    // The root came with the project, before a view was set, so its tree item is added by hand.
    // Later nodes are hung below it.
    NodeAdded(m_project->Root());
    m_project->Select(m_project->Root());
    m_run = std::make_unique<TRunController>(*m_project, m_command, m_settings, *this, this, this);
    m_runBox = new TRunBoxDlg(this, m_run->RunBox());

    fillOptionSetBox();
    m_binding->ResetMarks();
    // These three handlers are installed after the option set box was first filled and the marks
    // were reset, so what those steps show does not come back through them.
    m_binding->SetOnRecordShown([this](cStyleSheet* r) { OnRecordShown(r); });
    m_binding->SetOnWriteOutputTo([this](const std::string& t) { ShowWriteOutputTo(t); });
    m_binding->SetOnCmdLineOption([this](const std::string& t) { ShowCmdLineOption(t); });

    // The output panel starts hidden with its initial width remembered; the
    // other widths are given when the window first shows.
    m_saved[kOutputPanel] = kInitialWidths[kOutputPanel];
    updateTranslateButton();
    HidePanel(kOutputPanel);
    std::string help;
    // A result of 0 means that the file was found. Otherwise the path stays empty, and a help
    // command answers with the message that help is not installed.
    if (GULGetInstalledFileLongPathname("zoltwin.Hlp", "help", help, m_config.install) == 0) SetHelpFile(help);
    m_pages->setCurrentIndex(0);
    // The dependent edits follow their boxes as shown.
    LabelsClick();
    FormatsClick();
    for (int i = 0; i < 4; ++i) IndentClick(i);
    JustificationClick();
    InlineCommentsClick();
    OutputFormatClick();
    // ContinuationClick is not among the calls above; this edit starts disabled, and that handler
    // enables it when "Character:" is chosen.
    Control("Character For Continuation Column")->setEnabled(false);
    // The enabling handlers above may have put the focus into one of their edits, so the page tabs
    // take it back last.
    m_pages->setFocus();
}

void TForm1::bindPanel() {
    for (const OptionBinding& b : PanelBindings()) {
        // The page is set before the control is bound, so the binding can record it and a page's
        // reset button can find its controls.
        m_binding->SetPage(b.page);
        QWidget* control = Control(b.caption);
        // An option whose caption has no control is passed over and gets no binding.
        if (!control) continue;
        auto h = m_handlers.find(b.caption);
        m_binding->BindOptionControl(control, b.id, h == m_handlers.end() ? TComponentList::Handler() : h->second);
        // A control of one switch shows the translator's help line for it.
        if (m_catalogue && b.id < kSlotListing && control->toolTip().isEmpty()) {
            const std::string help = SlotHelp(*m_catalogue, b.id);
            if (!help.empty()) control->setToolTip(qs(help));
        }
    }
}

std::string TForm1::optionSetFile() { return m_env->OptionsFileName(); }

void TForm1::fillOptionSetBox() {
    m_setBox->clear();
    m_setBox->addItem(qs(kNoneEntry));
    cStyleSheets* list = m_binding->Records();
    for (const std::string& name : list->Names()) m_setBox->addItem(qs(name));
    int def = list->DefaultSet();
    // "-None-" takes entry 0, so set number 0 sits at entry 1. A negative default leaves the box
    // at "-None-" and applies nothing.
    if (def >= 0 && def + 1 < m_setBox->count()) {
        m_setBox->setCurrentIndex(def + 1);
        ComboBox1Change();
    }
}

// Gives null for an unknown text. The handlers that enable or read controls use the result
// directly, so a caption or hint changed in buildOptionsPanel has to be changed at its lookups as
// well.
QWidget* TForm1::Control(const std::string& captionOrHint) const {
    auto it = m_controls.find(captionOrHint);
    return it == m_controls.end() ? nullptr : it->second;
}

QAction* TForm1::Action(const std::string& text) const {
    auto it = m_actions.find(text);
    return it == m_actions.end() ? nullptr : it->second;
}

// ---- message boxes ---------------------------------------------------------------

void TForm1::ShowError(const std::string& title, const std::string& text) {
    // A handler from the configuration takes the place of the modal box, so the window can also
    // run with nobody there to close one. ask follows the same pattern for its answer.
    if (m_config.errors) {
        m_config.errors(title, text);
        return;
    }
    QMessageBox::critical(this, qs(title), qs(text));
}

bool TForm1::ask(const std::string& title, const std::string& text) {
    if (m_config.ask) return m_config.ask(title, text);
    return QMessageBox::question(this, qs(title), qs(text), QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// ---- panels ---------------------------------------------------------------------------

void TForm1::LayoutPanels(bool show, int index) {
    QList<int> sizes = m_master->sizes();
    const std::size_t at = static_cast<std::size_t>(index);
    // The present width is remembered before the panel is hidden. A hidden panel has size 0 and
    // keeps the width remembered earlier.
    if (sizes[index] > 0) m_saved[at] = sizes[index];
    if (m_saved[at] <= 0) m_saved[at] = kInitialWidths[at] > 0 ? kInitialWidths[at] : 300;
    if (index == kOptionsPanel) m_saved[at] = optionsWidth(m_saved[at]);
    m_shown[at] = show;
    // Panels are also shown and hidden by the program, as at the start of a run, so the tick is
    // set here and not left to the menu.
    m_viewActions[at]->setChecked(show);
    m_panels[at]->setVisible(show);
    sizes[index] = show ? m_saved[at] : 0;
    for (int i = 0; i < 4; ++i)
        if (!m_shown[static_cast<std::size_t>(i)]) sizes[i] = 0;

    int visible = 0, last = -1;
    for (int i = 0; i < 4; ++i) {
        if (!m_shown[static_cast<std::size_t>(i)]) continue;
        ++visible;
        last = i;
    }
    // With no panel visible, last is still -1 and there is no entry to give the rest to.
    if (visible == 0) return;
    // Every visible panel counts, the last one too: a panel shown at its
    // remembered width that does not fit makes the source and output
    // panels share what the project and options panels leave.
    int sum = kSplitterWidth * (visible - 1);
    for (int i = 0; i <= last; ++i) sum += sizes[i];
    const int master = m_master->width();
    if (master < sum) {
        // Take a splitter 1200 wide with panels of 185, 540 and 469, where the output panel is
        // shown at its remembered 100. The sum of 1303 does not fit, so the options panel drops to
        // 525 if its minimum allows. That leaves 1200 - 185 - 525 - 6 = 484, and source and output
        // get 484 / 2 - 1 = 241 each. The last panel is then set to the exact rest, 240.
        if (m_shown[kOptionsPanel]) sizes[kOptionsPanel] = optionsWidth(kOptionsFallbackWidth);
        int left = master - sizes[kProjectPanel] - sizes[kOptionsPanel] - 2 * kSplitterWidth;
        bool both = m_shown[kSourcePanel] && m_shown[kOutputPanel];
        if (m_shown[kSourcePanel]) sizes[kSourcePanel] = both ? left / 2 - 1 : left;
        if (m_shown[kOutputPanel]) sizes[kOutputPanel] = both ? left / 2 - 1 : left;
    }
    // The last visible panel fills the rest.
    int others = 0;
    for (int i = 0; i < last; ++i) others += sizes[i];
    // The rest is held at 0 or more, because the panels before the last one can already be wider
    // than the splitter.
    sizes[last] = std::max(0, master - others - kSplitterWidth * (visible - 1));
    m_master->setSizes(sizes);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The widths are given once, at the first show, when the splitter has its real size. A later
    // show, as after minimizing, keeps the widths the user has set.
    if (m_laidOut) return;
    m_laidOut = true;
    QList<int> sizes;
    for (std::size_t i = 0; i < 4; ++i) sizes << (m_shown[i] ? kInitialWidths[i] : 0);
    if (m_shown[kOptionsPanel]) sizes[kOptionsPanel] = optionsWidth(kInitialWidths[kOptionsPanel]);
    int last = 0;
    for (int i = 0; i < 4; ++i)
        if (m_shown[static_cast<std::size_t>(i)]) last = i;
    int others = 0, visible = 0;
    for (int i = 0; i < 4; ++i) {
        if (!m_shown[static_cast<std::size_t>(i)]) continue;
        ++visible;
        if (i < last) others += sizes[i];
    }
    // With a splitter 1131 wide and the output panel hidden, the source panel is last and gets
    // 1131 - 185 - 540 - 6 = 400.
    sizes[last] = std::max(0, m_master->width() - others - kSplitterWidth * (visible - 1));
    m_master->setSizes(sizes);
}

void TForm1::ShowPanel(int index) { LayoutPanels(true, index); }
void TForm1::HidePanel(int index) { LayoutPanels(false, index); }
void TForm1::Project1Click(int index) {
    LayoutPanels(m_viewActions[static_cast<std::size_t>(index)]->isChecked(), index);
}

// ---- the options panel and the switches --------------------------------------

void TForm1::SetSwitch(int slot, int value, int second) {
    // The second number serves switches that take a pair, such as start and increment of the
    // labels; switches with one value are given 0. The preview is rebuilt after each single
    // switch, so a case that sets two switches rebuilds it twice.
    m_command.SetOptionById(slot, value, second);
    rebuildPreview();
}

void TForm1::rebuildPreview() {
    m_command.RebuildCommand();
    ShowPreview(m_command.PreviewText(nullptr, kPreviewName));
}

bool TForm1::editValue(const char* hint, const char* error, int& value) {
    auto* e = qobject_cast<QLineEdit*>(Control(hint));
    // A missing edit and a text that is no integer end the same way: the error is shown and false
    // returned, and the caller leaves the switch at its former value.
    if (e && ParseInteger(e->text().trimmed().toStdString(), value)) return true;
    ShowError("Error", error);
    return false;
}

void TForm1::indentSwitch(int, int slot, const char* box, const char* edit) {
    if (!static_cast<QCheckBox*>(Control(box))->isChecked()) {
        // An unticked box sends -1 and not 0, because 0 can be typed as a real number of spaces.
        // Ticked with 3 in its edit, "DO loop bodies" sends 3 to slot 53.
        SetSwitch(slot, -1, 0);
        return;
    }
    int n = 0;
    if (editValue(edit, "Value in the spaces edit box is wrong, please correct", n)) SetSwitch(slot, n, 0);
}

void TForm1::OnOptionChanged(int id, int v) {
    // The raw value goes into the node's record first, so it is kept even when an edit turns out
    // to hold no number and the switch stays unchanged. Ids from 1000 on need translation: several
    // of them can land in one case, which works out its switch from the present state of all
    // controls involved. That is why 1002, 1003 and 1004 end in the same call.
    if (TProjectNode* node = m_binding->CurrentNode(); node && node->Record()) node->Record()->SetValue(id, v);
    auto group = [this](const char* caption) { return static_cast<TRadioGroup*>(Control(caption))->ItemIndex(); };
    auto checked = [this](const char* caption) { return static_cast<QCheckBox*>(Control(caption))->isChecked(); };
    auto pair = [&](const char* box, const char* start, const char* inc, int slot) {
        if (!checked(box)) {
            SetSwitch(slot, 0, 0);
            return;
        }
        const char* err = "Value in the start or increment edit box is wrong, please correct";
        int a = 0, b = 0;
        // The second edit is read when the first was good, so one mistake brings one message.
        // Labels ticked with 10 and 10 give slot 50 the pair 10, 10; unticked they give 0, 0.
        if (editValue(start, err, a) && editValue(inc, err, b)) SetSwitch(slot, a, b);
    };
    auto listing = [this](bool on) {
        // An empty optional takes the listing option off the command. Unlike SetSwitch this does
        // not rebuild the preview, so the callers do it afterwards.
        m_command.SetStringOption(kSlotListing, on ? std::optional<std::string>(kListingPlaceholder) : std::nullopt);
    };
    switch (id) {
    case 1000:
        // Three choices are spread over two switches: 0 clears both, 1 sets slot 15 alone and 2
        // sets 15 and 12 together. Another value, such as -1 for no choice, changes neither.
        if (v == 0) SetSwitch(15, 0, 0), SetSwitch(12, 0, 0);
        else if (v == 1) SetSwitch(12, 0, 0), SetSwitch(15, 1, 0);
        else if (v == 2) SetSwitch(15, 1, 0), SetSwitch(12, 1, 0);
        break;
    case 1001:
        // Slots 37, 39 and 33 stand for the values 1, 2 and 3 and exclude one another. The other
        // two are cleared before the chosen one is set, so no preview shows two of them on.
        if (v == 0) SetSwitch(39, 0, 0), SetSwitch(37, 0, 0), SetSwitch(33, 0, 0);
        else if (v == 1) SetSwitch(39, 0, 0), SetSwitch(33, 0, 0), SetSwitch(37, 1, 0);
        else if (v == 2) SetSwitch(37, 0, 0), SetSwitch(33, 0, 0), SetSwitch(39, 1, 0);
        else if (v == 3) SetSwitch(39, 0, 0), SetSwitch(37, 0, 0), SetSwitch(33, 1, 0);
        break;
    case 1002: case 1003: case 1004:
        pair("Labels", "Labels start with this number", "Label number increment by", 50);
        break;
    case 1005: case 1006: case 1007:
        pair("FORMATs", "FORMAT Labels start with this number", "Format number increment by", 52);
        break;
    case 1008: case 1009: indentSwitch(id, 53, "DO loop bodies", "DO loop bodies indent"); break;
    case 1010: case 1011: indentSwitch(id, 54, "IF blocks", "IF block Indent"); break;
    case 1012: case 1013: indentSwitch(id, 55, "WHERE blocks", "WHERE block indent"); break;
    case 1014: case 1015: indentSwitch(id, 56, "Continued Lines", "Continued Line indent"); break;
    case 1016: SetSwitch(58, v, 0); break;
    case 1017: case 1018: {
        int g = group("Justification");
        // With no item chosen there is no alignment to send, so the slot keeps its value.
        if (g < 0) break;
        int column = 0;
        if (!editValue("Column number to align labels to", "Value in the column edit box is wrong, please correct",
                       column))
            break;
        // The item index becomes the second number: Left gives 1, Right 2 and None 0. Right with
        // column 5 sends 5, 2 to slot 51. The column is read for None as well, so it has to be a
        // number even then.
        SetSwitch(51, column, g == 0 ? 1 : g == 1 ? 2 : 0);
        break;
    }
    case 1019: case 1020: {
        int g = group("Continuation Line Characters");
        if (g == 0) {
            // The slot takes a character code. Numbered lines send that of '0'.
            SetSwitch(60, '0', 0);
        } else if (g == 1) {
            QString t = static_cast<QLineEdit*>(Control("Character For Continuation Column"))->text();
            // Just the low byte of the first character is sent, so "&" gives 38. An empty edit
            // sends nothing and the last character stays in force.
            if (!t.isEmpty()) SetSwitch(60, t.at(0).unicode() & 0xFF, 0);
        }
        break;
    }
    case 1021: case 1022: {
        if (!checked("Enabled")) {
            // Unticking the box sends column 0, whatever the edit holds; with the box ticked, an
            // edit of 50 sends 50.
            SetSwitch(59, 0, 0);
            break;
        }
        int column = 0;
        if (editValue("Inline Comments start at column", "Value in the column edit box is wrong, please correct",
                      column))
            SetSwitch(59, column, 0);
        break;
    }
    case 1023: {
        int g = group("Analyze Data Dependencies");
        // "Always" sets slots 11 and 2, "Except in EQUIVALENCEs" sets 11 alone, and "Never" clears
        // both.
        if (g == 0) SetSwitch(11, 1, 0), SetSwitch(2, 1, 0);
        else if (g == 1) SetSwitch(11, 1, 0), SetSwitch(2, 0, 0);
        else if (g == 2) SetSwitch(11, 0, 0), SetSwitch(2, 0, 0);
        break;
    }
    case 1024:
        listing(v != 0);
        rebuildPreview();
        break;
    case 1025: {
        int g = group("USE Interface Files");
        // Slots 17 and 18 are set one at a time: 17 for the second item, 18 for the third, neither
        // for the first.
        if (g == 0) SetSwitch(17, 0, 0), SetSwitch(18, 0, 0);
        else if (g == 1) SetSwitch(17, 1, 0), SetSwitch(18, 0, 0);
        else if (g == 2) SetSwitch(17, 0, 0), SetSwitch(18, 1, 0);
        break;
    }
    case 1026: {
        int g = group("Generate Listing");
        if (g < 0) break;
        // The two kinds of listing exclude each other: slot 70 is on for the message window, and
        // the listing option is present for the listing file. Setting both here clears whichever
        // was chosen before.
        SetSwitch(70, g == 1 ? 1 : 0, 0);
        listing(g == 2);
        rebuildPreview();
        break;
    }
    // These two options are kept in the node's record above but send no switch.
    case 1027: case 1029: break;
    // The meaning is turned round: a ticked box sends 0 and an unticked one sends 1.
    case 1028: SetSwitch(83, v ? 0 : 1, 0); break;
    // For the ids left over, the id is itself the slot number of the switch.
    default: SetSwitch(id, v, 0); break;
    }
}

// The enabling handlers.
void TForm1::LabelsClick() {
    bool on = static_cast<QCheckBox*>(Control("Labels"))->isChecked();
    Control("Labels start with this number")->setEnabled(on);
    Control("Label number increment by")->setEnabled(on);
    // The focus moves to the first edit when the box is ticked, ready for a number to be typed.
    // The same goes for the next two handlers.
    if (on) Control("Labels start with this number")->setFocus();
}

void TForm1::FormatsClick() {
    bool on = static_cast<QCheckBox*>(Control("FORMATs"))->isChecked();
    Control("FORMAT Labels start with this number")->setEnabled(on);
    Control("Format number increment by")->setEnabled(on);
    if (on) Control("FORMAT Labels start with this number")->setFocus();
}

void TForm1::IndentClick(int which) {
    static const char* const pairs[][2] = {{"DO loop bodies", "DO loop bodies indent"},
                                          {"IF blocks", "IF block Indent"},
                                          {"WHERE blocks", "WHERE block indent"},
                                          {"Continued Lines", "Continued Line indent"}};
    bool on = static_cast<QCheckBox*>(Control(pairs[which][0]))->isChecked();
    QWidget* edit = Control(pairs[which][1]);
    edit->setEnabled(on);
    if (on) edit->setFocus();
}

void TForm1::JustificationClick() {
    // Index 2 is "None". An index of -1, with nothing chosen, counts as on, so the column can
    // still be edited.
    bool on = static_cast<TRadioGroup*>(Control("Justification"))->ItemIndex() != 2;
    QWidget* edit = Control("Column number to align labels to");
    m_labels["Align to Column : "]->setEnabled(on);
    edit->setEnabled(on);
    // The visibility test keeps the focus where it is while the edit's page lies behind another
    // one.
    if (on && edit->isVisible()) edit->setFocus();
}

void TForm1::ContinuationClick() {
    bool on = static_cast<TRadioGroup*>(Control("Continuation Line Characters"))->ItemIndex() == 1;
    QWidget* edit = Control("Character For Continuation Column");
    edit->setEnabled(on);
    if (on) edit->setFocus();
}

void TForm1::InlineCommentsClick() {
    bool on = static_cast<QCheckBox*>(Control("Enabled"))->isChecked();
    m_labels["Start At Column : "]->setEnabled(on);
    Control("Inline Comments start at column")->setEnabled(on);
}

void TForm1::OutputFormatClick() {
    int g = static_cast<TRadioGroup*>(Control("Output Format"))->ItemIndex();
    // The two formats enable opposite controls: fixed form the continuation characters, free form
    // the line length. With nothing chosen, index -1, both are disabled.
    Control("Continuation Line Characters")->setEnabled(g == 0);
    m_labels["Max Output Line Length :"]->setEnabled(g == 1);
    Control("Maximun output line length")->setEnabled(g == 1);
}

void TForm1::PotentialMistakesClick() {
    Control("Undefined Variable warning messages")
        ->setEnabled(static_cast<QCheckBox*>(Control("Potential Programming Mistakes warning messages"))->isChecked());
}

void TForm1::Edit15Change(const QString& text) {
    std::string t = text.toStdString();
    // The mark is display text. It is stored as an empty string, and ShowWriteOutputTo and
    // TreeView1Change turn that back into the mark.
    if (t == TRunController::kSourceDirMark) t.clear();
    m_binding->SetWriteOutputTo(t);
    if (TProjectNode* node = m_binding->CurrentNode(); node && node->Record()) node->Record()->SetWriteOutputTo(t);
}

void TForm1::SpeedButton6Click() {
    int r = m_findDir->exec();
    // The dialog ends in three ways: a chosen directory, the source directory, or a cancel, which
    // leaves the edit alone. Setting the text runs Edit15Change, which stores it.
    if (r == QDialog::Accepted) m_edit15->setText(qs(m_findDir->Directory()));
    else if (r == TFindDirectoryDlg::kUseSource) m_edit15->setText(qs(TRunController::kSourceDirMark));
}

void TForm1::Edit16Change(const QString& text) {
    std::string t = text.toStdString();
    m_binding->SetCmdLineOption(t);
    if (TProjectNode* node = m_binding->CurrentNode(); node && node->Record()) node->Record()->SetCmdLineOption(t);
    // An empty edit removes the option from the command instead of adding an empty argument.
    m_command.SetStringOption(kSlotOther, t.empty() ? std::nullopt : std::optional<std::string>(t));
    rebuildPreview();
}

// The box shows "<SOURCE_DIR>" for the empty text it stands for.
void TForm1::ShowWriteOutputTo(const std::string& text) {
    QString shown = text.empty() ? qs(TRunController::kSourceDirMark) : qs(text);
    // The text is set when it differs, so typing that comes back through the binding neither moves
    // the cursor to the end nor starts another round of Edit15Change.
    if (m_edit15->text() != shown) m_edit15->setText(shown);
}

void TForm1::ShowCmdLineOption(const std::string& text) {
    if (m_edit16->text() != qs(text)) m_edit16->setText(qs(text));
}

// ---- option sets -------------------------------------------------------------------

void TForm1::ComboBox1Change() {
    cStyleSheets* list = m_binding->Records();
    std::string name = m_setBox->currentText().toStdString();
    // An entry that is no stored set leaves the node's options and the status label as they are.
    if (list->FindOptionSet(name) < 0) return;
    m_optStatus[1]->setText(qs(name));
    // The root stands in while no node is shown, as right after New Project has cleared the
    // current one. The project must therefore exist before the box is first filled with a default
    // set.
    TProjectNode* node = m_binding->CurrentNode() ? m_binding->CurrentNode() : m_project->Root();
    ApplyOptionSet(*list, node ? node->Record() : nullptr, name);
    // The set has changed the node's record behind the panel, so the panel is loaded from it
    // again.
    m_binding->NodeOptions(node);
}

void TForm1::Button1Click() {
    TCreateStyleDialog dlg(this);
    for (int i = 0; i < m_setBox->count(); ++i) dlg.BaseBox()->addItem(m_setBox->itemText(i));
    dlg.BaseBox()->setCurrentIndex(m_setBox->currentIndex());
    cStyleSheet* chosen = m_binding->Records()->FindRecord(m_setBox->currentText().toStdString());
    // If Open() holds for the chosen set, the dialog starts with that set's own name and no base,
    // so accepting it at once saves under the same name. Otherwise the chosen entry is offered as
    // the base.
    if (chosen && chosen->Open()) {
        dlg.NameEdit()->setText(qs(chosen->Name()));
        dlg.BaseBox()->setCurrentIndex(0);
    }
    if (dlg.exec() != QDialog::Accepted) return;
    std::string name = dlg.NameEdit()->text().toStdString();
    if (name.empty()) return;
    // Entry 0 is "-None-", which is passed on as an empty base.
    std::string base = dlg.BaseBox()->currentIndex() > 0 ? dlg.BaseBox()->currentText().toStdString() : std::string();
    try {
        SaveOptionSetAs(*m_binding->Records(), name, base, m_binding->CurrentValuesRecord(), optionSetFile());
    } catch (const std::exception& e) {
        ShowError("Error", e.what());
    }
    ComboBox1Change();
}

void TForm1::OnRecordShown(cStyleSheet* record) {
    m_setBox->addItem(qs(record->Name()));
    // Moving the box this way does not emit activated, so the record just shown is not applied to
    // the node a second time.
    m_setBox->setCurrentIndex(m_setBox->count() - 1);
    if (TProjectNode* node = m_binding->CurrentNode()) {
        node->ShowOwnSettings();
        NodeChanged(node);
    }
}

// ---- the project tree ---------------------------------------------------------------

TProjectNode* TForm1::nodeOf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    auto* node = reinterpret_cast<TProjectNode*>(item->data(0, Qt::UserRole).value<quintptr>());
    // The pointer stored in the item is not used until m_items confirms that this very item still
    // belongs to it, so an item being torn down gives null and not a dead node.
    auto it = m_items.find(node);
    return it != m_items.end() && it->second == item ? node : nullptr;
}

QTreeWidgetItem* TForm1::ItemOf(TProjectNode* node) const {
    auto it = m_items.find(node);
    return it == m_items.end() ? nullptr : it->second;
}

TProjectNode* TForm1::currentNode() const { return m_project ? m_project->Selected() : nullptr; }

void TForm1::NodeAdded(TProjectNode* node) {
    // A counter and not a flag, so that nested updates don't end the protection too early.
    // Inserting an item can change the current one, and that must not select a node.
    ++m_treeUpdating;
    // The parent's item has to exist already; a node whose parent has none is placed at the top
    // level.
    QTreeWidgetItem* parent = node->Parent() ? ItemOf(node->Parent()) : nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    // The map entry comes before NodeChanged, which finds the item through it to set text and
    // icon.
    m_items[node] = item;
    NodeChanged(node);
    if (parent) parent->setExpanded(true);
    --m_treeUpdating;
}

void TForm1::NodeRemoved(TProjectNode* node) {
    QTreeWidgetItem* item = ItemOf(node);
    if (!item) return;
    // Without this, the next option edit would write into the record of a node that is gone.
    if (m_binding && m_binding->CurrentNode() == node) m_binding->SetCurrentNode(nullptr);
    ++m_treeUpdating;
    // Forget the item's subtree, then drop it.
    std::vector<QTreeWidgetItem*> stack{item};
    while (!stack.empty()) {
        QTreeWidgetItem* it = stack.back();
        stack.pop_back();
        // The stored pointer serves purely as a key and is not followed, so it does not matter
        // whether the child nodes still exist.
        m_items.erase(reinterpret_cast<TProjectNode*>(it->data(0, Qt::UserRole).value<quintptr>()));
        for (int i = 0; i < it->childCount(); ++i) stack.push_back(it->child(i));
    }
    // Deleting the item takes its children and its place in the tree with it. The current item may
    // move as a result, which the raised counter keeps from selecting a node.
    delete item;
    --m_treeUpdating;
}

void TForm1::NodeChanged(TProjectNode* node) {
    QTreeWidgetItem* item = ItemOf(node);
    if (!item) return;
    item->setText(0, qs(node->Text()));
    item->setIcon(0, m_images->Icon(node->ImageIndex()));
}

void TForm1::NodeSelected(TProjectNode* node) {
    if (!node) return;
    if (QTreeWidgetItem* item = ItemOf(node); item && m_tree->currentItem() != item) {
        // The tree is brought in line with the project without reporting the move back. The panel
        // below is refreshed even when the item was current already.
        ++m_treeUpdating;
        m_tree->setCurrentItem(item);
        --m_treeUpdating;
    }
    TreeView1Change(node);
}

void TForm1::TreeView1Change(TProjectNode* node) {
    if (!node) return;
    bool file = node->Kind() == TProjectNode::ntSource || node->Kind() == TProjectNode::ntGenerated;
    std::string quoted = "\"" + node->Name() + "\"";
    std::string labelText = (file ? "Setting Options for File " : "Setting Options for Group ") + quoted;
    std::string statusText = (file ? "File " : "Group ") + quoted;
    if (node->Kind() == TProjectNode::ntGenerated) {
        // A generated file is not translated and has no options shown: the panel keeps the node it
        // showed before.
        m_translateNode->setEnabled(false);
    } else {
        m_translateNode->setEnabled(true);
        // The binding has to turn to the new node before the two edits are filled. Their change
        // slots write into the record of the current node, so in the other order the texts would
        // land in the node shown before.
        m_binding->NodeOptions(node);
        m_optionsLabel->setText(qs(labelText));
        m_optStatus[3]->setText(qs(statusText));
        cStyleSheet* record = node->Record();
        std::string out = record ? record->EffectiveWriteOutputTo() : std::string();
        m_edit15->setText(out.empty() ? qs(TRunController::kSourceDirMark) : qs(out));
        m_edit16->setText(record ? qs(record->EffectiveCmdLineOption()) : QString());
        if (record) {
            // The box shows the set in force for the node, and setCurrentIndex does not apply it
            // again. A name missing from the box leaves the old entry standing.
            int at = m_setBox->findText(qs(record->EffectiveName()));
            if (at >= 0) {
                m_setBox->setCurrentIndex(at);
                m_optStatus[1]->setText(m_setBox->itemText(at));
            }
        }
    }
    // Selecting a file also opens its page. OpenFile1Click works on the project's selected node
    // and takes no argument.
    if (file) OpenFile1Click();
    m_addFiles->setEnabled(!file);
    m_addGroup->setEnabled(!file);
}

void TForm1::OpenFile1Click() {
    TProjectNode* node = currentNode();
    if (!node) return;
    if (node->Kind() == TProjectNode::ntSource || node->Kind() == TProjectNode::ntGenerated)
        m_views->OpenFile(node->Kind(), node->Name());
    if (QTreeWidgetItem* item = ItemOf(node)) item->setExpanded(true);
}

void TForm1::TreeView1MouseDown(const QPoint& pos) {
    // A right click first selects the node under it, so the menu commands act on what was clicked.
    // A click on the empty area keeps the selection.
    if (QTreeWidgetItem* item = m_tree->itemAt(pos)) {
        if (TProjectNode* n = nodeOf(item)) m_project->Select(n);
    }
    m_treeMenu->popup(m_tree->viewport()->mapToGlobal(pos));
}

void TForm1::PopupMenu1Popup() {
    TProjectNode* n = currentNode();
    bool container = !n || n->Kind() == TProjectNode::ntProject || n->Kind() == TProjectNode::ntGroup;
    m_treeAddGroup->setEnabled(container);
    m_treeAddFile->setEnabled(container);
    m_treeTranslate->setEnabled(n && n->HasFiles());
}

QTreeWidgetItem* TForm1::AddNode(const std::string& name, std::uint8_t kind) {
    TProjectNode* parent = currentNode();
    if (!parent) return nullptr;
    // The project creates the node below the selected one. A null result means that none was made,
    // and the tree is left as it is.
    TProjectNode* n = m_project->AddNode(parent, name, kind);
    if (!n) return nullptr;
    if (QTreeWidgetItem* p = ItemOf(parent)) p->setExpanded(true);
    updateTranslateButton();
    return ItemOf(n);
}

void TForm1::AddGroup1Click() {
    TGroupNameDialog dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    std::string name = TrimText(dlg.Edit()->text().toStdString());
    if (!name.empty()) AddNode(name, TProjectNode::ntGroup);
}

void TForm1::AddFile1Click() {
    refreshSettings();
    QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Select Files"), QString(),
                                                      fileFilter(m_settings.FortranFilter()));
    for (const QString& f : files) {
        std::string path = TrimText(f.toStdString());
        if (!path.empty()) AddNode(path, TProjectNode::ntSource);
    }
    updateTranslateButton();
}

void TForm1::Remove1Click() {
    TProjectNode* n = currentNode();
    if (!n) return;
    if (!ask("Confirm", TProject::RemoveQuestion(n))) return;
    m_project->RemoveNode(n);
    // NodeRemoved may have left the binding without a node, so the present selection is shown
    // again and option edits have a record to go to.
    if (TProjectNode* s = m_project->Selected()) NodeSelected(s);
    updateTranslateButton();
}

void TForm1::updateTranslateButton() {
    // Translating the whole project makes sense with at least one file in it, so the button
    // follows the root. It has to be called after files were added, removed or loaded.
    m_translateBtn->setEnabled(m_project && m_project->Root() && m_project->Root()->HasFiles());
}

void TForm1::New1Click() {
    // The node is let go before its project is replaced, so a change reported meanwhile is not
    // written into a record that is going away.
    m_binding->SetCurrentNode(nullptr);
    m_project->NewProject(optionSetFile());
    // The option sets are read again with the project, so the names in the box may be out of date.
    // Filling it also applies the default set, if there is one.
    fillOptionSetBox();
    updateTranslateButton();
    ShowPanel(kProjectPanel);
    ShowPanel(kOptionsPanel);
    ShowPanel(kSourcePanel);
    HidePanel(kOutputPanel);
}

void TForm1::Open1Click() {
    refreshSettings();
    QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Project"), qs(m_lastProjectPath),
                                                QStringLiteral("Projects (*%1)").arg(qs(m_settings.ProjectExt)));
    if (path.isEmpty()) return;
    std::string p = path.toStdString();
    std::string bad = TProject::CheckProjectExtension(p, m_settings.ProjectExt);
    // The check returns the error text itself; an empty one means that the extension is right.
    if (!bad.empty()) {
        ShowError("Error", bad);
        return;
    }
    m_binding->SetCurrentNode(nullptr);
    try {
        m_project->LoadProject(p, optionSetFile());
        // Reached when the load did not throw, so a failed attempt does not change the path
        // offered next time.
        m_lastProjectPath = p;
    } catch (const std::exception& e) {
        ShowError("Error", e.what());
    }
    // This part also runs after a failed load, so the box, panel and button match whatever the
    // project holds by then.
    fillOptionSetBox();
    if (TProjectNode* s = m_project->Selected()) NodeSelected(s);
    updateTranslateButton();
}

void TForm1::Save1Click() {
    // A project that has no file yet is sent to Save As, which asks for one.
    if (m_project->ProjectFile().empty()) {
        SaveAs1Click();
        return;
    }
    try {
        m_project->SaveProject();
    } catch (const std::exception& e) {
        ShowError("Error", e.what());
    }
}

void TForm1::SaveAs1Click() {
    refreshSettings();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Project"), qs(m_project->ProjectFile()),
                                                QStringLiteral("Projects (*.proj)"));
    if (path.isEmpty()) return;
    try {
        m_project->SaveProject(TProject::WithProjectExtension(path.toStdString(), m_settings.ProjectExt));
    } catch (const std::exception& e) {
        ShowError("Error", e.what());
    }
}

// ---- runs -----------------------------------------------------------------------------

void TForm1::refreshSettings() {
    TSettings s = m_env->Settings();
    // Assigned in place because m_settings is the object the runner was created with. It is
    // refreshed before a run or a file dialog, so changes made in the environment dialog count.
    m_settings = s;
}

void TForm1::showRunBox() {
    // open() returns at once, unlike exec(), so the calling slot ends and the event loop goes on
    // delivering the run's queued output.
    if (!m_runBox->isVisible()) m_runBox->open();
}

void TForm1::SpeedButton4Click() {
    refreshSettings();
    m_run->RunNode(m_project->Root());
    showRunBox();
}

void TForm1::TranslateNode1Click() {
    TProjectNode* n = currentNode();
    if (!n) return;
    refreshSettings();
    // Read before the run starts, so nothing is taken from the node afterwards. A generated file
    // brings up no run box.
    bool runs = n->Kind() != TProjectNode::ntGenerated;
    m_run->TranslateNode(n);
    if (runs) showRunBox();
}

void TForm1::BeginRun(bool clear) {
    HidePanel(kOptionsPanel);
    ShowPanel(kOutputPanel);
    // The page is opened before the clearing, so it exists when the first line of the run arrives.
    // The options panel was hidden to make room for it.
    ShowMessagesPage();
    if (clear) ClearMessages1Click();
}

void TForm1::messagesMenuFor(const std::string& caption) {
    if (TViewerSheet* s = m_outputViewer->GetSheet(caption)) {
        // A new page takes the viewers' menu, so the messages page has its own menu put in place
        // after it was opened.
        s->_setPopupMenu(m_messagesMenu);
        if (s->Editor()) s->Editor()->setWhatsThis(QStringLiteral("help context %1").arg(kMessagesHelpContext));
    }
}

void TForm1::ShowMessagesPage() {
    // If the page is open already it just comes to the front, and its earlier text stays.
    m_views->OpenSpecial(TProjectNode::ntGenerated, kMessagesPage);
    messagesMenuFor(kMessagesPage);
}

void TForm1::AppendMessage(const std::string& line) {
    QPlainTextEdit* e = m_views->GetEdit(TProjectNode::ntGenerated, kMessagesPage);
    // The page can be closed from its menu during a run; it is then opened again, so later lines
    // are not lost.
    if (!e) {
        ShowMessagesPage();
        e = m_views->GetEdit(TProjectNode::ntGenerated, kMessagesPage);
    }
    if (e) e->appendPlainText(QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())));
}

void TForm1::ShowPreview(const std::string& text) { m_status[0]->setText(qs(text)); }

std::string TForm1::OutputDirectoryText() {
    // A blank edit is answered with the source directory mark, so the caller always gets some
    // text.
    std::string t = TrimText(m_edit15->text().toStdString());
    return t.empty() ? std::string(TRunController::kSourceDirMark) : t;
}

InputFormat TForm1::GetInputFormat() {
    int g = static_cast<TRadioGroup*>(Control("Input Format"))->ItemIndex();
    // With nothing chosen the index is -1, which falls through to fixed form. GetListingMode falls
    // back to no listing in the same way.
    return g == 1 ? InputFormat::Free : g == 2 ? InputFormat::UseExtension : InputFormat::Fixed;
}

ListingMode TForm1::GetListingMode() {
    int g = static_cast<TRadioGroup*>(Control("Generate Listing"))->ItemIndex();
    return g == 1 ? ListingMode::ToMessageWindow : g == 2 ? ListingMode::ToListingFile : ListingMode::Never;
}

void TForm1::SelectNode(TProjectNode* node) { m_project->Select(node); }

void TForm1::OnRunText(std::string chunk) {
    // Queued, so the text is handled by the window's thread whichever thread delivers it. The
    // chunk moves into the lambda because the call outlives this function, and m_run is tested
    // when the call runs, not when it is queued.
    QMetaObject::invokeMethod(
        this, [this, chunk = std::move(chunk)] {
            if (m_run) m_run->OnProcessOutput(chunk);
        },
        Qt::QueuedConnection);
}

void TForm1::OnRunEnd(int exitCode) {
    // The end takes the same queued way as the text, so output delivered earlier from the same
    // thread is handled before it.
    QMetaObject::invokeMethod(
        this, [this, exitCode] {
            if (!m_run) return;
            m_run->OnProcessEnded(exitCode);
            updateTranslateButton();
        },
        Qt::QueuedConnection);
}

// ---- viewers -------------------------------------------------------------------------

void TForm1::OnViewerMouseDown(QPlainTextEdit* editor) {
    m_activeEditor = editor;
    if (editor) editor->setFocus();
}

QPlainTextEdit* TForm1::activeEditor() const {
    // The editor with the focus comes first. The one last clicked serves when the focus is
    // elsewhere, as on a menu or another panel.
    if (auto* e = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) return e;
    return m_activeEditor;
}

void TForm1::ViewerPopupMenuPopup() {
    QPlainTextEdit* e = activeEditor();
    // A sheet creates its editor as its own child, so the editor's parent is the page. Another
    // text edit that has the focus gives null here.
    auto* sheet = e ? qobject_cast<TViewerSheet*>(e->parentWidget()) : nullptr;
    m_refreshFromFile->setEnabled(sheet && sheet->Type() == TProjectNode::ntSource);
}

void TForm1::ClosePage1Click() {
    QPlainTextEdit* e = activeEditor();
    auto* sheet = e ? qobject_cast<TViewerSheet*>(e->parentWidget()) : nullptr;
    if (!sheet) return;
    for (TViewerControl* v : {m_sourceViewer, m_outputViewer}) {
        int i = v->indexOf(sheet);
        if (i < 0) continue;
        // The next page is chosen before this one is removed, going round at the end: closing page
        // 2 of 0 to 2 shows page 0. The indexes shift afterwards, so the order matters.
        if (v->count() > 1) v->setCurrentIndex((i + 1) % v->count());
        v->RemoveSheet(sheet);
        return;
    }
}

void TForm1::RefreshFromFile1Click() {
    QPlainTextEdit* e = activeEditor();
    auto* sheet = e ? qobject_cast<TViewerSheet*>(e->parentWidget()) : nullptr;
    if (!sheet) return;
    // The name is copied because closing destroys the sheet. The page must be closed first:
    // OpenFile on an open name would bring it forward without reading the file again.
    std::string caption = sheet->_getName();
    ClosePage1Click();
    m_views->OpenFile(TProjectNode::ntSource, caption);
}

void TForm1::ClearMessages1Click() {
    if (QPlainTextEdit* e = m_views->GetEdit(TProjectNode::ntGenerated, kMessagesPage)) e->clear();
}

// ---- configuration, help, About -----------------------------------------------

void TForm1::Enviroment1Click() {
    if (m_env->exec() != QDialog::Accepted) return;
    // The marking style goes to the binding now; otherwise the panel would keep the style read
    // when the window was created.
    m_binding->SetOverrideStyle(m_env->OverrideColor(), m_env->OverrideBold(), m_env->OverrideItalic());
    refreshSettings();
}

void TForm1::HelpContentsBtnClick() { ShowHelpCommand(this, kHelpContents); }
// The command is 11, so the help file is opened at "command-11".
void TForm1::HelpIndexBtnClick() { ShowHelpCommand(this, kHelpFinder); }
void TForm1::HelpOnHelp1Click() { ShowHelpCommand(this, kHelpOnHelp); }
void TForm1::About1Click() { m_about->exec(); }
void TForm1::Exit1Click() { close(); }

}  // namespace zoltwin
