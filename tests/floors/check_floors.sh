#!/usr/bin/env bash
# Checks that the translator's folders include only their own floor and the
# floors below it. The floor order and the upward includes allowed are read
# from docs/architecture.md: the line "floors: a < b < ..." and the rows of
# the table under "## Upward includes that remain" (one include a row).
# Fails on any other upward include, on an allowed one that no longer
# exists, and on a folder missing from the order.
# Usage: check_floors.sh REPOSITORY_ROOT
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
doc=$root/docs/architecture.md
src=$root/translator

order=$(sed -n 's/^floors: *//p' "$doc" | head -n 1)
if [ -z "$order" ]; then
    echo "no 'floors:' line in $doc"
    exit 1
fi
declare -A rank
n=0
for folder in ${order//</ }; do
    rank[$folder]=$n
    n=$((n + 1))
done

# Allowed upward includes: "from -> to" from the table's first two columns.
declare -A allowed
while IFS= read -r pair; do
    [ -n "$pair" ] && allowed[$pair]=0
done < <(awk '
    /^## / { inside = ($0 ~ /^## Upward includes that remain/); next }
    inside && /^\| `/ {
        split($0, cell, "|")
        from = cell[2]; to = cell[3]
        gsub(/[` ]/, "", from); gsub(/[` ]/, "", to)
        print from " -> " to
    }' "$doc")

status=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    if [ -z "${rank[$folder]+x}" ]; then
        echo "folder translator/$folder is not in the floor order"
        status=1
    fi
done

upward=0
while IFS= read -r file; do
    rel=${file#"$src"/}
    from=${rel%%/*}
    [ -n "${rank[$from]+x}" ] || continue
    while IFS= read -r inc; do
        to=${inc%%/*}
        [ -n "${rank[$to]+x}" ] || continue
        [ "${rank[$to]}" -gt "${rank[$from]}" ] || continue
        upward=$((upward + 1))
        if [ -n "${allowed["$rel -> $inc"]+x}" ]; then
            allowed["$rel -> $inc"]=1
        else
            echo "upward include not allowed: $rel -> $inc"
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.cpp' -o -name '*.h' | sort)

for pair in "${!allowed[@]}"; do
    if [ "${allowed[$pair]}" = 0 ]; then
        echo "allowed upward include no longer made: $pair (drop its row)"
        status=1
    fi
done

echo "floors: $order"
echo "upward includes: $upward (allowed: ${#allowed[@]})"
exit $status
