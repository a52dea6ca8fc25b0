#!/usr/bin/env bash
# Checks the desktop entry with desktop-file-validate and the AppStream description with
# appstreamcli, each where it is installed; answers 77 (skipped) when neither is.
# Usage: desktop_files_test.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop="$1"
metainfo="$2"
checked=0
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop"
  echo "desktop-file-validate: $desktop is valid"
  checked=1
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --explain "$metainfo"
  checked=1
fi
if [ "$checked" -eq 0 ]; then
  echo "neither desktop-file-validate nor appstreamcli is installed: skipped"
  exit 77
fi
