// The record of a run's files: records found by key whichever was asked
// last, a reset forgetting every one, and temporaries dropped one by one.
#include "core/runfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolt {
namespace {

TEST(RunFileRecordTest, RecordsFoundByKeyAndForgottenAtReset) {
    resetRunFiles();
    enterRunFile("/d/a_I.f90", "a_I.f90", RunFileKind::Generated, "x.f");
    enterRunFile("/d/b_I.f90", "b_I.f90", RunFileKind::Generated, "x.f");
    // Asked in turns, each key keeps finding its own record.
    for (int round = 0; round < 2; ++round) {
        for (const char* key : {"/d/a_I.f90", "/d/b_I.f90", "/d/b_I.f90", "/d/a_I.f90"}) {
            const RunFile* f = findRunFile(key);
            ASSERT_NE(f, nullptr) << key;
            EXPECT_EQ("/d/" + f->name, key);
        }
    }
    EXPECT_EQ(findRunFile("/d/c_I.f90"), nullptr);
    noteMadeFile("/d/b_I.f90");
    EXPECT_TRUE(findRunFile("/d/b_I.f90")->made);
    EXPECT_FALSE(findRunFile("/d/a_I.f90")->made);

    // After a reset the last key asked names no record, and a record
    // entered again under it is the new one.
    resetRunFiles();
    EXPECT_EQ(findRunFile("/d/a_I.f90"), nullptr);
    EXPECT_EQ(findRunFile("/d/b_I.f90"), nullptr);
    enterRunFile("/d/b_I.f90", "b_I.f90", RunFileKind::Output, "y.f");
    ASSERT_NE(findRunFile("/d/b_I.f90"), nullptr);
    EXPECT_EQ(findRunFile("/d/b_I.f90")->owner, "y.f");
    EXPECT_EQ(findRunFile("/d/b_I.f90")->kind, RunFileKind::Output);
    resetRunFiles();
}

TEST(RunFileRecordTest, TemporariesDroppedWhateverTheirOrder) {
    resetRunFiles();
    for (const char* t : {"t1", "t2", "t3", "t2"}) noteTemporary(t);
    dropTemporary("t3");
    dropTemporary("t1");
    EXPECT_EQ(RUNF.TEMPS, (std::vector<std::string>{"t2", "t2"}));
    dropTemporary("t2");
    EXPECT_EQ(RUNF.TEMPS, (std::vector<std::string>{"t2"}));
    dropTemporary("none");
    dropTemporary("t2");
    EXPECT_TRUE(RUNF.TEMPS.empty());
    resetRunFiles();
}

}  // namespace
}  // namespace zolt
