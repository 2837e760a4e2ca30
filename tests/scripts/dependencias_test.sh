#!/usr/bin/env bash
# scripts/dependencias.sh run as the README's two commands run it side by
# side on a fresh machine, against a stand-in package tool: the two runs
# take turns, one installs and the other finds nothing missing; the package
# tool is told to wait for its lock, on the update and on the install; an
# update stopped by the package lists' lock is tried again, not given up.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
export ZELVAR_TESTE_TMP=$tmp

# Installed once "instalado" exists.
cat >"$tmp/bin/dpkg-query" <<'FIM'
#!/usr/bin/env bash
[ -e "$ZELVAR_TESTE_TMP/instalado" ] && printf 'install ok installed'
exit 0
FIM
# Each call on a line of its own; the lock taken by a call that finds
# another one running ends with the tool's own message, as apt-get does;
# the first update finds the lists' lock held by another program.
cat >"$tmp/bin/apt-get" <<'FIM'
#!/usr/bin/env bash
echo "$*" >>"$ZELVAR_TESTE_TMP/chamadas"
if ! mkdir "$ZELVAR_TESTE_TMP/trava" 2>/dev/null; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2
    exit 100
fi
trap 'rmdir "$ZELVAR_TESTE_TMP/trava"' EXIT
if [[ $* == *update* ]] && mkdir "$ZELVAR_TESTE_TMP/lista-ocupada" 2>/dev/null; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
    exit 100
fi
sleep 1
[[ $* == *install* ]] && touch "$ZELVAR_TESTE_TMP/instalado"
exit 0
FIM
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/"*

falhas=0
falhar() {
    echo "FALHA: $*" >&2
    falhas=$((falhas + 1))
}

PATH="$tmp/bin:$PATH" bash "$raiz/scripts/dependencias.sh" >"$tmp/um.log" 2>&1 &
um=$!
PATH="$tmp/bin:$PATH" bash "$raiz/scripts/dependencias.sh" >"$tmp/dois.log" 2>&1 &
dois=$!
wait $um || falhar "a primeira execução falhou: $(cat "$tmp/um.log")"
wait $dois || falhar "a segunda execução falhou: $(cat "$tmp/dois.log")"

chamadas=$(cat "$tmp/chamadas" 2>/dev/null || true)
[ "$(grep -c install <<<"$chamadas")" -eq 1 ] || falhar "esperava uma instalação: $chamadas"
[ "$(grep -c update <<<"$chamadas")" -eq 2 ] || falhar "esperava a atualização repetida uma vez: $chamadas"
while read -r linha; do
    [[ $linha == *"-o DPkg::Lock::Timeout="* ]] || falhar "sem esperar pela trava: apt-get $linha"
done <<<"$chamadas"
if grep -q "Could not get lock" "$tmp/um.log" "$tmp/dois.log"; then
    falhar "a mensagem de trava chegou ao usuário: $(cat "$tmp/um.log" "$tmp/dois.log")"
fi
[ "$falhas" -eq 0 ] && echo "dependencias.sh: as duas execuções juntas terminaram bem"
exit $((falhas != 0))
