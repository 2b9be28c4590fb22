#!/bin/sh
# duplicate-symbols.sh <nm> <object or static library>...
# Fails when an external symbol is defined in two objects of the game's libraries: the
# linker takes the first object it needs from an archive, so two definitions of one class or
# function (a break of the one-definition rule) link silently until both objects are pulled in.
nm="$1"
shift
# Several readers at once, names left mangled until one is reported: the objects are thousands.
# Each reader writes a file of its own: readers sharing one pipe flush in blocks that can split a
# line, and a split line reads as a symbol that nobody defined.
# LLVM's nm can leave out the weak definitions, which may repeat anyway, and need not sort.
only_strong=""
case "$("$nm" --version 2>/dev/null)" in
*LLVM*) only_strong="--no-weak --no-sort" ;;
esac
listings=$(mktemp -d) || exit 1
trap 'rm -rf "$listings"' EXIT
printf '%s\n' "$@" | xargs -P "$(nproc)" -n 100 sh -c \
    'exec "$0" -A --defined-only --extern-only '"$only_strong"' "$@" > "$(mktemp -p "'"$listings"'")" 2>/dev/null' "$nm"
cat "$listings"/* | awk '
    # "<archive>:<object>: <address> <type> <symbol>"; weak and common definitions may repeat.
    {
        if (match($0, /: *[0-9a-f]* [TDBR] /) == 0) next
        object = substr($0, 1, RSTART - 1)
        symbol = substr($0, RSTART + RLENGTH)
        if (!(symbol in where)) { where[symbol] = object; next }
        if (where[symbol] != object) {
            printf "%s\n    in %s\n    and %s\n", symbol, where[symbol], object | "c++filt"
            found = 1
        }
    }
    END {
        if (found) {
            close("c++filt")
            print "symbols defined in two objects: keep one definition of each"
            exit 1
        }
        print "no symbol is defined twice"
    }'
