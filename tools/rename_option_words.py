#!/usr/bin/env python3
"""Renames the option words once named after their switch letters.

Run from the top of a checkout (or name the folders to walk): every whole
word OLD in the C++ sources, tests and docs becomes NEW. Safe to run again,
for instance on a branch that still uses the old names after a merge.
"""
import pathlib
import re
import sys

RENAMES = [
    ("OPTON_B", "SPARE_EB"),
    ("OPTON_C", "LOOPOPTFIRST"),
    ("OPTON_C_GIVEN", "LOOPOPTFIRST_GIVEN"),
    ("OPTON_C_USER", "LOOPOPTFIRST_USER"),
    ("OPTON_G", "IFGOTOBLOCK"),
    ("OPTON_H", "KEEPINCLUDE"),
    ("OPTON_H_GIVEN", "KEEPINCLUDE_GIVEN"),
    ("OPTON_I", "INCDECLS"),
    ("OPTON_J", "MATMULKERNEL"),
    ("OPTON_K", "SPARE_EK"),
    ("OPTON_K_G", "SPARE_EK_G"),
    ("OPTON_L", "IFLOOPTODO"),
    ("OPTON_O", "ONETRIP"),
    ("OPTON_P", "COLLAPSE"),
    ("OPTON_Q", "SPARE_EQ"),
    ("OPTON_S", "SYNCMERGE"),
    ("OPTON_T", "WHOLENEST"),
    ("OPTON_W", "ALLOCTEMPS"),
    ("OPTON_Z", "OPTLEVEL3"),
    ("OPTON_0", "ALLSHORT"),
    ("OPTON_1", "F90INPUT"),
    ("OPTON_2", "SPARE_E2"),
    ("OPTON2_A", "PROGRESS"),
    ("OPTON2_C", "KEEPCASE"),
    ("OPTON2_C2", "SPARE_GC"),
    ("OPTON2_Q", "EQVREMOVE"),
    ("OPTON2_R", "SPARE_GR"),
    ("OPTON2_R_U", "SPARE_GR_U"),
    ("OPTON2_R_G", "SPARE_GR_G"),
    ("OPTON2_5", "FORALLGEN"),
    ("OPTON2_9", "NESTXFORM"),
    ("F90_C", "EXTF77"),
    ("F90_D", "F90DECLS"),
    ("F90_G", "SPARE_XG"),
    ("F90_Q", "STRUCTSYNTAX"),
    ("F90_R", "AGGRVECTOR"),
    ("F90_S", "CGOTOCASE"),
    ("F90_T", "IFCHAINCASE"),
    ("F90_U", "SPARE_XU"),
    ("F90_V", "SPARE_XV"),
    ("F90_W", "MODULEALL"),
    ("F90_X", "CYCLEEXIT"),
    ("F90_Y", "USEONLY"),
    ("F90_Z", "VENDOREXT"),
    ("F90_3", "SPARE_X3"),
    ("F90_5", "F90FORMAT"),
    ("XON_B", "SYMSUBTEST"),
    ("XON_D", "DEADNOLAST"),
    ("XON_E", "NESTTABLES"),
    ("XON_F", "F90STYLE"),
    ("XON_H", "KEEPDOWHILE"),
    ("XON_I", "WHEREINDEX"),
    ("XON_P", "FOLDPROMOTED"),
    ("XON_R", "SPARE_XONR"),
    ("XON_S", "DROPPARENS"),
    ("XON_T", "SPARE_XONT"),
    ("XON_W", "WHILETODO"),
    ("XON_X", "PROMOTEREAL"),
    ("XON_Y", "WRAPAROUND"),
    ("XON_Z", "SIMPLIFY"),
    ("XON_1", "IFLOOPNOTES"),
    ("XON_2", "EARLYPRUNE"),
    ("XON_3", "VECTORCSE"),
    ("XON_4", "FOLDVECTEMPS"),
    ("XON_5", "BRANCHMASKS"),
    ("XON_6", "FLOWDEPTEST"),
    ("XON_8", "SYNCHOIST"),
    ("XON2_C", "CONSTPROP"),
    ("XON2_E", "FUSION"),
    ("XON2_F", "LISTFUNCS"),
    ("XON2_H", "SPARE_XON2H"),
    ("XON2_P", "CONSTPRUNE"),
    ("XON2_U", "POSTUNROLL"),
    ("XON2_V", "SPARE_XON2V"),
    ("XON2_W", "CONDDEP"),
    ("XON2_W_U", "CONDDEP_U"),
    ("XON2_W_G", "CONDDEP_G"),
    ("XON2_Y", "PATHCHECK"),
    ("XON2_0", "ROLLBACK"),
    ("XON2_3", "UNSWITCH"),
    ("XON2_4", "SCALDEADSTORE"),
    ("XON2_8", "FUSEACROSS"),
    ("LSTON_B", "LINENUMBERS"),
    ("LSTON_D", "LISTOUTPUT"),
    ("LSTON_E", "MSGCOUNTS"),
    ("LSTON_H", "LISTSOURCE"),
    ("LSTON_I", "LISTINCLUDE"),
    ("LSTON_J", "FULLFILENAME"),
    ("LSTON_N", "LISTCOPIED"),
    ("LSTON_P", "LOOPTABLE"),
    ("LSTON_R", "LISTLOOPS"),
    ("LSTON_S", "SUMMARYONLY"),
    ("LSTON_T", "SHORTHEADING"),
    ("LSTON_U", "HOLDMESSAGES"),
    ("LSTON_X", "FULLHEADING"),
    ("LSTON_5", "CALLCHECK"),
    ("LSTON_7", "BANNERS"),
    ("LSTON_8", "UNHANDLEDMSG"),
    ("LSTON_9", "FLOWNOTES"),
    ("TDYON_A", "MOVECOMMENTS"),
    ("TDYON_B", "SUBSCOMMA"),
    ("TDYON_C", "ARGCOMMA"),
    ("TDYON_D", "INDENTDO"),
    ("TDYON_E", "SPACEASSIGN"),
    ("TDYON_F", "FORMATSLAST"),
    ("TDYON_G", "SUBSPARENS"),
    ("TDYON_H", "OWNCONTINUE"),
    ("TDYON_I", "INDENTIF"),
    ("TDYON_J", "SPACEPOWCAT"),
    ("TDYON_K", "SPACELOGICAL"),
    ("TDYON_M", "SQUEEZE"),
    ("TDYON_N", "SPACEPARENS"),
    ("TDYON_O", "SPACERELOPS"),
    ("TDYON_P", "SPACEADD"),
    ("TDYON_Q", "SPACEIFREL"),
    ("TDYON_R", "ROUTINELIST"),
    ("TDYON_S", "SPACESUBSOPS"),
    ("TDYON_T", "SPACEMUL"),
    ("TDYON_U", "UNITFMT"),
    ("TDYON_V", "SPACEKEYEQ"),
    ("TDYON_W", "INDENTWHERE"),
    ("TDYON_1", "USEENDDO"),
    ("TDYON_1B", "USEENDDO_ASKED"),
    ("TDYON_2", "ALIGNASSIGN"),
    ("MEMOPT_A", "COMMONREORDER"),
    ("MEMOPT_O", "PADAFTER"),
    ("MEMOPT_P", "COMMONPAD"),
    ("MEMOPT_Q", "EXTENTPAD"),
]

SUFFIXES = {".h", ".cpp", ".md", ".sh", ".txt"}


def main(folders):
    table = dict(RENAMES)
    pattern = re.compile(r"\b(" + "|".join(sorted(table, key=len, reverse=True)) + r")\b")
    changed = 0
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if not path.is_file() or (path.suffix not in SUFFIXES and path.name != "stdout"):
                continue
            text = path.read_text(encoding="utf-8", errors="surrogateescape")
            new = pattern.sub(lambda m: table[m.group(1)], text)
            if new != text:
                path.write_text(new, encoding="utf-8", errors="surrogateescape")
                changed += 1
    print(f"{changed} files changed")


if __name__ == "__main__":
    main(sys.argv[1:] or ["translator", "tests", "frontend", "docs"])
