// The options panel's controls and the option ids they drive, page by page.
// The window binds its controls from this table; option records take their
// token names from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zoltwin {

enum class ControlClass { CheckBox, RadioGroup, MaskEdit, Edit, Other };

struct OptionBinding {
    int page;
    ControlClass control;
    const char* caption;  // caption, or hint for edits
    int id;
};

// Composite panel settings.
inline constexpr int kIdLoopsToArraySyntax = 1000;
inline constexpr int kIdLogicalOperators = 1001;
inline constexpr int kIdListingFileName = 1024;
inline constexpr int kIdUseInterfaceFiles = 1025;
inline constexpr int kIdGenerateListing = 1026;
inline constexpr int kIdTypeToPrint = 1028;
inline constexpr int kFirstCompositeId = 1000;
inline constexpr int kLastCompositeId = 1029;

// Turns an option id into the base of its token name: a check box's or radio
// group's caption, an edit's hint, "Unknown" for another control; none when
// no control drives the id.
class ITokenNamer {
public:
    virtual ~ITokenNamer() = default;
    virtual std::optional<std::string> TokenBaseName(int id) const = 0;
};

const std::vector<OptionBinding>& PanelBindings();

// The value a control takes in a fresh option set: the one that leaves the
// translator's switches at their defaults, so that it puts nothing on the
// command line.
int PanelDefaultValue(int id);

class TPanelBindingTable : public ITokenNamer {
public:
    std::optional<std::string> TokenBaseName(int id) const override;
};

// The process-wide table used when no window supplies its own binding.
const TPanelBindingTable& DefaultTokenNamer();

}  // namespace zoltwin
