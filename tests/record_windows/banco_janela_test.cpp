#include <QDialogButtonBox>
#include <QDir>

#include <algorithm>
#include <sys/stat.h>

#include "ApoioEsperar.h"
#include "ApoioFichas.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/Banco.h"
#include "storage/BancoDasFichas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using T = TipoDoc;

class Banco : public JanelaDeFichas
{
protected:
    // Through the window of that role, on the card of that row: a new
    // document of that kind, with those fields and file, saved, and its
    // copy into the bank ended.
    void novoDocumento(Papel janelaDoPapel, int linha, T tipo, const QMap<QString, QString>& campos,
                       const QString& arquivo = {})
    {
        pedirNovoDocumento(janelaDoPapel, linha, tipo, campos, arquivo);
        esperarCopiaNoBanco();
    }
    // The same, returning once "Gravar" was clicked.
    void pedirNovoDocumento(Papel janelaDoPapel, int linha, T tipo, const QMap<QString, QString>& campos,
                            const QString& arquivo)
    {
        janela = abrir(janelaDoPapel);
        ASSERT_NE(janela, nullptr);
        selecionarCartao(janela, linha);
        conduzir([&](QDialog* d) {
            escolherTipo(d, tipo);
            em<QLineEdit>(d, "zelDocArquivo")->setText(arquivo);
            // The certificate's date, which a deed's must give.
            em<QLineEdit>(d, "zelDocData")->setText(QDate::currentDate().toString("dd/MM/yyyy"));
            for (auto it = campos.cbegin(); it != campos.cend(); ++it)
                digitarNoDialogo(d, it.key(), it.value());
            return gravar(d);
        });
        clicar(janela, "zelDocAdicionar");
    }

    static EntradaBanco entrada(T tipo, const QString& numero, const QString& descricao, const QDate& data)
    {
        EntradaBanco e;
        e.tipo = tipo;
        e.numero = numero;
        e.descricao = descricao;
        e.data = data;
        e.uf = "GO";
        return e;
    }

    QPointer<QDialog> janela;
};

TEST_F(Banco, matriculaNovaDoImovelEntraNoBancoComACopiaDoArquivo)
{
    const QString pdf = arquivos.pdf("matrícula 23456.PDF", 4);
    novoDocumento(Papel::Detentor, 0, T::Matricula,
                  {{"matricula", "23.456"}, {"cns", "025478"}, {"municipio", "Silvânia"}}, pdf);
    EXPECT_EQ(estado(janela), "Matrícula gravado na ficha.");

    const std::vector<EntradaBanco> entradas = banco();
    ASSERT_EQ(entradas.size(), 1u);
    const EntradaBanco& e = entradas[0];
    EXPECT_EQ(e.tipo, T::Matricula);
    EXPECT_EQ(e.numero, "23.456");
    EXPECT_EQ(e.cns, "025478");
    EXPECT_EQ(e.comarca, "Silvânia");
    EXPECT_EQ(e.descricao, "Imóvel");
    EXPECT_EQ(e.data, QDate::currentDate());
    EXPECT_EQ(e.campos.value("matricula").toString(), "23.456");
    EXPECT_EQ(e.projetos, QStringList{imovelGuardado(desenho())});
    EXPECT_FALSE(imovelGuardado(desenho()).isEmpty());
    EXPECT_TRUE(e.arquivo.startsWith(arquivo("banco/arquivos/"))) << e.arquivo.toStdString();
    EXPECT_TRUE(e.arquivo.endsWith(".pdf")) << e.arquivo.toStdString();
    EXPECT_EQ(lerBytes(e.arquivo), lerBytes(pdf));

    const Documento salvo = guardadas().imovel.documentos.at(0);
    EXPECT_EQ(salvo.arquivo, e.arquivo);
    EXPECT_EQ(salvo.origem, "digitado");
}

TEST_F(Banco, cadaTipoDeImovelEntraComSeuNumeroENadaMais)
{
    const struct
    {
        Papel janela;
        int linha;
        T tipo;
        QMap<QString, QString> campos;
        const char* numero;
        const char* descricao;
    } casos[] = {
        {Papel::Confrontante, 1, T::Matricula, {{"imovelNumero", "12.345"}}, "12.345", "Sebastião Pereira de Almeida"},
        {Papel::Detentor, 0, T::Car, {{"car", "GO-5208"}}, "GO-5208", "Imóvel"},
        {Papel::Detentor, 0, T::Itr, {{"nirf", "1.234"}}, "1.234", "Imóvel"},
        {Papel::Detentor, 0, T::Ccir, {{"codigoIncra", "950.041"}}, "950.041", "Imóvel"},
        {Papel::Detentor, 1, T::Matricula, {{"nome", "José"}}, "", "José Antônio Ribeiro"},
        {Papel::Detentor, 1, T::Rg, {{"rg", "1"}}, "", ""},
        {Papel::Detentor, 0, T::Devolucao, {{"prenotacao", "7"}}, "", ""},
    };
    size_t esperadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        novoDocumento(c.janela, c.linha, c.tipo, c.campos);
        const bool entra = vaiParaOBanco(c.tipo);
        esperadas += entra ? 1 : 0;
        const std::vector<EntradaBanco> entradas = banco();
        ASSERT_EQ(entradas.size(), esperadas);
        if (!entra)
            continue;
        auto achada = std::find_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& e) {
            return e.tipo == c.tipo && e.descricao == QString::fromUtf8(c.descricao);
        });
        ASSERT_NE(achada, entradas.end());
        EXPECT_EQ(achada->numero, QString::fromUtf8(c.numero));
        EXPECT_TRUE(achada->arquivo.isEmpty()); // typed without a file
    }
    EXPECT_TRUE(guardadas().imovel.documentos.at(0).arquivo.isEmpty());
}

TEST_F(Banco, editarMatriculaExistenteNuncaTocaNoBanco)
{
    novoDocumento(Papel::Detentor, 0, T::Matricula, {{"matricula", "23.456"}});
    const QByteArray indice = lerBytes(arquivo("banco/indice.json"));
    ASSERT_FALSE(indice.isEmpty());
    em<QTableWidget>(janela, "zelDocLista")->setCurrentCell(0, 0);
    conduzir([](QDialog* d) {
        digitarNoDialogo(d, "matricula", "23.457");
        return gravar(d);
    });
    clicar(janela, "zelDocEditar");
    EXPECT_EQ(guardadas().imovel.documentos.at(0).campos.value("matricula"), "23.457");
    EXPECT_EQ(lerBytes(arquivo("banco/indice.json")), indice);
    EXPECT_EQ(guardadas().imovel.documentos.size(), 1u);
}

TEST_F(Banco, bancoQueNaoGravaDizPorQueEODocumentoFicaNaFicha)
{
    ASSERT_TRUE(QDir().mkpath(arquivo("banco/indice.json"))); // the index cannot be written
    const QString pdf = arquivos.pdf("car.pdf", 1);
    novoDocumento(Papel::Detentor, 0, T::Car, {{"car", "GO-1"}}, pdf);
    const QString texto = estado(janela);
    const QString inicio = QStringLiteral("CAR gravado na ficha. <span style='color:%1'>").arg(PluginTema::erro());
    EXPECT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
    EXPECT_GT(texto.size(), inicio.size() + 10);
    const Documento salvo = guardadas().imovel.documentos.at(0);
    EXPECT_EQ(salvo.arquivo, pdf);
    EXPECT_EQ(salvo.campos.value("car"), "GO-1");
}

// No room for the copy: the card keeps the document with the file chosen,
// the window says why the bank did not take it, and the bank holds nothing.
TEST_F(Banco, copiaQueFalhaDizPorQueENadaEntraNoBanco)
{
    const QString pdf = arquivos.caminho("matricula grande.pdf");
    DiscoSemEspacoParaDocumentos::escreverDocumento(pdf);
    {
        DiscoSemEspacoParaDocumentos disco;
        novoDocumento(Papel::Detentor, 0, T::Matricula, {{"matricula", "23.456"}}, pdf);
    }
    const QString texto = estado(janela);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Matrícula gravado na ficha. <span style='color:%1'>Não foi "
                                                "possível copiar")
                                     .arg(PluginTema::erro())))
        << texto.toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_EQ(guardadas().imovel.documentos.at(0).arquivo, pdf);
}

// The bank's index held by another process while a new deed is saved: the
// card holds the document with the file chosen at once, and the window
// says what it copies; the window or the drawing may go meanwhile. Once the
// bank is free the card's document points at the bank's copy in the drawing
// still open (never in another one), and a window still open says so.
TEST_F(Banco, copiaParaOBancoDepoisDeGravadaNaFicha)
{
    struct Restaurar
    {
        ~Restaurar() { definirTemposDaTrava(kEsperaPelaTravaPadraoMs, kTravaVelhaPadraoMs); }
    } restaurar;
    definirTemposDaTrava(60000, 600000);
    enum class Fechado { Nada, Janela, Desenho };
    for (const Fechado fechado : {Fechado::Nada, Fechado::Janela, Fechado::Desenho}) {
        SCOPED_TRACE(int(fechado));
        host.definirDesenho(DesenhoSimulado::amostra());
        QDir(arquivo("banco")).removeRecursively();
        const QString pdf = arquivos.pdf("matrícula 23456.pdf", 4);
        const QString trava = arquivoDaTrava(arquivoDoBanco());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(trava).path()));
        escreverBytes(trava, "4242\nquarvel\noutro-computador\n");
        pedirNovoDocumento(Papel::Detentor, 0, T::Matricula, {{"matricula", "23.456"}}, pdf);
        EXPECT_EQ(estado(janela), "Copiando " + pdf + " para o banco...");
        ASSERT_EQ(guardadas().imovel.documentos.size(), 1u);
        EXPECT_EQ(guardadas().imovel.documentos[0].arquivo, pdf);
        if (fechado == Fechado::Janela) {
            janela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(janela);
        } else if (fechado == Fechado::Desenho) {
            host.definirDesenho(DesenhoSimulado::amostra());
        }
        ASSERT_TRUE(QFile::remove(trava));
        esperarCopiaNoBanco();
        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(pdf));
        if (fechado == Fechado::Desenho) {
            EXPECT_TRUE(guardadas().imovel.documentos.empty());
        } else {
            ASSERT_EQ(guardadas().imovel.documentos.size(), 1u);
            EXPECT_EQ(guardadas().imovel.documentos[0].arquivo, b[0].arquivo);
        }
        if (fechado == Fechado::Nada)
            EXPECT_EQ(estado(janela), "Matrícula gravado na ficha.");
        if (janela)
            janela->close();
    }
}

// A deed's file that is a named pipe when "Gravar" is clicked: the copy
// refuses it by name without opening it, the card keeps the document with
// the warning, and nothing is asked of the service.
TEST_F(Banco, arquivoQueVirouPipeNaoPrendeNemCobra)
{
    const QString pdf = arquivos.caminho("matricula.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
    const size_t pedidos = servico.pedidos().size();
    novoDocumento(Papel::Detentor, 0, T::Matricula, {{"matricula", "23.456"}}, pdf);
    const QString texto = estado(janela);
    EXPECT_TRUE(texto.startsWith("Matrícula gravado na ficha.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("matricula.pdf para o banco de documentos: não é um arquivo comum"))
        << texto.toStdString();
    EXPECT_TRUE(banco().empty());
    EXPECT_EQ(guardadas().imovel.documentos.at(0).arquivo, pdf);
    EXPECT_EQ(servico.pedidos().size(), pedidos);
}

TEST_F(Banco, bancoVazioDizIssoSemPerguntar)
{
    janela = abrir(Papel::Detentor);
    auto vista = cancelarEntrada();
    clicar(janela, "zelDocDoBanco");
    EXPECT_EQ(estado(janela), "O banco de documentos está vazio.");
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_FALSE(vista->respondida);
}

TEST_F(Banco, documentoDoBancoSemComprarDeNovoPorPapel)
{
    const QString pdf = arquivos.pdf("santa luzia.pdf", 2);
    EntradaBanco mat = entrada(T::Matricula, "12.345", "Santa Luzia", QDate(2025, 1, 9));
    mat.cns = "025478";
    mat.campos = QJsonObject{{"proprietarios", "Sebastião Pereira de Almeida"}, {"cns", "velho"}};
    const QString idMat = adicionarAoBanco(mat, pdf);
    ASSERT_FALSE(idMat.isEmpty());
    // Same choice text, later in the bank's order (another state).
    EntradaBanco gemea = mat;
    gemea.uf = "MG";
    gemea.campos = QJsonObject{{"proprietarios", "Outro"}};
    ASSERT_FALSE(adicionarAoBanco(gemea, {}).isEmpty());
    ASSERT_FALSE(adicionarAoBanco(entrada(T::Ccir, "950", "Boa Esperança", QDate(2024, 6, 30)), {}).isEmpty());
    const QByteArray indice = lerBytes(arquivo("banco/indice.json"));
    QString copia;
    for (const EntradaBanco& e : banco())
        if (e.id == idMat)
            copia = e.arquivo;
    ASSERT_FALSE(copia.isEmpty());

    const struct
    {
        Papel janela;
        int linha;
        QMap<QString, QString> campos;
    } casos[] = {
        {Papel::Confrontante,
         1,
         {{"imovelNumero", "12.345"}, {"cns", "025478"}, {"proprietarios", "Sebastião Pereira de Almeida"}}},
        {Papel::Detentor,
         0,
         {{"matricula", "12.345"}, {"cns", "025478"}, {"proprietarios", "Sebastião Pereira de Almeida"}}},
        {Papel::Detentor, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.janela) * 10 + c.linha);
        janela = abrir(c.janela);
        selecionarCartao(janela, c.linha);
        auto vista = responderTexto("Matrícula 12.345 — Santa Luzia (09/01/2025)");
        clicar(janela, "zelDocDoBanco");
        ASSERT_TRUE(vista->respondida);
        EXPECT_EQ(vista->titulo, "Do banco de documentos");
        EXPECT_EQ(vista->rotulo, "Documento:");
        EXPECT_EQ(vista->itens,
                  QStringList({"CCIR 950 — Boa Esperança (30/06/2024)", "Matrícula 12.345 — Santa Luzia (09/01/2025)",
                               "Matrícula 12.345 — Santa Luzia (09/01/2025)"}));
        EXPECT_EQ(vista->texto, vista->itens.first());
        EXPECT_EQ(estado(janela), "Matrícula 12.345 trazido(a) do banco, sem comprar de novo.");
        EXPECT_EQ(celulas(em<QTableWidget>(janela, "zelDocLista")).back(),
                  QStringList({"Matrícula", "09/01/2025", "digitado", QFileInfo(copia).fileName()}));
        const FichasDoDesenho f = guardadas();
        const Ficha& ficha = c.janela == Papel::Confrontante ? f.confrontantes.at(1)
                             : c.linha == 0                  ? f.imovel
                                                             : f.proprietarios.at(0);
        const Documento& d = ficha.documentos.back();
        EXPECT_EQ(d.campos, c.campos);
        EXPECT_EQ(d.origem, "banco");
        EXPECT_EQ(d.arquivo, copia);
        EXPECT_FALSE(d.id.isEmpty());
    }
    EXPECT_EQ(lerBytes(arquivo("banco/indice.json")), indice); // nothing bought, nothing changed

    const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");
    auto cancelado = cancelarEntrada();
    clicar(janela, "zelDocDoBanco");
    ASSERT_TRUE(cancelado->respondida);
    EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
}

// "Do banco de documentos..." asks the rule the document dialog asks: a
// version the card holds already, brought from the bank before or saved on
// the card with the same file, is named in red, and neither the card nor
// the drawing changes.
TEST_F(Banco, documentoQueAFichaJaTemNaoVemDoBancoDeNovo)
{
    const QString pdf = arquivos.pdf("santa luzia.pdf", 2);
    const struct
    {
        const char* caso;
        bool peloDialogo;
    } casos[] = {
        {"trazido do banco antes", false},
        {"gravado pelo diálogo com o arquivo da certidão", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const EntradaBanco& e : banco())
            ASSERT_TRUE(removerDoBanco(e.id));
        gravarFichas(desenho(), FichasDoDesenho{});
        if (c.peloDialogo)
            novoDocumento(Papel::Detentor, 0, T::Matricula, {{"matricula", "12.345"}}, pdf);
        else
            ASSERT_FALSE(
                adicionarAoBanco(entrada(T::Matricula, "12.345", "Santa Luzia", QDate(2025, 1, 9)), pdf).isEmpty());
        const std::vector<EntradaBanco> entradas = banco();
        ASSERT_EQ(entradas.size(), 1u);
        const auto trazer = [&] {
            auto escolhida = responderTexto(escolhaDoBanco(entradas[0]));
            clicar(janela, "zelDocDoBanco");
            ASSERT_TRUE(escolhida->respondida);
        };
        if (!c.peloDialogo) {
            janela = abrir(Papel::Detentor);
            trazer();
        }
        const std::vector<Documento> naFicha = guardadas().imovel.documentos;
        ASSERT_EQ(naFicha.size(), 1u);
        const int gravacoes = desenho()->gravacoesDe("zelvarDocumentos");

        trazer();
        EXPECT_EQ(estado(janela), erroHtml(QStringLiteral("A ficha já tem este documento (%1): abra-o para mudá-lo "
                                                          "em vez de gravá-lo de novo.")
                                               .arg(linhaDoDocumento(naFicha[0]).join(" · "))));
        EXPECT_EQ(guardadas().imovel.documentos.size(), 1u);
        EXPECT_EQ(desenho()->gravacoesDe("zelvarDocumentos"), gravacoes);
        EXPECT_EQ(celulas(em<QTableWidget>(janela, "zelDocLista")).size(), 1);
        janela->close();
    }
}

// Sebastião borders segments 2 and 3: a document brought from the bank to
// one of his cards goes to the other too, unless that one holds it already.
// The rule is asked where the cards are written, of every card written, not
// only of the card shown.
TEST_F(Banco, doBancoNaoRepeteNaFichaIrmaQueJaOTem)
{
    const QString pdf = arquivos.pdf("santa luzia.pdf", 2);
    ASSERT_FALSE(adicionarAoBanco(entrada(T::Matricula, "12.345", "Sebastião", QDate(2025, 1, 9)), pdf).isEmpty());
    const auto doBanco = [](const Ficha& f) {
        return std::count_if(f.documentos.begin(), f.documentos.end(),
                             [](const Documento& d) { return d.origem == "banco"; });
    };
    const auto trazerNoCartao = [&](int linha) {
        janela = abrir(Papel::Confrontante);
        selecionarCartao(janela, linha);
        auto escolhida = responderTexto(escolhaDoBanco(banco().at(0)));
        clicar(janela, "zelDocDoBanco");
        EXPECT_TRUE(escolhida->respondida);
        janela->close();
    };
    trazerNoCartao(1);
    FichasDoDesenho fichas = guardadas();
    ASSERT_EQ(doBanco(fichas.confrontantes.at(1)), 1);
    ASSERT_EQ(doBanco(fichas.confrontantes.at(2)), 1);
    // Taken off the first card only, as an older version of the cards left it.
    auto& primeira = fichas.confrontantes.at(1).documentos;
    primeira.erase(
        std::remove_if(primeira.begin(), primeira.end(), [](const Documento& d) { return d.origem == "banco"; }),
        primeira.end());
    gravarFichas(desenho(), fichas);

    trazerNoCartao(1);
    for (int i : {1, 2})
        EXPECT_EQ(doBanco(guardadas().confrontantes.at(size_t(i))), 1) << "ficha " << i;
}

// The report's road: "Adicionar..." in the bank window with the number,
// the state and the date typed, with no file or with one; the entry brought
// to Sebastião's card with "Do banco de documentos...". Typed, it shows the
// deed's number yellow, still asks for the deed, and the header agrees;
// with the certificate's file, the deed confirms the number.
TEST_F(Banco, entradaDigitadaNoBancoNaoDeixaVerdeNaFicha)
{
    const QString pdf = arquivos.pdf("santa luzia.pdf", 2);
    const QDate ontem = QDate::currentDate().addDays(-1);
    const struct
    {
        const char* caso;
        QString arquivo;
        const char* situacao;
    } casos[] = {
        {"só número, UF e data", QString(), "digitado, sem documento → Matrícula"},
        {"com o arquivo da certidão", pdf, "confere: Matrícula"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        for (const EntradaBanco& e : banco())
            ASSERT_TRUE(removerDoBanco(e.id));
        gravarFichas(desenho(), FichasDoDesenho{});
        abrirBancoDocumentos(&host);
        auto* doBanco = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
        ASSERT_NE(doBanco, nullptr);
        host.conduzirDialogo = [&](QDialog* d) {
            em<QLineEdit>(d, "zelBancoNumero")->setText("12.345");
            em<QLineEdit>(d, "zelBancoUf")->setText("GO");
            em<QLineEdit>(d, "zelBancoData")->setText(ontem.toString("dd/MM/yyyy")); // a current certificate
            em<QLineEdit>(d, "zelBancoArquivo")->setText(c.arquivo);
            clicarEm(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)); // "Adicionar"
            return d->result();
        };
        clicar(doBanco, "zelBancoAdicionar");
        ASSERT_TRUE(esperarAte([&] { return em<QPushButton>(doBanco, "zelBancoAdicionar")->isEnabled(); }));
        const std::vector<EntradaBanco> guardada = banco();
        ASSERT_EQ(guardada.size(), 1u);
        EXPECT_EQ(guardada[0].data, ontem);
        EXPECT_EQ(guardada[0].arquivo.isEmpty(), c.arquivo.isEmpty());
        doBanco->close();

        janela = abrir(Papel::Confrontante);
        selecionarCartao(janela, 1);
        auto escolhida = responderTexto(escolhaDoBanco(guardada[0]));
        clicar(janela, "zelDocDoBanco");
        ASSERT_TRUE(escolhida->respondida);
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int r = linhaDoDado(dados, "imovelNumero");
        ASSERT_GE(r, 0);
        EXPECT_EQ(dados->item(r, 1)->text(), "12.345");
        EXPECT_EQ(dados->item(r, 2)->text(), QString::fromUtf8(c.situacao));
        EXPECT_EQ(dados->item(r, 2)->background().color(), corFundo(c.arquivo.isEmpty() ? Cor::Amarelo : Cor::Verde));
        // Nothing names the owners: the deed is still asked for, yellow or not.
        EXPECT_TRUE(em<QLabel>(janela, "zelDocCabecalho")->text().contains("Faltam: Matrícula"));
        const QStringList documento = celulas(em<QTableWidget>(janela, "zelDocLista")).back();
        EXPECT_EQ(documento.at(2), "digitado");
        EXPECT_EQ(documento.at(3), c.arquivo.isEmpty() ? "—" : QFileInfo(guardada[0].arquivo).fileName());
        janela->close();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
