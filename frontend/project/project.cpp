/*
 * Keeps a project as a tree of nodes that point to option records, and moves that tree to and from
 * the sectioned store TProject itself is. Loading turns file sections into checked, linked
 * descriptors and then into nodes; saving gives the nodes section names first and then writes
 * nodes and records. Parents own their children, while the records belong to the shared list, so
 * the tree is cleared before that list is reread. Additions and removals are passed to an optional
 * view, and the selection is moved off nodes before they are freed.
 */
#include "project/project.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/errorbox.h"
#include "options/stylesheet.h"
#include "run/install.h"

namespace zoltwin {

namespace {

// Gives ReadDescriptors an upper bound for a child count, since a section can't list more children
// than it has lines. An absent section gives 0.
int sectionLines(const cWorkspace& store, const std::string& section) {
    for (const cWorkspace::Section& s : store.Sections())
        if (s.header == "[" + OneLine(section) + "]") return static_cast<int>(s.lines.size());
    return 0;
}

// Nesting rule shared by AddNode and ReadDescriptors: the project and groups take groups and
// sources, a source takes generated files, and a generated file takes nothing.
bool canHold(std::uint8_t parent, std::uint8_t child) {
    if (parent == TProjectNode::ntProject || parent == TProjectNode::ntGroup)
        return child == TProjectNode::ntGroup || child == TProjectNode::ntSource;
    if (parent == TProjectNode::ntSource) return child == TProjectNode::ntGenerated;
    return false;
}

// A node counts as within itself, and a null node gives false, so RemoveNode can pass an empty
// selection.
bool within(const TProjectNode* node, const TProjectNode* top) {
    for (; node; node = node->Parent())
        if (node == top) return true;
    return false;
}

}  // namespace

// ---- nodes ----------------------------------------------------------------------

TProjectNode::TProjectNode(std::uint8_t kind, std::string name, cStyleSheet* record)
    : m_kind(kind), m_name(std::move(name)), m_record(record) {
    m_image = kind == ntSource ? 6 : kind == ntGenerated ? 8 : 2;
}

// Renames the record along with the node, so a node "main.cpp" asks for "Options_for_main.cpp".
// UniqueName is consulted only when the name differs, because the record's own entry could
// otherwise count as a clash. Without a list the wanted name is used unchecked.
void TProjectNode::SetName(const std::string& name, cStyleSheets* list) {
    m_name = name;
    if (!m_record) return;
    std::string wanted = "Options_for_" + name;
    if (m_record->Name() != wanted) m_record->SetName(list ? list->UniqueName(wanted) : wanted);
    m_record->SetHidden(true);
}

std::string TProjectNode::Text() const {
    switch (m_kind) {
    case ntSource: return m_name;
    case ntGenerated: return "<" + m_name + ">";
    default: return "[" + m_name + "]";
    }
}

// A generated file keeps image 8, the one its constructor gave it; the other kinds switch to a
// second image.
void TProjectNode::ShowOwnSettings() { m_image = m_kind == ntSource ? 7 : m_kind == ntGenerated ? 8 : 4; }

// The node itself counts, so a source answers true at once. The explicit stack keeps deep trees
// off the call stack.
bool TProjectNode::HasFiles() const {
    std::vector<const TProjectNode*> stack{this};
    while (!stack.empty()) {
        const TProjectNode* n = stack.back();
        stack.pop_back();
        if (n->m_kind == ntSource) return true;
        for (const auto& c : n->m_children) stack.push_back(c.get());
    }
    return false;
}

// Compares displayed text, so path is given without angle brackets: "a.obj" matches the child
// shown as "<a.obj>".
bool TProjectNode::HasGeneratedChild(const std::string& path) const {
    std::string text = "<" + path + ">";
    for (const auto& c : m_children)
        if (c->Text() == text) return true;
    return false;
}

// Takes ownership; the returned pointer is valid until the child is deleted from this node.
TProjectNode* TProjectNode::AppendChild(std::unique_ptr<TProjectNode> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

// Removes leaves first, so handler and view see each node while it and its parents still exist.
// With A holding a1 and a2, the order is a1, a2, A. The node ends by freeing itself when it has a
// parent, so callers must not touch it afterwards.
void TProjectNode::DeleteSubtree(IProjectView* view) {
    while (!m_children.empty()) {
        TProjectNode* n = m_children.front().get();
        while (!n->m_children.empty()) n = n->m_children.front().get();
        if (n->m_onDelete) n->m_onDelete(n);
        if (view) view->NodeRemoved(n);
        TProjectNode* p = n->m_parent;
        // The descent took the front child at each level, so the first entry of the parent is n
        // itself.
        p->m_children.erase(p->m_children.begin());
    }
    if (m_onDelete) m_onDelete(this);
    if (view) view->NodeRemoved(this);
    // A root has no parent to erase it from, so it survives this call and ClearTree must free it.
    if (TProjectNode* p = m_parent) {
        auto it = std::find_if(p->m_children.begin(), p->m_children.end(),
                               [this](const std::unique_ptr<TProjectNode>& c) { return c.get() == this; });
        if (it != p->m_children.end()) p->m_children.erase(it);  // frees this node
    }
}

// ---- the project ----------------------------------------------------------------

TProject::TProject(cStyleSheets& records, IProjectView* view) : m_records(records), m_view(view) { NewProject(); }

TProject::~TProject() {
    // Only the model goes; the view may already be gone.
    m_view = nullptr;
    // Dropping the root directly bypasses DeleteSubtree, so its m_onDelete calls are not made
    // here. The records stay in their list.
    m_root.reset();
}

void TProject::Select(TProjectNode* node) {
    m_selected = node;
    if (m_view) m_view->NodeSelected(node);
}

// Takes kind, name and record as given, with no nesting check and no renaming, which suits nodes
// read from a file. A null parent makes the node the new root, replacing the old one without
// telling the view; ClearTree has to run first.
TProjectNode* TProject::CreateNode(TProjectNode* parent, std::uint8_t kind, const std::string& name,
                                   cStyleSheet* record) {
    auto node = std::make_unique<TProjectNode>(kind, name, record);
    TProjectNode* n = node.get();
    if (parent) parent->AppendChild(std::move(node));
    else m_root = std::move(node);
    if (m_view) m_view->NodeAdded(n);
    if (m_onCreate) m_onCreate(n);
    return n;
}

// Returns null when the parent is null or may not hold this kind. The new record is based on the
// parent's record, so values it lacks are inherited from there.
TProjectNode* TProject::AddNode(TProjectNode* parent, const std::string& name, std::uint8_t kind) {
    if (!parent || !canHold(parent->Kind(), kind)) return nullptr;
    cStyleSheet* record = m_records.NewRecord();
    record->SetBasis(parent->Record());
    auto node = std::make_unique<TProjectNode>(kind, name, record);
    // Named before it is attached, so the view and the create handler see the final record name.
    node->SetName(name, &m_records);
    TProjectNode* n = parent->AppendChild(std::move(node));
    if (m_view) m_view->NodeAdded(n);
    if (m_onCreate) m_onCreate(n);
    return n;
}

// The root is emptied but never removed, so a project keeps its top node. Selection is set
// directly, without a NodeSelected call to the view.
void TProject::RemoveNode(TProjectNode* node) {
    if (!node) return;
    if (node == m_root.get()) {
        if (m_selected && m_selected != node) m_selected = node;
        while (!node->Children().empty()) node->Children().front()->DeleteSubtree(m_view);
        return;
    }
    // Must come before the deletion: the check walks parent links from the selected node, which
    // may be about to be freed.
    if (within(m_selected, node)) m_selected = node->Parent();
    node->DeleteSubtree(m_view);
}

// Clears the selection first so that handlers run during the deletion can't meet a pointer to a
// freed node.
void TProject::ClearTree() {
    m_selected = nullptr;
    if (!m_root) return;
    m_root->DeleteSubtree(m_view);
    m_root.reset();
}

void TProject::NewProject() {
    ClearTree();
    TProjectNode* root = CreateNode(nullptr, TProjectNode::ntProject, kRootName, m_records.NewRecord());
    root->SetName(kRootName, &m_records);
    Select(root);
}

// The tree goes before the list is reread because its nodes hold plain pointers to records in that
// list.
void TProject::NewProject(const std::string& optionSetFile) {
    ClearTree();
    // A separate workspace is needed: LoadProject calls this after filling this object with the
    // project's sections, which are still to be read.
    cWorkspace sets;
    try {
        sets.LoadFile(optionSetFile);
    } catch (const ZoltwinError&) {
        // No option-set file yet: no sets.
    }
    m_records.ReadOptionSets(sets);
    NewProject();
}

std::string TProject::RemoveQuestion(const TProjectNode* node) {
    std::string text = node->Text();
    std::string what;
    // Text() wraps these kinds in square brackets, so cutting one character at each end turns
    // "[Src]" into "Src". A generated file keeps its angle brackets in the question.
    if (node->Kind() == TProjectNode::ntProject || node->Kind() == TProjectNode::ntGroup)
        what = "the group '" + text.substr(1, text.size() - 2) + "' and all its dependents";
    else
        what = "the file '" + text + "'";
    return "Remove " + what + " from the project?";
}

// Drops brackets anywhere in the name, since they delimit section headers: "a[1]" becomes "a1".
std::string TProject::StripBrackets(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != '[' && c != ']') out += c;
    return out;
}

// An empty style gets a fresh record. A found record that is not both open and hidden is shared,
// and is returned unchanged so the project file can't overwrite it.
cStyleSheet* TProject::ReadNodeRecord(const std::string& style) {
    if (style.empty()) return m_records.NewRecord();
    if (cStyleSheet* found = m_records.FindRecord(style)) {
        if (!(found->Open() && found->Hidden())) return found;
        // A node record: read again from this file.
        std::unique_ptr<cStyleSheet> taken = m_records.TakeRecord(found);
        // Emptied before reading so that values from an earlier load don't mix with those in this
        // file.
        taken->Reset();
        taken->ReadOptionRecord(*this, style);
        return m_records.AppendRecord(std::move(taken));
    }
    cStyleSheet* record = m_records.NewRecord();
    record->ReadOptionRecord(*this, style);
    return record;
}

// Builds the descriptor tree without touching the nodes. The arena owns the descriptors, so the
// result is valid only while the arena lives; null means the root section has no usable type.
sNodeDescriptor* TProject::ReadDescriptors(std::vector<std::unique_ptr<sNodeDescriptor>>& arena) {
    auto readNode = [&](const std::string& section, const std::string& listedName) -> sNodeDescriptor* {
        int type = ReadKeyInteger(section, "Type", -1);
        if (type == -1) return nullptr;
        arena.push_back(std::make_unique<sNodeDescriptor>());
        sNodeDescriptor* d = arena.back().get();
        d->section = section;
        // Out-of-range types become 255 instead of wrapping, where 257 would turn into 1 and pass
        // for another kind.
        d->kind = static_cast<std::uint8_t>(type < 0 || type > 255 ? 255 : type);
        d->name = HasKey(section, "Name") ? ReadKeyString(section, "Name", listedName) : listedName;
        d->record = ReadNodeRecord(ReadKeyString(section, "Style", ""));
        return d;
    };
    sNodeDescriptor* root = readNode(kRootName, kRootName);
    if (!root) return nullptr;
    root->kind = TProjectNode::ntProject;
    root->name = kRootName;

    struct Frame {
        sNodeDescriptor* d;
        int next;
        int count;
        sNodeDescriptor* tail;
    };
    auto frameFor = [&](sNodeDescriptor* d) {
        // Capped by the section's line count, so "Children" set to 1000000 in a five-line section
        // gives 5 lookups. A negative count ends the frame at once.
        int count = std::min(ReadKeyInteger(d->section, "Children", 0), sectionLines(*this, d->section));
        return Frame{d, 0, count, nullptr};
    };
    std::vector<Frame> stack{frameFor(root)};
    int nodes = 1;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.count) {
            stack.pop_back();
            continue;
        }
        // The index advances before any check, so a skipped entry can't be read again forever.
        std::string section = StripBrackets(ReadKeyIndexed(f.d->section, "Child", f.next++, ""));
        if (section.empty() || nodes >= kMaxNodes) continue;
        // A section already open above this one would make the walk loop.
        bool loops = false;
        // Only the open ancestors are compared, so a section listed under two separate groups is
        // read for both.
        for (const sNodeDescriptor* a = f.d; a; a = a->parent)
            if (a->section == section) loops = true;
        if (loops) continue;
        sNodeDescriptor* parent = f.d;
        sNodeDescriptor* c = readNode(section, section);
        if (!c) continue;
        // Below the project and groups only groups and source files belong.
        if (!canHold(parent->kind, c->kind) || c->kind == TProjectNode::ntGenerated) continue;
        ++nodes;
        c->parent = parent;
        // The tail link keeps siblings in file order without walking the chain for each child.
        if (f.tail) f.tail->nextSibling = c;
        else parent->firstChild = c;
        f.tail = c;
        if (c->kind == TProjectNode::ntGroup) stack.push_back(frameFor(c));  // f is not used after this
    }
    return root;
}

// When the file has no project root, this throws after NewProject has run, leaving an empty
// project and the previous m_projectFile.
void TProject::LoadProject(const std::string& path, const std::string& optionSetFile) {
    Unload();
    LoadFile(path);
    if (optionSetFile.empty()) NewProject();
    else NewProject(optionSetFile);
    std::vector<std::unique_ptr<sNodeDescriptor>> arena;
    sNodeDescriptor* rootDesc = ReadDescriptors(arena);
    if (!rootDesc) throw ZoltwinError(path + " is not a project file.");

    // Removes the placeholder root that NewProject made, with its view notices, before CreateNode
    // installs the loaded one.
    ClearTree();
    struct Item {
        sNodeDescriptor* d;
        TProjectNode* parent;
    };
    std::vector<Item> stack{{rootDesc, nullptr}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        // A parent is created before its children are pushed, because each child item needs the
        // parent's node pointer.
        TProjectNode* n = CreateNode(it.parent, it.d->kind, it.d->name, it.d->record);
        // Children in order: push them last first.
        std::vector<sNodeDescriptor*> kids;
        for (sNodeDescriptor* c = it.d->firstChild; c; c = c->nextSibling) kids.push_back(c);
        for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back({*k, n});
    }
    m_projectFile = path;
    Select(m_root.get());
}

// Works in two passes, because a parent lists its children's section names before those children
// are written.
void TProject::WriteNodes() {
    if (!m_root) throw ZoltwinError("No tree on project save");
    // Every node gets a section of its own: its name without brackets, made
    // unique against the other nodes, the shared sections and the records.
    std::set<std::string> used{kRootName, "Tokens", "Names", "Styles"};
    for (int i = 0; i < m_records.Count(); ++i) used.insert(m_records.RecordAt(i)->Name());
    std::map<const TProjectNode*, std::string> sections;
    sections[m_root.get()] = kRootName;
    {
        std::vector<const TProjectNode*> stack{m_root.get()};
        while (!stack.empty()) {
            const TProjectNode* n = stack.back();
            stack.pop_back();
            // Children of a source get no section name, matching the second pass, which doesn't
            // write them.
            if (n->Kind() != TProjectNode::ntSource)
                for (auto c = n->Children().rbegin(); c != n->Children().rend(); ++c) stack.push_back(c->get());
            if (n == m_root.get()) continue;
            std::string base = StripBrackets(n->Name());
            std::string name = base;
            // Three nodes named "src" get "src", "src(0)" and "src(1)". A name made only of
            // brackets strips to nothing and starts at "(0)".
            for (int k = 0; name.empty() || used.count(name); ++k) name = base + "(" + std::to_string(k) + ")";
            used.insert(name);
            sections[n] = name;
        }
    }
    auto sectionFor = [&](const TProjectNode* n) -> const std::string& {
        auto it = sections.find(n);
        if (it == sections.end()) throw ZoltwinError("No Project Node Data");
        return it->second;
    };

    struct Frame {
        const TProjectNode* n;
        std::size_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](const TProjectNode* n) {
        if (!n->Record()) throw ZoltwinError("No Project Node Data");
        const std::string& sec = sectionFor(n);
        WriteKeyInteger(sec, "Type", n->Kind());
        WriteKeyString(sec, "Style", n->Record()->Name());
        // The real name is stored only when the section name differs, as for "src" in section
        // "src(0)"; ReadDescriptors otherwise falls back to the section name.
        if (n != m_root.get() && n->Name() != sec) WriteKeyString(sec, "Name", n->Name());
        bool holds = n->Kind() == TProjectNode::ntProject || n->Kind() == TProjectNode::ntGroup;
        if (holds && !n->Children().empty()) {
            WriteKeyInteger(sec, "Children", static_cast<int>(n->Children().size()));
            int i = 0;
            for (const auto& c : n->Children()) {
                const std::string& cs = sectionFor(c.get());
                // The bracketed name may be listed because the reader strips it again: "a[1]"
                // leads to section "a1". A numbered section must be listed by its own name.
                WriteKeyIndexed(sec, "Child", i++, StripBrackets(c->Name()) == cs ? c->Name() : cs);
            }
        }
        // A source starts past its last child, so its generated files are never entered.
        stack.push_back({n, holds ? 0u : n->Children().size()});
    };
    enter(m_root.get());
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.n->Children().size()) {
            const TProjectNode* c = f.n->Children()[f.next++].get();
            enter(c);  // f is not used after this
            continue;
        }
        // Reached once the node's children are done, so their records are written before its own.
        f.n->Record()->WriteOptionRecord(*this);
        stack.pop_back();
    }
}

// An empty path means the current project file. Old sections are dropped first so removed nodes
// don't linger, and the path is remembered only after StoreFile returns.
void TProject::SaveProject(const std::string& path) {
    std::string file = path.empty() ? m_projectFile : path;
    DeleteSections();
    WriteNodes();
    StoreFile(file);
    m_projectFile = file;
}

// Appends to the list without clearing it, in tree order; a null node means the whole project.
void TProject::CollectSourceFiles(std::vector<TProjectNode*>& list, TProjectNode* node) const {
    if (!node) node = m_root.get();
    if (!node) return;
    std::vector<TProjectNode*> stack{node};
    while (!stack.empty()) {
        TProjectNode* n = stack.back();
        stack.pop_back();
        if (n->Kind() == TProjectNode::ntSource) {
            list.push_back(n);
            continue;
        }
        for (auto c = n->Children().rbegin(); c != n->Children().rend(); ++c) stack.push_back(c->get());
    }
}

// Only a path with no extension is changed: with ".prj", "app" becomes "app.prj" and "app.txt"
// stays.
std::string TProject::WithProjectExtension(const std::string& path, const std::string& ext) {
    return ExtensionOf(path).empty() ? path + ext : path;
}

// An empty result means the extension matches; otherwise the result is the message to show.
std::string TProject::CheckProjectExtension(const std::string& path, const std::string& ext) {
    if (ExtensionOf(path) == ext) return std::string();
    return path + " is not a project file.";
}

}  // namespace zoltwin
