// The IMPLICIT statement written from a unit's letter map, leaving out
// every letter that keeps its default type.
#pragma once

namespace zolt {

// MAP: expression id of 28 tokens, one per letter A-Z, "$", "_" (type
// code, 21 derived type with its symbol, 90 NONE; CHARACTER with its
// length position). ICR, ICS: the statement's inline comment.
void TDYIMPLC(int map, int icr, int ics);

// The letter map that the IMPLICIT entry e writes: its own, with the
// lengths (and derived types) of letters it does not name taken from the
// unit's earlier IMPLICIT entries. 0 when the entry has no map.
int mergedImplicitMap(int e);

}  // namespace zolt
