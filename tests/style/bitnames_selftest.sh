#!/usr/bin/env bash
# Shows that bitnames.sh catches each kind of fault: every case is a copy of
# the table headers with one source file, run through the check.
#   bitnames_selftest.sh TRANSLATOR_DIR
set -u
root=${1:?usage: bitnames_selftest.sh TRANSLATOR_DIR}
check=$(dirname "$0")/bitnames.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/bitnames-self.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
failures=0
# case NAME STATUS EXPECTED-TEXT SOURCE...: SOURCE lines form a.cpp (and b.cpp after a line "--").
run() {
  local name=$1 want=$2 text=$3; shift 3
  local dir=$work/$name
  mkdir -p "$dir/core"
  for h in xilbits dobits symbits tmptab artb deptab udtab routines; do
    cp "$(find "$root" -name "$h.h" | head -n 1)" "$dir/core/"
  done
  local file=$dir/a.cpp
  for line in "$@"; do
    if [ "$line" = "--" ]; then file=$dir/b.cpp; continue; fi
    printf '%s\n' "$line" >> "$file"
  done
  local out status
  out=$(bash "$check" "$dir" 2>&1); status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<< "$out"; then
    echo "FAIL $name: status $status (wanted $want), output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
run named 0 "named once" \
  'void f(int e) { setBit(XIL.BITS2[e], BITS2_ARRAY_SYNTAX); BITSET(DO(DOBIT4, e), DOBIT4_ARRAY_SYNTAX); }' \
  'bool g(int s) { return symBit(3, s, BS3ARRAY) || dobit(DOBITC, DO(POU, s), DOBITC_CHOSEN); }'
run bare_xil 1 "a.cpp:1:" 'void f(int e) { setBit(XIL.BITS2[e], 15); }'
run bare_do 1 "bare number" 'void f(int l) { BITSET(&DO(DOBIT4, l), 19); }'
run bare_sym 1 "bare number" 'bool f(int s) { return symBit(4, s, 10); }'
run bare_helper 1 "bare number" 'void f(int l) { setDobit(DOBIT5, l, 5); }'
run bare_mask 1 "bare shift or mask" 'bool f(int e) { return (XIL.BITS1[e] & 2) != 0; }'
run bare_other_table 1 "bare shift or mask" 'void f(int e) { UDT.ARG[e] |= 2; }'
run local_name 1 "KERNEL_BIT is not declared" 'constexpr int KERNEL_BIT = 6;' 'bool f(int e) { return BITTST(XIL.BITS2[e], KERNEL_BIT); }'
run two_files 1 "defined in more than one file: MARK_BIT" 'constexpr int MARK_BIT = 3;' '--' 'constexpr int MARK_BIT = 3;'
run comment_only 0 "named once" '// setBit(XIL.BITS2[e], 15) in a comment is no use of a bit'
echo "$failures failed"
[ "$failures" -eq 0 ]
