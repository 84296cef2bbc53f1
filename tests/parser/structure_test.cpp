// Vendor STRUCTURE definitions and RECORD declarations.
#include "parser/structure.h"

#include <string>
#include <vector>

#include "core/symbits.h"
#include "core/sftb.h"
#include "core/tokens.h"
#include "parser/declpart_fixture.h"

namespace zolt {
namespace {

// Fixture for vendor structures; the tests parse whole subprograms and then follow the symbol
// table to member lists and layouts.
class StructureTest : public test::DeclPart {
protected:
    // Finds a structure by name, kind and vendor mark together, since the same name may also
    // belong to another symbol. Returns 0 when there is none, so callers check the result before
    // using it as an index.
    static int structure(const std::string& name) {
        for (int s = 2; s <= SYM.SYMCNT; ++s)
            if (symName(s) == name && SYM.Kd[s] == KSTRUC && symBit(3, s, BS3VAXST)) return s;
        return 0;
    }
};

TEST_F(StructureTest, MembersAndNestedFields) {
    parse("SUBROUTINE S\nSTRUCTURE /POINT/\nREAL X\nSTRUCTURE /INNER/ A, B(10)\nINTEGER K, L\n"
          "END STRUCTURE\nREAL Y\nEND STRUCTURE\nRECORD /POINT/ P\nEND\n");
    EXPECT_TRUE(messages().empty());
    const int point = structure("POINT"), inner = structure("INNER");
    ASSERT_GT(point, 0);
    ASSERT_GT(inner, 0);
    // The nested structure adds its fields A and B to the outer list at the place where it stands,
    // between X and Y. Its own members K and L appear only in the list of INNER.
    EXPECT_EQ(sftNames(SYM.Dlen[point]), (std::vector<std::string>{"X", "A", "B", "Y"}));
    EXPECT_EQ(sftNames(SYM.Dlen[inner]), (std::vector<std::string>{"K", "L"}));
    EXPECT_EQ(SYM.Equv[point], 0);  // no UNION
    EXPECT_EQ(SYM.Strcu[sym("P")], point);
}

TEST_F(StructureTest, UnionLayoutKept) {
    parse("SUBROUTINE S\nSTRUCTURE /A/\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL R\nEND MAP\nEND UNION\n"
          "END STRUCTURE\nEND\n");
    const int a = structure("A");
    ASSERT_GT(a, 0);
    EXPECT_EQ(sftTokens(SYM.Equv[a]), (std::vector<int>{SM_STRUCT, SM_UNION, SM_MAP, SM_ENDMAP, SM_MAP, SM_ENDMAP,
                                                      SM_ENDUNION, SM_ENDSTRUCT}));
}

TEST_F(StructureTest, UnionAfterNestedStructureKept) {
    // A nested structure's END STRUCTURE does not end the outer level's
    // search for a UNION of its own.
    parse("SUBROUTINE S\nSTRUCTURE /A/\nSTRUCTURE /B/ F\nINTEGER J\nEND STRUCTURE\nUNION\nMAP\nINTEGER I\n"
          "END MAP\nEND UNION\nEND STRUCTURE\nEND\n");
    EXPECT_TRUE(messages().empty());
    const int a = structure("A");
    ASSERT_GT(a, 0);
    EXPECT_EQ(sftTokens(SYM.Equv[a]), (std::vector<int>{SM_STRUCT, SM_STRUCT, SM_ENDSTRUCT, SM_UNION, SM_MAP,
                                                      SM_ENDMAP, SM_ENDUNION, SM_ENDSTRUCT}));
    // B has no UNION of its own, so no layout is kept for it, although it appears in that of A.
    EXPECT_EQ(SYM.Equv[structure("B")], 0);
}

TEST_F(StructureTest, UnionAndMapNumbers) {
    // Union numbers count the UNIONs of the outermost structure, map
    // numbers the MAPs of their union; a nested structure's fields outside
    // its own unions carry 0.
    parse("SUBROUTINE S\nSTRUCTURE /A/\nINTEGER H\nUNION\nMAP\nINTEGER I\nEND MAP\nMAP\nREAL R\n"
          "STRUCTURE /B/ F\nINTEGER J\nUNION\nMAP\nINTEGER M\nEND MAP\nEND UNION\nEND STRUCTURE\n"
          "END MAP\nEND UNION\nREAL T\nEND STRUCTURE\nEND\n");
    EXPECT_TRUE(messages().empty());
    struct Field {
        const char* name;
        int mapno;
    };
    // A number is 1000 times the union plus the map: R is in the second map of the first union,
    // 1002, and M in the first map of the second, 2001. B and its field F take the number of the
    // map they stand in, while J, inside B but outside its union, has 0.
    for (const Field& f : std::vector<Field>{{"H", 0}, {"I", 1001}, {"R", 1002}, {"F", 1002}, {"B", 1002},
                                             {"J", 0}, {"M", 2001}, {"T", 0}}) {
        int s = 0;
        for (int k = 2; k <= SYM.SYMCNT; ++k)
            if (symName(k) == f.name) s = k;
        ASSERT_GT(s, 0) << f.name;
        EXPECT_EQ(SYM.Mapno[s], f.mapno) << f.name;
    }
}

TEST_F(StructureTest, Faults) {
    // The faults are, in order: a name without slashes, a field list on an outermost structure, a
    // member defined twice, a RECORD of an unknown structure, and text after END STRUCTURE.
    expectMessages({
        {"SUBROUTINE S\nSTRUCTURE POINT\nEND STRUCTURE\nEND\n", {294}},
        {"SUBROUTINE S\nSTRUCTURE /S/ X\nEND STRUCTURE\nEND\n", {294}},
        {"SUBROUTINE S\nSTRUCTURE /A/\nINTEGER N\nREAL N\nEND STRUCTURE\nEND\n", {548}},
        {"SUBROUTINE S\nSTRUCTURE /A/\nREAL X\nEND STRUCTURE\nRECORD /NOPE/ P\nEND\n", {293, 127}},
        {"SUBROUTINE S\nSTRUCTURE /A/\nREAL X\nEND STRUCTURE X\nEND\n", {289}},
    });
}

TEST_F(StructureTest, CapacitiesChecked) {
    // Twenty levels, and ninety-nine fields on one nested statement.
    std::string deep = "SUBROUTINE S\nSTRUCTURE /L0/\n";
    // Together with L0 this opens one level more than STRUCT_LEVELS. The structures are left
    // unclosed, and still the capacity message is the only one.
    for (int k = 1; k <= STRUCT_LEVELS; ++k) deep += "STRUCTURE /L" + std::to_string(k) + "/ F" + std::to_string(k) + "\n";
    parse(deep + "END\n");
    EXPECT_EQ(messages(), (std::vector<int>{11}));
    std::string wide = "SUBROUTINE S\nSTRUCTURE /A/\nSTRUCTURE /B/ F1";
    // F1 is already written, so the list ends one field above the limit.
    for (int k = 2; k <= STRUCT_FIELDS + 1; ++k) {
        wide += ",";
        // Starts a continuation line at every tenth field to keep the lines short: five blanks put
        // the asterisk in column 6, where fixed-form source expects the continuation mark.
        if (k % 10 == 0) wide += "\n     *";
        wide += "F" + std::to_string(k);
    }
    parse(wide + "\nEND STRUCTURE\nEND STRUCTURE\nEND\n");
    EXPECT_EQ(messages(), (std::vector<int>{11}));
}

}  // namespace
}  // namespace zolt
