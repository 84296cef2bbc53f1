// Picks the viewer of a project node kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "views/viewercontrol.h"

namespace zoltwin {

// Holds one viewer for each node kind and forwards page requests to it. The viewers are not owned
// and have to outlive their use here.
class TViewMaster {
public:
    explicit TViewMaster(TViewerSheet::MouseDown onMouseDown) : m_onMouseDown(std::move(onMouseDown)) {}

    void RegisterViewer(std::uint8_t kind, TViewerControl* viewer);
    bool OpenFile(std::uint8_t kind, const std::string& name);
    bool CloseFile(std::uint8_t kind, const std::string& name);
    bool OpenSpecial(std::uint8_t kind, const std::string& caption);
    QPlainTextEdit* GetEdit(std::uint8_t kind, const std::string& caption) const;
    TViewerControl* Viewer(std::uint8_t kind) const;

private:
    // Indexed directly by the kind, so kinds must stay below 4. An entry is null until registered,
    // and Viewer refuses a null one.
    std::array<TViewerControl*, 4> _list{};
    TViewerSheet::MouseDown m_onMouseDown;
};

}  // namespace zoltwin
