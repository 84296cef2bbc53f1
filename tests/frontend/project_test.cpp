/*
 * Exercises TProject, a tree of project, group, source and generated nodes in which a node's
 * options record falls back on its parent's record. Tests build trees with AddNode, change them
 * with Select and RemoveNode, and compare the text from dump or the calls logged by a
 * RecordingView. Round trips through SaveProject and LoadProject use a second cStyleSheets, so
 * that nothing but the file links the two projects. Hand-written files show how LoadProject treats
 * old, incomplete or self-referring input.
 */
#include "project/project.h"

#include <gtest/gtest.h>

#include "common/errorbox.h"
#include "options/stylesheet.h"
#include "tempdir.h"

namespace zoltwin {
namespace {

using test::TempDir;

// Records what a tree view is told.
struct RecordingView : IProjectView {
    // Kept in call order: + is an addition, - a removal and * a selection, followed by the node's
    // text. Selecting nothing is logged as a bare *.
    std::vector<std::string> events;
    void NodeAdded(TProjectNode* n) override { events.push_back("+" + n->Text()); }
    void NodeRemoved(TProjectNode* n) override { events.push_back("-" + n->Text()); }
    void NodeSelected(TProjectNode* n) override { events.push_back("*" + (n ? n->Text() : std::string())); }
};

// The tree as text: one line per node, indented by depth.
std::string dump(const TProjectNode* root) {
    std::string out;
    std::vector<std::pair<const TProjectNode*, int>> stack{{root, 0}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + n->Text() + " " +
               std::to_string(n->Kind()) + "\n";
        // The stack hands back the last push first, so children go on in reverse to come out in
        // tree order. A node at depth 2 is indented by four spaces.
        for (auto c = n->Children().rbegin(); c != n->Children().rend(); ++c) stack.push_back({c->get(), depth + 1});
    }
    return out;
}

class ProjectTest : public ::testing::Test {
protected:
    cStyleSheets records;
    RecordingView view;
    TempDir dir;
};

TEST_F(ProjectTest, ANewProjectHasOneProjectNode) {
    TProject p(records, &view);
    TProjectNode* root = p.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Kind(), TProjectNode::ntProject);
    EXPECT_EQ(root->Text(), "[Project]");
    EXPECT_EQ(root->ImageIndex(), 2);
    ASSERT_NE(root->Record(), nullptr);
    EXPECT_EQ(root->Record()->Name(), "Options_for_Project");
    EXPECT_TRUE(root->Record()->Hidden());
    EXPECT_EQ(p.Selected(), root);
    EXPECT_FALSE(root->HasFiles());
}

TEST_F(ProjectTest, AddingNodes) {
    TProject p(records, &view);
    TProjectNode* root = p.Root();
    TProjectNode* g = p.AddNode(root, "Solvers", TProjectNode::ntGroup);
    ASSERT_NE(g, nullptr);
    // The brackets are display text for a group; the record name is built from the bare name. The
    // record's basis is the parent's record, which carries inherited options down the tree.
    EXPECT_EQ(g->Text(), "[Solvers]");
    EXPECT_EQ(g->Record()->Name(), "Options_for_Solvers");
    EXPECT_EQ(g->Record()->Basis(), root->Record());
    TProjectNode* f = p.AddNode(g, "/src/heat.f", TProjectNode::ntSource);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Text(), "/src/heat.f");
    EXPECT_EQ(f->ImageIndex(), 6);
    TProjectNode* gen = p.AddNode(f, "/src/Vheat.f90", TProjectNode::ntGenerated);
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->Text(), "</src/Vheat.f90>");
    EXPECT_EQ(gen->ImageIndex(), 8);
    EXPECT_TRUE(root->HasFiles());
    EXPECT_TRUE(g->HasFiles());

    // A second node of the same name gets a record name of its own.
    TProjectNode* g2 = p.AddNode(root, "Solvers", TProjectNode::ntGroup);
    EXPECT_EQ(g2->Record()->Name(), "Options_for_Solvers(0)");

    // Kinds that do not belong under the parent, or no parent at all.
    EXPECT_EQ(p.AddNode(nullptr, "x", TProjectNode::ntGroup), nullptr);
    // A source file takes neither groups nor other sources, a generated file is refused directly
    // under the project, and so is a second project node. A refusal returns null.
    EXPECT_EQ(p.AddNode(f, "x", TProjectNode::ntGroup), nullptr);
    EXPECT_EQ(p.AddNode(f, "x", TProjectNode::ntSource), nullptr);
    EXPECT_EQ(p.AddNode(root, "x", TProjectNode::ntGenerated), nullptr);
    EXPECT_EQ(p.AddNode(root, "x", TProjectNode::ntProject), nullptr);

    // Images once a record holds settings of its own.
    g->ShowOwnSettings();
    f->ShowOwnSettings();
    gen->ShowOwnSettings();
    EXPECT_EQ(g->ImageIndex(), 4);
    EXPECT_EQ(f->ImageIndex(), 7);
    EXPECT_EQ(gen->ImageIndex(), 8);
}

TEST_F(ProjectTest, GeneratedChildrenAreComparedByExactPath) {
    TProject p(records);
    TProjectNode* f = p.AddNode(p.Root(), "/src/a.f", TProjectNode::ntSource);
    p.AddNode(f, "/out/A.f90", TProjectNode::ntGenerated);
    // The argument is the path without the angle brackets that Text shows. Letter case counts, and
    // a leading part of the path is no match.
    EXPECT_TRUE(f->HasGeneratedChild("/out/A.f90"));
    EXPECT_FALSE(f->HasGeneratedChild("/out/a.f90"));  // another file on this system
    EXPECT_FALSE(f->HasGeneratedChild("/out"));
}

TEST_F(ProjectTest, CollectSourceFilesInTreeOrder) {
    TProject p(records);
    TProjectNode* root = p.Root();
    TProjectNode* a = p.AddNode(root, "A", TProjectNode::ntGroup);
    TProjectNode* f1 = p.AddNode(a, "/1.f", TProjectNode::ntSource);
    TProjectNode* b = p.AddNode(a, "B", TProjectNode::ntGroup);
    TProjectNode* f2 = p.AddNode(b, "/2.f", TProjectNode::ntSource);
    TProjectNode* f3 = p.AddNode(root, "/3.f", TProjectNode::ntSource);
    p.AddNode(f3, "/3.f90", TProjectNode::ntGenerated);
    p.AddNode(root, "Empty", TProjectNode::ntGroup);

    std::vector<TProjectNode*> all;
    // A null start means the whole tree. The walk is depth first, so /2.f inside the nested group
    // B comes before /3.f, and generated files and the empty group add nothing.
    p.CollectSourceFiles(all, nullptr);
    EXPECT_EQ(all, (std::vector<TProjectNode*>{f1, f2, f3}));
    std::vector<TProjectNode*> underA;
    p.CollectSourceFiles(underA, a);
    EXPECT_EQ(underA, (std::vector<TProjectNode*>{f1, f2}));
    std::vector<TProjectNode*> one;
    p.CollectSourceFiles(one, f3);
    EXPECT_EQ(one, std::vector<TProjectNode*>{f3});
}

TEST_F(ProjectTest, DeletingASubtreeGoesChildrenFirst) {
    TProject p(records, &view);
    TProjectNode* root = p.Root();
    TProjectNode* a = p.AddNode(root, "A", TProjectNode::ntGroup);
    TProjectNode* f1 = p.AddNode(a, "/1.f", TProjectNode::ntSource);
    p.AddNode(f1, "/1.f90", TProjectNode::ntGenerated);
    TProjectNode* b = p.AddNode(a, "B", TProjectNode::ntGroup);
    p.AddNode(b, "/2.f", TProjectNode::ntSource);
    p.AddNode(root, "/3.f", TProjectNode::ntSource);
    std::vector<std::string> deleted;
    std::vector<TProjectNode*> all{root, a, f1, b, f1->Children()[0].get(), b->Children()[0].get(),
                                   root->Children()[1].get()};
    for (TProjectNode* n : all) n->SetDeleteHandler([&](TProjectNode* d) { deleted.push_back(d->Text()); });

    view.events.clear();
    p.Select(b);
    p.RemoveNode(a);
    // Children go before their parent, so a parent still exists while the removal of its children
    // is being reported.
    EXPECT_EQ(deleted, (std::vector<std::string>{"</1.f90>", "/1.f", "/2.f", "[B]", "[A]"}));
    EXPECT_EQ(view.events, (std::vector<std::string>{"*[B]", "-</1.f90>", "-/1.f", "-/2.f", "-[B]", "-[A]"}));
    // The selected node B went with the subtree. The selection falls back to the root, and the log
    // above shows that no NodeSelected call reports this.
    EXPECT_EQ(p.Selected(), root);
    ASSERT_EQ(root->Children().size(), 1u);

    // Removing the project node removes its children and keeps the node.
    for (int i = 0; i < 50; ++i) p.AddNode(root, "G" + std::to_string(i), TProjectNode::ntGroup);
    deleted.clear();
    p.RemoveNode(root);
    EXPECT_EQ(p.Root(), root);
    EXPECT_TRUE(root->Children().empty());
    // All 51 children are removed, but the fifty groups carry no delete handler, so /3.f is the
    // one name recorded.
    EXPECT_EQ(deleted, std::vector<std::string>{"/3.f"});
    EXPECT_NE(root->Record(), nullptr);
}

TEST_F(ProjectTest, ProjectFileLayout) {
    TProject p(records);
    TProjectNode* g = p.AddNode(p.Root(), "Group", TProjectNode::ntGroup);
    TProjectNode* f = p.AddNode(g, "/src/a.f", TProjectNode::ntSource);
    p.AddNode(f, "/src/Va.f90", TProjectNode::ntGenerated);
    // 34 is the option's number. The file stores it by name as Convert_To_Lower_Case=1 and lists
    // the number under [Tokens]. This record, the one given a value, is saved with Hidden=0, the
    // two others with Hidden=1.
    f->Record()->SetValue(34, 1);
    std::string path = dir.file("t.proj");
    p.SaveProject(path);
    // Node sections come first, parents before children, then the records, then the name tables.
    // The generated file leaves no trace: its parent's section has no Children key. The project's
    // record has no Basis line, being the top of the chain.
    EXPECT_EQ(TempDir::read(path),
              "[Project]\n"
              "Type=0\n"
              "Style=Options_for_Project\n"
              "Children=1\n"
              "Child0=Group\n"
              "[Group]\n"
              "Type=1\n"
              "Style=Options_for_Group\n"
              "Children=1\n"
              "Child0=/src/a.f\n"
              "[/src/a.f]\n"
              "Type=2\n"
              "Style=Options_for_/src/a.f\n"
              "[Options_for_/src/a.f]\n"
              "Basis=Options_for_Group\n"
              "Open=1\n"
              "Hidden=0\n"
              "Locked=0\n"
              "WriteOutputToInUse=0\n"
              "WriteOutputTo=\n"
              "CmdLineOptionInUse=0\n"
              "CmdLineOption=\n"
              "Convert_To_Lower_Case=1\n"
              "[Options_for_Group]\n"
              "Basis=Options_for_Project\n"
              "Open=1\n"
              "Hidden=1\n"
              "Locked=0\n"
              "WriteOutputToInUse=0\n"
              "WriteOutputTo=\n"
              "CmdLineOptionInUse=0\n"
              "CmdLineOption=\n"
              "[Options_for_Project]\n"
              "Open=1\n"
              "Hidden=1\n"
              "Locked=0\n"
              "WriteOutputToInUse=0\n"
              "WriteOutputTo=\n"
              "CmdLineOptionInUse=0\n"
              "CmdLineOption=\n"
              "[Tokens]\n"
              "Convert_To_Lower_Case=34\n"
              "[Names]\n"
              "name0=Convert_To_Lower_Case\n"
              "NumberOfNames=1\n");
    EXPECT_EQ(p.ProjectFile(), path);
}

TEST_F(ProjectTest, SavedAndReadBackGivesTheSameTreeWithoutGeneratedFiles) {
    std::string path = dir.file("round.proj");
    std::string before;
    {
        // These style sheets end with this block, so what the loaded project knows has to come
        // from the file.
        cStyleSheets own;
        TProject p(own);
        TProjectNode* root = p.Root();
        TProjectNode* a = p.AddNode(root, "Alpha", TProjectNode::ntGroup);
        TProjectNode* f1 = p.AddNode(a, "/src/one.f", TProjectNode::ntSource);
        p.AddNode(f1, "/src/Vone.f90", TProjectNode::ntGenerated);
        TProjectNode* b = p.AddNode(a, "Beta", TProjectNode::ntGroup);
        TProjectNode* f2 = p.AddNode(b, "/src/two words.f90", TProjectNode::ntSource);
        p.AddNode(root, "/src/three.for", TProjectNode::ntSource);
        // The options sit on three levels: 1000 on Alpha, 20 on the file itself and 85 on the
        // project. Reading all three through the file's record later shows that the basis chain
        // was rebuilt, passing through Beta, which has no value of its own.
        a->Record()->SetValue(1000, 2);
        a->Record()->SetWriteOutputTo("<SOURCE_DIR>/out");
        f2->Record()->SetValue(20, 1);
        f2->Record()->SetCmdLineOption("-xz \"-H/inc dir\"");
        root->Record()->SetValue(85, 60);
        p.SaveProject(path);
        before = dump(root);
    }
    cStyleSheets other;
    TProject q(other, &view);
    q.LoadProject(path);
    TProjectNode* root = q.Root();
    std::string expected = before;
    // The generated node is at depth 3, hence six spaces, and its kind is 3. It is not saved, so
    // its line has to leave the expected text.
    expected.erase(expected.find("      </src/Vone.f90> 3\n"), std::string("      </src/Vone.f90> 3\n").size());
    EXPECT_EQ(dump(root), expected);
    EXPECT_EQ(q.Selected(), root);
    EXPECT_EQ(q.ProjectFile(), path);

    TProjectNode* a = root->Children()[0].get();
    TProjectNode* f2 = a->Children()[1]->Children()[0].get();
    std::int32_t v = 0;
    ASSERT_TRUE(f2->Record()->EffectiveValue(20, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(f2->Record()->EffectiveValue(1000, v));  // inherited from Alpha
    EXPECT_EQ(v, 2);
    ASSERT_TRUE(f2->Record()->EffectiveValue(85, v));  // inherited from the project
    EXPECT_EQ(v, 60);
    // The output directory is inherited from Alpha with its SOURCE_DIR marker left unexpanded. The
    // quotes and the space in the command line option survive the file too.
    EXPECT_EQ(f2->Record()->EffectiveWriteOutputTo(), "<SOURCE_DIR>/out");
    EXPECT_EQ(f2->Record()->EffectiveCmdLineOption(), "-xz \"-H/inc dir\"");
    EXPECT_EQ(a->Record()->Name(), "Options_for_Alpha");

    // Saving the loaded project again writes the same file.
    std::string first = TempDir::read(path);
    std::string again = dir.file("again.proj");
    q.SaveProject(again);
    EXPECT_EQ(TempDir::read(again), first);
}

TEST_F(ProjectTest, BracketsInNamesKeepTheirSection) {
    std::string path = dir.file("b.proj");
    {
        cStyleSheets own;
        TProject p(own);
        TProjectNode* g = p.AddNode(p.Root(), "a[1]", TProjectNode::ntGroup);
        p.AddNode(g, "/src/[old]/x.f", TProjectNode::ntSource);
        p.SaveProject(path);
    }
    cWorkspace ws;
    ws.LoadFile(path);
    // Brackets are dropped from section names, so a[1] is stored under [a1], while the parent's
    // Child0 keeps the full name. The default of -1 would give away a missing Type.
    EXPECT_EQ(ws.ReadKeyString("Project", "Child0", ""), "a[1]");
    EXPECT_EQ(ws.ReadKeyInteger("a1", "Type", -1), 1);
    EXPECT_TRUE(ws.HasSection("/src/old/x.f"));

    cStyleSheets other;
    TProject q(other);
    q.LoadProject(path);
    EXPECT_EQ(dump(q.Root()), "[Project] 0\n  [a[1]] 1\n    /src/[old]/x.f 2\n");
}

TEST_F(ProjectTest, FilesWithoutNameKeysStillRead) {
    // As older files hold it: brackets only in the parent's list.
    std::string path = dir.write("old.proj",
                                 "[Project]\nType=0\nStyle=\nChildren=2\nChild0=g[2]\nChild1=Gone\n"
                                 "[g2]\nType=1\nStyle=S\nChildren=1\nChild0=/x/y.f\n"
                                 "[/x/y.f]\nType=2\n"
                                 "[Gone]\nStyle=S\n"
                                 "[S]\nOpen=1\nHidden=0\nSomething=1\n");
    TProject q(records);
    // Child0=g[2] is looked up as section g2. Nothing in that section gives the full name, so the
    // node takes the section's name and shows as [g2].
    q.LoadProject(path);
    // A node section without Type is skipped with its subtree.
    EXPECT_EQ(dump(q.Root()), "[Project] 0\n  [g2] 1\n    /x/y.f 2\n");
    // Style names the record to attach, so the group gets S from the file and not a new
    // Options_for_g2.
    EXPECT_EQ(q.Root()->Children()[0]->Record()->Name(), "S");
}

TEST_F(ProjectTest, NodesOfTheSameNameDoNotShareASection) {
    std::string path = dir.file("same.proj");
    std::string before;
    {
        cStyleSheets own;
        TProject p(own);
        TProjectNode* root = p.Root();
        TProjectNode* x = p.AddNode(root, "X", TProjectNode::ntGroup);
        TProjectNode* y = p.AddNode(root, "Y", TProjectNode::ntGroup);
        // Both groups are called A but have different parents, files and values. If they shared
        // one section, both would load with the same children.
        TProjectNode* ax = p.AddNode(x, "A", TProjectNode::ntGroup);
        TProjectNode* ay = p.AddNode(y, "A", TProjectNode::ntGroup);
        p.AddNode(ax, "/x/one.f", TProjectNode::ntSource);
        p.AddNode(ay, "/y/two.f", TProjectNode::ntSource);
        p.AddNode(ay, "/y/three.f", TProjectNode::ntSource);
        p.AddNode(x, "/same.f", TProjectNode::ntSource);
        p.AddNode(y, "/same.f", TProjectNode::ntSource);
        ax->Record()->SetValue(34, 1);
        ay->Record()->SetValue(34, 0);
        // Names that are sections of their own in the file.
        TProjectNode* proj = p.AddNode(root, "Project", TProjectNode::ntGroup);
        p.AddNode(proj, "/in/project.f", TProjectNode::ntSource);
        p.AddNode(root, "Tokens", TProjectNode::ntGroup);
        p.AddNode(root, "Options_for_X", TProjectNode::ntGroup);
        // Without its brackets this name leaves nothing to use as a section name, yet the group
        // has to come back.
        p.AddNode(root, "[]", TProjectNode::ntGroup);
        p.SaveProject(path);
        before = dump(root);
    }
    cStyleSheets other;
    TProject q(other);
    q.LoadProject(path);
    EXPECT_EQ(dump(q.Root()), before);
    TProjectNode* root = q.Root();
    std::int32_t v = -1;
    ASSERT_TRUE(root->Children()[0]->Children()[0]->Record()->EffectiveValue(34, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(root->Children()[1]->Children()[0]->Record()->EffectiveValue(34, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(root->Children()[0]->Record()->Name(), "Options_for_X");
}

TEST_F(ProjectTest, AGroupNamedProjectInAnOldFileDoesNotRecurse) {
    std::string path = dir.write("loop.proj",
                                 "[Project]\nType=0\nChildren=3\nChild0=Project\nChild1=Sub\nChild2=Odd\n"
                                 "[Sub]\nType=1\nChildren=2\nChild0=Sub\nChild1=Project\n"
                                 "[Odd]\nType=7\n");
    TProject q(records);
    // The root lists Project, which is its own section, and Sub lists itself and Project.
    // Following such links would not end, so a child that leads back to itself or to an ancestor
    // is left out. Type 7 is no node kind, so Odd is dropped too.
    q.LoadProject(path);
    EXPECT_EQ(dump(q.Root()), "[Project] 0\n  [Sub] 1\n");
}

TEST_F(ProjectTest, ChildCountsAreBoundedByTheFile) {
    std::string path = dir.write("big.proj", "[Project]\nType=0\nChildren=2147483647\nChild0=/a.f\n[/a.f]\nType=2\n");
    TProject q(records);
    // Children claims 2147483647 entries while just Child0 is there. The load has to stop at what
    // the file holds, as trusting the count would mean over two billion lookups.
    q.LoadProject(path);
    EXPECT_EQ(dump(q.Root()), "[Project] 0\n  /a.f 2\n");
}

TEST_F(ProjectTest, FilesThatAreNoProjects) {
    TProject q(records);
    TProjectNode* g = q.AddNode(q.Root(), "Keep", TProjectNode::ntGroup);
    // The old tree is not touched until the file has been read, so a failed read leaves even the
    // pointer g valid.
    EXPECT_THROW(q.LoadProject(dir.file("missing.proj")), ZoltwinError);
    EXPECT_EQ(q.Root()->Children().size(), 1u);  // an unreadable file changes nothing
    EXPECT_EQ(q.Root()->Children()[0].get(), g);

    std::string path = dir.write("notype.proj", "[Project]\nChildren=0\n");
    try {
        // This file can be read, but its [Project] section has no Type. The error leaves the old
        // tree gone, Keep included, so g must not be used from here on.
        q.LoadProject(path);
        ADD_FAILURE() << "no error";
    } catch (const ZoltwinError& e) {
        EXPECT_EQ(std::string(e.what()), path + " is not a project file.");
    }
    ASSERT_NE(q.Root(), nullptr);  // a new, empty project remains
    EXPECT_TRUE(q.Root()->Children().empty());
}

TEST_F(ProjectTest, NewProjectRereadsTheOptionSets) {
    std::string sets = dir.write("styles.ini",
                                 "[Styles]\nNumberOfStyles=1\nStyle0=Strict\n[Strict]\nOpen=0\nHidden=0\n");
    TProject p(records);
    p.AddNode(p.Root(), "/a.f", TProjectNode::ntSource);
    records.NewRecord()->SetName("Stale");
    // NewProject empties the tree and fills the style sheets from the given file, where
    // NumberOfStyles and Style0 name the set to read. Stale is not listed there and disappears.
    p.NewProject(sets);
    EXPECT_TRUE(p.Root()->Children().empty());
    EXPECT_EQ(records.FindOptionSet("Stale"), -1);
    EXPECT_NE(records.FindRecord("Strict"), nullptr);
    // The project's own record exists but is missing here, so Names is not a full list of the
    // records.
    EXPECT_EQ(records.Names(), std::vector<std::string>{"Strict"});
    EXPECT_EQ(p.Root()->Record()->Name(), "Options_for_Project");
}

TEST_F(ProjectTest, RemoveQuestions) {
    TProject p(records);
    TProjectNode* g = p.AddNode(p.Root(), "Solvers", TProjectNode::ntGroup);
    TProjectNode* f = p.AddNode(g, "/src/a.f", TProjectNode::ntSource);
    TProjectNode* gen = p.AddNode(f, "/src/Va.f90", TProjectNode::ntGenerated);
    // The project and groups are asked about by bare name, together with their dependents. A
    // generated file keeps its angle brackets in the question.
    EXPECT_EQ(TProject::RemoveQuestion(p.Root()), "Remove the group 'Project' and all its dependents from the project?");
    EXPECT_EQ(TProject::RemoveQuestion(g), "Remove the group 'Solvers' and all its dependents from the project?");
    EXPECT_EQ(TProject::RemoveQuestion(f), "Remove the file '/src/a.f' from the project?");
    EXPECT_EQ(TProject::RemoveQuestion(gen), "Remove the file '</src/Va.f90>' from the project?");
}

TEST(ProjectFileNames, Extensions) {
    // An empty result means the name is accepted; otherwise it is the message to show. Case
    // counts, so .PROJ fails, and a match in a directory name such as /p.proj/x does not help.
    EXPECT_EQ(TProject::CheckProjectExtension("/p/x.proj", ".proj"), "");
    EXPECT_EQ(TProject::CheckProjectExtension("/p/x.PROJ", ".proj"), "/p/x.PROJ is not a project file.");
    EXPECT_EQ(TProject::CheckProjectExtension("/p.proj/x", ".proj"), "/p.proj/x is not a project file.");
    // The extension is added when the last path component has none: the dot in /p.d does not
    // count. An extension already there stays, even a different one such as .prj.
    EXPECT_EQ(TProject::WithProjectExtension("/p/x", ".proj"), "/p/x.proj");
    EXPECT_EQ(TProject::WithProjectExtension("/p.d/x", ".proj"), "/p.d/x.proj");
    EXPECT_EQ(TProject::WithProjectExtension("/p/x.prj", ".proj"), "/p/x.prj");
    // Brackets go wherever they stand, paired or not.
    EXPECT_EQ(TProject::StripBrackets("[a]b[c"), "abc");
}

}  // namespace
}  // namespace zoltwin
