#pragma once

// The wizard's namesakes tests' fixture: the sample drawing with owners or
// neighbours of one name, the stand-in service's readings of their
// documents, and both faces driven to read and to insert.

#include <QFile>
#include <QJsonDocument>

#include "ApoioAssistente.h"
#include "TabelasDoHost.h"
#include "records/Textos.h"

namespace ApoioHomonimos {

using namespace Zelvar;

inline const QString kAna = QStringLiteral("Ana Beatriz Ribeiro Costa");
// The sample's Ana (row 4 here) and her namesake (row 2), each with her own
// valid CPF, RG and parents.
inline const QString kCpfDaAna = QStringLiteral("639.402.715-43");
inline const QString kRgDaAna = QStringLiteral("5.678.901 SSP/GO");
inline const QString kPaisDaAna = QStringLiteral("José Antônio Ribeiro e Maria Aparecida Ribeiro");
inline const QString kCpfDaOutra = QStringLiteral("529.982.247-25");
inline const QString kRgDaOutra = QStringLiteral("8.765.432 SSP/GO");

inline QJsonObject cnh(const QJsonObject& campos)
{
    return {{"tipo", "cnh"}, {"campos", campos}};
}

// Ana's CNH: her name, CPF, RG, parents and birth date.
inline QJsonObject cnhDaAna()
{
    return cnh(
        {{"nome", kAna}, {"cpf", kCpfDaAna}, {"rg", kRgDaAna}, {"filiacao", kPaisDaAna}, {"nascimento", "03/02/1990"}});
}

inline QJsonObject titularDaLinha(const QJsonArray& linhas, int i)
{
    return linhas.at(i).toObject().value("titular").toObject();
}

class Homonimos : public AssistenteComAmostras
{
protected:
    // The stand-in service's reading of that file, whatever kind it is asked as.
    void leituraDe(const QString& arquivo, const QJsonObject& resultado)
    {
        QString nome = QFileInfo(arquivo).completeBaseName();
        for (QChar& c : nome)
            if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == '_' || c == '-'))
                c = '_';
        QFile f(QDir(amostras.path()).filePath("ler." + nome + ".json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(resultado).toJson());
    }

    // The sample's owners with a second Ana in row 2 (her own CPF, RG and
    // parents) and the sample's Ana moved to row 4, her RG not typed yet.
    void duasAnas()
    {
        const QJsonArray amostra = host.desenho()->lerProprietarios();
        QJsonObject outra = amostra[1].toObject();
        outra["titular"] = QJsonObject{{"nome", kAna},
                                       {"cpf", kCpfDaOutra},
                                       {"rg", kRgDaOutra},
                                       {"filiacao", "Pedro Costa e Rita de Cássia Costa"}};
        QJsonObject ana = amostra[1].toObject();
        ana["titular"] = semChave(ana["titular"].toObject(), "rg");
        host.desenho()->gravarProprietarios({amostra[0], outra, amostra[2], ana});
    }

    // Two Anas known by their name only.
    void duasAnasSoPeloNome()
    {
        const QJsonArray amostra = host.desenho()->lerProprietarios();
        QJsonObject soNome = amostra[1].toObject();
        soNome["titular"] = QJsonObject{{"nome", kAna}};
        host.desenho()->gravarProprietarios({amostra[0], soNome, amostra[2], soNome});
    }

    std::unique_ptr<ZelvarMaisJanela> abrir(bool proprietarios, bool automatica)
    {
        auto j = janela(proprietarios, proprietarios ? tabelaDosDonos() : tabelaDosVizinhos(), automatica);
        assentar();
        return j;
    }

    // The face opened again, over the host's rows as they are now: on the
    // automatic face, once its own run over the kept readings ended.
    std::unique_ptr<ZelvarMaisJanela> reabrir(bool proprietarios, bool automatica)
    {
        auto j = abrir(proprietarios, automatica);
        if (automatica)
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    assentar();
                    return j->vista().pronto && !j->vista().lendo;
                },
                30000));
        return j;
    }

    // The face left without inserting, what was read kept for the next time.
    static void fechar(ZelvarMaisJanela* j, bool automatica)
    {
        QTest::mouseClick(achar<QPushButton>(j, automatica ? "zelImportarFechar" : "zelMaisCancelar"), Qt::LeftButton);
    }

    // On the card face, the file dropped on the box of that key and read to
    // the end.
    static void soltarNaCaixaELer(ZelvarMaisJanela* j, const QString& chave, const QString& arquivo)
    {
        auto* caixa = achar<ZonaDocumento>(j, "zelMaisZona_" + chave);
        ASSERT_NE(caixa, nullptr) << chave.toStdString();
        ASSERT_TRUE(arrastarPara(caixa, {arquivo}));
        esperarVerificacao(j);
        assentar();
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
    }

    // The files dropped on the face's zone and read to the end.
    static void soltarELer(ZelvarMaisJanela* j, bool automatica, const QStringList& arquivos)
    {
        if (automatica) {
            ASSERT_TRUE(lerNaFaceAutomatica(j, arquivos));
            return;
        }
        ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j, "zelMaisZonaGeral"), arquivos));
        esperarVerificacao(j);
        assentar();
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
    }

    // The face's insertion button clicked; the owner rows the host gets.
    QJsonArray inserir(ZelvarMaisJanela* j, bool automatica)
    {
        host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) {
            ADD_FAILURE() << "nenhum dado lido difere do digitado da sua pessoa";
            return 0;
        };
        QTest::mouseClick(achar<QPushButton>(j, automatica ? "zelImportarAbrir" : "zelMaisInserir"), Qt::LeftButton);
        assentar();
        return j->vista().resultado.value("detentores").toArray();
    }

    static const Titular& titular(const ZelvarMaisJanela* j, int i)
    {
        return j->vista().cartoes[0].titulares[size_t(i)];
    }
};

} // namespace ApoioHomonimos
