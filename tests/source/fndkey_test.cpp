// Keyword finder: executable keywords from the keyword text.
#include "source/fndkey.h"

#include <string>

#include "core/stmtbuf.h"
#include "support/fixture.h"

namespace zolt {
namespace {

// Puts statement texts into STMT.keyword, where FNDKEY looks since it takes no argument, and
// checks the number returned, 0 standing for no executable keyword. One test goes through the
// keywords, the other through texts whose beginnings overlap.
class FndkeyTest : public test::ZoltTest {
protected:
    static int find(std::string_view text) {
        // The field holds 20 characters: longer texts are cut, and shorter ones padded with blanks
        // so that nothing of the previous text stays. DEFINEFILE1(10,10,U,I) has 22 and loses its
        // last two.
        std::string k(text.substr(0, 20));
        k.resize(20, ' ');
        std::copy(k.begin(), k.end(), STMT.keyword);
        return FNDKEY();
    }
};

TEST_F(FndkeyTest, EveryExecutableKeyword) {
    struct Case {
        const char* text;
        int result;
    };
    const Case cases[] = {
        {"CALLSUB(X)", 1},      {"IF(A.GT.B)X=1", 2},   {"GOTO10", 3},        {"CONTINUE", 4},
        {"DO10I=1,N", 5},       {"WHERE(A>0)A=1", 6},   {"READ(5,*)X", 7},    {"WRITE(6,*)X", 8},
        {"PRINT*,X", 9},        {"REWIND5", 10},        {"PAUSE", 11},        {"ASSIGN10TOI", 12},
        {"BACKSPACE5", 13},     {"ENDFILE5", 14},       {"OPEN(5,FILE=F)", 15}, {"CLOSE(5)", 16},
        {"INQUIRE(5,EXIST=L)", 17}, {"RETURN", 18},     {"STOP", 19},         {"END", 20},
        {"ACCEPT*,X", 101},     {"DEFINEFILE1(10,10,U,I)", 102}, {"FIND(1'N)", 103},
        {"ENCODE(4,1,C)X", 104}, {"DECODE(4,1,C)X", 105}, {"ALLOCATE(A(N))", 106},
        {"DEALLOCATE(A)", 107}, {"EXIT", 119},          {"CYCLE", 120},       {"SELECTCASE(I)", 121},
        {"CONTAINS", 122},      {"NULLIFY(P)", 123},    {"TYPE*,X", 108},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.text), c.result) << c.text;
    // Ties the table to the keyword count, so a keyword added without a row here fails.
    EXPECT_EQ(std::size(cases), static_cast<std::size_t>(EXECKEY_COUNT));
}

TEST_F(FndkeyTest, OrderSettlesOverlaps) {
    // ENDFILE also begins with END, so the longer keyword has to win; ENDIF, ENDDO and ENDWHERE
    // have no number of their own and come out as END.
    EXPECT_EQ(find("ENDFILE"), 14);
    EXPECT_EQ(find("ENDIF"), 20);
    EXPECT_EQ(find("ENDDO"), 20);
    EXPECT_EQ(find("ENDWHERE"), 20);
    EXPECT_EQ(find("DOWHILE(X)"), 5);
    EXPECT_EQ(find("DEFINEFILE"), 102);
    EXPECT_EQ(find("DEFINE"), 0);
    EXPECT_EQ(find("INTEGERX"), 0);
    EXPECT_EQ(find("DATAX/1/"), 0);
    EXPECT_EQ(find("X=1"), 0);
    EXPECT_EQ(find("call"), 0);  // the keyword text is upper case
}

}  // namespace
}  // namespace zolt
