#!/bin/sh
# usage: avx2_object_symbols.sh NM OBJECT...
# Lists the code an object defines under a global or weak name (nm types T, W and i) other than
# an entry of the AVX2 forms, a function named NAME_avx2. Fails if there is such code, or if no
# object is given. Data under such names is left alone: its bytes do not depend on the
# instructions the file is built for (the constants of inline variables, the sanitizer's own
# markers, the exception personality's reference).
nm=$1
shift
[ $# -gt 0 ] || { echo "no AVX2 object given"; exit 1; }
status=0
for object in "$@"; do
    strays=$("$nm" --defined-only --extern-only --demangle "$object" |
        awk '{ type = $2; $1 = ""; $2 = ""; sub(/^  /, ""); name = $0 }
             type ~ /^[TWi]$/ && (type != "T" || name !~ /^[A-Za-z0-9_]*_avx2\(/) {
                 print type, name
             }') || exit 1
    if [ -n "$strays" ]; then
        echo "$object defines code other than its entries:"
        echo "$strays"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$# AVX2 objects define no code but their entries"
exit $status
