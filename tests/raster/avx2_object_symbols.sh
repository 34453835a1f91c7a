#!/bin/sh
# usage: avx2_object_symbols.sh NM OBJECT...
# Lists every global or weak symbol an object defines whose name (demangled) is not an entry of
# the AVX2 forms: a function or variable named NAME_avx2, or processor_has_avx2. Fails if there
# is one, or if no object is given.
nm=$1
shift
[ $# -gt 0 ] || { echo "no AVX2 object given"; exit 1; }
status=0
for object in "$@"; do
    strays=$("$nm" --defined-only --extern-only --demangle "$object" |
        awk '{ type = $2; $1 = ""; $2 = ""; sub(/^  /, ""); name = $0 }
             type ~ /^[WVvwu]$/ || name !~ /^[A-Za-z0-9_]*_avx2(\(|$)/ {
                 print type, name
             }') || exit 1
    if [ -n "$strays" ]; then
        echo "$object defines symbols other than its entries:"
        echo "$strays"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$# AVX2 objects define only their entries"
exit $status
