#!/usr/bin/env bash
# Checks that every source under src/ includes only its own folder or folders below it:
#   host → app → files → categories, specimens → canvas, species → base
# Prints each offending include as file:line and exits non-zero when there is one.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

level() {
  case "$1" in
    base) echo 0 ;;
    canvas | species) echo 1 ;;
    categories | specimens) echo 2 ;;
    files) echo 3 ;;
    app) echo 4 ;;
    host) echo 5 ;;
    *) echo -1 ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  own_level=$(level "$own")
  [[ $own_level -lt 0 ]] && continue
  while IFS=: read -r line target; do
    folder="${target%%/*}"
    [[ "$folder" == "$target" ]] && continue # same folder
    target_level=$(level "$folder")
    [[ $target_level -lt 0 ]] && continue # a sub-folder of its own, or not ours
    if [[ "$folder" != "$own" && $target_level -ge $own_level ]]; then
      echo "$rel:$line: includes \"$target\": $own may include only folders below it" >&2
      status=1
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
    sed -E 's/^([0-9]+):.*"([^"]+)"$/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [[ $status -eq 0 ]]; then
  echo "Every include looks down."
fi
exit $status
