// USE lines of a unit whose declarations are written in Fortran 90 form
// (the kind module, the modules made from include files and one module per
// COMMON block), and the COMMON-block modules themselves: the module file
// and beside it a description file that records the block in Fortran 77
// form, so that later units and runs can recognise the module.
#pragma once

#include <string>

namespace zolt {

// The unit's USE lines; entry is the XIL entry the caller stands at.
void F90DCLUS(int entry);

// One USE line per COMMON block turned into a module; writes the module
// first when no usable one exists.
void F90DCUSE();

// The module file and the description file of block b (COMMON table run
// k); false when either could not be written (message 41): nothing is
// then listed, and the block stays an ordinary COMMON block.
bool F90MAKMD(int b, int k);

// The type declarations of the members of a module.
void F90DCMOD(const int* members, int n);

// The kind module's USE statement (upper case unless lowerKeyword and the
// keyword case is lower).
void kindUseStatement(bool lowerKeyword);

// The block's COMMON statement inside its module, so that units that keep
// the block as COMMON share its storage with the module's users; none when
// a member has an initial value.
void moduleCommon(int b, const int* members, int n);

// A three-line comment box with the title, written straight to the output
// (counted as one output line) and to the listing.
void commentBox(const char* title);

// The banner line of generated files: the comment character, "...Created
// by ", the product, version and date fields.
std::string createdBanner(char commentChar);

// The module name of COMMON block b: its bare name lowered and "_C"
// ("b_lank_C" for blank COMMON); empty when b has no name.
std::string commonModuleName(int b);

// The block's name without its slashes, as stored.
std::string bareBlockName(int b);

// The fixed-form layout (comment character C, margin at most 66) and no
// listing copy, for the life of the object.
class FixedLayout {
public:
    FixedLayout();
    ~FixedLayout();
    FixedLayout(const FixedLayout&) = delete;
    FixedLayout& operator=(const FixedLayout&) = delete;

private:
    bool freeOut_, listCopy_;
    int margin_, width_;
    std::string marks_;
    char uc_, lc_;
};

}  // namespace zolt
