#include "registry_rules/Cartorio.h"

#include <QRegularExpression>

#include "records/Textos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar {

namespace {

// The menu entries a requirement can lead to. The paths that begin with
// "Zelvar" are the module's own menu, installed in the host's menu bar and
// opened like any host path.
struct Menu
{
    const char* rotulo;
    const char* caminho;
};

const Menu kDocumentosProprietarios = {"Documentos dos Proprietários...", "Zelvar › Documentos dos Proprietários"};
const Menu kBlocoIdentificacao = {"Bloco de Identificação...", "Ferramentas › Bloco de Identificação"};
const Menu kReconstituicao = {"Reconstituição...", "Zelvar › Reconstituição da Matrícula"};
const Menu kConfrontantes = {"Confrontantes...", "Georreferenciamento › Inserir Confrontantes"};
const Menu kMemorial = {"Memorial...", "Georreferenciamento › Memorial Descritivo"};
const Menu kCarimbo = {"Carimbo...", "Inserir › Inserir Carimbo"};
const Menu kTabela = {"Tabela...", "Ferramentas › Gerar Tabela"};
const Menu kAnuencias = {"Cartas de anuência...", "Georreferenciamento › Gerar Anuências"};
const Menu kBancoDocumentos = {"Banco de Documentos...", "Zelvar › Banco de Documentos"};
const Menu kPlanilhaSigef = {"Planilha SIGEF...", "Georreferenciamento › Planilha SIGEF"};
const Menu kRequerimento = {"Requerimento...", "Georreferenciamento › Gerar Requerimento CRI"};
const Menu kProprietarios = {"Proprietários...", "Georreferenciamento › Inserir Proprietários"};

// A path is offered once, under the first label given for it.
void oferecer(std::vector<IrPara>& atalhos, const Menu& menu)
{
    const QString caminho = QString::fromUtf8(menu.caminho);
    for (const IrPara& a : atalhos) {
        if (a.caminho == caminho)
            return;
    }
    atalhos.push_back({QString::fromUtf8(menu.rotulo), caminho, QString()});
}

void ferramentasDaCategoria(std::vector<IrPara>& atalhos, CategoriaExig categoria, const QString& t)
{
    switch (categoria) {
    case CategoriaExig::DocumentoFaltando:
        oferecer(atalhos, kDocumentosProprietarios);
        break;
    case CategoriaExig::DivergenciaArea:
        oferecer(atalhos, kBlocoIdentificacao);
        oferecer(atalhos, kReconstituicao);
        break;
    case CategoriaExig::DivergenciaConfrontante:
        oferecer(atalhos, kConfrontantes);
        break;
    case CategoriaExig::CorrecaoPeca:
        oferecer(atalhos, kMemorial);
        if (contemAlguma(t, palavras({"PLANTA", "CARIMBO", "ESCALA"})))
            oferecer(atalhos, kCarimbo);
        if (contemAlguma(t, palavras({"TABELA", "AZIMUTE", "COORDENADA", "RUMO"})))
            oferecer(atalhos, kTabela);
        break;
    case CategoriaExig::Anuencia:
        oferecer(atalhos, kAnuencias);
        break;
    case CategoriaExig::CertidoesImovel:
        oferecer(atalhos, kBancoDocumentos);
        break;
    case CategoriaExig::Retificacao:
        oferecer(atalhos, kReconstituicao);
        oferecer(atalhos, kAnuencias);
        break;
    case CategoriaExig::Outra:
        break;
    }
}

// Whatever the category.
void ferramentasDasPalavras(std::vector<IrPara>& atalhos, const QString& t)
{
    if (contemAlguma(t, palavras({"SIGEF", "PLANILHA"})))
        oferecer(atalhos, kPlanilhaSigef);
    if (t.contains(QLatin1String("REQUERIMENTO")))
        oferecer(atalhos, kRequerimento);
    if (contemAlguma(t, palavras({"QUALIFICACAO", "ESTADO CIVIL", "REGIME DE BENS", "CONJUGE"})))
        oferecer(atalhos, kProprietarios);
}

} // namespace

std::vector<IrPara> irParaDaExigencia(const Exigencia& exigencia)
{
    const QString t = normalizarTexto(exigencia.texto + QLatin1Char(' ') + exigencia.peca);
    std::vector<IrPara> atalhos;
    ferramentasDaCategoria(atalhos, exigencia.categoria, t);
    ferramentasDasPalavras(atalhos, t);
    // Every cited vertex gets its button; their paths are all empty.
    for (const QString& codigo : verticesCitados(exigencia.texto))
        atalhos.push_back({QStringLiteral("Mostrar %1").arg(codigo), QString(), codigo});
    return atalhos;
}

QStringList verticesCitados(const QString& texto)
{
    // A full SIGEF code (professional, type, up to six digits) or a short
    // reference of the drawing (type, optional hyphen, up to four digits),
    // as a whole word, in the text as upper case.
    static const QRegularExpression codigo(QStringLiteral("\\b([A-Z0-9]{4}-[MPV]-\\d{1,6}|[VPM]-?\\d{1,4})\\b"));
    QStringList citados;
    QRegularExpressionMatchIterator it = codigo.globalMatch(texto.toUpper());
    while (it.hasNext()) {
        const QString c = it.next().captured(1);
        if (!citados.contains(c))
            citados.append(c);
    }
    return citados;
}

void formaDoVertice(QStringView codigo, QVarLengthArray<QChar, 64>& forma)
{
    forma.clear();
    for (const QChar c : codigo.trimmed()) {
        if (c != QLatin1Char('-'))
            forma.append(c.toUpper());
    }
}

QString formaDoVertice(const QString& codigo)
{
    QVarLengthArray<QChar, 64> forma;
    formaDoVertice(QStringView(codigo), forma);
    return QString(forma.constData(), forma.size());
}

} // namespace Zelvar
