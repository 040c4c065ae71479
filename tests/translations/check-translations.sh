#!/usr/bin/env bash
# Fails when a text in the sources is missing from a catalogue (lupdate would
# add it), when a catalogue keeps a text the sources no longer have, or when a
# catalogue has an entry without a finished translation.
set -euo pipefail
root="$1"
lupdate="${2:-/usr/lib/qt6/bin/lupdate}"
lrelease="${3:-/usr/lib/qt6/bin/lrelease}"
cd "$root"
source scripts/translation-sources
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
copies=()
for ts in translations/quobex_*.ts; do
  cp "$ts" "$work/"
  copies+=("$work/$(basename "$ts")")
done
# The same run as scripts/update-translations, into the copies.
"$lupdate" -I . -locations none -no-obsolete -no-ui-lines "${translation_sources[@]}" -ts "${copies[@]}" >/dev/null 2>"$work/lupdate.err"
for ts in translations/quobex_*.ts; do
  if ! cmp -s "$ts" "$work/$(basename "$ts")"; then
    echo "$ts is not up to date with the sources (run scripts/update-translations):"
    diff -u "$ts" "$work/$(basename "$ts")" | head -40
    status=1
  fi
  if grep -n -E 'type="(unfinished|vanished|obsolete)"|<translation */>|<translation></translation>' "$ts"; then
    echo "$ts has entries without a finished translation (above)."
    status=1
  fi
  report="$("$lrelease" "$ts" -qm "$work/out.qm")"
  if ! grep -q ' 0 unfinished' <<<"$report"; then
    echo "$report"
    status=1
  fi
done
if [ -s "$work/lupdate.err" ]; then
  echo "lupdate complains:"
  cat "$work/lupdate.err"
  status=1
fi
exit $status
