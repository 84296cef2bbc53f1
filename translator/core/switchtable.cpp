/*
 * Builds the tables of letter switches, keywords, command-line options and directives, and
 * searches, applies and lists them. Small builders such as v, no and whenOn make stores, and row
 * wraps a list of stores with a letter and its help; each table is built once, on first use. A
 * letter is found with findLetter and its row carried out by applyStores, which writes the shared
 * OPT in store order. The catalogue and the help text walk the same tables and take defaults from
 * a fresh set of words, not from OPT. Row order carries meaning in the keyword and option tables.
 */
#include "core/switchtable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/xilbits.h"

namespace zolt {

namespace {

using W = OptionWords;
using When = WordStore::When;
using Kind = WordStore::Kind;
using Stores = std::vector<WordStore>;

// ---- Building stores.

WordStore logical(LogicalWord w, Kind kind) {
    // The fields not set here keep the defaults of WordStore; whenOn, whenOff and unless add a
    // condition to the finished store afterwards.
    WordStore s;
    s.kind = kind;
    s.logical = w;
    return s;
}
// A Value store takes the state of the switch itself: OPTON=D writes true to DEPCHK and OPTOFF=D
// writes false, both from one store.
WordStore v(LogicalWord w) { return logical(w, Kind::Value); }
// Serves a switch whose on form turns a word off, as -xN does with VECTORDIR.
WordStore inverse(LogicalWord w) { return logical(w, Kind::Inverse); }
// The word becomes true for the on form and the off form alike, so FREEOUT_SET, for one, records
// that -xB or -yB was given at all.
WordStore yes(LogicalWord w) { return logical(w, Kind::True); }
WordStore no(LogicalWord w) { return logical(w, Kind::False); }
// Ignores whether the switch is on or off and flips the word at each application; two in a row
// leave it as it was.
WordStore toggle(LogicalWord w) { return logical(w, Kind::Toggle); }
// Can raise a word but not lower it: after OPTON=V has set VECTORANY, OPTOFF=V stores true ||
// false, which is still true.
WordStore orValue(LogicalWord w) { return logical(w, Kind::OrValue); }
// The word w is the target and from is read when the row is applied, so a store earlier in the
// same row that changes from is seen by the copy.
WordStore copy(LogicalWord w, LogicalWord from) {
    WordStore s = logical(w, Kind::Copy);
    s.source = from;
    return s;
}
// Writes the same n for on and off. Where the two forms need different numbers a row holds one
// store under whenOn and one under whenOff, as OPTON=Z does with 3 and 2.
WordStore number(IntegerWord w, int n) {
    WordStore s;
    s.kind = Kind::Number;
    s.integer = w;
    s.number = n;
    return s;
}
// applyStores makes a new std::string from the text when it writes the word, so a later change of
// the word does not touch the row.
WordStore text(TextWord w, std::string_view t) {
    WordStore s;
    s.kind = Kind::Text;
    s.text = w;
    s.textValue = t;
    return s;
}
// The store comes in by value, so the caller's own is unchanged and the wrappers nest:
// unless(&W::FREEIN, whenOn(number(&W::LINWID, 132))) carries two conditions, and applyStores
// writes it only if the switch is on and FREEIN is false.
WordStore whenOn(WordStore s) {
    s.when = When::On;
    return s;
}
WordStore whenOff(WordStore s) {
    s.when = When::Off;
    return s;
}
// The word u is tested when the row is applied, not when the table is built, and skips the store
// if it is true. A store that sets u itself must therefore stand after the stores it guards.
WordStore unless(LogicalWord u, WordStore s) {
    s.unless = u;
    return s;
}
// Overwrites the when of each store in the list but leaves its unless alone. The row of -xC
// depends on this, since its guarded stores sit inside one such list.
Stores whenOn(Stores list) {
    for (WordStore& s : list) s.when = When::On;
    return list;
}
// Keeps the order of the words. The first one counts for more than order: firstWord lists the row
// under it unless shown names another.
Stores values(std::initializer_list<LogicalWord> words) {
    Stores out;
    for (LogicalWord w : words) out.push_back(v(w));
    return out;
}
Stores falses(std::initializer_list<LogicalWord> words) {
    Stores out;
    for (LogicalWord w : words) out.push_back(no(w));
    return out;
}
Stores trues(std::initializer_list<LogicalWord> words) {
    Stores out;
    for (LogicalWord w : words) out.push_back(yes(w));
    return out;
}
// Appends b, so the stores of a are applied first. A braced list cannot be an operand of +, which
// is why the rows write Stores{...} around single stores before adding them.
Stores operator+(Stores a, const Stores& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The three levels of a directive-controlled word.
Stores three(LogicalWord active, LogicalWord unit, LogicalWord global) { return {v(active), v(unit), v(global)}; }
// The on form clears the three levels together and the off form sets them.
Stores threeInverse(LogicalWord active, LogicalWord unit, LogicalWord global) {
    return {inverse(active), inverse(unit), inverse(global)};
}

// LSTON=L and LSTON=M share this list, so they switch the same eight words. LSTON=S spells out its
// own six and leaves MSGON_L and MSGON_C as they are.
Stores messageEnables() {
    return values({&W::MSGON_W, &W::MSGON_S, &W::MSGON_F, &W::MSGON_T, &W::MSGON_D, &W::MSGON_L,
                   &W::MSGON_C, &W::MSGON_N});
}

// Check-only mode of LSTON 4 and 5.
Stores checkOnly() {
    // CHECKONLY follows the switch in both directions, while the other words are written only by
    // the on form. LSTOFF=4 thus clears CHECKONLY but does not bring back WRITEOUT, VECTORDIR_G or
    // the other words that LSTON=4 had cleared.
    return Stores{v(&W::CHECKONLY)} + whenOn(trues({&W::FLOWCHECK, &W::MSGON_N, &W::RENUMBER})) +
           whenOn(falses({&W::WRITEOUT, &W::VECTORDIR_G, &W::SKIP_G, &W::IFLOOPTODO, &W::IFGOTOBLOCK}));
}

// The trace words of DUMP W (and of DUMP E).
Stores traceWordsOfW() {
    // DUMP=W and DUMP=E both append this list, so a word added here reaches both rows.
    return values({&W::TRCMAJ, &W::TRCVEC, &W::DUMP_K, &W::DUMP_5, &W::DUMPX_M, &W::DUMPX_I, &W::DUMP_W,
                   &W::DUMP2_2, &W::DUMP2_4, &W::DUMP2_5, &W::DUMP2_6});
}

// The scope says how widely a switch may act. In the code below it is read only to be printed:
// applyStores writes the stores of a row whatever its scope, so a caller with a narrower reach
// must check it first.
constexpr SwitchScope RUN = SwitchScope::Run;
constexpr SwitchScope UNIT = SwitchScope::Unit;
constexpr SwitchScope DIRECTIVE = SwitchScope::Directive;

using G = SwitchGroup;

// The level is what the help prints as "on from level"; 0, the default, prints nothing. The stores
// come by value so that the list can be moved into the row.
LetterSwitch row(G g, char letter, SwitchScope scope, Stores stores, std::string_view help, int level = 0) {
    LetterSwitch r;
    r.group = g;
    r.letter = letter;
    r.scope = scope;
    r.stores = std::move(stores);
    r.help = help;
    r.level = level;
    return r;
}

// Marks a row whose change calls for a step beyond its stores. applyStores does not act on the
// mark, so whoever applies the row has to read it.
LetterSwitch after(LetterSwitch r, SwitchAfter a) {
    r.after = a;
    return r;
}

// A level that sets another word than the first one stored.
LetterSwitch levelWord(LetterSwitch r, int level, LogicalWord w) {
    // The row of OPTON=Z needs this because its first stores are numbers, while the word tied to
    // its level is the logical OPTLEVEL3.
    r.level = level;
    r.levelWord = w;
    return r;
}

// A row listed under another word than the first one it stores.
LetterSwitch shown(LetterSwitch r, LogicalWord w) {
    // Changes the listing alone, through listedWord; applyStores does not read it. The row of -xA
    // stores FREEIN_SET first, which says only that the switch was given, so it is listed under
    // FREEIN instead.
    r.shown = w;
    return r;
}

// Only OPTON=G carries such a word, COPYTHRU. applyStores does not test it, so OPTON=G applied as
// a row sets IFGOTOBLOCK even while COPYTHRU is true.
LetterSwitch levelUnless(LetterSwitch r, LogicalWord w) {
    r.levelUnless = w;
    return r;
}

// The rows of one group must stay together, since switchHelpLines opens a heading at each change
// of group. Letters are entered in upper case, and findLetter compares them as given. A row with
// no effect is still worth having: it makes its letter a known one.
std::vector<LetterSwitch> buildLetters() {
    std::vector<LetterSwitch> t;
    auto add = [&t](LetterSwitch r) { t.push_back(std::move(r)); };
    // OPTON / OPTOFF.
    add(row(G::Opton, 'A', DIRECTIVE, three(&W::ASSOC, &W::ASSOC_U, &W::ASSOC_G),
            "reordering of associative operations"));
    add(row(G::Opton, 'B', RUN, {v(&W::SPARE_EB)}, "no effect"));
    // The last store is unconditional, so OPTOFF=C records LOOPOPTFIRST_GIVEN just as OPTON=C
    // does. That tells a chosen false from a word that was left alone.
    add(row(G::Opton, 'C', RUN, {v(&W::LOOPOPTFIRST), v(&W::LOOPOPTFIRST_USER), yes(&W::LOOPOPTFIRST_GIVEN)},
            "nests restructured by the loop optimiser before the vectoriser sees them; unless given, "
            "the direction decides (on except from Fortran 77 to Fortran 90)"));
    add(row(G::Opton, 'D', DIRECTIVE, three(&W::DEPCHK, &W::DEPCHK_U, &W::DEPCHK_G), "dependence tests"));
    add(row(G::Opton, 'E', DIRECTIVE, three(&W::EQVCHK, &W::EQVCHK_U, &W::EQVCHK_G),
            "dependences through EQUIVALENCE"));
    add(row(G::Opton, 'F', RUN, values({&W::FREEIN, &W::FREEOUT}), "free-form input and output"));
    add(levelUnless(row(G::Opton, 'G', RUN, {v(&W::IFGOTOBLOCK)}, "IF-GOTO rewritten as block IF", 2),
                    &W::COPYTHRU));
    // Off clears both words here, unlike OPTON=C, whose given word is set by either form.
    add(row(G::Opton, 'H', RUN, values({&W::KEEPINCLUDE, &W::KEEPINCLUDE_GIVEN}),
            "INCLUDE lines kept as INCLUDE lines, not the lines they include"));
    add(row(G::Opton, 'I', RUN,
            Stores{v(&W::INCDECLS)} + whenOn(trues({&W::MEMOPT_G, &W::KEEPINCLUDE, &W::KEEPINCLUDE_GIVEN})),
            "COMMON and PARAMETER declarations written to include files; on also turns memory "
            "optimisation on and keeps INCLUDE lines"));
    add(row(G::Opton, 'J', RUN, {v(&W::MATMULKERNEL)}, "matrix products written as MATMUL kernels", 2));
    add(row(G::Opton, 'K', UNIT, values({&W::SPARE_EK, &W::SPARE_EK_G}), "no effect"));
    add(row(G::Opton, 'L', RUN, {v(&W::IFLOOPTODO)}, "IF-GOTO loops rewritten as DO loops", 3));
    // ALTCODE_MINVL is no fourth level, but it follows the switch together with the three.
    add(row(G::Opton, 'M', DIRECTIVE,
            three(&W::ALTCODE, &W::ALTCODE_U, &W::ALTCODE_G) + Stores{v(&W::ALTCODE_MINVL)},
            "two versions of a loop under a run-time test of its trip count against MINVL"));
    add(row(G::Opton, 'N', DIRECTIVE, three(&W::SKIP, &W::SKIP_U, &W::SKIP_G), "loops left untranslated"));
    add(row(G::Opton, 'O', RUN, {v(&W::ONETRIP)}, "DO loops run at least once, as in Fortran 66 (also -66)"));
    add(row(G::Opton, 'P', RUN, {v(&W::COLLAPSE)}, "nests collapsed into one loop by the loop optimiser", 2));
    add(row(G::Opton, 'Q', RUN, {v(&W::SPARE_EQ)}, "no effect"));
    add(row(G::Opton, 'R', DIRECTIVE, three(&W::SPLIT, &W::SPLIT_U, &W::SPLIT_G), "loop splitting"));
    add(row(G::Opton, 'S', RUN, {v(&W::SYNCMERGE)},
            "synchronised regions of a vector block merged pair by pair (with reordering on)", 3));
    add(row(G::Opton, 'T', RUN, {v(&W::WHOLENEST)},
            "whole nests translated, not only their innermost loops; nests fused (with XON=.E)"));
    add(row(G::Opton, 'U', DIRECTIVE, three(&W::LSTVAL, &W::LSTVAL_U, &W::LSTVAL_G),
            "last values of loop scalars kept"));
    // VECTORANY remembers that the on form was applied at some time: OPTOFF=V clears the three
    // levels and leaves it true.
    add(row(G::Opton, 'V', DIRECTIVE,
            three(&W::VECTORDIR, &W::VECTORDIR_U, &W::VECTORDIR_G) + Stores{orValue(&W::VECTORANY)},
            "vector translation of loops"));
    add(row(G::Opton, 'W', RUN, {v(&W::ALLOCTEMPS)},
            "array temporaries allocatable, vector sections short; the direction sets it"));
    // TDYON=Z stores the same word and carries the same CloseOutput mark, so a change to one of
    // the two rows belongs in the other as well.
    add(after(row(G::Opton, 'X', RUN, {v(&W::WRITEOUT)}, "the output file is written"), SwitchAfter::CloseOutput));
    add(row(G::Opton, 'Y', RUN, {v(&W::COPYTHRU)},
            "copy-through: the source kept, only what must change rewritten"));
    // The on form writes 3 to OPTLEVEL and the off form 2; nine logical words then follow the
    // switch. Several of these have letters of their own, such as WRAPAROUND under XON=Y, so the
    // switch applied later decides: XOFF=Y before OPTON=Z has no lasting result.
    add(levelWord(row(G::Opton, 'Z', RUN,
                      Stores{whenOn(number(&W::OPTLEVEL, 3)), whenOff(number(&W::OPTLEVEL, 2))} +
                          values({&W::EARLYPRUNE, &W::WHEREINDEX, &W::VECTORCSE, &W::SCALDEADSTORE,
                                  &W::OPTLEVEL3, &W::SYNCHOIST, &W::ROLLBACK, &W::BRANCHMASKS, &W::WRAPAROUND}),
                      "optimisation level 3 with its words on (OPTOFF: level 2 with them off)"),
                  3, &W::OPTLEVEL3));
    // This is the row just added. Its first store is a number, so without this line it would be
    // listed under OPTLEVEL with a numeric default instead of under the logical OPTLEVEL3.
    t.back().shown = &W::OPTLEVEL3;
    add(row(G::Opton, '0', RUN, {v(&W::ALLSHORT)}, "every loop taken as short, as under the SHORTLOOP directive"));
    add(row(G::Opton, '1', RUN, {v(&W::F90INPUT)},
            "the passes of Fortran 90 input (DO WHILE lowered, redimensioning checked); the input's "
            "extension sets it"));
    add(row(G::Opton, '2', RUN, {v(&W::SPARE_E2)}, "no effect"));

    // OPTON2 / OPTOF2.
    add(row(G::Opton2, 'A', RUN, {v(&W::PROGRESS)},
            "progress on the terminal: unit names as they are parsed and a loops line per unit"));
    // Only the on form clears CASESET. TDYON=L sets it in both forms, so of the two switches the
    // later one leaves its mark on CASESET.
    add(row(G::Opton2, 'C', RUN, Stores{v(&W::KEEPCASE), v(&W::SPARE_GC)} + Stores{whenOn(no(&W::CASESET))},
            "names kept in the case they are written in; intrinsic names in lower case"));
    add(row(G::Opton2, 'Q', RUN, {v(&W::EQVREMOVE)}, "EQUIVALENCE removal"));
    add(row(G::Opton2, 'R', UNIT, three(&W::SPARE_GR, &W::SPARE_GR_U, &W::SPARE_GR_G), "no effect"));
    // For fixed-form input the on form gives LINWID 132 and the off form 72, while RDFMT becomes
    // "(A132)" in both cases. When FREEIN is already true the three guarded stores are skipped and
    // WIDEFIXED alone changes, so the result depends on whether free form was chosen earlier.
    add(row(G::Opton2, 'U', RUN,
            {v(&W::WIDEFIXED), unless(&W::FREEIN, whenOn(number(&W::LINWID, 132))),
             unless(&W::FREEIN, whenOff(number(&W::LINWID, 72))), unless(&W::FREEIN, text(&W::RDFMT, "(A132)"))},
            "wide fixed-form input: statements in columns 7 to 132"));
    // Turning this on turns INCIFACE off, and letter 4 does the reverse, so the later of the two
    // on forms wins. An off form clears its own word only and does not switch the other way back
    // on. The rows -x1 and -x2 store the same pair.
    add(row(G::Opton2, '2', RUN, {v(&W::USEIFACE), whenOn(no(&W::INCIFACE))}, "interfaces brought in by USE"));
    add(row(G::Opton2, '3', RUN, {v(&W::IFACEFILE)}, "interface files written"));
    add(row(G::Opton2, '4', RUN, {v(&W::INCIFACE), whenOn(no(&W::USEIFACE))}, "interfaces brought in by INCLUDE"));
    add(row(G::Opton2, '5', RUN, {v(&W::FORALLGEN)},
            "FORALL statements and whole-nest reductions from the vectoriser"));
    add(row(G::Opton2, '9', RUN, {v(&W::NESTXFORM)},
            "nest transformations of the loop optimiser (collapse, distribution, interchange)"));

    // -x / -y.
    add(shown(row(G::F90, 'A', RUN,
            {yes(&W::FREEIN_SET), number(&W::RECLEN, 132), number(&W::LINWID, 132), v(&W::FREEIN),
             whenOff(number(&W::LINWID, 72)), text(&W::RDFMT, "(A132)")},
            "free-form input (off: fixed form, read to column 72)"), &W::FREEIN));
    // FREEOUT_SET becomes true for -xB and -yB alike, which keeps a later -xC from clearing
    // FREEOUT. It is stored first, so shown is needed to list the row under FREEOUT.
    add(shown(row(G::F90, 'B', RUN, {yes(&W::FREEOUT_SET), v(&W::FREEOUT)}, "free-form output"), &W::FREEOUT));
    // The layout stores are defaults that give way to an earlier choice: after -xA has set
    // FREEIN_SET, -xC leaves FREEIN, RDFMT, RECLEN and LINWID alone. FREEOUT_SET and FREEIN_SET
    // must be raised after the stores they guard, or those stores would be skipped each time. The
    // off form clears EXTF77 and undoes none of the rest.
    add(row(G::F90, 'C', RUN,
            Stores{v(&W::EXTF77)} +
                whenOn({yes(&W::AGGRVECTOR), no(&W::F90DECLS), yes(&W::WIDEFIXED), no(&W::ALLOCTEMPS),
                        unless(&W::FREEOUT_SET, no(&W::FREEOUT)), yes(&W::FREEOUT_SET),
                        unless(&W::FREEIN_SET, no(&W::FREEIN)), unless(&W::FREEIN_SET, text(&W::RDFMT, "(A132)")),
                        unless(&W::FREEIN_SET, number(&W::RECLEN, 132)),
                        unless(&W::FREEIN_SET, number(&W::LINWID, 132)), yes(&W::FREEIN_SET),
                        no(&W::COMMONMOD)}),
            "extended Fortran 77: the vendor's array forms and [ ] constructors, wide fixed form, "
            "declarations as written"));
    add(row(G::F90, 'D', RUN, {v(&W::F90DECLS)}, "Fortran 77 declarations rewritten as Fortran 90 declarations"));
    // Writes the very words of OPTON=E, so -yE undoes an earlier OPTON=E.
    add(row(G::F90, 'E', DIRECTIVE, three(&W::EQVCHK, &W::EQVCHK_U, &W::EQVCHK_G),
            "dependences through EQUIVALENCE, as OPTON=E"));
    add(row(G::F90, 'F', RUN, {v(&W::IFACEFILE)}, "interface files written"));
    add(row(G::F90, 'G', RUN, {v(&W::SPARE_XG)}, "no effect"));
    add(row(G::F90, 'H', RUN, {v(&W::INCMOD)}, "include files become modules"));
    add(row(G::F90, 'I', RUN,
            Stores{v(&W::INCDECLS)} +
                whenOn({yes(&W::MEMOPT_G), yes(&W::KEEPINCLUDE), yes(&W::KEEPINCLUDE_GIVEN), no(&W::COMMONMOD)}),
            "as OPTON=I, and COMMON blocks not made modules"));
    add(row(G::F90, 'J', RUN, {v(&W::VAXSTRUCT)}, "vendor structures become derived types"));
    // Stores SPARE_EK alone, where OPTON=K also stores SPARE_EK_G.
    add(row(G::F90, 'K', UNIT, {v(&W::SPARE_EK)}, "no effect"));
    add(row(G::F90, 'L', RUN, {v(&W::IFLOOPTODO)}, "IF-GOTO loops rewritten as DO loops, as OPTON=L"));
    // The counterpart of -xI: the on form takes INCDECLS away, while -yM leaves it as it is.
    add(row(G::F90, 'M', RUN, {v(&W::COMMONMOD), whenOn(no(&W::INCDECLS))}, "COMMON blocks become modules"));
    // The letter means "no", so -xN clears the three levels and -yN sets them. listedDefault turns
    // the printed default round to match.
    add(row(G::F90, 'N', DIRECTIVE, threeInverse(&W::VECTORDIR, &W::VECTORDIR_U, &W::VECTORDIR_G),
            "no vector translation"));
    add(row(G::F90, 'O', RUN, values({&W::KEEPINCLUDE, &W::KEEPINCLUDE_GIVEN}), "INCLUDE lines kept, as OPTON=H"));
    add(row(G::F90, 'P', DIRECTIVE, three(&W::DEPCHK, &W::DEPCHK_U, &W::DEPCHK_G), "dependence tests, as OPTON=D"));
    add(row(G::F90, 'Q', RUN, {v(&W::STRUCTSYNTAX)}, "derived types written with the STRUCTURE and RECORD syntax"));
    // These words have other switches too, SYNCMERGE under OPTON=S and SYNCHOIST under XON=8 for
    // instance, so -yR also turns off what those had turned on.
    add(row(G::F90, 'R', RUN, values({&W::AGGRVECTOR, &W::SYNCMERGE, &W::SYNCHOIST, &W::WRAPAROUND, &W::UNSWITCH}),
            "aggressive vectorisation: array temporaries, outer loops and whole-nest reductions"));
    add(row(G::F90, 'S', RUN, {v(&W::CGOTOCASE)}, "computed GO TO rewritten as SELECT CASE"));
    add(row(G::F90, 'T', RUN, {v(&W::IFCHAINCASE)}, "chains of IF tests on one variable rewritten as SELECT CASE"));
    add(row(G::F90, 'U', RUN, {v(&W::SPARE_XU)}, "no effect"));
    // Sets the levels as OPTON=V does but not VECTORANY; SPARE_XV is set by -xV and -yV alike.
    add(row(G::F90, 'V', DIRECTIVE,
            three(&W::VECTORDIR, &W::VECTORDIR_U, &W::VECTORDIR_G) + Stores{yes(&W::SPARE_XV)},
            "vector translation of loops, as OPTON=V"));
    add(row(G::F90, 'W', RUN, {v(&W::MODULEALL)}, "the module of an include file holds everything the file declares"));
    add(row(G::F90, 'X', RUN, {v(&W::CYCLEEXIT)}, "GO TOs in loops rewritten as CYCLE and EXIT"));
    add(row(G::F90, 'Y', RUN, {v(&W::USEONLY)}, "ONLY lists on the USE lines of generated modules"));
    add(row(G::F90, 'Z', RUN, {v(&W::VENDOREXT)}, "vendor extensions of Fortran accepted"));
    add(row(G::F90, '1', RUN, {v(&W::USEIFACE), whenOn(no(&W::INCIFACE))}, "interfaces brought in by USE"));
    add(row(G::F90, '2', RUN, {v(&W::INCIFACE), whenOn(no(&W::USEIFACE))}, "interfaces brought in by INCLUDE"));
    add(row(G::F90, '3', RUN, {v(&W::SPARE_X3)}, "no effect"));
    add(row(G::F90, '5', RUN, {v(&W::F90FORMAT)}, "FORMAT and I/O statements rewritten in forms Fortran 90 accepts"));

    // XON / XOFF, first letter set.
    add(row(G::Xon, 'A', RUN,
            values({&W::TRACEMODE, &W::TRACEMODE2}) +
                whenOn(falses({&W::LISTING_G, &W::VECTORDIR_G, &W::SKIP_G, &W::IFGOTOBLOCK, &W::COPYTHRU,
                               &W::IFLOOPTODO})),
            "trace mode, as -t"));
    add(row(G::Xon, 'B', RUN, {v(&W::SYMSUBTEST)}, "symbolic tests of subscript differences", 2));
    add(row(G::Xon, 'D', RUN, {v(&W::DEADNOLAST)},
            "loop indexes and scalars dead after their loop need no last value"));
    add(row(G::Xon, 'E', RUN, {v(&W::NESTTABLES)}, "statement and expression tables collected after each nest"));
    add(row(G::Xon, 'F', RUN, {v(&W::F90STYLE)},
            "Fortran 90 style: \"::\" in declarations, \"$\" in names replaced, commas added in FORMATs"));
    add(row(G::Xon, 'H', RUN, {v(&W::KEEPDOWHILE)}, "IF loops with exits inside them kept as DO WHILE loops"));
    add(row(G::Xon, 'I', RUN, {v(&W::WHEREINDEX)}, "WHERE masks on the loop index rewritten as sections", 3));
    add(row(G::Xon, 'P', RUN, {v(&W::FOLDPROMOTED)}, "promoted scalars folded into their uses", 2));
    add(row(G::Xon, 'R', RUN, {v(&W::SPARE_XONR)}, "no effect"));
    add(row(G::Xon, 'S', RUN, {v(&W::DROPPARENS)}, "the parentheses of the source not kept"));
    add(row(G::Xon, 'T', RUN, {v(&W::SPARE_XONT)}, "no effect"));
    // Writes the unit and global words alone, not the active UNROLLDIR that the UNROLL directive
    // names, and so the row is listed under UNROLLDIR_U.
    add(row(G::Xon, 'U', DIRECTIVE, values({&W::UNROLLDIR_U, &W::UNROLLDIR_G}), "loop unrolling", 2));
    add(row(G::Xon, 'W', RUN, {v(&W::WHILETODO)}, "DO WHILE loops rewritten as counted DO loops"));
    add(row(G::Xon, 'X', RUN, {v(&W::PROMOTEREAL)}, "REAL promoted to DOUBLE PRECISION, COMPLEX to DOUBLE COMPLEX"));
    add(row(G::Xon, 'Y', RUN, {v(&W::WRAPAROUND)}, "wrap-around scalars", 3));
    add(row(G::Xon, 'Z', RUN, {v(&W::SIMPLIFY)}, "conditions and stride strings simplified"));
    // Both words follow the switch, so XOFF=1 silences the notes of type N altogether, not just
    // those on IF loops. LSTON=O stores the same two words.
    add(row(G::Xon, '1', RUN, values({&W::IFLOOPNOTES, &W::MSGON_N}), "notes on IF loops, with notes listed"));
    add(row(G::Xon, '2', RUN, {v(&W::EARLYPRUNE)}, "unreachable blocks pruned when the flow graph is first built"));
    add(row(G::Xon, '3', RUN, {v(&W::VECTORCSE)}, "common subexpressions of vector blocks", 3));
    add(row(G::Xon, '4', RUN, {v(&W::FOLDVECTEMPS)}, "vector temporaries folded into their uses"));
    add(row(G::Xon, '5', RUN, {v(&W::BRANCHMASKS)}, "branches in loops converted to masks in general", 3));
    add(row(G::Xon, '6', RUN, {v(&W::FLOWDEPTEST)}, "scalar dependence tests through the flow graph"));
    add(row(G::Xon, '8', RUN, {v(&W::SYNCHOIST)}, "statements moved out of synchronised regions", 3));

    // XON / XOFF, letters after "." or "/".
    add(row(G::Xon2, 'C', RUN, {v(&W::CONSTPROP)}, "constant propagation", 2));
    add(row(G::Xon2, 'E', RUN, {v(&W::FUSION)}, "loop fusion", 2));
    add(row(G::Xon2, 'F', RUN, {v(&W::LISTFUNCS)}, "check-only mode lists the functions each unit references"));
    add(row(G::Xon2, 'H', RUN, {v(&W::SPARE_XON2H)}, "no effect"));
    // Close to the list in checkOnly, but the on form here also clears PROGRESS, SHORTHEADING,
    // LISTING_G and HOLDMESSAGES. A word that check-only mode needs has to be entered in both
    // places. As there, the off form clears CHECKONLY and restores nothing.
    add(row(G::Xon2, 'L', RUN,
            Stores{v(&W::CHECKONLY)} + whenOn(trues({&W::FLOWCHECK, &W::MSGON_N, &W::RENUMBER})) +
                whenOn(falses({&W::PROGRESS, &W::WRITEOUT, &W::SHORTHEADING, &W::LISTING_G, &W::VECTORDIR_G, &W::SKIP_G,
                               &W::IFGOTOBLOCK, &W::IFLOOPTODO, &W::HOLDMESSAGES})),
            "check-only mode, as -fchek"));
    add(row(G::Xon2, 'P', RUN, {v(&W::CONSTPRUNE)}, "IF statements decided by propagated constants pruned"));
    add(row(G::Xon2, 'U', RUN, {v(&W::POSTUNROLL)}, "loops unrolled after translation"));
    add(row(G::Xon2, 'V', RUN, {v(&W::SPARE_XON2V)}, "no effect"));
    add(row(G::Xon2, 'W', DIRECTIVE, three(&W::CONDDEP, &W::CONDDEP_U, &W::CONDDEP_G),
            "dependences that hold only under their statements' conditions tested as such", 2));
    add(row(G::Xon2, 'Y', RUN, {v(&W::PATHCHECK)}, "set and use checks on every path"));
    add(row(G::Xon2, '0', RUN, {v(&W::ROLLBACK)}, "unrolled loop bodies rolled back", 3));
    add(row(G::Xon2, '3', RUN, {v(&W::UNSWITCH)}, "loop unswitching", 2));
    add(row(G::Xon2, '4', RUN, {v(&W::SCALDEADSTORE)}, "dead assignments of the scalariser's loops removed", 3));
    add(row(G::Xon2, '8', RUN, {v(&W::FUSEACROSS)}, "loops fused across the statements between them"));

    // LSTON / LSTOFF.
    add(row(G::Lston, 'B', RUN, {v(&W::LINENUMBERS)}, "listed lines carry their line number in columns 73-80"));
    add(row(G::Lston, 'C', RUN, {v(&W::MSGON_D)}, "messages of type D"));
    add(row(G::Lston, 'D', RUN, {v(&W::LISTOUTPUT)}, "output lines copied to the listing"));
    add(row(G::Lston, 'E', RUN, {v(&W::MSGCOUNTS)}, "message counts in the unit summary"));
    add(row(G::Lston, 'F', RUN, {v(&W::MSGON_F)}, "messages of type *F*"));
    add(row(G::Lston, 'G', RUN, {v(&W::MSGON_T)}, "messages of type T"));
    // Held messages are printed under the source lines, so turning those lines off drops
    // HOLDMESSAGES too. Turning them on again does not bring it back.
    add(row(G::Lston, 'H', RUN, {v(&W::LISTSOURCE), whenOff(no(&W::HOLDMESSAGES))}, "source lines in the listing"));
    add(row(G::Lston, 'I', RUN, {v(&W::LISTINCLUDE)}, "lines of INCLUDE files in the listing"));
    add(row(G::Lston, 'J', RUN, {v(&W::FULLFILENAME)}, "full input-file name in the page heading"));
    // The off form takes the message words away with the listing, so LSTOFF=L also silences the
    // types that another switch had turned on.
    add(after(row(G::Lston, 'L', DIRECTIVE, three(&W::LISTING, &W::LISTING_U, &W::LISTING_G) + messageEnables(),
                  "the listing, with every message type"),
              SwitchAfter::CloseListing));
    add(row(G::Lston, 'M', RUN, messageEnables(), "every message type"));
    add(row(G::Lston, 'N', RUN, {v(&W::LISTCOPIED)}, "source lines copied to the output also listed"));
    add(row(G::Lston, 'O', RUN, values({&W::IFLOOPNOTES, &W::MSGON_N}), "notes (type N)"));
    add(row(G::Lston, 'P', RUN, {v(&W::LOOPTABLE)}, "loop table in the unit summary"));
    add(row(G::Lston, 'R', RUN, {v(&W::LISTLOOPS)}, "changed and unrolled loops listed"));
    // The on form clears LISTING_G and, through the inverse stores, six message words. The off
    // form sets those six words and copies LISTING_G into LISTING_U, so the unit listing falls
    // back to the global setting; LISTING_G itself is not set again and stays false after LSTON=S.
    add(row(G::Lston, 'S', RUN,
            {v(&W::SUMMARYONLY), whenOff(copy(&W::LISTING_U, &W::LISTING_G)), whenOn(no(&W::LISTING_G)),
             inverse(&W::MSGON_W), inverse(&W::MSGON_S), inverse(&W::MSGON_F), inverse(&W::MSGON_T),
             inverse(&W::MSGON_D), inverse(&W::MSGON_N)},
            "the unit summaries without the listing"));
    add(row(G::Lston, 'T', RUN, {v(&W::SHORTHEADING)}, "short page heading, narrow listing"));
    add(row(G::Lston, 'U', RUN, {v(&W::HOLDMESSAGES)}, "a unit's messages held and listed under its source lines"));
    // A row without stores: findLetter returns it, so the letter counts as known, and applyStores
    // has nothing to write. Its default and field show as "-" in the catalogue.
    add(row(G::Lston, 'V', RUN, {}, "no effect"));
    add(row(G::Lston, 'W', RUN, {v(&W::MSGON_W)}, "messages of type W"));
    add(row(G::Lston, 'X', RUN, {v(&W::FULLHEADING)}, "full page heading with the option line"));
    add(row(G::Lston, 'Y', RUN, {}, "no effect"));
    add(row(G::Lston, 'Z', RUN, {}, "no effect"));
    add(row(G::Lston, '4', RUN, checkOnly(), "check-only mode"));
    // Adds two words to letter 4, again for the on form only, so LSTOFF=5 does the same as
    // LSTOFF=4.
    add(row(G::Lston, '5', RUN, checkOnly() + whenOn(trues({&W::PATHCHECK, &W::CALLCHECK})),
            "check-only mode with the calls checked against the interfaces and set/use checks on every path"));
    add(row(G::Lston, '7', RUN, {v(&W::BANNERS)}, "banner lines in the files written"));
    add(row(G::Lston, '8', RUN, {v(&W::UNHANDLEDMSG)}, "a message for each statement the translator does not handle"));
    add(row(G::Lston, '9', RUN, {v(&W::FLOWNOTES)}, "notes and warnings of the flow analysis"));

    // TDYON / TDYOFF.
    add(row(G::Tdyon, 'A', RUN, {v(&W::MOVECOMMENTS)}, "inline comments moved as needed"));
    add(row(G::Tdyon, 'B', RUN, {v(&W::SUBSCOMMA)}, "a blank after the commas of subscripts"));
    add(row(G::Tdyon, 'C', RUN, {v(&W::ARGCOMMA)}, "a blank after the commas of argument lists"));
    add(row(G::Tdyon, 'D', RUN, {v(&W::INDENTDO)}, "a DO statement indented with its body"));
    add(row(G::Tdyon, 'E', RUN, {v(&W::SPACEASSIGN)}, "blanks around \"=\""));
    add(row(G::Tdyon, 'F', RUN, {v(&W::FORMATSLAST)}, "FORMAT statements moved before END"));
    add(row(G::Tdyon, 'G', RUN, {v(&W::SUBSPARENS)}, "blanks inside the parentheses of subscripts"));
    add(row(G::Tdyon, 'H', RUN, {v(&W::OWNCONTINUE)}, "a label stands on a CONTINUE of its own"));
    add(row(G::Tdyon, 'I', RUN, {v(&W::INDENTIF)}, "an IF statement indented with its block"));
    add(row(G::Tdyon, 'J', RUN, {v(&W::SPACEPOWCAT)}, "blanks around \"**\" and \"//\""));
    add(row(G::Tdyon, 'K', RUN, {v(&W::SPACELOGICAL)}, "blanks around logical operators"));
    // Upper case is a choice as well, so both forms set CASESET and CASESET_G; LOWERCASE alone
    // tells which case was chosen.
    add(row(G::Tdyon, 'L', RUN, {v(&W::LOWERCASE), yes(&W::CASESET_G), yes(&W::CASESET)},
            "keywords in lower case (off: upper case)"));
    add(row(G::Tdyon, 'M', RUN, {v(&W::SQUEEZE)}, "a two-line fixed-form statement squeezed into one line"));
    add(row(G::Tdyon, 'N', RUN, {v(&W::SPACEPARENS)}, "blanks inside parentheses that are not subscripts"));
    add(row(G::Tdyon, 'O', RUN, {v(&W::SPACERELOPS)}, "blanks around every logical and relational operator"));
    add(row(G::Tdyon, 'P', RUN, {v(&W::SPACEADD)}, "blanks around \"+\" and \"-\""));
    add(row(G::Tdyon, 'Q', RUN, {v(&W::SPACEIFREL)}, "blanks around a relational operator alone in an IF condition"));
    add(row(G::Tdyon, 'R', RUN, {v(&W::ROUTINELIST)}, "a list of the routines called"));
    add(row(G::Tdyon, 'S', RUN, {v(&W::SPACESUBSOPS)}, "operators inside subscripts spaced like the others"));
    add(row(G::Tdyon, 'T', RUN, {v(&W::SPACEMUL)}, "blanks around \"*\" and \"/\""));
    add(row(G::Tdyon, 'U', RUN, {v(&W::UNITFMT)}, "UNIT= and FMT= added to I/O statements"));
    add(row(G::Tdyon, 'V', RUN, {v(&W::SPACEKEYEQ)}, "blanks around \"=\" in keyword lists"));
    add(row(G::Tdyon, 'W', RUN, {v(&W::INDENTWHERE)}, "a WHERE statement indented with its block"));
    // The first label is 100 and the next 110; FORMAT labels start at 900 and go on with 910.
    // Renumbering rewrites the labels, so COPYTHRU is cleared along with it. The off form clears
    // ROUTINELIST and leaves the renumbering in force.
    add(row(G::Tdyon, 'X', RUN,
            Stores{v(&W::ROUTINELIST)} +
                whenOn({number(&W::RENUMB, 100), number(&W::RENUMB_STEP, 10), yes(&W::RENUMLAB),
                        number(&W::FORMAT, 900), number(&W::FORMAT_STEP, 10), yes(&W::RENUMFMT), no(&W::COPYTHRU),
                        yes(&W::RENUMBER)}),
            "labels renumbered from 100 and FORMAT labels from 900, by 10, with the routine list"));
    // Shares COPYTHRU with OPTON=Y, and TDYON=X clears it, so X and Y in one list of letters act
    // in the order given.
    add(row(G::Tdyon, 'Y', RUN, {v(&W::COPYTHRU)}, "copy-through, as OPTON=Y"));
    add(after(row(G::Tdyon, 'Z', RUN, {v(&W::WRITEOUT)}, "the output file is written, as OPTON=X"),
              SwitchAfter::CloseOutput));
    add(row(G::Tdyon, '1', RUN, values({&W::USEENDDO, &W::USEENDDO_ASKED}), "DO loops ended by END DO"));
    add(row(G::Tdyon, '2', RUN, {v(&W::ALIGNASSIGN)}, "the \"=\" of assignments aligned"));

    // MEMOPT; every letter that stores true turns memory optimisation on.
    add(row(G::Memopt, 'A', RUN, {v(&W::COMMONREORDER)}, "misaligned COMMON blocks reordered"));
    // Unites the words of A, P and Q; a new padding word would have to be added here by hand.
    add(row(G::Memopt, 'E', RUN, values({&W::COMMONREORDER, &W::COMMONPAD, &W::EXTENTPAD}), "as A, P and Q together"));
    add(row(G::Memopt, 'G', UNIT, {v(&W::MEMOPT_G)}, "memory optimisation"));
    // MEMOPT_G is not among the stores, unlike OPTON=I, because the rule for the whole group
    // already covers it.
    add(row(G::Memopt, 'N', RUN, Stores{v(&W::INCDECLS)} + whenOn(trues({&W::KEEPINCLUDE, &W::KEEPINCLUDE_GIVEN})),
            "as OPTON=I"));
    // PADAFTER says only where the padding goes, so COMMONPAD, the word of letter P, has to be set
    // with it.
    add(row(G::Memopt, 'O', RUN, values({&W::PADAFTER, &W::COMMONPAD}),
            "padding between COMMON members, placed after the first array of a pair"));
    add(row(G::Memopt, 'P', RUN, {v(&W::COMMONPAD)}, "padding between large arrays of COMMON blocks"));
    add(row(G::Memopt, 'Q', RUN, {v(&W::EXTENTPAD)}, "first extents of arrays enlarged"));
    // Q and R store one and the same word, so giving both is the same as giving either.
    add(row(G::Memopt, 'R', RUN, {v(&W::EXTENTPAD)}, "as Q"));

    // DUMP=, first letter set.
    add(row(G::Dump, 'A', DIRECTIVE, three(&W::DBGDMP, &W::DBGDMP_U, &W::DBGDMP_G), "debugging dumps"));
    add(row(G::Dump, 'B', RUN, {v(&W::DUMP_B)}, "dump of vector expressions"));
    add(row(G::Dump, 'C', RUN, {v(&W::DUMP_C)}, "dumps of the parser"));
    add(row(G::Dump, 'D', RUN, {v(&W::DUMP_D)}, "dumps of the dependence tests"));
    // The group has no off form, so plain values are enough and need no whenOn. The list is kept
    // by hand: a dump word added elsewhere does not join it of itself.
    add(row(G::Dump, 'E', RUN,
            values({&W::DUMP_Z, &W::DUMP_L, &W::DUMP_X, &W::DUMP_O, &W::DUMP_C, &W::DUMP_R, &W::DUMP_V, &W::DUMP_B,
                    &W::DUMP_H, &W::DUMP_T, &W::DUMP_S, &W::DUMP_Y, &W::DUMP_D, &W::DUMP_E, &W::DUMP_SPARE}) +
                traceWordsOfW(),
            "every table dump, with the traces of W"));
    add(row(G::Dump, 'F', RUN, values({&W::DUMP_F, &W::DUMP_F2}), "dumps of the loop optimiser"));
    // Contains the words of letter F and of digit 1, so neither needs to be given with G.
    add(row(G::Dump, 'G', RUN,
            values({&W::DUMP_F, &W::DUMP_G2, &W::DUMP_G3, &W::DUMP_G4, &W::DUMP_G5, &W::DUMP_G6, &W::DUMP_F2,
                    &W::DUMP_G8, &W::DUMP_G9, &W::DUMP_G10, &W::DUMP_1}),
            "step dumps of the loop optimiser and the DO-table dump"));
    add(row(G::Dump, 'H', RUN, {v(&W::DUMP_H)}, "dumps of expression trees"));
    add(row(G::Dump, 'I', RUN, {v(&W::DUMP_E)}, "dumps of the output writer"));
    // HOLDMESSAGES is cleared so that messages are no longer held back until the source lines are
    // listed, and the trace keeps its order with them. Letter U does the same without TRCALL.
    add(row(G::Dump, 'J', RUN, values({&W::TRCALL, &W::TRCMAJ, &W::TRCVEC}) + Stores{whenOn(no(&W::HOLDMESSAGES))},
            "trace of every routine"));
    add(row(G::Dump, 'K', RUN, {v(&W::DUMP_K)}, "XIL dumps of the phases and the flow graph"));
    add(row(G::Dump, 'L', RUN, {v(&W::DUMP_L)}, "dumps of the loop tables"));
    add(row(G::Dump, 'M', RUN, {v(&W::DUMP_M)}, "dumps of the parser and the flow passes"));
    add(row(G::Dump, 'N', RUN, {v(&W::DUMP_N)}, "XIL dump with the statement numbers"));
    add(row(G::Dump, 'O', RUN, {v(&W::DUMP_O)}, "dumps of the declarations parser"));
    add(row(G::Dump, 'P', RUN, {v(&W::DUMP_P)}, "dumps of the scalariser"));
    add(row(G::Dump, 'R', RUN, {v(&W::DUMP_R)}, "dumps of reverse Polish strings"));
    add(row(G::Dump, 'S', RUN, {v(&W::DUMP_S)}, "dump with the unit summary"));
    add(row(G::Dump, 'T', RUN, {v(&W::DUMP_T)}, "dumps of the token strings written"));
    add(row(G::Dump, 'U', RUN, values({&W::TRCMAJ, &W::TRCVEC}) + Stores{whenOn(no(&W::HOLDMESSAGES))},
            "trace of the major routines"));
    add(row(G::Dump, 'V', RUN, {v(&W::DUMP_V)}, "dumps of the vectoriser"));
    // DUMP_W comes from the appended trace list, not from the five words written out here.
    add(row(G::Dump, 'W', RUN,
            values({&W::DUMP_L, &W::DUMP_S, &W::DUMP_C, &W::DUMP_V, &W::DUMP_D}) + traceWordsOfW(),
            "the loop, summary, parser, vectoriser and dependence dumps with their traces"));
    add(row(G::Dump, 'X', RUN, {v(&W::DUMP_X)}, "dumps of the lexer"));
    add(row(G::Dump, 'Y', RUN, {v(&W::DUMP_Y)}, "dumps of expression typing"));
    add(row(G::Dump, 'Z', RUN, {v(&W::DUMP_Z)}, "dumps of the vectoriser's translation"));
    add(row(G::Dump, '0', RUN, {v(&W::DUMP_0)}, "dumps of the flow graph"));
    add(row(G::Dump, '1', RUN, {v(&W::DUMP_1)}, "DO-table dump"));
    add(row(G::Dump, '2', RUN, {v(&W::DUMP_2)}, "dumps of the flow passes"));
    add(row(G::Dump, '3', RUN, {v(&W::DUMP_3)}, "dumps of the flow passes"));
    add(row(G::Dump, '4', RUN, {v(&W::DUMP_4)}, "dumps of the dependence tests"));
    add(row(G::Dump, '5', RUN, {v(&W::DUMP_5)}, "dumps of the phases"));
    add(row(G::Dump, '6', RUN, {v(&W::DUMP_6)}, "dumps of the loop optimiser"));
    // The one row that toggles. DUMP has no off form, so giving 7 a second time is the way back:
    // false, true, false.
    add(row(G::Dump, '7', RUN, {toggle(&W::DUMP_7)}, "the monitor's and XIL dump's layout (toggled)"));
    add(row(G::Dump, '8', RUN, {v(&W::DUMP_8)}, "dumps of the flow and loop passes"));
    add(row(G::Dump, '9', RUN, {v(&W::DUMP_9)}, "dumps of the expression tables"));

    // DUMP=, letters after "." or "/".
    add(row(G::DumpX, 'A', RUN,
            values({&W::DUMPX_0, &W::DUMPX_1, &W::DUMPX_2, &W::DUMPX_3, &W::DUMPX_4, &W::DUMPX_5, &W::DUMPX_6,
                    &W::DUMPX_7, &W::DUMPX_8, &W::DUMPX_9, &W::DUMPX_W, &W::DUMPX_X, &W::DUMPX_Y, &W::DUMPX_Z}),
            "every step dump of the vectoriser"));
    // Rows that differ only in letter, word and help are made from this local table. The rows with
    // several words or a word of another kind are written out separately, which is why A, U and V
    // are not in it.
    const struct {
        char letter;
        LogicalWord word;
        std::string_view help;
    } dumpx[] = {
        {'B', &W::DUMPX_B, "dumps of the flow and dependence passes"},
        {'C', &W::DUMPX_C, "dumps of the vectoriser"},
        {'D', &W::DUMPX_D, "dumps of the vectoriser"},
        {'E', &W::DUMPX_E, "no effect"},
        {'F', &W::DUMPX_F, "dumps of the flow passes"},
        {'G', &W::DUMPX_G, "dumps of statement assembly"},
        {'H', &W::DUMPX_H, "dumps of the flow passes"},
        {'I', &W::DUMPX_I, "no effect"},
        {'J', &W::DUMPX_J, "dumps of the flow passes"},
        {'K', &W::DUMPX_K, "no effect"},
        {'M', &W::DUMPX_M, "dumps of the vectoriser"},
        {'O', &W::DUMPX_O, "no effect"},
        {'P', &W::DUMPX_P, "dumps of the dependence tests"},
        {'Q', &W::DUMPX_Q, "no effect"},
        {'R', &W::DUMPX_R, "dumps of the dependence tests"},
        {'S', &W::DUMPX_S, "XIL dump with the statement links"},
        {'T', &W::DUMPX_T, "no effect"},
    };
    // The help texts are string literals, so they stay valid after the local table is gone.
    for (const auto& d : dumpx) add(row(G::DumpX, d.letter, RUN, {v(d.word)}, d.help));
    // Six of the fourteen words that letter A sets.
    add(row(G::DumpX, 'U', RUN,
            values({&W::DUMPX_1, &W::DUMPX_3, &W::DUMPX_4, &W::DUMPX_9, &W::DUMPX_X, &W::DUMPX_W}),
            "the main step dumps of the vectoriser"));
    add(row(G::DumpX, 'V', RUN, {v(&W::DBGMODE)}, "debugging mode with the monitor"));
    add(row(G::DumpX, 'W', RUN, {v(&W::DUMPX_W)}, "step dump of the vectoriser"));
    add(row(G::DumpX, 'X', RUN, {v(&W::DUMPX_X)}, "step dump of the vectoriser"));
    add(row(G::DumpX, 'Y', RUN, {v(&W::DUMPX_Y)}, "step dump of the vectoriser"));
    add(row(G::DumpX, 'Z', RUN, {v(&W::DUMPX_Z)}, "step dump of the vectoriser"));
    // The position in the array is the digit, so the order must be kept: '3' - '0' is 3 and picks
    // DUMPX_3.
    const LogicalWord dumpxDigits[] = {&W::DUMPX_0, &W::DUMPX_1, &W::DUMPX_2, &W::DUMPX_3, &W::DUMPX_4,
                                       &W::DUMPX_5, &W::DUMPX_6, &W::DUMPX_7, &W::DUMPX_8, &W::DUMPX_9};
    for (char d = '0'; d <= '9'; ++d)
        add(row(G::DumpX, d, RUN, {v(dumpxDigits[d - '0'])}, "step dump of the vectoriser"));

    // DUMP2=.
    add(row(G::Dump2, 'A', DIRECTIVE, three(&W::DBGDMP, &W::DBGDMP_U, &W::DBGDMP_G), "debugging dumps"));
    add(row(G::Dump2, '0', RUN,
            values({&W::DUMP2_1, &W::DUMP2_2, &W::DUMP2_3, &W::DUMP2_4, &W::DUMP2_5, &W::DUMP2_6, &W::DUMP2_7,
                    &W::DUMP2_8}),
            "a table dump after every phase"));
    // Counted from the digit 1, not 0: '1' - '1' is 0 and picks DUMP2_1, and '8' picks the last
    // element. The digit 0 has its own row, which sets the same eight words at once.
    const LogicalWord phases[] = {&W::DUMP2_1, &W::DUMP2_2, &W::DUMP2_3, &W::DUMP2_4,
                                  &W::DUMP2_5, &W::DUMP2_6, &W::DUMP2_7, &W::DUMP2_8};
    for (char d = '1'; d <= '8'; ++d) add(row(G::Dump2, d, RUN, {v(phases[d - '1'])}, "a table dump after that phase"));
    return t;
}

// The last two columns are the on and off spellings as templates: a blank separates alternatives
// and {} marks the place of the letter. An empty off template means that the group has no off
// form. XON and XON=. are two groups, so the letter E means NESTTABLES in one and FUSION in the
// other.
constexpr SwitchGroupForm GROUP_FORMS[] = {
    {G::Opton, "RDSOPT", "-e{} OPTON={}", "-d{} OPTOFF={}"},
    {G::Opton2, "RDSOP2", "-g{} OPTON2={}", "-f{} OPTOF2={}"},
    {G::F90, "RDSF90", "-x{}", "-y{}"},
    {G::Xon, "RDSXON", "XON={}", "XOFF={}"},
    {G::Xon2, "RDSXON", "XON=.{}", "XOFF=.{}"},
    {G::Lston, "RDSLST", "-p{} LSTON={}", "-q{} LSTOFF={}"},
    {G::Tdyon, "RDSTDY", "-r{} TDYON={}", "-n{} TDYOFF={}"},
    {G::Memopt, "RDSMEM", "-m{} MEMOPT={}", ""},
    {G::Dump, "RDDMP1", "DUMP={}", ""},
    {G::DumpX, "RDDMP1", "DUMP=.{}", ""},
    {G::Dump2, "RDDMP2", "DUMP2={}", ""},
};

using K = KeywordAction;

// A keyword with no field of its own is given std::monostate, and its name and default then come
// out empty in the listings.
SwitchKeyword keyword(int n, std::string_view word, K action, std::string_view value, std::string_view help,
                      OptionWord field = std::monostate{}) {
    SwitchKeyword k;
    k.number = n;
    k.keyword = word;
    k.action = action;
    k.value = value;
    k.help = help;
    k.field = field;
    return k;
}

// The two keywords of a pair share the group and differ in on: OPTON is number 35 with on true,
// OPTOFF number 36 with on false. Both therefore lead to the same letter rows, and on becomes the
// value to apply.
SwitchKeyword groupKeyword(int n, std::string_view word, G group, bool on) {
    SwitchKeyword k =
        keyword(n, word, K::Group, "=<letters>", on ? "letters of the group on" : "letters of the group off");
    k.group = group;
    k.on = on;
    return k;
}

// The row of number n must stand at index n - 1, because keywordByNumber indexes the table without
// a search: 35 reads element 34, which is OPTON. A new keyword goes at the end with the next
// number; one put in between would shift the meaning of the numbers used in LETTER_FORMS.
std::vector<SwitchKeyword> buildKeywords() {
    constexpr std::string_view LAYOUT = "=<n>";
    return {
        keyword(1, "ON", K::None, "", "accepted, no effect"),
        keyword(2, "OFF", K::None, "", "accepted, no effect"),
        keyword(3, "DUMP", K::Dump, "=<letters>", "debugging dumps (DUMP2= for the phase dumps)"),
        groupKeyword(4, "OPTON2", G::Opton2, true),
        groupKeyword(5, "OPTOF2", G::Opton2, false),
        groupKeyword(6, "LSTON", G::Lston, true),
        groupKeyword(7, "LSTOFF", G::Lston, false),
        groupKeyword(8, "XON", G::Xon, true),
        groupKeyword(9, "XOFF", G::Xon, false),
        keyword(10, "SPACE", K::Space, "=<n>", "words for the vector temporaries of a loop (at least 1000)",
                &W::SPACE),
        keyword(11, "XXXXXX", K::Refused, "=<n>", "refused when given a number"),
        keyword(12, "MINVL", K::MinVectorLen, "=<n>", "the trip count two-version loops test against", &W::MINVL),
        keyword(13, "DEPTH", K::Depth, "=<n>", "how deep IF loops are restructured (one or two digits)", &W::DEPTH),
        keyword(14, "INCHR", K::InlineChar, "=<c>", "the inline comment character", &W::INLCHR),
        groupKeyword(15, "TDYON", G::Tdyon, true),
        groupKeyword(16, "TDYOFF", G::Tdyon, false),
        keyword(17, "RENUMB", K::Layout, "=<start>:<step>", "statement labels renumbered", &W::RENUMB),
        keyword(18, "FORMAT", K::Layout, "=<start>:<step>", "FORMAT labels renumbered on their own", &W::FORMAT),
        keyword(19, "LABELS", K::Layout, "=<column>:<L|R>", "label column and side", &W::LABELS),
        keyword(20, "INDDO", K::Layout, LAYOUT, "indentation of DO bodies", &W::INDDO),
        keyword(21, "INDIF", K::Layout, LAYOUT, "indentation of IF blocks", &W::INDIF),
        keyword(22, "INDWH", K::Layout, LAYOUT, "indentation of WHERE blocks", &W::INDWH),
        keyword(23, "INDCN", K::Layout, LAYOUT, "indentation of continuation lines", &W::INDCN),
        keyword(24, "ILCCOL", K::Layout, LAYOUT, "column of inline comments", &W::ILCCOL),
        keyword(25, "CONCHR", K::ContinuationChar, "=<c>",
                "the continuation mark of the first 19 continuation lines (0: 1 to 9 and .)", &W::CONMRK),
        keyword(26, "INDAL", K::Layout, LAYOUT, "all four indentations"),
        keyword(27, "LSTCOL", K::Layout, LAYOUT, "the last column up to which blocks are indented", &W::LSTCOL),
        keyword(28, "ZLTLBL", K::Layout, LAYOUT, "no effect", &W::ZLTLBL),
        keyword(29, "SEARCH", K::None, "", "accepted, no effect"),
        keyword(30, "ONBIT", K::SkipValue, "=<value>", "accepted, no effect"),
        keyword(31, "OFFBIT", K::SkipValue, "=<value>", "accepted, no effect"),
        keyword(32, "PAGE", K::Page, "=<n>", "lines per listing page (at least 9)", &W::PAGE),
        keyword(33, "INLMAX", K::Refused, "=<n>", "refused when given a number"),
        keyword(34, "THRESH", K::Refused, "=<n>", "refused when given a number"),
        groupKeyword(35, "OPTON", G::Opton, true),
        groupKeyword(36, "OPTOFF", G::Opton, false),
        keyword(37, "INLINE", K::None, "", "accepted, no effect"),
        keyword(38, "CNCALL", K::CallList, "=<name>",
                "a routine that may be called from vectorised loops (its name joins the CNCALL list)",
                &W::CNCALLNAMES),
        keyword(39, "NOINLN", K::None, "", "accepted, no effect"),
        keyword(40, "INLNLV", K::InlineLevel, "=<n>", "accepted, no effect"),
        keyword(41, "FUSE", K::Fuse, "=<n>", "the size limit of loop fusion", &W::FUSE),
        keyword(42, "STRIP", K::SkipNumber, "=<n>", "accepted, no effect"),
        keyword(43, "OOPSLI", K::UnrollFactor, "=<n>", "the unroll factor of this and every later unit",
                &W::UNROLLN_G),
        groupKeyword(44, "MEMOPT", G::Memopt, true),
        keyword(45, "NEWOLD", K::None, "", "accepted, no effect"),
        keyword(46, "NEWNEW", K::None, "", "accepted, no effect"),
        keyword(47, "OLDNEW", K::OldNew, "", "the Fortran 77 to Fortran 90 direction", &W::OLDNEWMODE),
        keyword(48, "OLDOLD", K::None, "", "accepted, no effect"),
        keyword(49, "OLEN", K::OutputLength, "=<n>", "output line length (72 to 132)", &W::MARGIN),
        groupKeyword(50, "-x", G::F90, true),
        groupKeyword(51, "-y", G::F90, false),
        keyword(52, "RECUR", K::Refused, "=<n>", "refused when given a number"),
        keyword(53, "DOLLAR", K::DollarChar, "=<c>", "the character that replaces \"$\" in names written out",
                &W::DOLLAR),
    };
}

// Each pair gives a letter and the number of the keyword it stands for: 'e' with 35 is OPTON, 'Q'
// with 10 is SPACE. The 0 of 'Z' is no keyword number, so keywordForms shows no -Z.
// keywordByNumber would clamp that 0 to 1 and return ON, so a reader must deal with it before the
// look-up.
constexpr LetterForm LETTER_FORMS[] = {
    {'Z', 0},  {'e', 35}, {'d', 36}, {'p', 6},  {'q', 7},  {'Q', 10}, {'g', 4},
    {'V', 12}, {'r', 15}, {'n', 16}, {'P', 32}, {'M', 33}, {'T', 34}, {'S', 52},
    {'E', 42}, {'U', 43}, {'m', 44}, {'f', 5},  {'x', 50}, {'y', 51}, {'G', 41},
};

using OM = OptionMatch;
using OA = OptionAction;

// The field serves the name and default columns of the listings; the action says what the option
// does.
CommandOption option(std::string_view spellings, OM match, OA action, std::string_view value, std::string_view help,
                     OptionWord field = std::monostate{}) {
    return {spellings, match, action, value, help, field};
}

// Order matters, since matchCommandOption takes the first row that fits. Longer spellings must
// stand before the single letters they begin with: "opton=" and "oldnew" before "o", "fchek" and
// "nv" before the row that holds f and n, "i2", "i8" and "idump" before "i", "Ppage" before P. If
// "o" came first, -oldnew would name an output file called "ldnew".
std::vector<CommandOption> buildOptions() {
    return {
        option("-help h", OM::Exact, OA::Help, "", "this text: the usage and every switch"),
        option("-switches", OM::Exact, OA::Catalogue, "",
               "the switch table, one tab-separated line per switch (read by zoltwin)"),
        option("dollar= indal= indcn= indwh= indif= inddo= page= iflev= minvl= space= dump2= dump= xoff= xon= "
               "tdyoff= tdyon= optoff2= optof2= opton2= optoff= opton= lstoff= lston= off= on=",
               OM::PrefixAnyCase, OA::KeywordItem, "<value>",
               "a switch item (all in lower or all in upper case), as in the switch language"),
        option("v", OM::Exact, OA::Version, "", "the version line"),
        option("oldold", OM::Prefix, OA::OldOld, "", "Fortran 77 rewritten as Fortran 77", &W::OLDOLDSEL),
        option("oldnew", OM::Prefix, OA::OldNew, "", "Fortran 77 to Fortran 90", &W::OLDNEWSEL),
        option("o", OM::Letter, OA::Output, "<file>", "the output file"),
        option("l", OM::Letter, OA::Listing, "<file>", "the listing file, with every message type", &W::LISTING_G),
        option("fchek", OM::Exact, OA::CheckOnly, "", "check-only mode: no output, every check", &W::CHECKONLY),
        option("t", OM::Exact, OA::Trace, "", "trace mode: trace statements added, nothing restructured",
               &W::TRACEMODE),
        option("nv", OM::Prefix, OA::NoVector, "", "no vector translation", &W::VECTORDIR_G),
        option("newnew", OM::Prefix, OA::NewNew, "", "Fortran 90 rewritten as Fortran 90", &W::NEWNEWSEL),
        option("O", OM::Letter, OA::Level, "<level>", "optimisation level 0 to 4 (3 when not given)", &W::OPTLEVEL),
        option("K", OM::Letter, OA::SwitchFile, "<file>", "a switch file: its first line is read, nothing applied"),
        option("ALLOW allow", OM::Prefix, OA::Ignored, "", "accepted, no effect"),
        option("R", OM::Letter, OA::MemoryRoutines, "<names>",
               "routines for memory optimisation, separated by \":\" or \",\"", &W::MEMOPT_G),
        option("Ppage", OM::Prefix, OA::PageLength, "<n>", "lines per listing page, as PAGE=", &W::PAGE),
        option("Ptarget=", OM::Prefix, OA::Ignored, "<value>", "accepted, no effect"),
        option("w", OM::Letter, OA::NoWarnings, "", "no warnings (type W)", &W::MSGON_W),
        option("F90TYPE f90type", OM::Prefix, OA::TypeToPrint, "", "TYPE statements written as PRINT",
               &W::F90TYPE),
        option("idump", OM::Prefix, OA::DebugMonitor, "", "debugging mode with the monitor", &W::DBGMODE),
        option("i2 I2", OM::Prefix, OA::Integer2, "", "default INTEGER is INTEGER*2"),
        option("i8", OM::Prefix, OA::Integer8, "", "default INTEGER is INTEGER*8"),
        option("i", OM::Letter, OA::FewerMessages, "", "no messages of types W, T and D", &W::MSGON_W),
        option("66", OM::Prefix, OA::OneTrip, "", "DO loops run at least once, as in Fortran 66", &W::ONETRIP),
        option("H", OM::Letter, OA::IncludeDirectory, "<directory>", "a directory searched for INCLUDE files"),
        option("C", OM::Letter, OA::CallList, "<names>", "routines that may be called from vectorised loops",
               &W::CNCALLNAMES),
        option("SyxQPUGEVnrqpmfged", OM::Letter, OA::LetterItem, "<letters>",
               "a letter switch with its letters, as in the switch language"),
        option("Z", OM::Letter, OA::SwitchItem, "<item>", "a switch item, as in the switch language"),
        option("D", OM::Letter, OA::Directive, "<directive>[:<routines>]",
               "a directive for the run, or for the routines named (\".\": the main program)"),
        option("F", OM::Letter, OA::CommandFile, "<file>", "a command file: one argument per line"),
        option("B", OM::Letter, OA::IgnoredNumber, "<n>", "accepted, no effect"),
        option("W", OM::Letter, OA::OutputDirectory, "<directory>", "the directory output files are written to"),
        option("A", OM::Letter, OA::OutputPrefix, "<prefix>", "the prefix of output names (default V)"),
    };
}

using DA = DirectiveAction;

// The table holds the positive keywords; switchCatalogue builds the NO forms from them. The word
// is the active level of a directive, or null when the row has none to show. SYNC names the word
// of DEPCHK, so both are listed with the same field and default.
std::vector<DirectiveRow> buildDirectives() {
    return {
        {"DEPCHK", DA::Depchk, &W::DEPCHK, "dependence tests; NODEPCHK(names): none for those names in the next loop"},
        {"VECTOR", DA::Vector, &W::VECTORDIR, "vector translation of loops"},
        {"ALTCODE", DA::AltCode, &W::ALTCODE, "two versions of a loop; ALTCODE(n): with the trip-count threshold n"},
        {"ASSOC", DA::Levels, &W::ASSOC, "reordering of associative operations"},
        {"CLAPSE", DA::Accepted, nullptr, "accepted, no effect"},
        {"DUMP", DA::Levels, &W::DBGDMP, "debugging dumps"},
        {"EJECT", DA::Eject, nullptr, "a new listing page"},
        {"EQVCHK", DA::Levels, &W::EQVCHK, "dependences through EQUIVALENCE"},
        {"ITERATIONS", DA::Iterations, nullptr, "ITERATIONS(name=n, ...): the iteration counts of variables"},
        {"COUNT", DA::Count, nullptr, "COUNT(n): the iteration count of the next loop"},
        {"LIST", DA::List, &W::LISTSOURCE, "source lines in the listing"},
        {"LSTVAL", DA::Levels, &W::LSTVAL, "last values of loop scalars kept"},
        {"PERMUTATION", DA::Permutation, nullptr,
         "PERMUTATION(arrays): their subscripts take every value once"},
        {"PRIVATEARRAY", DA::Levels, &W::PRIVATEARRAY, "no effect"},
        {"RELATION", DA::Relation, nullptr, "RELATION(a.op.b): a relation the dependence tests may assume"},
        {"SELECT", DA::Select, &W::SELECT, "the next loop vectorised (NOSELECT: not chosen)"},
        {"SHORTLOOP", DA::Levels, &W::SHORTLOOP, "loops taken as short"},
        {"SPARSE", DA::Sparse, &W::SPARSEDIR, "the next loop is sparse (loop scope only)"},
        {"SPLIT", DA::Levels, &W::SPLIT, "loop splitting"},
        {"STRIP", DA::StripAlone, nullptr, "accepted, no effect"},
        {"SWITCH", DA::Switch, nullptr, "SWITCH,<switch text>: switches read from the source"},
        {"ELMNTL", DA::Elemental, nullptr, "ELMNTL(functions): functions treated as elemental"},
        {"SKIP", DA::Skip, &W::SKIP, "loops left untranslated"},
        {"SYNC", DA::Levels, &W::DEPCHK, "dependence tests, as DEPCHK"},
        {"CNCALL", DA::CallList, &W::CNCALLDIR, "calls allowed in vectorised loops; CNCALL(names): those routines"},
        {"UNROLL", DA::Unroll, &W::UNROLLDIR, "loop unrolling; UNROLL(n): by the factor n"},
    };
}

// ---- Catalogue helpers.

const OptionEntry* registryEntry(const OptionWord& w) {
    // The first entry that matches is the answer. A null result is not an error: wordName and
    // wordDefault turn it into an empty text.
    for (const OptionEntry& e : optionRegistry()) {
        bool same = std::visit(
            [&w](auto p) {
                using P = decltype(p);
                // The entry's word decides the type P. If w holds a pointer of another type,
                // get_if gives null and the entry is passed over, so a logical word is not
                // compared with an integer or text word.
                const P* q = std::get_if<P>(&w);
                return q != nullptr && *q == p;
            },
            e.word);
        if (same) return &e;
    }
    return nullptr;
}

// The word a row is listed under, and its default as the row's on form
// reads it: flipped when the on form turns the word off.
OptionWord listedWord(const LetterSwitch& r);

// For -xN, which stores VECTORDIR inverted, a word default of T is shown as F: translation is on,
// so "no translation" is off. Inverse stores of other words in the row do not count, and a default
// that is neither T nor F is passed on unchanged.
std::string listedDefault(const LetterSwitch& r) {
    const OptionWord listed = listedWord(r);
    std::string def = wordDefault(listed);
    // Null when the listed word is an integer, a text or nothing; the loop then finds no match and
    // the default stays as it is.
    const LogicalWord* w = std::get_if<LogicalWord>(&listed);
    for (const WordStore& s : r.stores)
        if (w != nullptr && s.logical == *w && s.kind == Kind::Inverse && (def == "T" || def == "F"))
            return def == "T" ? "F" : "T";
    return def;
}

// An empty row such as LSTON=V must be caught first, because front() on an empty vector is
// undefined. In a copy store the logical pointer is the target, so the word written is listed and
// not the one read.
OptionWord firstWord(const LetterSwitch& r) {
    if (r.stores.empty()) return std::monostate{};
    const WordStore& s = r.stores.front();
    if (s.logical != nullptr) return s.logical;
    if (s.integer != nullptr) return s.integer;
    if (s.text != nullptr) return s.text;
    return std::monostate{};
}

// The conversion is written out so that both branches of the conditional have the type OptionWord.
OptionWord listedWord(const LetterSwitch& r) { return r.shown != nullptr ? OptionWord(r.shown) : firstWord(r); }

// The cast to unsigned char is needed because std::tolower is undefined for a negative char value.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The spellings of a template list with "<letters>" in place of the letter.
std::string spellGeneric(std::string_view templates) {
    std::string out(templates);
    // The search goes on from the place just filled. The inserted "<letters>" holds no braces, so
    // each mark is replaced once and the loop ends.
    for (std::size_t at = out.find("{}"); at != std::string::npos; at = out.find("{}", at))
        out.replace(at, 2, "<letters>");
    return out;
}

// The spellings of a template list with the letter put in: lower case after
// a letter switch, upper case after a keyword.
std::string spell(std::string_view templates, char letter) {
    std::string out;
    // For the template "-e{} OPTON={}" the letter A gives "-ea OPTON=A". A digit is the same in
    // both forms: "-e0 OPTON=0".
    for (std::string_view t : spellingWords(templates)) {
        std::string form(t);
        const std::size_t at = form.find("{}");
        // The count 1 selects the overload that puts a single character in place of the two
        // braces. front() may be called because spellingWords returns no empty word.
        if (at != std::string::npos) form.replace(at, 2, 1, form.front() == '-' ? lower(letter) : letter);
        if (!out.empty()) out += ' ';
        out += form;
    }
    return out;
}

std::string optionForms(const CommandOption& o) {
    std::string out;
    for (const std::string& spelling : optionSpellings(o)) {
        if (!out.empty()) out += ' ';
        out += "-" + spelling + std::string(o.value);
    }
    return out;
}

// SPACE with the value "=<n>" gives "SPACE=<n> -Q<n>": the keyword keeps the equals sign, while
// the letter form takes its value directly. A keyword that no letter stands for gets the first
// part alone.
std::string keywordForms(const SwitchKeyword& k) {
    std::string out = std::string(k.keyword) + std::string(k.value);
    const std::string_view value = k.value.starts_with('=') ? k.value.substr(1) : k.value;
    for (const LetterForm& f : letterForms())
        if (f.keyword == k.number) out += " -" + std::string(1, f.letter) + std::string(value);
    return out;
}

// The switch has no default branch, so a compiler can warn of a group left out; the empty text at
// the end serves a value that is none of the enumerators.
std::string_view groupTitle(SwitchGroup g) {
    switch (g) {
    case G::Opton: return "OPTON / OPTOFF";
    case G::Opton2: return "OPTON2 / OPTOF2";
    case G::F90: return "-x / -y";
    case G::Xon: return "XON / XOFF";
    case G::Xon2: return "XON / XOFF after \".\"";
    case G::Lston: return "LSTON / LSTOFF";
    case G::Tdyon: return "TDYON / TDYOFF";
    case G::Memopt: return "MEMOPT";
    case G::Dump: return "DUMP";
    case G::DumpX: return "DUMP after \".\"";
    case G::Dump2: return "DUMP2";
    }
    return "";
}

// The order of the parameters is not that of the columns: the default is passed last but written
// fourth, before the field name. An empty off form, default or name is written as "-", so a line
// has six columns that a reader can split at the tabs. The help goes last and is written even if
// empty.
std::string catalogueLine(std::string_view on, std::string_view off, std::string_view scope, const OptionWord& field,
                          std::string_view help, const std::string& def) {
    std::string line(on);
    line += '\t';
    line += off.empty() ? "-" : off;
    line += '\t';
    line += scope;
    line += '\t';
    line += def.empty() ? "-" : def;
    line += '\t';
    const std::string_view name = wordName(field);
    line += name.empty() ? "-" : name;
    line += '\t';
    line += help;
    return line;
}

// Lengthens only. A text already longer than n is kept whole, so it pushes its line to the right
// instead of being cut.
std::string pad(std::string s, std::size_t n) {
    if (s.size() < n) s.resize(n, ' ');
    return s;
}

}  // namespace

// The views point into list, so its characters must outlive the result; the tables pass string
// literals. Runs of blanks give no empty word, and the last word needs no blank after it: end is
// then the size, and k passes it and ends the loop.
std::vector<std::string_view> spellingWords(std::string_view list) {
    std::vector<std::string_view> out;
    std::size_t k = 0;
    while (k < list.size()) {
        std::size_t end = list.find(' ', k);
        if (end == std::string_view::npos) end = list.size();
        if (end > k) out.push_back(list.substr(k, end - k));
        k = end + 1;
    }
    return out;
}

// In a Letter row with several characters each one is a spelling of its own: "Sy" would give "S"
// and "y". A single letter takes the common path below, with the same result. A blank in such a
// row would count as a letter, so the characters are written without any.
std::vector<std::string> optionSpellings(const CommandOption& o) {
    std::vector<std::string> out;
    if (o.match == OptionMatch::Letter && o.spellings.size() > 1) {
        for (char c : o.spellings) out.emplace_back(1, c);
        return out;
    }
    for (std::string_view s : spellingWords(o.spellings)) out.emplace_back(s);
    return out;
}

std::string_view scopeName(SwitchScope scope) {
    switch (scope) {
    case SwitchScope::Run: return "run";
    case SwitchScope::Unit: return "unit";
    case SwitchScope::Directive: return "directive";
    }
    return "";
}

std::span<const SwitchGroupForm> switchGroupForms() { return GROUP_FORMS; }

// A group that is missing from the table gets the forms of the first row, so the result can be
// used without a test. The price is wrong spellings in the listings, so a new group needs its row
// in GROUP_FORMS.
const SwitchGroupForm& groupForm(SwitchGroup group) {
    for (const SwitchGroupForm& f : GROUP_FORMS)
        if (f.group == group) return f;
    return GROUP_FORMS[0];
}

// Built at the first call and constant from then on. Pointers to its rows therefore stay valid,
// which the index in findLetter depends on.
const std::vector<LetterSwitch>& letterSwitches() {
    static const std::vector<LetterSwitch> table = buildLetters();
    return table;
}

// Null means that the group has no such letter, as for '5' in OPTON. The case is not changed: rows
// hold capitals, so 'a' gives null and a caller has to raise its letter first. Should two rows
// share group and letter, the later one is found.
const LetterSwitch* findLetter(SwitchGroup group, char letter) {
    // Rows are grouped; an index by group and letter keeps the readers' look-up constant.
    static const auto index = [] {
        // Dump2 sizes the index, so it must stay the last enumerator of SwitchGroup; a group
        // placed after it would be indexed out of range.
        std::vector<std::array<const LetterSwitch*, 128>> byGroup(static_cast<std::size_t>(G::Dump2) + 1);
        for (auto& a : byGroup) a.fill(nullptr);
        for (const LetterSwitch& r : letterSwitches())
            byGroup[static_cast<std::size_t>(r.group)][static_cast<unsigned char>(r.letter)] = &r;
        return byGroup;
    }();
    const auto c = static_cast<unsigned char>(letter);
    // The inner arrays have 128 places, so a character beyond ASCII is turned away before the
    // index is read.
    if (c >= 128) return nullptr;
    return index[static_cast<std::size_t>(group)][c];
}

// The stores run in row order and a later one overwrites an earlier one. With -yA the row writes
// LINWID twice, first 132 and then, as the off store, 72, and 72 stands. Value is true for the on
// form and false for the off form. The step a row names in after and its scope are left to the
// caller.
void applyStores(const LetterSwitch& row, bool value) {
    for (const WordStore& s : row.stores) {
        if (s.when == When::On && !value) continue;
        if (s.when == When::Off && value) continue;
        // The guard is read from OPT at this point, with the earlier stores of the row already in
        // place. An -xC given alone finds FREEIN_SET false, clears FREEIN and only then raises the
        // flag; a second -xC skips those stores.
        if (s.unless != nullptr && OPT.*s.unless) continue;
        switch (s.kind) {
        case Kind::Value: OPT.*s.logical = value; break;
        case Kind::Inverse: OPT.*s.logical = !value; break;
        case Kind::True: OPT.*s.logical = true; break;
        case Kind::False: OPT.*s.logical = false; break;
        case Kind::Toggle: OPT.*s.logical = !(OPT.*s.logical); break;
        case Kind::OrValue: OPT.*s.logical = OPT.*s.logical || value; break;
        case Kind::Copy: OPT.*s.logical = OPT.*s.source; break;
        case Kind::Number: OPT.*s.integer = s.number; break;
        case Kind::Text: OPT.*s.text = std::string(s.textValue); break;
        }
    }
}

const std::vector<SwitchKeyword>& switchKeywords() {
    static const std::vector<SwitchKeyword> table = buildKeywords();
    return table;
}

// Out-of-range numbers are clamped, so the result is valid for whatever number comes in: 0 gives
// the first row, ON, and 99 the last, DOLLAR. A caller that must tell a bad number apart has to
// test it beforehand.
const SwitchKeyword& keywordByNumber(int number) {
    const std::vector<SwitchKeyword>& t = switchKeywords();
    return t[static_cast<std::size_t>(std::clamp(number, 1, static_cast<int>(t.size())) - 1)];
}

std::span<const LetterForm> letterForms() { return LETTER_FORMS; }

const std::vector<CommandOption>& commandOptions() {
    static const std::vector<CommandOption> table = buildOptions();
    return table;
}

// The argument comes without its leading dash. "oldnew" is taken by its own row although "o" fits
// as well, because the rows are tried in table order. An empty argument, or one that no row fits,
// gives null.
const CommandOption* matchCommandOption(std::string_view rest) {
    for (const CommandOption& o : commandOptions()) {
        if (o.match == OptionMatch::Letter) {
            // Only the first character is compared, and its case counts: "o" is the output file
            // and "O" the optimisation level. What follows the letter is left for the caller to
            // read as the value.
            if (!rest.empty() && o.spellings.find(rest.front()) != std::string_view::npos) return &o;
            continue;
        }
        for (std::string_view s : spellingWords(o.spellings)) {
            // The last case accepts a spelling wholly in small letters or wholly in capitals.
            // "DUMP=A" is thus a switch item, but "Dump=A" fits neither and falls through to the
            // letter D, a directive.
            const bool match = o.match == OptionMatch::Exact ? rest == s
                               : o.match == OptionMatch::Prefix
                                   ? rest.starts_with(s)
                                   : rest.starts_with(s) || rest.starts_with(upper(s));
            if (match) return &o;
        }
    }
    return nullptr;
}

// The word is compared with the active level alone, and null tells the caller that the word has no
// record of levels.
const ScopedWord* scopedWord(LogicalWord w) {
    for (const ScopedWord& s : scopedWords())
        if (s.active == w) return &s;
    return nullptr;
}

const std::vector<DirectiveRow>& directiveRows() {
    static const std::vector<DirectiveRow> table = buildDirectives();
    return table;
}

// The empty view for a word without an entry lets the listings test for a name without knowing the
// kind of word.
std::string_view wordName(const OptionWord& w) {
    const OptionEntry* e = registryEntry(w);
    return e != nullptr ? e->name : std::string_view{};
}

// The text is taken from a set of words that no switch has touched, so the defaults printed are
// the same before and after switches have changed OPT. That set is built once, at the first call
// that gets this far.
std::string wordDefault(const OptionWord& w) {
    const OptionEntry* e = registryEntry(w);
    if (e == nullptr) return {};
    static const OptionWords fresh{};
    return optionValueText(fresh, *e);
}

// The lines come in four blocks: letters, keywords, options and directives. They share the six
// columns that the heading line names, so a reader can split them all in the same way.
std::vector<std::string> switchCatalogue() {
    std::vector<std::string> out;
    out.push_back("# on\toff\tscope\tdefault\tfield\thelp");
    for (const LetterSwitch& r : letterSwitches()) {
        const SwitchGroupForm& f = groupForm(r.group);
        // The strings from spell are temporaries, but they live until the whole call is over, so
        // the views that catalogueLine takes of them stay valid.
        out.push_back(catalogueLine(spell(f.on, r.letter), f.off.empty() ? "" : spell(f.off, r.letter),
                                    scopeName(r.scope), listedWord(r), r.help, listedDefault(r)));
    }
    for (const SwitchKeyword& k : switchKeywords()) {
        // The letters of a group keyword already have their own lines, so a line for OPTON or
        // LSTOFF itself would say nothing more.
        if (k.action == KeywordAction::Group) continue;
        out.push_back(catalogueLine(keywordForms(k), "", "run", k.field, k.help, wordDefault(k.field)));
    }
    for (const CommandOption& o : commandOptions())
        out.push_back(catalogueLine(optionForms(o), "", "run", o.field, o.help, wordDefault(o.field)));
    for (const DirectiveRow& d : directiveRows()) {
        const std::string on(d.keyword);
        // A null word must become an empty OptionWord. Wrapped as it is, it would make a variant
        // that holds a logical pointer, and a null one, instead of no word.
        const OptionWord w = d.word != nullptr ? OptionWord(d.word) : OptionWord{};
        out.push_back(catalogueLine(on, "NO" + on, "directive", w, d.help, wordDefault(w)));
    }
    return out;
}

// Text for a person to read, unlike the tab-separated catalogue: the columns are padded, and a
// missing default or name leaves no dash. The rows are printed in table order.
std::vector<std::string> switchHelpLines() {
    std::vector<std::string> out;
    out.push_back(" Letter switches: the letters after the on form turn their words on, after the off form off;");
    out.push_back(" each line gives the letter, its default, the word it sets, its scope and what it does.");
    G current = G::Dump2;
    // The starting value of current is arbitrary. This flag brings out the heading of the first
    // row even if that row belonged to the same group.
    bool first = true;
    for (const LetterSwitch& r : letterSwitches()) {
        if (first || r.group != current) {
            const SwitchGroupForm& f = groupForm(r.group);
            std::string head = " " + std::string(groupTitle(r.group)) + ": " + spellGeneric(f.on);
            if (!f.off.empty()) head += " / " + spellGeneric(f.off);
            out.push_back("");
            out.push_back(head);
            current = r.group;
            first = false;
        }
        const std::string_view name = wordName(listedWord(r));
        // An empty default is padded as well, so the words after it line up. A row with no stores
        // has no name either, and its help then follows at once.
        std::string line = "   " + std::string(1, r.letter) + "  " + pad(listedDefault(r), 3) + " ";
        if (!name.empty()) {
            line += std::string(name);
            // Run scope is the common case and goes unsaid; only "(unit)" and "(directive)" are
            // printed.
            if (r.scope != SwitchScope::Run) line += " (" + std::string(scopeName(r.scope)) + ")";
            line += ": ";
        }
        line += std::string(r.help);
        // Level 0 marks a switch that is tied to no optimisation level.
        if (r.level != 0) line += "; on from level " + std::to_string(r.level);
        out.push_back(line);
    }
    out.push_back("");
    out.push_back(" Keywords of the switch language (and the letter switch that stands for one):");
    for (const SwitchKeyword& k : switchKeywords()) {
        if (k.action == KeywordAction::Group) continue;
        // A form of more than 28 characters is kept whole, and the blank added below still
        // separates it from the text that follows.
        std::string line = "   " + pad(keywordForms(k), 28);
        const std::string def = wordDefault(k.field);
        // The name is shown only together with a default, so a text word whose default is empty
        // appears with its help alone.
        if (!def.empty()) line += " " + std::string(wordName(k.field)) + " = " + def + ":";
        out.push_back(line + " " + std::string(k.help));
    }
    out.push_back("");
    out.push_back(" Options of the command line:");
    // Default and field are left out here; they are in the catalogue lines of the same options.
    for (const CommandOption& o : commandOptions())
        out.push_back("   " + pad(optionForms(o), 28) + " " + std::string(o.help));
    out.push_back("");
    out.push_back(" Directives (CZD$ lines, or -D; NO before the keyword turns it off):");
    // Fourteen columns hold the longest keyword, PRIVATEARRAY with 12 letters, and leave two
    // blanks before its help.
    for (const DirectiveRow& d : directiveRows())
        out.push_back("   " + pad(std::string(d.keyword), 14) + std::string(d.help));
    return out;
}

}  // namespace zolt
