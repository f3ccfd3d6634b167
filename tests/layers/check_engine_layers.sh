#!/usr/bin/env bash
# Fails when a folder of the engine includes a folder of a later layer. Each layer may use only the
# layers listed before it (a folder may always include itself).
set -euo pipefail
engine="${1:?usage: check_engine_layers.sh ENGINE_SOURCE_DIR}"
layers=(core store matching review bidfile samples registration reports analysis stages)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

status=0
while IFS= read -r -d '' file; do
    relative="${file#"$engine"/}"
    own="${relative%%/*}"
    own_rank=$(rank "$own")
    if [ "$own_rank" -lt 0 ]; then
        echo "$relative: folder '$own' is not a known layer (add it to the list in $0)"
        status=1
        continue
    fi
    while IFS= read -r included; do
        target="${included%%/*}"
        [ "$target" = "$included" ] && continue # a file of the same folder, included by name
        target_rank=$(rank "$target")
        [ "$target_rank" -lt 0 ] && continue # not an engine folder (e.g. a generated header)
        if [ "$target_rank" -gt "$own_rank" ]; then
            echo "$relative includes \"$included\": layer '$own' may not use the later layer '$target'"
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$engine" -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -print0)

[ "$status" -eq 0 ] && echo "engine layers: every include points to the same or an earlier layer"
exit "$status"
