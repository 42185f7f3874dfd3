/*
 * Builds the pictures, text styles and image combo editors that screens share, and keeps them in
 * one object reached through dmKOVAGlobal. The constructor creates the empty lists first, then
 * fills pictures, styles and editors in turn. The editors hold pointers to the image lists and
 * name pictures by index, so the numbers in CriaImagens and CriaEditores must agree. Styles and
 * editors are then found by name, with nullptr for an unknown one. The object also lends
 * kvArquivos the function that opens documents on the desktop, and the registered instance
 * withdraws it when destroyed.
 */
#include "KOVAGlobal.h"

#include "TkvListaImagens.h"
#include "kvArquivos.h"
#include "kvDesenhos.h"
#include "kvIconesTema.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHash>
#include <QUrl>

TdmKOVAGlobal *dmKOVAGlobal = nullptr;

namespace {

QFont Fonte(const QStringList &pslFamilias, int piPixels, bool pbNegrito)
{
    QFont LFonte;
    // The substitutes go after the wanted families, since Qt takes the first one installed: CArial
    // tries Arial, Liberation Sans, DejaVu Sans, then Sans Serif.
    LFonte.setFamilies(pslFamilias + QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    LFonte.setPixelSize(piPixels);
    LFonte.setBold(pbNegrito);
    return LFonte;
}

const QStringList CArial{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
const QStringList CTahoma{QStringLiteral("Tahoma")};
const QStringList CVerdana{QStringLiteral("Verdana")};
const QStringList CSansSerif{QStringLiteral("MS Sans Serif")};

}  // namespace

bool kvAbreComDesktop(const QString &psArquivo)
{
    const QUrl LEndereco(psArquivo);
    // A scheme needs two letters or more to count as an address: "mailto:" passes, while a drive
    // letter or a plain file name, whose scheme is empty, goes through fromLocalFile.
    const bool LbEndereco = LEndereco.isValid() && LEndereco.scheme().size() > 1;  // "C:" is no scheme
    return QDesktopServices::openUrl(LbEndereco ? LEndereco : QUrl::fromLocalFile(psArquivo));
}

TkvRepositorioEstilos::TkvRepositorioEstilos(const QString &psNome, QObject *paDono) : QObject(paDono)
{
    setObjectName(psNome);
}

void TkvRepositorioEstilos::Adiciona(const TkvEstilo &pEstilo)
{
    FEstilos.append(pEstilo);
}

// Exact, case-sensitive match; of two styles with the same name the first added wins. The pointer
// leads into FEstilos, so it should not be kept across a later Adiciona, which may move the
// elements.
const TkvEstilo *TkvRepositorioEstilos::Estilo(const QString &psNome) const
{
    for (const TkvEstilo &LEstilo : FEstilos)
        if (LEstilo.Nome == psNome)
            return &LEstilo;
    return nullptr;
}

QStringList TkvRepositorioEstilos::Nomes() const
{
    QStringList LslNomes;
    for (const TkvEstilo &LEstilo : FEstilos)
        LslNomes << LEstilo.Nome;
    return LslNomes;
}

QString TkvEstiloEdicao::FolhaEstilo() const
{
    // The inner "%1" stands after each selector, so one arg call puts the same state on all of
    // them: "QLineEdit:disabled, QAbstractSpinBox:disabled" and so on. Combo boxes take part only
    // when editable.
    const QString LsEditores = QStringLiteral("QLineEdit%1, QAbstractSpinBox%1, QComboBox[editable=\"true\"]%1, "
                                              "QTextEdit%1, QPlainTextEdit%1");
    // The colours must be set before this runs, because name() of an invalid QColor is "#000000"
    // and would paint the field black. With the values of CriaEstilos a disabled editor gets
    // #ffffc1 and a focused one #bfdfff.
    return QStringLiteral("%1 { background-color: %2; color: %3; }\n%4 { background-color: %5; }\n")
        .arg(LsEditores.arg(QStringLiteral(":disabled")), FundoDesabilitado.name(), TextoDesabilitado.name(),
             LsEditores.arg(QStringLiteral(":focus")), FundoFoco.name());
}

const TkvItemImagemCombo *TkvEditorImagemCombo::ItemDoValor(const QVariant &pValor) const
{
    // Values are compared as text, so the integer 51 of an item matches a field that delivers
    // "51". A null value reads as empty text and matches only an item whose value is also empty
    // text.
    for (const TkvItemImagemCombo &LItem : Itens)
        if (LItem.Valor.toString() == pValor.toString())
            return &LItem;
    return nullptr;
}

TdmKOVAGlobal::TdmKOVAGlobal(QObject *paDono)
    : QObject(paDono),
      FoSalvarArquivos(std::make_unique<TkvDialogoArquivo>(QStringLiteral("dmKOVAGlobal.oSalvarArquivos"),
                                                           [](QFileDialog &poDialogo) {
                                                               poDialogo.setObjectName(QStringLiteral("oSalvarArquivos"));
                                                               poDialogo.setAcceptMode(QFileDialog::AcceptSave);
                                                           })),
      FoAbrirArquivo(std::make_unique<TkvDialogoArquivo>(QStringLiteral("dmKOVAGlobal.oAbrirArquivo"),
                                                         [](QFileDialog &poDialogo) {
                                                             poDialogo.setObjectName(QStringLiteral("oAbrirArquivo"));
                                                             poDialogo.setAcceptMode(QFileDialog::AcceptOpen);
                                                             poDialogo.setFileMode(QFileDialog::ExistingFile);
                                                             poDialogo.setWindowTitle(QStringLiteral("Indique o arquivo a abrir"));
                                                         })),
      FsiGlobal(new TkvListaImagens(QStringLiteral("siGlobal"), 16, this)),
      FsiGrid16(new TkvListaImagens(QStringLiteral("siGrid16"), 16, this)),
      FsiGrid(new TkvListaImagens(QStringLiteral("siGrid"), 24, this)),
      FiconesPequenos(new TkvListaImagens(QStringLiteral("iconesPequenos"), 24, this)),
      FiconesGrandes(new TkvListaImagens(QStringLiteral("iconesGrandes"), 48, this)),
      FilAcoes(new TkvListaImagens(QStringLiteral("ilAcoes"), 24, this)),
      Ficones24(new TkvListaImagens(QStringLiteral("icones24"), 24, this)),
      Ficones48(new TkvListaImagens(QStringLiteral("icones48"), 48, this)),
      FcxStyleRepGeral(new TkvRepositorioEstilos(QStringLiteral("cxStyleRepGeral"), this)),
      FsrRelatorios(new TkvRepositorioEstilos(QStringLiteral("srRelatorios"), this))
{
    setObjectName(QStringLiteral("dmKOVAGlobal"));
    CriaImagens();
    CriaEstilos();
    CriaEditores();
    // A second instance leaves the registered one in place.
    if (!dmKOVAGlobal)
        dmKOVAGlobal = this;
    // Documents go to the desktop's handler; the widget-free core cannot reach it itself.
    kvArquivos::DefineAbridorArquivos(&kvAbreComDesktop);
}

TdmKOVAGlobal::~TdmKOVAGlobal()
{
    // Only the registered instance withdraws the opener; destroying another one leaves document
    // opening as it was.
    if (dmKOVAGlobal == this) {
        dmKOVAGlobal = nullptr;
        kvArquivos::DefineAbridorArquivos({});
    }
}

TdmKOVAGlobal *TdmKOVAGlobal::Cria()
{
    // The constructor stores the object in dmKOVAGlobal itself, hence no assignment. It gets no
    // owner here, so it lives until Libera deletes it.
    if (!dmKOVAGlobal)
        new TdmKOVAGlobal;
    return dmKOVAGlobal;
}

void TdmKOVAGlobal::Libera()
{
    // The destructor clears the pointer, so a second call deletes nullptr, which does nothing, and
    // a later Cria builds a new object.
    delete dmKOVAGlobal;
}

void TdmKOVAGlobal::CriaImagens()
{
    using D = TkvDesenho;
    kvIconesTema::Instala();
    // The theme's icon of the name, or the drawing where the theme has none.
    auto TemaOu = [](const QString &psNome, const QIcon &pDesenho, int piLado) {
        const QIcon LIcone = kvIconesTema::Icone(psNome, piLado);
        return LIcone.isNull() ? pDesenho : LIcone;
    };

    // Small grid pictures: the navigation arrows, then the yes/no and on/off pictures, drawn
    // (no icon of the theme is a plain tick or a switch).
    const char *const CSetas[] = {"go-first", "go-previous", "go-next", "go-last"};
    // This counter runs on through the next loop. Here it also picks the theme name, so CSetas and
    // the list of drawings must keep the same order.
    int i = 0;
    for (D LDesenho : {D::Primeiro, D::Anterior, D::Proximo, D::Ultimo}) {
        FsiGrid16->Define(i, TemaOu(QLatin1String(CSetas[i]), kvDesenha(LDesenho, 16), 16));
        ++i;
    }
    // These land on 4 to 7, after the arrows on 0 to 3; edGLBBooleanLiga relies on Ligado being 6
    // and Desligado 7.
    for (D LDesenho : {D::Sim, D::Nao, D::Ligado, D::Desligado})
        FsiGrid16->Define(i++, kvDesenha(LDesenho, 16));
    // The grid navigator's buttons.
    for (int LiIndice = 0; LiIndice <= 9; ++LiIndice)
        FsiGrid->Define(LiIndice, kvIconesTema::Icone(kvIconesTema::NomeGrade(LiIndice), 24));

    // Situations of companies and budgets; the other places stay free for later pictures.
    FsiGlobal->Define(29, TemaOu(QStringLiteral("appointment-soon"), kvDesenha(D::Ampulheta, 16), 16));
    // Pictures 30 and 31 serve two editors: "Em encerramento" and "Bloqueada" for companies,
    // "Excluído" and "Finalizado" for budgets. Changing one here changes both.
    FsiGlobal->Define(30, TemaOu(QStringLiteral("list-remove"), kvDesenha(D::Menos, 16), 16));
    FsiGlobal->Define(31, TemaOu(QStringLiteral("changes-prevent"), kvDesenha(D::Cadeado, 16), 16));
    FsiGlobal->Define(35, TemaOu(QStringLiteral("emblem-default"), kvDesenha(D::Validado, 16), 16));
    // Coloured dots of the situations: drawn, the theme has none.
    FsiGlobal->Define(76, kvDesenha(D::Ponto, 16, QColor(0xA0, 0xA0, 0xA0)));
    // The green dot marks "Ativa"; the grey one above marks "Inativa".
    FsiGlobal->Define(77, kvDesenha(D::Ponto, 16, QColor(0x35, 0xB2, 0x48)));
    FsiGlobal->Define(146, TemaOu(QStringLiteral("accessories-text-editor"), kvDesenha(D::Lapis, 16), 16));

    // Menu, program and category pictures share their indices in both sizes: the theme's
    // icon of the index, else the drawing (the category's, or the program's numbered badge).
    const QHash<int, D> CDesenhos = {{1, D::Estrela}, {2, D::Lapis}, {3, D::Defeito},
                                     {25, D::Pessoas}, {26, D::Moeda}, {27, D::Caixa},
                                     {28, D::Engrenagem}, {29, D::Grafico}};
    // The bound goes with the loop of edGLBSistema in CriaEditores, whose items run over the same
    // 0 to 47.
    for (int LiIndice = 0; LiIndice <= 47; ++LiIndice) {
        const QString LsNome = kvIconesTema::NomeMenu(LiIndice);
        const auto LDesenho = CDesenhos.constFind(LiIndice);
        const QIcon LPequeno = LDesenho != CDesenhos.constEnd() ? kvDesenha(*LDesenho, 24) : QIcon();
        const QIcon LGrande = LDesenho != CDesenhos.constEnd() ? kvDesenha(*LDesenho, 48)
                                                               : kvDesenha(D::Programa, 48, {}, LiIndice);
        // The small list skips an index that has neither a theme name nor a drawing, while the
        // large list defines every index, with the numbered badge as last resort. Index 27 falls
        // back to D::Caixa in both sizes; index 5 has only the badge, and only in the large list.
        if (!LsNome.isEmpty() || !LPequeno.isNull())
            FiconesPequenos->Define(LiIndice, TemaOu(LsNome, LPequeno, 24));
        FiconesGrandes->Define(LiIndice, TemaOu(LsNome, LGrande, 48));
    }
}

void TdmKOVAGlobal::CriaEstilos()
{
    const QColor clGreen(0x00, 0x80, 0x00), clMaroon(0x80, 0x00, 0x00), clSkyBlue(0xA6, 0xCA, 0xF0);
    // The order is name, font, background, text colour; empty braces leave a colour invalid,
    // meaning the style sets none.
    FcxStyleRepGeral->Adiciona({QStringLiteral("cxStyleNormal"), Fonte(CArial, 11, false), {}, {}});
    FcxStyleRepGeral->Adiciona({QStringLiteral("cxStyleSelecao"), Fonte(CArial, 11, false), {}, clGreen});
    FcxStyleRepGeral->Adiciona({QStringLiteral("cxStyleTitulo"), Fonte(CArial, 11, true), {}, {}});
    FcxStyleRepGeral->Adiciona({QStringLiteral("cxStyleVermelho"), Fonte(CSansSerif, 11, true), clMaroon, clSkyBlue});

    // Summary rows darken with the level of the total; the three darkest carry white text.
    const struct {
        int iNivel;
        // Zero means no background: it becomes an invalid QColor below, so a black background
        // cannot be asked for here.
        QRgb Fundo;
        bool bBranco;
    } CNiveis[] = {{0, 0x0D3648, true}, {1, 0x1A7297, true}, {2, 0x2396C7, true}, {3, 0x59B9E1, false},
                   {4, 0x8DCFEB, false}, {5, 0xC9E8F5, false}, {6, 0xEDF8FC, false}, {7, 0, false},
                   {8, 0, false}, {9, 0xF5F5F5, false}};
    for (const auto &LNivel : CNiveis) {
        // Stays invalid from level 4 on; level 3 gets an explicit black.
        QColor LTexto;
        if (LNivel.iNivel <= 3)
            LTexto = LNivel.bBranco ? QColor(Qt::white) : QColor(Qt::black);
        // Level 2 becomes cxStyleResumoTotalN2, bold at 11 pixels, white on 0x2396C7; level 7 has
        // neither colour, and level 9 alone uses 9 pixels.
        FsrRelatorios->Adiciona({QStringLiteral("cxStyleResumoTotalN%1").arg(LNivel.iNivel),
                                 Fonte(CTahoma, LNivel.iNivel == 9 ? 9 : 11, true),
                                 LNivel.Fundo ? QColor(LNivel.Fundo) : QColor(), LTexto});
    }
    FsrRelatorios->Adiciona({QStringLiteral("cxStyleNegrito"), Fonte(CTahoma, 11, true), {}, {}});

    // FolhaEstilo turns the colours below into rules that TdmKOVA::aplicaSkin adds to a form's
    // sheet, so a change reaches a form only when it is styled again.
    FesGlobal.Fonte = Fonte(CVerdana, 11, false);
    FesGlobal.FundoDesabilitado = QColor(0xFF, 0xFF, 0xC1);
    FesGlobal.TextoDesabilitado = QColor(Qt::black);
    FesGlobal.FundoFoco = QColor(0xBF, 0xDF, 0xFF);
}

void TdmKOVAGlobal::CriaEditores()
{
    TkvEditorImagemCombo LCategoria{QStringLiteral("edGLBSistemaCategoria"), {}, FiconesPequenos, FiconesGrandes, false};
    const char *const CCategorias[] = {"Clientes / Faturamento", "Financeiro / Contabilidade", "Produtos / Compras",
                                       "Gestão de Serviços", "Análises"};
    // Value and picture share one number: i = 2 gives value "27", "Produtos / Compras" and picture
    // 27. The value is text here and an integer in other editors, which ItemDoValor treats alike.
    for (int i = 0; i < 5; ++i)
        LCategoria.Itens.append({QString::number(25 + i), QString::fromUtf8(CCategorias[i]), 25 + i});
    FEditores.append(LCategoria);

    TkvEditorImagemCombo LSistema{QStringLiteral("edGLBSistema"), {}, FiconesGrandes, nullptr, false};
    // Value and picture index are the same number, and only item 0 has a caption; the others have
    // a picture alone.
    for (int i = 0; i <= 47; ++i)
        LSistema.Itens.append({QString::number(i), i == 0 ? QStringLiteral("GXR") : QString(), i});
    FEditores.append(LSistema);

    // Each item is value, text and picture index. The index must be one that CriaImagens defined
    // in FsiGlobal, as 29, the hourglass or its theme icon, is for "Em formação".
    FEditores.append({QStringLiteral("edGlbEmpresaSituacao"),
                      {{51, QStringLiteral("Ativa"), 77}, {52, QStringLiteral("Inativa"), 76},
                       {53, QStringLiteral("Em encerramento"), 30}, {54, QStringLiteral("Bloqueada"), 31},
                       {55, QStringLiteral("Em formação"), 29}},
                      FsiGlobal});
    // Pictures 1, 2 and 3 are the star, pencil and defect drawings of CriaImagens, or the theme's
    // icons for those indices; they exist in both lists.
    FEditores.append({QStringLiteral("edGLBSistemaTpMudanca"),
                      {{10, QStringLiteral("Novo recurso"), 1}, {17, QStringLiteral("Modificação"), 2},
                       {18, QStringLiteral("Correção de Defeito"), 3}},
                      FiconesPequenos, FiconesGrandes});
    FEditores.append({QStringLiteral("edORCASituacao"),
                      {{7, QStringLiteral("Excluído"), 30}, {10, QStringLiteral("Elaborando"), 146},
                       {11, QStringLiteral("Finalizado"), 31}, {12, QStringLiteral("Validado"), 35}},
                      FsiGlobal});
    // "1" and the integer 1 both find "Ligado"; a boolean QVariant does not, since its text is
    // "true".
    FEditores.append({QStringLiteral("edGLBBooleanLiga"),
                      {{QStringLiteral("1"), QStringLiteral("Ligado"), 6}, {QStringLiteral("0"), QStringLiteral("Desligado"), 7}},
                      FsiGrid16});
}

// Case matters, and the names are not uniform: "edGlbEmpresaSituacao" is found,
// "edGLBEmpresaSituacao" gives nullptr. The pointer leads into FEditores, so it must not outlive
// this object.
const TkvEditorImagemCombo *TdmKOVAGlobal::editoresGlobais(const QString &psNome) const
{
    for (const TkvEditorImagemCombo &LEditor : FEditores)
        if (LEditor.Nome == psNome)
            return &LEditor;
    return nullptr;
}

// Names come in the order CriaEditores added them, spelled as editoresGlobais expects them.
QStringList TdmKOVAGlobal::NomesEditores() const
{
    QStringList LslNomes;
    for (const TkvEditorImagemCombo &LEditor : FEditores)
        LslNomes << LEditor.Nome;
    return LslNomes;
}
