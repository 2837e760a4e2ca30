#!/usr/bin/env bash
# Checks that every C++ file of the tree follows .clang-format; with
# --corrigir, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t arquivos < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t arquivos < <(find src platform tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
# Files listed by git but deleted in the work tree are not checked.
existentes=()
for a in "${arquivos[@]}"; do
    [ -f "$a" ] && existentes+=("$a")
done

if [ "${1:-}" = "--corrigir" ]; then
    clang-format -i "${existentes[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${existentes[@]}" 2>/tmp/formato.$$; then
    grep -E "^[^ ].*(error|warning):" /tmp/formato.$$ | cut -d: -f1 | sort -u | sed 's/^/fora do formato: /'
    rm -f /tmp/formato.$$
    echo "Formate com: bash scripts/formato.sh --corrigir"
    exit 1
fi
rm -f /tmp/formato.$$
echo "Formato: ${#existentes[@]} arquivos C++ conferidos."
