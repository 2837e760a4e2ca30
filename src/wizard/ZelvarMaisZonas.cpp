/*
 * Turns clicks and drags into lists of file paths for the wizard. The general zone expands folders
 * and passes other local files on unjudged, while a slot box takes only existing files of a known
 * suffix, up to its limit. Both hand the paths to aoReceber, which the owner sets and which may be
 * unset. The general zone also leaves in deixadosDaPasta how many files its folders left out,
 * written before the callback so that the owner can read it there.
 */
#include "wizard/ZelvarMaisJanelaInterno.h"

#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "recebidos/FormatosLidos.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"

// The two drop zones of the wizard. Neither keeps a list: each ends in one
// call of its owner's callback.
namespace Zelvar {

namespace {

const char kTituloDaEscolha[] = "Documento";

// An empty path means that nothing was chosen, and both callers then do nothing; a missing host
// gives the same answer.
QString escolherDocumento(QuarvelHost* host, QWidget* pai)
{
    if (!host)
        return QString();
    return host->escolherArquivoParaAbrir(pai, QString::fromUtf8(kTituloDaEscolha),
                                          filtroDosFormatosLidos(QStringLiteral("PDF ou foto")));
}

QList<QUrl> urlsDe(const QMimeData* mime)
{
    return mime && mime->hasUrls() ? mime->urls() : QList<QUrl>();
}

// The two pointers refer to string literals, so the struct owns nothing and can be returned by
// value.
struct Aparencia
{
    const char* borda;
    const char* cor;
    QColor fundo;
};

Aparencia estiloDaCaixa(AparenciaDaCaixa aparencia)
{
    switch (aparencia) {
    case AparenciaDaCaixa::Lida:
        return {"solid", "#2ea35a", corFundo(Cor::Verde)};
    case AparenciaDaCaixa::Pendente:
        return {"solid", "#c99a2e", corFundo(Cor::Amarelo)};
    case AparenciaDaCaixa::Fechada:
        return {"dotted", "#6b737c", QColor(Qt::transparent)};
    // Leaves the switch for the dashed look below, which also serves a value outside the enum.
    // With no default label, a compiler can warn when a new state is not handled here.
    case AparenciaDaCaixa::Vazia:
        break;
    }
    return {"dashed", "#6b737c", QColor(Qt::transparent)};
}

// The text of a slot box: word-wrapped rich text that remembers its height
// for each width asked. The cards panel's layouts ask every box the same
// question several times per rebuild, and each answer lays the rich text
// out anew: most of a rebuild's time with some sixty boxes.
class LegendaDaCaixa : public QLabel
{
public:
    int heightForWidth(int largura) const override
    {
        // The width alone is the key, so whatever else changes the height must empty the table.
        // Three questions for width 200 lay the text out once.
        const auto it = alturas.constFind(largura);
        if (it != alturas.constEnd())
            return it.value();
        const int altura = QLabel::heightForWidth(largura);
        alturas.insert(largura, altura);
        return altura;
    }

    // Text must be changed through here: QLabel::setText() is not virtual, and calling it directly
    // would leave the old text's heights in the table. They go before the new text is set, as
    // setting it can make the layout ask again.
    void mostrar(const QString& texto)
    {
        alturas.clear();
        setText(texto);
    }

protected:
    void changeEvent(QEvent* evento) override
    {
        // A new font or style changes the height at the same width, so the heights go before
        // QLabel reacts to the change.
        if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
            alturas.clear();
        QLabel::changeEvent(evento);
    }

private:
    // Mutable because heightForWidth() is const and still has to record its answer.
    mutable QHash<int, int> alturas;
};

} // namespace

// ------------------------------------------------------------- ZonaGeral

ZonaGeral::ZonaGeral(QuarvelHost* host, QWidget* pai) : QFrame(pai), host(host)
{
    setObjectName(QStringLiteral("zelMaisZonaGeral"));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(74);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);

    // The href values are what linkActivated hands to aoClicarLigacao(), which compares them with
    // "pasta": change both together.
    auto* texto = new QLabel(QStringLiteral("Arraste ou clique para enviar um <a href='arquivo'>arquivo</a> ou <a "
                                            "href='pasta'>pasta</a>."));
    texto->setObjectName(QStringLiteral("zelMaisZonaGeralTexto"));
    texto->setTextFormat(Qt::RichText);
    texto->setAlignment(Qt::AlignCenter);
    QFont fonte = texto->font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.15);
    texto->setFont(fonte);
    connect(texto, &QLabel::linkActivated, this, [this](const QString& alvo) { aoClicarLigacao(alvo); });

    auto* dica = new QLabel(QStringLiteral("<span style='color:%1'>%2 · a IA reconhece cada documento (matrícula, RG, "
                                           "CPF, CNH, certidão de casamento, comprovante) e de quem é</span>")
                                .arg(PluginTema::nota(), QString::fromUtf8(kFormatosLidos)));
    dica->setAlignment(Qt::AlignCenter);
    dica->setWordWrap(true);

    layout->addStretch();
    layout->addWidget(texto);
    layout->addWidget(dica);
    layout->addStretch();
    // The leading dot limits the rule to the class itself; without it the labels, which are
    // QFrames too, would each get a border.
    setStyleSheet(QStringLiteral(".QFrame{border:1.5px dashed #6b737c;border-radius:6px;}"));
}

ZonaGeral::~ZonaGeral()
{
    aoReceber = nullptr;
}

void ZonaGeral::escolherArquivo()
{
    const QString caminho = escolherDocumento(host, this);
    // Reset before the callback, which may read it: a single file leaves nothing out, and the
    // count of an earlier folder must not be reported with it.
    deixadosDaPasta = 0;
    if (!caminho.isEmpty() && aoReceber)
        aoReceber({caminho});
}

void ZonaGeral::aoClicarLigacao(const QString& alvo)
{
    if (alvo != QLatin1String("pasta")) {
        escolherArquivo();
        return;
    }
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta com os documentos"), QString(),
                                                            QFileDialog::ShowDirsOnly);
    // The folder is listed while the argument is built, so deixadosDaPasta is already set when the
    // callback runs.
    if (!pasta.isEmpty() && aoReceber)
        aoReceber(tudoDaPasta(pasta, &deixadosDaPasta));
}

// The count is optional: a drag that only hovers passes no pointer and leaves the member as it
// was. Two folders that leave out 2 and 3 files give 5.
QStringList ZonaGeral::arquivosDe(const QMimeData* mime, int* deixados)
{
    QStringList arquivos;
    if (deixados)
        *deixados = 0;
    for (const QUrl& url : urlsDe(mime)) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (info.isDir()) {
            int daPasta = 0;
            arquivos += tudoDaPasta(info.absoluteFilePath(), &daPasta);
            if (deixados)
                *deixados += daPasta;
        }
        // Anything else is passed on by name, unopened: a pipe or a device
        // named x.pdf, a dangling link and a file of a suffix the wizard does
        // not read (a ZIP) too, so that the window says what it refused and
        // why (the door that receives them opens no such file).
        else
            arquivos.append(info.absoluteFilePath());
    }
    return arquivos;
}

void ZonaGeral::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        escolherArquivo();
}

void ZonaGeral::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!arquivosDe(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void ZonaGeral::dragMoveEvent(QDragMoveEvent* evento)
{
    // Move events come only after dragEnterEvent() has accepted the drag, so the folders are not
    // listed again at each movement of the mouse.
    evento->acceptProposedAction();
}

void ZonaGeral::dropEvent(QDropEvent* evento)
{
    const QStringList arquivos = arquivosDe(evento->mimeData(), &deixadosDaPasta);
    if (arquivos.isEmpty())
        return;
    evento->acceptProposedAction();
    if (aoReceber)
        aoReceber(arquivos);
}

// ---------------------------------------------------------- ZonaDocumento

ZonaDocumento::ZonaDocumento(QuarvelHost* host, const QString& chave, QWidget* pai)
    : QFrame(pai), host(host), legenda(new LegendaDaCaixa)
{
    setObjectName(QStringLiteral("zelMaisZona_") + chave);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    legenda->setWordWrap(true);
    legenda->setTextFormat(Qt::RichText);
    // The label was created without a parent; adding it to the layout makes it a child of this
    // frame, which then deletes it.
    layout->addWidget(legenda, 1);
}

ZonaDocumento::~ZonaDocumento()
{
    aoReceber = nullptr;
}

void ZonaDocumento::definir(const QString& texto, AparenciaDaCaixa aparencia)
{
    // The cast holds because the constructor always creates a LegendaDaCaixa; the member must not
    // be given a plain QLabel.
    static_cast<LegendaDaCaixa*>(legenda)->mostrar(texto);
    const Aparencia a = estiloDaCaixa(aparencia);
    // HexArgb keeps the alpha: transparent becomes #00000000, while the default name would be
    // #000000, a black box.
    setStyleSheet(QStringLiteral(".QFrame{border:1.5px %1 %2;border-radius:5px;background:%3;}")
                      .arg(QString::fromLatin1(a.borda), QString::fromLatin1(a.cor), a.fundo.name(QColor::HexArgb)));
    const bool fechada = aparencia == AparenciaDaCaixa::Fechada;
    // This flag also closes the box to clicks, since mouseReleaseEvent() asks acceptDrops().
    setAcceptDrops(!fechada);
    setCursor(fechada ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Stricter than the general zone: folders, remote URLs and other suffixes are left out without a
// word.
QStringList ZonaDocumento::arquivosDe(const QMimeData* mime)
{
    QStringList arquivos;
    for (const QUrl& url : urlsDe(mime)) {
        if (!url.isLocalFile())
            continue;
        const QString caminho = url.toLocalFile();
        const QFileInfo info(caminho);
        const QString nome = info.fileName();
        // "RG.Final.PDF" gives "pdf". With no dot, lastIndexOf() is -1 and mid(0) returns the
        // whole name, so a file called just "pdf" would pass; the test for a dot below prevents
        // that. isFile() comes last and turns away a folder named x.pdf.
        const QString sufixo = nome.mid(nome.lastIndexOf(QLatin1Char('.')) + 1).toLower();
        if (nome.contains(QLatin1Char('.')) && kExt.contains(sufixo) && info.isFile())
            arquivos.append(caminho);
    }
    return arquivos;
}

void ZonaDocumento::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton || !acceptDrops())
        return;
    const QString caminho = escolherDocumento(host, this);
    if (!caminho.isEmpty() && aoReceber)
        aoReceber({caminho});
}

void ZonaDocumento::dragEnterEvent(QDragEnterEvent* evento)
{
    if (!arquivosDe(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void ZonaDocumento::dragMoveEvent(QDragMoveEvent* evento)
{
    if (!arquivosDe(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void ZonaDocumento::dropEvent(QDropEvent* evento)
{
    const QStringList arquivos = arquivosDe(evento->mimeData());
    if (arquivos.isEmpty())
        return;
    evento->acceptProposedAction();
    // Files beyond the slot's limit are cut off in the order of the drop; mid() returns the whole
    // list when it is shorter.
    if (aoReceber)
        aoReceber(arquivos.mid(0, kArquivosPorVaga));
}

} // namespace Zelvar
