/*
 * Describes the options panel as data, with the option id as the key throughout. A table gives the
 * page, control class, caption and id of each control; PanelDefaultValue turns an id into a
 * starting value, and TokenBaseName turns it into a caption. Ids from 1 up to but not including
 * kSlotListing are switch slots themselves, while others stand for controls whose value is mapped
 * case by case.
 */
#include "options/bindings.h"

#include "options/cmd.h"

namespace zoltwin {

// Built on the first call and shared by reference afterwards. The first number of a row is the
// page, 0 to 4, following the group comments.
const std::vector<OptionBinding>& PanelBindings() {
    using C = ControlClass;
    // Captions are data as well as labels: TokenBaseName returns them letter for letter, so
    // changing one, even the blank that ends "TYPE to PRINT ", changes its result. Ids must stay
    // unique, since that lookup stops at the first match.
    static const std::vector<OptionBinding> table = {
        // General
        {0, C::RadioGroup, "Input Format", 20},
        {0, C::CheckBox, "Output File", 47},
        // Transformations
        {1, C::CheckBox, "F77 declarations to F90 declarations", 1},
        {1, C::CheckBox, "IF..GO TO loops to DO and DO WHILE", 9},
        {1, C::CheckBox, "GOTOs in loops to CYCLE and EXIT", 16},
        {1, C::CheckBox, "Block IF to CASE", 14},
        {1, C::CheckBox, "Computed GOTO to CASE", 13},
        {1, C::CheckBox, "VAX Structures to derived types", 7},
        {1, C::CheckBox, "DATA to initialization expressions", 4},
        {1, C::CheckBox, "TYPE to PRINT ", 1028},
        {1, C::CheckBox, "COMMON blocks to MODULEs", 10},
        {1, C::CheckBox, "Include files to MODULE files", 5},
        {1, C::RadioGroup, "Loops To F90 array syntax", 1000},
        {1, C::CheckBox, "Generate Interface Files", 3},
        {1, C::RadioGroup, "USE Interface Files", 1025},
        {1, C::CheckBox, "D in column 1 is a comment", 8},
        {1, C::RadioGroup, "Analyze Data Dependencies", 1023},
        {1, C::CheckBox, "Non-Standard F90 extensions", 84},
        // Output Formatting
        {2, C::RadioGroup, "Output Format", 21},
        {2, C::CheckBox, "After commas in array subscripts", 24},
        {2, C::CheckBox, "After commas in argument lists", 25},
        {2, C::CheckBox, "Around Equal Signs", 27},
        {2, C::CheckBox, "Around Subscript Parentheses", 29},
        {2, C::CheckBox, "Around Non-subscript Parentheses", 36},
        {2, C::CheckBox, "Around + and - operators", 38},
        {2, C::CheckBox, "Around * and / operators", 42},
        {2, C::CheckBox, "Around ** and // operators", 32},
        {2, C::CheckBox, "Around = in key word lists", 44},
        {2, C::RadioGroup, "Around Logical and Relational Operators", 1001},
        {2, C::CheckBox, "Terminate DO loops with ENDDO", 48},
        {2, C::CheckBox, "Add UNIT= and FMT=", 43},
        {2, C::CheckBox, "Move FORMATs before END", 28},
        {2, C::CheckBox, "Insert CONTINUEs", 30},
        {2, C::CheckBox, "Move inline comments as needed", 23},
        {2, C::CheckBox, "Generate Called Routine List", 40},
        {2, C::CheckBox, "Align = in assignments", 49},
        {2, C::CheckBox, "Convert To Lower Case", 34},
        {2, C::CheckBox, "Squeeze 2 line statement into one", 35},
        {2, C::MaskEdit, "Maximun output line length", 61},
        // Output Formatting Parameters
        {3, C::CheckBox, "Labels", 1002},
        {3, C::MaskEdit, "Labels start with this number", 1003},
        {3, C::MaskEdit, "Label number increment by", 1004},
        {3, C::CheckBox, "FORMATs", 1005},
        {3, C::MaskEdit, "FORMAT Labels start with this number", 1006},
        {3, C::MaskEdit, "Format number increment by", 1007},
        {3, C::CheckBox, "DO loop bodies", 1008},
        {3, C::MaskEdit, "DO loop bodies indent", 1009},
        {3, C::CheckBox, "IF blocks", 1010},
        {3, C::MaskEdit, "IF block Indent", 1011},
        {3, C::CheckBox, "WHERE blocks", 1012},
        {3, C::MaskEdit, "WHERE block indent", 1013},
        {3, C::CheckBox, "Continued Lines", 1014},
        {3, C::MaskEdit, "Continued Line indent", 1015},
        {3, C::MaskEdit, "Maximun Indent Column", 1016},
        {3, C::RadioGroup, "Justification", 1017},
        {3, C::MaskEdit, "Column number to align labels to", 1018},
        {3, C::RadioGroup, "Continuation Line Characters", 1019},
        {3, C::MaskEdit, "Character For Continuation Column", 1020},
        {3, C::CheckBox, "Enabled", 1021},
        {3, C::MaskEdit, "Inline Comments start at column", 1022},
        // Listing
        {4, C::RadioGroup, "Generate Listing", 1026},
        {4, C::CheckBox, "Input source lines", 68},
        {4, C::CheckBox, "Translated Code", 72},
        {4, C::CheckBox, "Extent and disposition of loops in source", 78},
        {4, C::CheckBox, "Input line number in Columns 73-80", 62},
        {4, C::CheckBox, "Included Lines", 69},
        {4, C::CheckBox, "Informational Messages", 73},
        {4, C::CheckBox, "Translation Diagonistic messages", 67},
        {4, C::CheckBox, "Event Summary", 65},
        {4, C::CheckBox, "Loop Summary", 74},
        {4, C::CheckBox, "Fatal and Internal Error Messages", 66},
        {4, C::CheckBox, "Syntax Errors Messages", 81},
        {4, C::CheckBox, "Warning Messages", 80},
        {4, C::CheckBox, "Potential Programming Mistakes warning messages", 75},
        {4, C::CheckBox, "Undefined Variable warning messages", 82},
        {4, C::CheckBox, "Data Dependency Conflict messages", 63},
        {4, C::CheckBox, "For Terminal Listing (80 columns)", 77},
        {4, C::MaskEdit, "length of page for listings", 85},
    };
    return table;
}

namespace {

// The default of a switch slot: a toggle's on/off or an integer's value; for
// pairs the first number, or with second set the second.
int slotDefault(int slot, bool second = false) {
    // Takes the first entry for the slot; a slot the table lacks counts as 0, the same as off.
    for (const SwitchSlot& s : SwitchSlotTable())
        if (s.slot == slot) return second ? s.def2 : s.def;
    return 0;
}

}  // namespace

int PanelDefaultValue(int id) {
    // Here the id is the slot number itself and needs no mapping. The cases below answer in the
    // control's own terms: 0 or 1 for a check box, the position counted from 0 for a radio group,
    // the number for an edit field.
    if (id >= 1 && id < kSlotListing) return slotDefault(id);
    switch (id) {
    case kIdLoopsToArraySyntax: return 1;   // "Conservatively": 15 on, 12 off
    case kIdLogicalOperators: return 2;     // "When alone in an IF statement": 39 on
    case 1002: case 1005: return 0;         // no renumbering
    // Starting at 10 in steps of 10 gives labels 10, 20, 30; the next two cases give FORMAT labels
    // 1000, 1010, 1020.
    case 1003: case 1004: return 10;
    case 1006: return 1000;
    case 1007: return 10;
    case 1008: case 1010: case 1012: case 1014: return 1;  // indentation on
    // The indent amounts come from switch slots and so follow SwitchSlotTable, while the on/off
    // boxes above are fixed at 1.
    case 1009: return slotDefault(53);
    case 1011: return slotDefault(54);
    case 1013: return slotDefault(55);
    case 1015: return slotDefault(56);
    case 1016: return slotDefault(58);
    case 1017: {  // "Left" 1, "Right" 2, "None" 0 in the switch
        // Slot 51 is a pair: the second number, read here, is the side, and the first is the
        // column that id 1018 returns. The switch and the radio group count differently, so side 1
        // gives choice 0, side 2 gives choice 1, and 0 or anything else gives choice 2.
        const int side = slotDefault(51, true);
        return side == 1 ? 0 : side == 2 ? 1 : 2;
    }
    case 1018: return slotDefault(51);
    case 1019: return 0;                    // "Numbered"
    // The character is returned as its code, which is 38 for '&' in ASCII.
    case 1020: return '&';
    case 1021: return 1;
    case 1022: return slotDefault(59);
    case 1023: return 0;                    // "Always": 11 and 2 on
    case kIdUseInterfaceFiles: return 2;    // "Always Insert USE Statements": 18 on
    case kIdGenerateListing: return 0;      // "Never"
    // The box is the opposite of slot 83: slot on gives 0, unchecked, and slot off gives 1,
    // checked.
    case kIdTypeToPrint: return slotDefault(83) ? 0 : 1;
    default: return 0;
    }
}

// Scans the table for the id. A row whose class is none of the three listed gives "Unknown", while
// an id with no row gives nullopt, so callers can tell the two apart.
std::optional<std::string> TPanelBindingTable::TokenBaseName(int id) const {
    for (const OptionBinding& b : PanelBindings()) {
        if (b.id != id) continue;
        switch (b.control) {
        case ControlClass::CheckBox:
        case ControlClass::RadioGroup:
        case ControlClass::MaskEdit: return std::string(b.caption);
        default: return std::string("Unknown");
        }
    }
    return std::nullopt;
}

// One const object serves all callers, since the lookup reads only the static table. It is made on
// the first call and lasts until the program ends.
const TPanelBindingTable& DefaultTokenNamer() {
    static const TPanelBindingTable table;
    return table;
}

}  // namespace zoltwin
