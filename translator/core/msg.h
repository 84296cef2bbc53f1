// Numbered messages: MESOUT issues one, MESONE one whose text the caller
// supplies, MESVOT prints a unit's buffered messages under its lines.
#pragma once

#include <string_view>

#include "core/msgtext.h"

namespace zolt {

// Message types.
inline constexpr int MSG_W = 1;  // " W " Warning
inline constexpr int MSG_S = 2;  // " S " Syntax
inline constexpr int MSG_F = 3;  // "*F*" Fatal
inline constexpr int MSG_T = 4;  // " T " Translation
inline constexpr int MSG_D = 5;  // " D " Data Dependency
inline constexpr int MSG_L = 6;  // " L " Loop
inline constexpr int MSG_C = 7;  // " C " Collapse
inline constexpr int MSG_N = 8;  // " N " Note
inline constexpr int MSG_TYPES = 8;

// Tag printed in the listing and name printed on the terminal, by type.
inline constexpr std::string_view MSGTAG[MSG_TYPES + 1] = {
    "", " W ", " S ", "*F*", " T ", " D ", " L ", " C ", " N "};
inline constexpr std::string_view MSGNAM[MSG_TYPES + 1] = {
    "", "Warning", "Syntax", "Fatal", "Translation", "Data Dependency", "Loop", "Collapse", "Note"};

inline constexpr int MSGBUF_MAX = 500;     // messages held per unit
inline constexpr int MSG_INSERT_KEPT = 16;  // insert characters a held message keeps
inline constexpr int MSG_INSERT_DUP = 12;   // insert characters compared for duplicates

// One held message.
struct MsgEntry {
    int type = 0;
    int number = 0;
    char insert[MSG_INSERT_KEPT] = {};  // blank-padded
    int value = 0;
    int line = 0;     // the unit's line (type D: the first line of the conflict)
    int line2 = 0;    // type D: the conflicting line
    int absLine = 0;  // the line in its file
    int file = 0;     // file-table number
    int loop = 0;     // DOCUR at the time
    char text[MSG_SLOT_LEN] = {};  // message 355: the work slot at the time
};

struct MessageState {
    int MSGCNT[MSG_TYPES + 1] = {};  // unit counters by type
    int NMSG = 0;                    // held messages
    MsgEntry MSGBUF[MSGBUF_MAX + 1];  // entries 1..NMSG in arrival order
    bool PENDING = false;  // the unit's messages are not printed yet
    bool HDRDONE = false;  // the unit's message heading is printed
    // Line and file of the message being printed (0: take them from XILCUR).
    int SRCLN = 0;
    int SRCFL = 0;
    // Last printed message, for duplicate suppression.
    int LASTLN = 0;
    int LASTNO = 0;
    int LASTVL = 0;
    char LASTTX[MSG_TEXT_LEN] = {};
    char LASTIN[MSG_INSERT_DUP] = {};
    // Work slot of MESONE: the slot of message 355 (loaded by
    // loadMessageWork, so that the table itself starts zero).
    char WORK[MSG_SLOT_LEN] = {};
    // The unit's last full table (message 11 or 38): its type (0: none)
    // and the table's name.
    int FULLTYPE = 0;
    char FULLTAB[MSG_INSERT_KEPT] = {};
};

extern MessageState MSG;

// Load state: empty buffer, counters 0, work slot as in the table.
void resetMessages();
// The work slot as in the table: the run's start (the table is static and
// starts zero; only this slot holds text).
void loadMessageWork();

// Start of a unit: empties the buffer, clears the counters, the heading flag
// and the last-printed record, and marks the unit's messages pending.
void startUnitMessages();

// The enable word of a message type (1..8).
bool msgTypeEnabled(int type);

// The 63-character slot of message n (355: the work slot); blanks for a
// number outside the table.
std::string_view msgSlot(int n);

// Issues message number of a type with its insert text and value: printed at
// once during start-up, held for the listing while a unit is read, printed with
// its line otherwise. The loop passes' quiet modes drop it or turn it into a
// give-up.
void MESOUT(int type, int number, std::string_view insert, int value);

// MESOUT on the line of XIL entry e, made the current entry meanwhile; the
// line counter and the current entry are restored after it.
void messageAt(int e, int type, int number, std::string_view insert, int value);
// Issues a message whose text is given (offset 0: put in the work slot), or
// message number + offset.
void MESONE(int type, std::string_view text, std::string_view insert, int value, int number, int offset);
// Prints the held messages of the unit in line order (after the held source
// lines when the listing interleaves them), then empties the hold and clears
// the give-up flag.
void MESVOT();
// Held messages that show the name of symbol sym keep the name it has now
// when the symbol is renamed later.
inline constexpr int MSG_NAME_IN_INSERT = -2;
// Marks the held messages naming sym to keep the name it has now.
void keepNameInMessages(int sym);

}  // namespace zolt
