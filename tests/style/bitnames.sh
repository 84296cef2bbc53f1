#!/usr/bin/env bash
# Checks that every bit of a shared word is used by its name:
#   bitnames.sh TRANSLATOR_DIR
# Fails on
#  - a bit of a shared word (XIL BITS1/BITS2/DIRS, the DO table's DOBITS,
#    DOBIT3, DOBIT4, DOBIT5, DOBITC, DOBITU, DODIRS, the symbol words
#    Bits1..Bits6, the temporaries' REFW and SFLAG, the array reference
#    table's FG, the scalar dependence table's FLG, the use/definition
#    table's ARG, the routine table's RtFlags, the index table's copy of
#    BITS1) set, cleared or tested
#    with a bare number, a bare shift or mask, or a constant that the
#    table's header does not declare;
#  - a bit constant (a name with BIT in it, or with a table header's
#    prefix) defined in more than one file.
set -u
root=${1:?usage: bitnames.sh TRANSLATOR_DIR}
# The table headers, wherever their folder is.
headers=()
for name in xilbits.h dobits.h symbits.h tmptab.h artb.h deptab.h udtab.h routines.h; do
  h=$(cd "$root" && find . -name "$name" | sed 's#^\./##' | head -n 1)
  [ -n "$h" ] || { echo "bitnames: no $name under $root"; exit 2; }
  headers+=("$h")
done
work=$(mktemp -d "${TMPDIR:-/tmp}/bitnames.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
# A copy of the sources without // comments.
cp -R "$root/." "$work/" || exit 2
find "$work" -type f ! \( -name '*.cpp' -o -name '*.h' \) -delete
find "$work" -type f -print0 | xargs -0 sed -i -E 's#//.*$##'
cd "$work" || exit 2

fail=0
report() { echo "$1"; fail=1; }
word='(XIL\.(BITS1|BITS2|DIRS)\[[^]]*\]|DO\((DOBITS|DOBIT3|DOBIT4|DOBIT5|DOBITC|DOBITU|DODIRS),[^)]*\)|SYM\.Bits[1-6]\[[^]]*\]|TMPTAB\.(REFW|SFLAG)\[[^]]*\]|ARTB\.FG\[[^]]*\]|DSTB\.FLG\[[^]]*\]|UDT\.ARG\[[^]]*\]|RTNTAB\.RtFlags\[[^]]*\]|IXTB\.IXBITS\[[^]]*\])'
op='\b(setBit|clearBit|bitOn|BITSET|BITCLR|BITTST)\(\s*&?\s*'"$word"'\s*,\s*'
helper='\b(symBit|setSymBit|clearSymBit)\(\s*[1-6]\s*,[^,]*,\s*'
dowords='(DOBITS|DOBIT3|DOBIT4|DOBIT5|DOBITC|DOBITU|DODIRS)'
dohelper='(\b(dobit|setDobit|clearDobit)\(\s*'"$dowords"'\s*,([^,()]|\([^()]*\))*,\s*|\bmarkLoop\(\s*'"$dowords"'\s*,\s*)'

hits=$(grep -rnP "($op|$helper|$dohelper)[0-9]+\s*\)" . | sed 's#^\./##')
[ -n "$hits" ] && while IFS= read -r l; do report "$l: a bit given by a bare number"; done <<< "$hits"
hits=$(grep -rnP "$word\s*(>>|<<|&=?|\|=?)\s*(0x[0-9a-fA-F]+|[0-9]+)\b" . | sed 's#^\./##')
[ -n "$hits" ] && while IFS= read -r l; do report "$l: a bit given by a bare shift or mask"; done <<< "$hits"

declared=$(cat "${headers[@]}" | tr '\n' ' ' | grep -oP 'constexpr\s+int\s+\K[^;]*' | tr ',' '\n' |
  sed -nE 's/^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=.*/\1/p' | sort -u)
used=$(grep -rhoP "($op|$helper|$dohelper)\K[A-Z][A-Z0-9_]*(?=\s*\))" . | sort -u)
for n in $(comm -23 <(printf '%s\n' "$used") <(printf '%s\n' "$declared")); do
  report "$(grep -rlP "($op|$helper|$dohelper)$n\s*\)" . | sed 's#^\./##' | tr '\n' ' ')bit name $n is not declared in the table's header"
done

dups=$(grep -rHoP 'constexpr\s+(int|std::int32_t|unsigned)\s+\K[^;]*' . | sed 's#^\./##' |
  awk -F: '{n = split(substr($0, length($1) + 2), p, ","); for (i = 1; i <= n; i++) {
              if (match(p[i], /^[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=/)) { s = p[i]; sub(/^[ \t]*/, "", s); sub(/[ \t]*=.*/, "", s); print s, $1 } } }' |
  grep -E '^([A-Za-z0-9_]*BIT[A-Za-z0-9_]*|(BITS1|BITS2|DIR|DODIRS|DOBIT[345SCU]|REFW|SFLAG|AF|DSF|UDA|RTF)_[A-Za-z0-9_]*|BS[1-6][A-Za-z0-9_]*) ' |
  sort -u | awk '{n[$1]++; w[$1] = w[$1] " " $2} END {for (k in n) if (n[k] > 1) print k ":" w[k]}')
[ -n "$dups" ] && while IFS= read -r l; do report "a bit constant defined in more than one file: $l"; done <<< "$dups"

[ "$fail" -eq 0 ] && echo "bitnames: every bit of the shared words is named once"
exit "$fail"
