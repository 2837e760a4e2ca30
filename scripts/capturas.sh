#!/usr/bin/env bash
# Pictures of every tool of the module, as the demo opens them on the sample
# drawing, in the host's light and dark appearance, with an index page
# (index.html) that shows each picture beside the command line that made it.
# Every typed command, the import wizard's two faces on the owners' and the
# neighbours' table (and, once platform/samples/documentos exists, the same
# after reading the sample documents, and the record cards after the
# insertion), a "Digitar valor" question and a yes/no question; with the
# test build, the budget windows tab by tab.
#
#   scripts/capturas.sh [PASTA] [NOME...]
#
# PASTA defaults to build/capturas (not committed); NOME... takes only the
# pictures whose names start with one of them (e.g. CADASTRO ZELCONFIG).
# ZELVAR_TELA=LARGURAxALTURA sets the screen the windows open on (by default
# 1920x1080, a desk's); ZELVAR_TELA=1366x728 is the common laptop's 1366 ×
# 768 less a 40 px task bar, the area a window may take there.
# The demo comes from $ZELVAR_BUILD, else build-testes or build, whichever
# has it, else it is built into build as scripts/demo.sh builds it. Every
# run has a data folder and a home of its own, thrown away at the end, made
# from one prepared folder: a credit balance, a return note, a document bank
# with a certificate past its validity, the office and one saved budget.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
pasta=${1:-}
pasta=$(realpath -m "${pasta:-build/capturas}")
shift || true
escolhidos=("$@")

build=${ZELVAR_BUILD:-}
if [ -z "$build" ]; then
    for candidata in build-testes build; do
        if [ -x "$candidata/platform/quarvel_demo" ]; then
            build=$candidata
            break
        fi
    done
fi
if [ -z "$build" ]; then
    bash scripts/dependencias.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_TESTES=OFF
    cmake --build build -j"$(nproc)" --target quarvel_demo
    build=build
fi
demo=$build/platform/quarvel_demo
[ -x "$demo" ] || { echo "Compile o alvo quarvel_demo em $build primeiro." >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset QUARVEL_ZELVAR_SERVIDOR # the demo starts its own stand-in service
# A screen as large as a desk's unless ZELVAR_TELA names another, so every
# window opens at its natural size or as it fits that screen; the demo makes
# the offscreen screen of that size.
export ZELVAR_TELA=${ZELVAR_TELA:-1920x1080}
[[ $ZELVAR_TELA =~ ^[0-9]+x[0-9]+$ ]] || { echo "ZELVAR_TELA=$ZELVAR_TELA: use LARGURAxALTURA, como 1366x728." >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen

# ------------------------------------------------------- the prepared data
modelo=$tmp/modelo
mkdir -p "$modelo/devolutivas" "$modelo/banco"
cat >"$modelo/config.json" <<'FIM'
{"servidor": "https://servico.zelvar.invalid/v1", "bancoColetivo": true, "validadeMatriculaDias": 30,
 "creditosRestantes": 2500, "creditosPlano": 5000}
FIM
cat >"$modelo/devolutivas/20240315-080000-1000.json" <<'FIM'
{"formato": "QuarvelZelvarDevolutiva", "id": "20240315-080000-1000", "uf": "GO", "comarca": "Silvânia",
 "cartorio": "Cartório de Registro de Imóveis de Silvânia", "prenotacao": "12.345",
 "exigencias": [
  {"texto": "Apresentar a anuência do confrontante Sebastião Pereira de Almeida com firma reconhecida.",
   "categoria": 4, "responsavel": 1, "resolvida": false},
  {"texto": "Retificar a área do memorial descritivo.", "categoria": 1, "responsavel": 0, "resolvida": true}]}
FIM
antiga=$(date -d '-200 days' +%Y-%m-%d)
recente=$(date -d '-10 days' +%Y-%m-%d)
cat >"$modelo/banco/indice.json" <<FIM
{"documentos": [
 {"id": "d1", "tipo": "matricula", "uf": "GO", "comarca": "Silvânia", "cartorio": "Cartório de Registro de Imóveis de Silvânia",
  "cns": "02.547-8", "numero": "23.456", "descricao": "inteiro teor", "data": "$recente", "arquivo": "",
  "campos": {"proprietarios": "José Antônio Ribeiro"}, "projetos": ["p1"], "adicionado": "$recente"},
 {"id": "d2", "tipo": "matricula", "uf": "GO", "comarca": "Silvânia", "cartorio": "Cartório de Registro de Imóveis de Silvânia",
  "cns": "02.547-8", "numero": "23456", "descricao": "certidão antiga", "data": "$antiga", "arquivo": "",
  "campos": {}, "projetos": [], "adicionado": "$antiga"},
 {"id": "d3", "tipo": "ccir", "uf": "GO", "comarca": "Silvânia", "cartorio": "", "cns": "", "numero": "950.041.123.456-7",
  "descricao": "CCIR 2024", "data": "$antiga", "arquivo": "", "campos": {}, "projetos": [], "adicionado": "$antiga"},
 {"id": "d4", "tipo": "matricula", "uf": "", "comarca": "Silvânia", "cartorio": "", "cns": "025478", "numero": "8.910",
  "descricao": "de uma ficha", "data": "$recente", "arquivo": "", "campos": {}, "projetos": [], "adicionado": "$recente"}
]}
FIM
cat >"$modelo/escritorio.json" <<'FIM'
{"empresa": "Terra Firme Agrimensura", "documento": "12.345.678/0001-95", "cidadeUf": "Silvânia/GO",
 "telefone": "(62) 3332-0000", "email": "contato@terrafirme.com.br", "prefixo": "TF", "proximoNumero": 1,
 "responsavel": "Maria Souza", "titulo": "Engenheira Agrimensora", "crea": "1012345678", "credenciamento": "ABCD"}
FIM

# One run of the demo in a fresh copy of the prepared data folder and a
# fresh home.
rodar() {
    local vez
    vez=$(mktemp -d "$tmp/vez.XXXX")
    cp -r "$modelo" "$vez/zelvar"
    HOME="$vez/casa" XDG_CONFIG_HOME="$vez/casa/config" QUARVEL_ZELVAR_DIR="$vez/zelvar" \
        timeout 120 "$demo" "$@" 2>"$vez/erros"
}

# The budget editor's road on the sample (as scripts/demo_orcamento.sh
# plays it), saved: the saved-budgets window lists it.
vertices=ABCD-M-0001,ABCD-M-0002,ABCD-P-0003,ABCD-P-0004,ABCD-V-0005,ABCD-M-0006,ABCD-P-0007,ABCD-V-0008
cortes=ABCD-M-0001,ABCD-P-0003,ABCD-V-0005,ABCD-P-0007
orcamento=(--comando ORCAMENTO --escolher "$vertices" --clicar zelOrcPoligono --escolher "$cortes" --clicar zelOrcDividir)
HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/casa/config" QUARVEL_ZELVAR_DIR="$modelo" \
    timeout 120 "$demo" "${orcamento[@]}" --clicar zelOrcSalvar --captura "$tmp/preparo.png" 2>/dev/null ||
    echo "Aviso: o orçamento de amostra não foi salvo; Orçamentos Salvos aparece vazio." >&2

# ------------------------------------------------------------ the pictures
mkdir -p "$pasta"
rm -f "$pasta"/*.png "$pasta"/desenho-*.json "$pasta/index.html"
indice=$tmp/indice.html
falhas=0

escolhido() {
    [ ${#escolhidos[@]} -eq 0 ] && return 0
    local nome
    for nome in "${escolhidos[@]}"; do
        [[ $1 == "$nome"* ]] && return 0
    done
    return 1
}

html() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'; }

# The command line as a person types it, from the repository's root.
linha() {
    local texto=$demo palavra
    for palavra in "$@"; do
        if [[ $palavra =~ ^[A-Za-z0-9_./,:=+-]+$ ]]; then
            texto+=" $palavra"
        else
            texto+=" \"$palavra\""
        fi
    done
    printf '%s' "$texto"
}

# foto NOME TÍTULO ARGUMENTOS...: the picture in both appearances and its
# entry in the index.
foto() {
    local nome=$1 titulo=$2
    shift 2
    escolhido "$nome" || return 0
    printf '<section id="%s"><h2>%s</h2><div class="par">\n' "$nome" "$(html <<<"$titulo")" >>"$indice"
    local tema arquivo
    for tema in claro escuro; do
        arquivo=$nome-$tema.png
        if rodar --tema "$tema" "$@" --captura "$pasta/$arquivo" && [ -s "$pasta/$arquivo" ]; then
            echo "$pasta/$arquivo"
            printf '<figure><img src="%s" alt="%s"><figcaption><code>%s</code></figcaption></figure>\n' \
                "$arquivo" "$arquivo" "$(linha --tema "$tema" "$@" --captura "$arquivo" | html)" >>"$indice"
        else
            echo "Falhou: $(linha --tema "$tema" "$@")" >&2
            falhas=$((falhas + 1))
        fi
    done
    printf '</div></section>\n' >>"$indice"
}

# Every typed command, with what makes its window tell something.
foto IMPPROP "Importar Proprietários (IMPPROP)" --comando IMPPROP
foto IMPCONF "Importar Confrontantes (IMPCONF)" --comando IMPCONF
foto ORCAMENTO "Novo Orçamento (ORCAMENTO): o polígono do desenho dividido em quatro trechos" "${orcamento[@]}"
foto ORCAMENTOS "Orçamentos Salvos (ORCAMENTOS)" --comando ORCAMENTOS
foto PERFILREGIAO "Perfis de Região (PERFILREGIAO)" --comando PERFILREGIAO
foto REALPREVISTO "Real × Previsto (REALPREVISTO)" --comando REALPREVISTO
foto DOCUMENTOS "Banco de Documentos (DOCUMENTOS)" --comando DOCUMENTOS
foto CADASTRO "Cadastro de Pessoas e Imóveis (CADASTRO), depois de Trazer do desenho aberto" \
    --comando CADASTRO --clicar zelCadDoDesenho
foto DOCPROP "Documentos dos Proprietários (DOCPROP)" --comando DOCPROP
foto DOCCONF "Documentos dos Confrontantes (DOCCONF)" --comando DOCCONF
foto CONFPAREDE "Conferência da Parede (CONFPAREDE) na parede certificada de um vizinho" \
    --desenho platform/samples/sitio-recanto-parede.json --comando CONFPAREDE --clicar zelParedeConferir
foto EXPLICARSIGEF "Explicar a Conferência (EXPLICARSIGEF)" --comando EXPLICARSIGEF
foto RECONSTITUIR "Reconstituição da Matrícula (RECONSTITUIR)" --comando RECONSTITUIR
foto CONFERIR "Conferir antes do Protocolo (CONFERIR)" --comando CONFERIR
foto DEVOLUTIVA "Notas Devolutivas (DEVOLUTIVA)" --comando DEVOLUTIVA
foto DEVOLUTIVA-exigencias "Notas Devolutivas (DEVOLUTIVA): as exigências da nota, com a categoria e quem resolve" \
    --comando DEVOLUTIVA --clicar "2 · Exigências e providências"
foto EXIGENCIAS "Exigências por Cartório (EXIGENCIAS)" --comando EXIGENCIAS
foto PENDENTES "Pendentes de Conferir (PENDENTES)" --comando PENDENTES
foto ZELCONFIG "Configurações (ZELCONFIG)" --comando ZELCONFIG

# The import wizard's two faces on both tables of the host.
foto assistente-proprietarios "Zelvar + no Inserir Proprietários" \
    --ferramenta inserirProprietarios --botao "Zelvar +"
foto importar-proprietarios "Importar documentos... no Inserir Proprietários" \
    --ferramenta inserirProprietarios --botao "Importar documentos..."
foto assistente-confrontantes "Zelvar + no Inserir Confrontantes" \
    --ferramenta inserirConfrontantes --botao "Zelvar +"
foto importar-confrontantes "Importar documentos... no Inserir Confrontantes" \
    --ferramenta inserirConfrontantes --botao "Importar documentos..."

# Two questions: the first owner's address to type, and deleting a person.
foto digitar-valor "Digitar valor: o endereço do primeiro proprietário" \
    --comando DOCPROP --clicar zelDocFichas:1 --clicar zelDocDados:14 --clicar zelDocDigitar
foto pergunta-sim-nao "Pergunta de sim ou não: Excluir (LGPD) no Cadastro" \
    --comando CADASTRO --clicar zelCadDoDesenho --clicar zelCadTabela:0 --clicar zelCadExcluir

# After reading the sample farm's documents, once the samples are there:
# each window takes the whole folder and hands the other table's documents
# over to the other window, reading only its own. "Inserir"
# fills the host's table past the planted conflict ("Continuar"); the
# drawing it filled, saved beside the pictures, opens the record cards.
amostras=platform/samples/documentos
if [ -d "$amostras" ]; then
    proprietarios=(--soltar "$amostras")
    confrontantes=(--soltar "$amostras")
    for papel in proprietarios confrontantes; do
        if [ "$papel" = proprietarios ]; then
            ferramenta=inserirProprietarios comando=DOCPROP soltar=("${proprietarios[@]}") quem=Proprietários
        else
            ferramenta=inserirConfrontantes comando=DOCCONF soltar=("${confrontantes[@]}") quem=Confrontantes
        fi
        foto "assistente-$papel-lido" "Zelvar + no Inserir $quem depois de ler os documentos de amostra" \
            --ferramenta "$ferramenta" --botao "Zelvar +" "${soltar[@]}" --clicar zelMaisLer
        foto "importar-$papel-lido" "Importar documentos... no Inserir $quem com os documentos de amostra lidos" \
            --ferramenta "$ferramenta" --botao "Importar documentos..." "${soltar[@]}"
        foto "conflito-$papel" "Zelvar + no Inserir $quem: o conflito que Inserir mostra depois da leitura" \
            --ferramenta "$ferramenta" --botao "Zelvar +" "${soltar[@]}" --clicar zelMaisLer --clicar zelMaisInserir
        desenho=$(realpath --relative-to="$raiz" "$pasta/desenho-$papel.json")
        foto "tabela-$papel-preenchida" "Inserir $quem preenchido pelo Zelvar + com os documentos de amostra" \
            --ferramenta "$ferramenta" --botao "Zelvar +" "${soltar[@]}" --clicar zelMaisLer --clicar zelMaisInserir \
            --clicar zelMaisConflitosOk --salvar-desenho "$desenho"
        if [ -s "$desenho" ]; then
            foto "fichas-$papel-inseridas" "Documentos dos $quem ($comando) depois do Inserir, na primeira pessoa" \
                --desenho "$desenho" --comando "$comando" --clicar zelDocFichas:1
        elif escolhido "fichas-$papel-inseridas"; then
            echo "Falhou: o desenho preenchido dos $papel não foi gravado." >&2
            falhas=$((falhas + 1))
        fi
    done
elif [ ${#escolhidos[@]} -eq 0 ]; then
    echo "Sem $amostras: as capturas depois da leitura dos documentos de amostra ficam para depois." >&2
fi

# The budget windows tab by tab, pictured by their tests (test build only).
retratos=$build/tests/teste_budget_windows
if escolhido orcamento-abas && [ -x "$retratos" ]; then
    filtro='*.retratoNosDoisTemas:*.fotosDasSeisAbas'
    rm -rf "$pasta/orcamento-abas"
    if HOME="$tmp/casa" QT_QPA_PLATFORM=offscreen ZELVAR_JANELAS_SAIDA="$pasta/orcamento-abas" \
        "$retratos" --gtest_filter="$filtro" >"$tmp/retratos.log" 2>&1; then
        printf '<section><h2>Janelas do orçamento, aba por aba</h2><p><code>%s</code></p><div class="par">\n' \
            "$(printf 'ZELVAR_JANELAS_SAIDA=%s %s --gtest_filter=%q' "$pasta/orcamento-abas" "$retratos" "$filtro" | html)" \
            >>"$indice"
        for arquivo in "$pasta"/orcamento-abas/*.png; do
            printf '<figure><img src="orcamento-abas/%s"><figcaption>%s</figcaption></figure>\n' \
                "$(basename "$arquivo")" "$(basename "$arquivo")" >>"$indice"
            echo "$arquivo"
        done
        printf '</div></section>\n' >>"$indice"
    else
        echo "Falhou: $retratos --gtest_filter=$filtro (veja a saída abaixo)" >&2
        cat "$tmp/retratos.log" >&2
        falhas=$((falhas + 1))
    fi
fi

{
    cat <<'FIM'
<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Zelvar — capturas</title>
<style>
body { font-family: sans-serif; margin: 1.5em; background: #f4f4f4; }
section { margin-bottom: 2.5em; }
.par { display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }
figure { margin: 0; max-width: 49%; }
img { max-width: 100%; border: 1px solid #999; }
code { font-size: 0.8em; word-break: break-all; }
</style></head><body>
<h1>Zelvar — cada ferramenta na aparência clara e na escura</h1>
<p>Feitas por <code>scripts/capturas.sh</code> na simulação do Quarvel, sobre o desenho de amostra; cada imagem com
a linha de comando que a fez (a partir da raiz do repositório, com <code>QT_QPA_PLATFORM=offscreen</code>). Cada
execução tem uma pasta de dados (<code>QUARVEL_ZELVAR_DIR</code>) e um <code>HOME</code> só seus, jogados fora no
fim: um saldo de QuarvelTokens, uma nota devolutiva, um banco de documentos com uma certidão vencida, o escritório e
um orçamento salvo.</p>
FIM
    printf '<p>Tela de %s pixels (<code>ZELVAR_TELA=%s</code>).</p>\n' "${ZELVAR_TELA/x/ × }" "$ZELVAR_TELA"
    cat "$indice"
    echo '</body></html>'
} >"$pasta/index.html"
echo "Índice: $pasta/index.html"
[ "$falhas" -eq 0 ] || { echo "$falhas captura(s) falharam." >&2; exit 1; }
