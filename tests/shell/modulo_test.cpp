/*
 * Checks what a host can rely on when it loads a built Qt plug-in: the metadata embedded in the
 * file, the lifetime of the root object and the casts to its interface. QPluginLoader does the
 * loading, except in one test that calls the exported entry point through QLibrary. The library
 * and its root object outlive a single test, so each test asks for the instance again and holds no
 * pointer from another.
 */
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QPointer>
#include <gtest/gtest.h>

#include "QuarvelModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

// The host meets the module only through the plug-in file: these tests load
// the built library as the host does.
namespace {

TEST(ModuloNoHospedeiro, metadadosSaoLidosSemCriarOModulo)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    // Loaded already only when an earlier test of this process loaded it.
    const bool jaCarregado = carregador.isLoaded();
    // Qt reads this JSON from the library file without running its code, so the loaded state must
    // be the same before and after the call.
    const QJsonObject md = carregador.metaData();
    EXPECT_EQ(carregador.isLoaded(), jaCarregado);
    EXPECT_EQ(md.value("className").toString(), "ZelvarModule");
    // The comparison with the header's constant below would still pass if that constant changed
    // and both sides were rebuilt; this suffix would not.
    EXPECT_TRUE(md.value("IID").toString().endsWith(".Module/1"));
    EXPECT_EQ(md.value("IID").toString(), QuarvelModule_iid);
    const QJsonObject proprio = md.value("MetaData").toObject();
    EXPECT_EQ(proprio.value("nome").toString(), "Quarvel Zelvar");
    EXPECT_EQ(proprio.value("produto").toString(), "ZELVAR");
    EXPECT_EQ(proprio.value("versao").toString(), "1.0");
}

TEST(ModuloNoHospedeiro, umaInstanciaAteOHospedeiroApagala)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    QObject* primeira = carregador.instance();
    ASSERT_NE(primeira, nullptr) << carregador.errorString().toStdString();
    EXPECT_EQ(carregador.instance(), primeira);

    // The library stays loaded, so the next call has to build a new object instead of returning
    // the dead one. The two addresses are not compared, because the allocator may reuse the first.
    delete primeira;
    QObject* nova = carregador.instance();
    ASSERT_NE(nova, nullptr);
    QuarvelModule* modulo = qobject_cast<QuarvelModule*>(nova);
    ASSERT_NE(modulo, nullptr);
    EXPECT_EQ(modulo->apiVersion(), 15);
    delete nova;
}

// QPluginLoader keeps its own guarded pointer; a host may call the entry
// point itself, so the library's own guard is checked through it.
TEST(ModuloNoHospedeiro, pontoDeEntradaDaSempreOMesmoObjetoVivo)
{
    QLibrary biblioteca(QStringLiteral(ZELVAR_PLUGIN));
    using Instancia = QObject* (*)();
    // This is the C symbol Qt's plug-in macro exports; resolve loads the library first if needed
    // and gives null on failure.
    const auto instancia = reinterpret_cast<Instancia>(biblioteca.resolve("qt_plugin_instance"));
    ASSERT_NE(instancia, nullptr) << biblioteca.errorString().toStdString();
    QObject* primeira = instancia();
    ASSERT_NE(primeira, nullptr);
    EXPECT_EQ(instancia(), primeira);
    EXPECT_EQ(primeira->parent(), nullptr);

    // QPointer turns null when the object is destroyed, which proves the first one is gone before
    // the entry point is asked again.
    QPointer<QObject> vigia(primeira);
    delete primeira;
    ASSERT_TRUE(vigia.isNull());
    QObject* nova = instancia();
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(instancia(), nova);
    EXPECT_NE(qobject_cast<QuarvelModule*>(nova), nullptr);
    delete nova;
}

TEST(ModuloNoHospedeiro, conversoesPelaInterfaceDaoOMesmoPonteiro)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    QObject* objeto = carregador.instance();
    ASSERT_NE(objeto, nullptr);
    // The interface is a second base beside QObject, so its address differs from the object's own.
    // Asking by class name or by identifier must give the same adjusted pointer, the one
    // qobject_cast returns; a plain reinterpretation of the QObject pointer would be wrong.
    void* porNome = objeto->qt_metacast("QuarvelModule");
    void* porIdentificador = objeto->qt_metacast(QuarvelModule_iid);
    ASSERT_NE(porNome, nullptr);
    EXPECT_EQ(porNome, porIdentificador);
    EXPECT_EQ(objeto->qt_metacast("ZelvarModule"), static_cast<void*>(objeto));
    EXPECT_NE(porNome, static_cast<void*>(objeto));
    EXPECT_EQ(objeto->qt_metacast(nullptr), nullptr);
    EXPECT_EQ(qobject_cast<QuarvelModule*>(objeto), porNome);
    EXPECT_STREQ(objeto->metaObject()->className(), "ZelvarModule");
}

TEST(ModuloNoHospedeiro, identidade)
{
    QPluginLoader carregador(QStringLiteral(ZELVAR_PLUGIN));
    auto* modulo = qobject_cast<QuarvelModule*>(carregador.instance());
    ASSERT_NE(modulo, nullptr);
    EXPECT_EQ(modulo->apiVersion(), 15);
    EXPECT_EQ(modulo->product(), 8);
    EXPECT_EQ(modulo->name(), "Quarvel Zelvar");
    EXPECT_EQ(modulo->version(), "1.0");
    // A host can read the name from the metadata before loading, so it has to match what the live
    // object answers.
    EXPECT_EQ(modulo->name(), carregador.metaData().value("MetaData").toObject().value("nome").toString());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
