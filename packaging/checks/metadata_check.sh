#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and the
# entry names the installed program and icon. Without the validators (Debian's
# desktop-file-utils and appstream; scripts/deps.sh --test installs them) the
# check is skipped (exit 77), except under CI, where it fails.
#   packaging/checks/metadata_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
id=io.github.dinoherd.Dinoherd
desktop=$src/packaging/$id.desktop
metainfo=$build/$id.metainfo.xml
missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
if [ ${#missing[@]} -gt 0 ]; then
  echo "not installed: ${missing[*]}"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
status=0
desktop-file-validate "$desktop" || status=1
appstreamcli validate --no-net "$metainfo" || status=1
grep -qx "Icon=$id" "$desktop" || { echo "the desktop entry's Icon is not $id" >&2; status=1; }
grep -qx "Exec=dino_app" "$desktop" || { echo "the desktop entry does not start dino_app" >&2; status=1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  { echo "the metainfo does not launch $id.desktop" >&2; status=1; }
[ $status -eq 0 ] && echo "desktop entry and metainfo validate"
exit $status
