#!/usr/bin/env bash
# Fails when the desktop program or the command line holds SQL text: their statements belong to the
# engine's query builders, next to the functions that write what they read. The command `query` runs
# the user's own statement and is the one exception.
set -euo pipefail
src="${1:?usage: check_no_sql_outside_engine.sh SOURCE_DIR}"
pattern='"[^"]*\b(SELECT|INSERT INTO|DELETE FROM|UPDATE [A-Za-z_]+ SET|CREATE TABLE|DROP TABLE|ALTER TABLE|PRAGMA)\b'

status=0
while IFS= read -r -d '' file; do
    case "$file" in
    */cli/QueryCommand.cpp) continue ;;
    esac
    if grep -nHiE "$pattern" "$file"; then
        status=1
    fi
done < <(find "$src/ui" "$src/cli" \( -name '*.h' -o -name '*.cpp' \) -print0)

[ "$status" -eq 0 ] && echo "ui and cli: no SQL text outside the engine"
exit "$status"
