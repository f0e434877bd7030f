#!/bin/sh
# The component library shows exactly the four Dll* functions and the two host exports, nothing else.
set -eu
expected="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer KdlTallyraRemovePendingFiles KdlTallyraReportFiles"
actual=$(nm -D --defined-only "$1" | awk '{print $NF}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual"
  echo "expected: $expected"
  exit 1
fi
