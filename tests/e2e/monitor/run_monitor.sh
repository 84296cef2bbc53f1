#!/usr/bin/env bash
# The debugging monitor driven through a pipe: run_monitor.sh ZOLTX
# Every run has a time limit, so a monitor that waits for input it never
# gets fails the test instead of hanging it.
set -u
prog=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-monitor.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # check NAME CONDITION-RESULT
  if [ "$2" -ne 0 ]; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi
}
has() { grep -qF -- "$2" "$1"; echo $?; }
# Same translation, banner times aside.
same() {
  local mask='s#[0-9][0-9]:[0-9][0-9]:[0-9][0-9]  [0-9][0-9]/[0-9][0-9]/[0-9][0-9]#hh:mm:ss  mm/dd/yy#g'
  cmp -s <(sed -E "$mask" "$1") <(sed -E "$mask" "$2"); echo $?
}

run() {  # run DIR INPUT ARGS...: stdout in DIR/out, status in DIR/status
  local dir=$1 input=$2
  shift 2
  mkdir -p "$dir"
  cp "$here/heat.f" "$dir/"
  (cd "$dir" && printf '%b' "$input" | timeout 20 "$prog" "$@" > out 2> err; echo $? > status)
}

# q at the start-up break: the menu, the prompt and status 33.
run "$work/quit" 'q\n' -idump heat.f
out="$work/quit/out"
check "start-up break announced" "$(has "$out" " INTERACTIVE DEBUG BREAK AT TOP OF GLINIT")"
check "help menu shown" "$(has "$out" "------- TABLE DUMPS -------------| g  - Global Flow Table")"
check "prompt written" "$(has "$out" " > ")"
check "quit announced" "$(has "$out" "Quit Zolt option selected")"
check "quit status 33" "$([ "$(cat "$work/quit/status")" = 33 ]; echo $?)"

# s then q: the symbol table dump with its headings.
run "$work/sym" 's\nq\n' -idump heat.f
out="$work/sym/out"
check "symbol dump title" "$(has "$out" " --- SYMBOL TABLE DUMP ---")"
check "symbol dump heading 1" "$(has "$out" "   Id Symbol")"
check "symbol dump heading 2" "$(has "$out" "       Kd Ty St Ptkd Args Dlen Equv Globl Xpns Actv Bits1    Bits2    Bits3")"
check "symbol dump heading 3" "$(has "$out" "              Block Intvl Commn Strcu Strcr Strls Mod Fnar Orgarl File Bits4")"
check "reserved symbol listed" "$(has "$out" "    1 I\$  ")"
check "symbol run quit with 33" "$([ "$(cat "$work/sym/status")" = 33 ]; echo $?)"

# End of input at once: the run finishes as without the monitor.
run "$work/plain" '' heat.f
run "$work/eof" '' -idump heat.f
check "end of input: status 0" "$([ "$(cat "$work/eof/status")" = 0 ]; echo $?)"
check "end of input: same translation" "$(same "$work/plain/heat.f90" "$work/eof/heat.f90")"
(cd "$work/eof" && timeout 20 "$prog" -idump heat.f < /dev/null > out2 2>&1; echo $? > status2)
check "/dev/null input: status 0" "$([ "$(cat "$work/eof/status2")" = 0 ]; echo $?)"
check "/dev/null input: same translation" "$(same "$work/plain/heat.f90" "$work/eof/heat.f90")"

# A break point, then r: the run stops at the routine and ends at the
# input's end.
run "$work/brk" 'b\nscnall\nbl\nr\n' -idump heat.f
out="$work/brk/out"
check "break set in upper case" "$(has "$out" "(Top of) SCNALL")"
check "break listed" "$(has "$out" ":  (top) SCNALL")"
check "break taken" "$(has "$out" " INTERACTIVE DEBUG BREAK AT TOP OF SCNALL")"
check "break run ends with 0" "$([ "$(cat "$work/brk/status")" = 0 ]; echo $?)"
check "break run: same translation" "$(same "$work/plain/heat.f90" "$work/brk/heat.f90")"

# A number that is no integer is asked for again; the token help.
run "$work/num" 'l\nabc\n77\nh\nhh\nq\n' -idump heat.f
out="$work/num/out"
check "label asked twice" "$([ "$(grep -o "Enter Break Loop Label > " "$out" | wc -l)" -eq 2 ]; echo $?)"
check "label enabled" "$(has "$out" "Break Label          77  is ENABLED")"
check "token help" "$(has "$out" "|14 NEOL  |34 NINTF |54 NMOD  |74 NAMIN0| 94 NDSIN |----------|")"
check "type help" "$(has "$out" "| 20 TEXTCX   | ")"

# Debugging mode from a SWITCH directive in the source: no hang.
mkdir -p "$work/dir"
{ echo "CZD\$ SWITCH, DUMP=.V"; cat "$here/heat.f"; } > "$work/dir/heat.f"
(cd "$work/dir" && timeout 20 "$prog" heat.f < /dev/null > out 2>&1; echo $? > status)
check "directive debugging mode ends" "$([ "$(cat "$work/dir/status")" != 124 ]; echo $?)"

exit $fail
