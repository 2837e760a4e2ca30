/*
 * Holds the module's tool table as one literal vector and turns its rows into display text. Each
 * row goes from catalogo to adicionarFerramentas, where chave finds the opener, icone names the
 * drawing and codigo becomes the typed command, so the first two must match the keys used in the
 * other shell code. nomeLimpo reduces a title to a plain name, and dica builds the tip text on top
 * of it. Nothing is kept between calls, and menu order is simply row order.
 */
#include "shell/ZelvarCatalogo.h"

namespace Zelvar {

// Fields are filled by position, and the two closing flags are usaIa and then pronta; swapping
// them would still compile. Rows of one group must stay next to each other, because the menu
// builder starts a new section whenever grupo differs from the row before. A new row also needs an
// opener under its chave in ligacoesDoModulo, or it is listed but disabled, and a painter under
// its icone in iconesZelvar.
std::vector<Ferramenta> catalogo()
{
    // chave, grupo, titulo, codigo, descricao, icone, usaIa, pronta
    return {
        {"zelImportarProprietarios", "Importar", "Importar Proprietários...", "IMPPROP",
         "arraste a matrícula, RG, CPF, CNH e certidão de casamento: o Quarvel identifica cada documento, lê e "
         "preenche o Inserir Proprietários",
         "zelimpprop", true, true},
        {"zelImportarConfrontantes", "Importar", "Importar Confrontantes...", "IMPCONF",
         "arraste a matrícula e os documentos dos vizinhos: o Quarvel identifica, liga cada um ao trecho da divisa e "
         "preenche o Inserir Confrontantes",
         "zelimpconf", true, true},
        {"zelOrcamentoNovo", "Orçamento", "Novo Orçamento...", "ORCAMENTO",
         "divisas por tipo (KML, desenho ou digitadas), tempo de campo, equipe, custos editáveis e proposta em PDF ou "
         "Word",
         "zelorcamento", false, true},
        {"zelOrcamentosSalvos", "Orçamento", "Orçamentos Salvos...", "ORCAMENTOS",
         "abrir, duplicar e converter em projeto quando o serviço fecha", "zelorcamentos", false, true},
        {"zelPerfisRegiao", "Orçamento", "Perfis de Região...", "PERFILREGIAO",
         "tempo por km de cada divisa, equipes e diárias, veículo, equipamentos, despesas e calibração com serviços "
         "já feitos",
         "zelperfis", false, true},
        {"zelRealPrevisto", "Orçamento", "Real × Previsto...", "REALPREVISTO",
         "horas reais de rastreio ajustam os tempos da região", "zelrealprevisto", false, true},
        {"zelBancoDocumentos", "Documentos", "Banco de Documentos...", "DOCUMENTOS",
         "matrículas, CCIR, ITR e CAR por estado › comarca › cartório, com as versões de cada certidão e os projetos "
         "em que foram usadas",
         "zelbanco", false, true},
        {"zelCadastro", "Documentos", "Cadastro de Pessoas e Imóveis...", "CADASTRO",
         "pessoas e imóveis já conferidos nos seus serviços: busque e use de novo sem gastar QuarvelTokens; exportar "
         "e importar (formatar o computador)",
         "zelcadastro", false, true},
        {"zelDocsProprietarios", "Documentos", "Documentos dos Proprietários...", "DOCPROP",
         "RG, CPF ou CNH, matrícula, CAR, ITR, CCIR, devolução do CRI e comprovante de endereço; ficha em vermelho, "
         "amarelo e verde; envia para o Inserir Proprietários",
         "zeldocprop", true, true},
        {"zelDocsConfrontantes", "Documentos", "Documentos dos Confrontantes...", "DOCCONF",
         "RG, CPF ou CNH, matrícula, CAR, ITR, CCIR e comprovante de endereço; dono registral ou posseiro; envia para "
         "o Inserir Confrontantes",
         "zeldocconf", true, true},
        {"zelConferenciaParede", "SIGEF", "Conferência da Parede...", "CONFPAREDE",
         "pontos de campo da divisa × vértices certificados do vizinho, desvio × precisão por vértice; parede de "
         "profissional de confiança entra direto",
         "zelparede", false, true},
        {"zelExplicarConferencia", "SIGEF", "Explicar a Conferência", "EXPLICARSIGEF",
         "explica cada erro da conferência do SIGEF e o que corrigir na planilha ou no desenho", "zelexplicar", true,
         true},
        {"zelReconstituicao", "Levantamento", "Reconstituição da Matrícula...", "RECONSTITUIR",
         "a descrição da matrícula (rumos e medidas antigas) traçada e comparada com o levantamento final; "
         "fechamento, áreas, desvios e estudo em PDF ou Word",
         "zelreconst", true, true},
        {"zelConferirProtocolo", "Cartório", "Conferir antes do Protocolo...", "CONFERIR",
         "documentos, proprietários, área matrícula × medida, confrontantes e anuências, códigos dos vértices e "
         "textos das peças: ✓ confere, ⚠ conferir, ✖ falta (sem crédito)",
         "zelconferir", false, true},
        {"zelNotasDevolutivas", "Cartório", "Notas Devolutivas...", "DEVOLUTIVA",
         "cada exigência separada e classificada, o que corrigir em cada peça, providências por responsável, minuta "
         "da resposta e prazo da prenotação",
         "zeldevolutiva", true, true},
        {"zelExigencias", "Cartório", "Exigências por Cartório", "EXIGENCIAS",
         "exigências já feitas por cartório, comarca e estado (consulta, sem crédito)", "zelexigencias", false, true},
        {"zelPendentes", "Conferência", "Pendentes de Conferir", "PENDENTES",
         "tudo que está em amarelo ou vermelho nas fichas, à espera da conferência do engenheiro", "zelpendentes",
         false, true},
    };
}

// Works on a copy, so the caller's title keeps its dots for the menu text. "Novo Orçamento..."
// loses three stops and gives "Novo Orçamento"; a title without a final stop is only trimmed.
QString nomeLimpo(const QString& titulo)
{
    QString nome = titulo;
    // An empty string ends with nothing, so a title made only of stops leaves the loop as an empty
    // name. A stop followed by a space would stay, because the trim comes after.
    while (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    return nome.trimmed();
}

// The suffixes follow the code in a fixed order, AI first and unfinished last. For
// zelExplicarConferencia the result starts with "Explicar a Conferência — " and ends with " ·
// EXPLICARSIGEF · leitura ou redação com IA".
QString dica(const Ferramenta& ferramenta)
{
    QString texto = nomeLimpo(ferramenta.titulo) + QStringLiteral(" — ") + ferramenta.descricao + QStringLiteral(" · ")
                    + ferramenta.codigo;
    if (ferramenta.usaIa)
        texto += QStringLiteral(" · leitura ou redação com IA");
    // Each row of catalogo now sets pronta, so this suffix appears only once a row has false
    // there, which is also the field's default.
    if (!ferramenta.pronta)
        texto += QStringLiteral(" (em desenvolvimento)");
    return texto;
}

// Written by hand beside the table: a group renamed or added in catalogo needs the same spelling
// here. The menu builder reads its groups from the rows, not from this list.
QStringList grupos()
{
    return {"Importar", "Orçamento", "Documentos", "SIGEF", "Levantamento", "Cartório", "Conferência"};
}

} // namespace Zelvar
