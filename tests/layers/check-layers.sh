#!/usr/bin/env bash
# Includes point down the layers only: a file may include its own folder and
# any lower layer, never a higher one or a neighbour of the same height (two
# neighbours including each other would go round in a circle).
# Usage: check-layers.sh SOURCE_ROOT
set -uo pipefail
root="${1:-$(dirname "$0")/../..}"
cd "$root" || exit 2

# Height of each folder; a file belongs to the deepest folder listed here.
declare -A height=(
  [platform]=0
  [platform/ui]=1
  [quobex/core/config]=2
  [quobex/core/stores]=2
  [quobex/core/model]=3
  [quobex/core/files]=4
  [quobex/core/prices]=5
  [quobex/core/connect]=6
  [quobex/core/connect/ecs2005]=7
  [quobex/core/connect/creators]=7
  [quobex/core/engine]=8
  [quobex/core/present]=9
  [quobex/core/update]=9
  [quobex/core/notify]=9
  [quobex/core/workspace]=10
  [quobex/gui]=11
  [quobex/headless]=11
  [quobex/shell]=12
)
# Neighbours of one height may not include each other; config and stores
# are the exception: the store table reads the generated addresses.
declare -A allowed=([quobex/core/stores:quobex/core/config]=1)

folder_of() {
  local dir
  dir=$(dirname "$1")
  while [[ -n "$dir" && "$dir" != . ]]; do
    [[ -n "${height[$dir]+x}" ]] && { echo "$dir"; return; }
    dir=$(dirname "$dir")
  done
  echo ""
}

faults=0
checked=0
while IFS= read -r file; do
  from=$(folder_of "$file")
  [[ -z "$from" ]] && continue
  while IFS= read -r target; do
    [[ -f "$target" ]] || continue
    to=$(folder_of "$target")
    [[ -z "$to" || "$to" == "$from" ]] && continue
    checked=$((checked + 1))
    if (( ${height[$to]} > ${height[$from]} )); then
      echo "up a layer: $file ($from) includes $target ($to)"
      faults=$((faults + 1))
    elif (( ${height[$to]} == ${height[$from]} )) && [[ -z "${allowed[$from:$to]+x}" ]]; then
      echo "sideways: $file ($from) includes $target ($to)"
      faults=$((faults + 1))
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(find platform quobex -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if (( checked == 0 )); then
  echo "no include between layers found: is $root the source root?"
  exit 2
fi
echo "$checked includes between layers checked, $faults against the layers"
(( faults == 0 ))
