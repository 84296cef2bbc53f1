// The project: a tree of groups, source files and generated files, each
// node with an option record, saved in a key file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/workspace.h"

namespace zoltwin {

class cStyleSheet;
class cStyleSheets;
class TProjectNode;

// What a tree view shows of the project. Every call is optional.
class IProjectView {
public:
    virtual ~IProjectView() = default;
    virtual void NodeAdded(TProjectNode*) {}
    virtual void NodeRemoved(TProjectNode*) {}
    virtual void NodeChanged(TProjectNode*) {}
    virtual void NodeSelected(TProjectNode*) {}
};

class TProjectNode {
public:
    enum Kind : std::uint8_t { ntProject = 0, ntGroup = 1, ntSource = 2, ntGenerated = 3 };
    static constexpr std::uint8_t ntFirst = ntProject;
    static constexpr std::uint8_t ntLast = ntGenerated;
    using DeleteHandler = std::function<void(TProjectNode*)>;

    TProjectNode(std::uint8_t kind, std::string name, cStyleSheet* record);
    TProjectNode(const TProjectNode&) = delete;
    TProjectNode& operator=(const TProjectNode&) = delete;

    std::uint8_t Kind() const { return m_kind; }
    const std::string& Name() const { return m_name; }
    // Names the node; its record becomes "Options_for_" + name, made unique,
    // and hidden.
    void SetName(const std::string& name, cStyleSheets* list);
    cStyleSheet* Record() const { return m_record; }
    void SetRecord(cStyleSheet* record) { m_record = record; }
    TProjectNode* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<TProjectNode>>& Children() const { return m_children; }

    // "[name]" for the project and groups, the path for source files,
    // "<path>" for generated files.
    std::string Text() const;
    int ImageIndex() const { return m_image; }
    // The node's record now holds settings of its own.
    void ShowOwnSettings();

    void SetDeleteHandler(DeleteHandler handler) { m_onDelete = std::move(handler); }

    bool HasFiles() const;
    bool HasGeneratedChild(const std::string& path) const;
    TProjectNode* AppendChild(std::unique_ptr<TProjectNode> child);
    // Deletes the children (first child first, to the bottom), then this
    // node: each node's deletion handler runs and the view hears of it.
    void DeleteSubtree(IProjectView* view);

private:
    std::uint8_t m_kind;
    std::string m_name;
    cStyleSheet* m_record;
    int m_image;
    TProjectNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TProjectNode>> m_children;
    DeleteHandler m_onDelete;
};

// A node as read from a project file, before the tree is built.
struct sNodeDescriptor {
    std::string name;
    std::uint8_t kind = TProjectNode::ntSource;
    cStyleSheet* record = nullptr;
    sNodeDescriptor* parent = nullptr;
    sNodeDescriptor* firstChild = nullptr;
    sNodeDescriptor* nextSibling = nullptr;
    std::string section;  // the section it was read from
};

class TProject : public cWorkspace {
public:
    using CreateHandler = std::function<void(TProjectNode*)>;

    static constexpr const char* kRootName = "Project";
    // A project file may describe at most this many nodes.
    static constexpr int kMaxNodes = 100000;

    explicit TProject(cStyleSheets& records, IProjectView* view = nullptr);
    ~TProject() override;

    TProjectNode* Root() const { return m_root.get(); }
    const std::string& ProjectFile() const { return m_projectFile; }
    void SetView(IProjectView* view) { m_view = view; }
    void SetCreateHandler(CreateHandler handler) { m_onCreate = std::move(handler); }
    cStyleSheets& Records() const { return m_records; }

    TProjectNode* Selected() const { return m_selected; }
    void Select(TProjectNode* node);

    // A new node under parent, its record based on the parent's; none
    // without a parent, or when the parent cannot hold that kind.
    TProjectNode* AddNode(TProjectNode* parent, const std::string& name, std::uint8_t kind);
    // Removes a node with its subtree; for the project node only its children.
    void RemoveNode(TProjectNode* node);
    // Empties the project and starts a new one named "Project".
    void NewProject();
    // Rereads the option sets from their file, then starts a new project.
    void NewProject(const std::string& optionSetFile);

    // Reads a project file into a new project; throws ZoltwinError when the
    // file cannot be read or describes no project.
    // With an option-set file, the option sets are reread first.
    void LoadProject(const std::string& path, const std::string& optionSetFile = std::string());
    // Writes the project to path (the last file when empty); throws
    // ZoltwinError on failure.
    void SaveProject(const std::string& path = std::string());

    void CollectSourceFiles(std::vector<TProjectNode*>& list, TProjectNode* node) const;

    // The project file name for a chosen one: the project extension added
    // when the name has none.
    static std::string WithProjectExtension(const std::string& path, const std::string& ext);
    // Empty when path has the project extension (exactly), else the text of
    // the error box.
    static std::string CheckProjectExtension(const std::string& path, const std::string& ext);

    // The question asked before a node is removed.
    static std::string RemoveQuestion(const TProjectNode* node);

    // Removes every "[" and "]".
    static std::string StripBrackets(const std::string& name);

private:
    TProjectNode* CreateNode(TProjectNode* parent, std::uint8_t kind, const std::string& name,
                             cStyleSheet* record);
    void ClearTree();
    sNodeDescriptor* ReadDescriptors(std::vector<std::unique_ptr<sNodeDescriptor>>& arena);
    cStyleSheet* ReadNodeRecord(const std::string& style);
    void WriteNodes();

    cStyleSheets& m_records;
    IProjectView* m_view;
    CreateHandler m_onCreate;
    std::unique_ptr<TProjectNode> m_root;
    TProjectNode* m_selected = nullptr;
    std::string m_projectFile;
};

}  // namespace zoltwin
