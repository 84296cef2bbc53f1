/*
 * Routes requests for files and pages to the tab viewer registered under a project node kind.
 * Opening, closing and editor lookup go through Viewer, which throws std::logic_error for a kind
 * out of range or without a viewer, so a kind has to be registered before its first use.
 */
#include "views/viewmaster.h"

#include <stdexcept>

#include "project/project.h"

namespace zoltwin {

namespace {

// A broken precondition is a programming error; it names its condition.
void Require(bool holds, const char* condition) {
    if (!holds) throw std::logic_error(std::string("Assertion failed: ") + condition);
}

void RequireKind(std::uint8_t type) {
    Require(TProjectNode::ntFirst <= type && type <= TProjectNode::ntLast,
            "(TProjectNode::ntFirst<=type)&&(type<=TProjectNode::ntLast)");
}

}  // namespace

void TViewMaster::RegisterViewer(std::uint8_t kind, TViewerControl* viewer) {
    RequireKind(kind);
    // The handler is installed before pages are opened, because a viewer copies it into a page
    // when it creates that page.
    viewer->SetOnMouseDown(m_onMouseDown);
    _list[kind] = viewer;
}

TViewerControl* TViewMaster::Viewer(std::uint8_t type) const {
    RequireKind(type);
    Require(_list[type] != nullptr, "_list[type]!=(TViewerControl*)0");
    return _list[type];
}

bool TViewMaster::OpenFile(std::uint8_t kind, const std::string& name) {
    TViewerControl* v = Viewer(kind);
    bool ok = v->OpenFile(name);
    // The page is looked up by name because it may have been open already. Its kind later decides
    // whether it can be refreshed from its file.
    if (TViewerSheet* s = v->GetSheet(name)) s->SetType(kind);
    return ok;
}

bool TViewMaster::OpenSpecial(std::uint8_t kind, const std::string& caption) {
    TViewerControl* v = Viewer(kind);
    bool ok = v->OpenSpecial(caption);
    if (TViewerSheet* s = v->GetSheet(caption)) s->SetType(kind);
    return ok;
}

bool TViewMaster::CloseFile(std::uint8_t kind, const std::string& name) { return Viewer(kind)->CloseFile(name); }

QPlainTextEdit* TViewMaster::GetEdit(std::uint8_t kind, const std::string& caption) const {
    return Viewer(kind)->GetEdit(caption);
}

}  // namespace zoltwin
