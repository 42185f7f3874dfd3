/*
 * Turns the XML text of a report into a TkvRelDefinicao and back. Reading is a recursive descent
 * over one forward-only XML reader: Le hands the text to TLeitor, whose methods each take over on
 * a start tag and leave the reader on the matching end tag. Attributes therefore have to be taken
 * before anything moves the reader to the content. Writing walks the same structure in a fixed
 * order and omits many values that reading would restore by default. Both directions share the
 * name tables, so a new enum value needs its table entry to survive a save.
 */
#include "kvRelDefinicao.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Panels and group boxes nest at most this deep; reading and saving recurse on them.
constexpr int CiNiveisControles = 32;
// Lengths (millimetres, pixels) and sizes beyond any page or screen are refused.
constexpr double CnMaiorMedida = 100000;

// Linear search by value. A value missing from the table yields the name of the first entry and no
// error, so the order of the tables matters. The pointer is to a string literal and needs no
// release.
template <typename T, std::size_t N>
const char *NomeDe(const std::array<std::pair<T, const char *>, N> &paNomes, T peValor)
{
    for (const auto &[LeValor, LsNome] : paNomes)
        if (LeValor == peValor)
            return LsNome;
    return paNomes[0].second;
}

// The inverse of NomeDe, but strict: a name that matches no entry throws. An empty name matches
// none either, so callers whose attribute is optional pass a default name and the others make the
// attribute mandatory.
template <typename T, std::size_t N>
T ValorDe(const std::array<std::pair<T, const char *>, N> &paNomes, QStringView psNome, const char *psOQue)
{
    for (const auto &[LeValor, LsNome] : paNomes)
        if (psNome.compare(QLatin1String(LsNome), Qt::CaseInsensitive) == 0)
            return LeValor;
    // Both values go into one arg call, so a "%1" inside the rejected name is shown as it is and
    // not replaced.
    throw std::runtime_error(QStringLiteral("Definição de relatório inválida: %1 \"%2\" desconhecido.")
                                 .arg(QLatin1String(psOQue), psNome)
                                 .toStdString());
}

// These words are the stored format: changing one makes reports already saved with it unreadable.
// Adding an entry at the end is harmless to them; the first one doubles as the fallback of NomeDe.
constexpr std::array CaBandas{
    std::pair{TkvRelTipoBanda::Titulo, "titulo"},           std::pair{TkvRelTipoBanda::CabecalhoPagina, "cabecalhoPagina"},
    std::pair{TkvRelTipoBanda::CabecalhoGrupo, "cabecalhoGrupo"}, std::pair{TkvRelTipoBanda::Detalhe, "detalhe"},
    std::pair{TkvRelTipoBanda::RodapeGrupo, "rodapeGrupo"}, std::pair{TkvRelTipoBanda::RodapePagina, "rodapePagina"},
    std::pair{TkvRelTipoBanda::Sumario, "sumario"},
};
constexpr std::array CaObjetos{
    std::pair{TkvRelTipoObjeto::Texto, "texto"}, std::pair{TkvRelTipoObjeto::Campo, "campo"},
    std::pair{TkvRelTipoObjeto::Imagem, "imagem"}, std::pair{TkvRelTipoObjeto::Linha, "linha"},
};
constexpr std::array CaControles{
    std::pair{TkvRelTipoControle::Texto, "texto"},     std::pair{TkvRelTipoControle::Mascara, "mascara"},
    std::pair{TkvRelTipoControle::Data, "data"},       std::pair{TkvRelTipoControle::Filtro, "filtro"},
    std::pair{TkvRelTipoControle::Empresa, "empresa"}, std::pair{TkvRelTipoControle::Botao, "botao"},
    std::pair{TkvRelTipoControle::Painel, "painel"},   std::pair{TkvRelTipoControle::Grupo, "grupo"},
};
constexpr std::array CaParametros{
    std::pair{TkvRelTipoParametro::Texto, "texto"},       std::pair{TkvRelTipoParametro::Inteiro, "inteiro"},
    std::pair{TkvRelTipoParametro::Numero, "numero"},     std::pair{TkvRelTipoParametro::Data, "data"},
    std::pair{TkvRelTipoParametro::Variante, "variante"}, std::pair{TkvRelTipoParametro::Desconhecido, "desconhecido"},
};
constexpr std::array CaImagens{
    std::pair{TkvRelFonteImagem::Embutida, "embutida"}, std::pair{TkvRelFonteImagem::Logo, "logo"},
    std::pair{TkvRelFonteImagem::Campo, "campo"},
};
// A4 stands first on purpose of the fallback: a page size outside this table is saved as "A4".
constexpr std::array CaTamanhos{
    std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::A3, "A3"}, std::pair{QPageSize::A5, "A5"},
    std::pair{QPageSize::Letter, "Carta"}, std::pair{QPageSize::Legal, "Oficio"},
};

// Reads the definition element by element; any DTD or entity reference is refused.
class TLeitor {
public:
    explicit TLeitor(const QByteArray &paXML) : FoXML(paXML) {}

    // Children may come in any order and unknown ones are skipped. A repeated pagina overwrites
    // values of the earlier one, while dados, variavel and banda accumulate in document order.
    // Reading stops at the end tag of relatorio.
    TkvRelDefinicao Le()
    {
        TkvRelDefinicao LDef;
        // The name is looked at only once a start tag has been found; the short circuit keeps that
        // order.
        if (!ProximoElemento() || FoXML.name() != QLatin1String("relatorio"))
            Falha(QStringLiteral("o elemento principal deve ser <relatorio>"));
        LDef.sNome = Atributo("nome");
        while (ElementoFilho()) {
            // A view into the reader's current token, good only until the next read. The
            // comparisons are all done before the chosen branch advances.
            const auto LsNome = FoXML.name();
            if (LsNome == QLatin1String("pagina"))
                LePagina(LDef.oPagina);
            else if (LsNome == QLatin1String("dados"))
                LDef.aDados.push_back(LeDados());
            else if (LsNome == QLatin1String("variavel")) {
                LDef.aVariaveis.push_back({Atributo("nome"), Atributo("expressao")});
                // Consumes the end tag of variavel. Left unread, it would be taken by
                // ElementoFilho for the end of relatorio, and the elements after the first
                // variable would be lost.
                Pula();
            } else if (LsNome == QLatin1String("dialogo"))
                LeDialogo(LDef.oDialogo);
            else if (LsNome == QLatin1String("banda"))
                LDef.aBandas.push_back(LeBanda());
            else
                Pula();
        }
        return LDef;
    }

private:
    // Adds the reader's current line to the message. The final period comes from here, so the
    // reasons are passed without one.
    [[noreturn]] void Falha(const QString &psMotivo)
    {
        throw std::runtime_error(QStringLiteral("Definição de relatório inválida (linha %1): %2.")
                                     .arg(FoXML.lineNumber())
                                     .arg(psMotivo)
                                     .toStdString());
    }

    // Has to follow each readNext, before the token is used. Refusing the DTD token stops the
    // reading before entities declared there can be expanded in the text. Predefined ones such as
    // &lt; arrive as ordinary characters and pass.
    void Verifica()
    {
        if (FoXML.tokenType() == QXmlStreamReader::DTD || FoXML.tokenType() == QXmlStreamReader::EntityReference)
            Falha(QStringLiteral("DTD e entidades não são aceitos"));
        if (FoXML.hasError())
            Falha(FoXML.errorString());
    }

    // Finds the root. Unlike ElementoFilho it does not stop at end tags, so it is no use for
    // walking children.
    bool ProximoElemento()
    {
        while (!FoXML.atEnd()) {
            FoXML.readNext();
            Verifica();
            // Definitions are written in UTF-8; another encoding (UTF-7 decodes to characters
            // that XML cannot carry) would not read back as it was saved.
            if (FoXML.isStartDocument() && !FoXML.documentEncoding().isEmpty()
                && FoXML.documentEncoding().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
                Falha(QStringLiteral("a codificação %1 não é aceita, só UTF-8").arg(FoXML.documentEncoding()));
            if (FoXML.isStartElement())
                return true;
        }
        return false;
    }

    // The next child of the current element; false at its end.
    bool ElementoFilho()
    {
        // True leaves the reader on the child's start tag, and the caller must consume that child
        // up to its end tag before calling again, since no depth is kept here. Text and comments
        // between children are passed over, which includes the indentation that Grava writes.
        while (!FoXML.atEnd()) {
            FoXML.readNext();
            Verifica();
            if (FoXML.isStartElement())
                return true;
            if (FoXML.isEndElement())
                return false;
        }
        // Reached when the input ends before the parent's end tag; a pending error is raised
        // rather than passed off as a normal end of the children.
        Verifica();
        return false;
    }

    // Skips the rest of the current element, however deep its content.
    void Pula()
    {
        // Starts at 1 for the element the reader stands on. For <a><b/></a>, standing on a: the
        // start of b gives 2, its end 1, the end of a 0, and the loop stops. An empty element also
        // reports a start and an end, so it needs no special case. Counting instead of recursing
        // keeps deep unknown content off the stack.
        qint64 LiNivel = 1;
        while (LiNivel > 0 && !FoXML.atEnd()) {
            FoXML.readNext();
            Verifica();
            if (FoXML.isStartElement())
                ++LiNivel;
            else if (FoXML.isEndElement())
                --LiNivel;
        }
        Verifica();
    }

    // Joins the pieces because the reader may deliver one text in several parts, for instance
    // around a comment. Child elements are dropped with their content: "ab<x>c</x>d" gives "abd".
    // Nothing is trimmed; callers do that where spaces do not matter.
    QString Texto()
    {
        QString LsTexto;
        while (!FoXML.atEnd()) {
            FoXML.readNext();
            Verifica();
            if (FoXML.isCharacters())
                LsTexto += FoXML.text();
            else if (FoXML.isEndElement())
                break;
            else if (FoXML.isStartElement())
                Pula();
        }
        return LsTexto;
    }

    // The default stands in for an absent attribute only. One that is present but empty returns
    // empty, so papel="" does not become A4 and is refused by ValorDe.
    QString Atributo(const char *psNome, const QString &psPadrao = QString()) const
    {
        const QXmlStreamAttributes LAtributos = FoXML.attributes();
        return LAtributos.hasAttribute(QLatin1String(psNome)) ? LAtributos.value(QLatin1String(psNome)).toString()
                                                               : psPadrao;
    }

    // A number within ±CnMaiorMedida; "inf", "nan" and the like are no numbers.
    double Numero(const char *psNome, double pnPadrao)
    {
        const QString LsValor = Atributo(psNome);
        // Absent and empty are treated alike here, unlike in Atributo.
        if (LsValor.isEmpty())
            return pnPadrao;
        bool LbOk = false;
        // Converts with the C locale whatever the user's settings: "12.5" is accepted and "12,5"
        // is refused.
        const double LnValor = LsValor.toDouble(&LbOk);
        if (!LbOk || !std::isfinite(LnValor))
            Falha(QStringLiteral("\"%1\" não é um número em %2").arg(LsValor, QLatin1String(psNome)));
        if (std::fabs(LnValor) > CnMaiorMedida)
            Falha(QStringLiteral("%1 fora da faixa em %2").arg(LsValor, QLatin1String(psNome)));
        return LnValor;
    }

    // A whole number (position, size or code) within the same range; a fraction is dropped.
    int Inteiro(const char *psNome, int piPadrao) { return int(Numero(psNome, piPadrao)); }

    // Anything other than "1" or "sim" is false, "true" included, and so is an absent attribute.
    // That is why the writer can leave false flags out.
    bool Logico(const char *psNome) const
    {
        const QString LsValor = Atributo(psNome);
        return LsValor == QLatin1String("1") || LsValor.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0;
    }

    void LePagina(TkvRelPagina &pPagina)
    {
        // An unknown paper name throws, whereas an unknown orientation quietly means portrait.
        pPagina.eTamanho = ValorDe(CaTamanhos, Atributo("papel", QStringLiteral("A4")), "papel");
        pPagina.eOrientacao = Atributo("orientacao").compare(QLatin1String("paisagem"), Qt::CaseInsensitive) == 0
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait;
        pPagina.mMargens = QMarginsF(Numero("margemEsquerda", 10), Numero("margemSuperior", 10),
                                     Numero("margemDireita", 10), Numero("margemInferior", 10));
        Pula();
    }

    // The name is mandatory because master links, bands and fields refer to a dataset by it.
    // Uniqueness is not checked: with two of the same name both are kept and Dados finds the
    // first.
    TkvRelDados LeDados()
    {
        TkvRelDados LDados;
        LDados.sNome = Atributo("nome");
        LDados.sMestre = Atributo("mestre");
        LDados.sCamposMestre = Atributo("camposMestre");
        LDados.bTrocaSQL = Logico("trocaSQL");
        LDados.bTrocaFiltro = Logico("trocaFiltro");
        if (LDados.sNome.isEmpty())
            Falha(QStringLiteral("um conjunto de dados sem nome"));
        while (ElementoFilho()) {
            // Outer white space is dropped and inner line breaks stay. If sql is repeated, the
            // last one wins.
            if (FoXML.name() == QLatin1String("sql"))
                LDados.sSQL = Texto().trimmed();
            else if (FoXML.name() == QLatin1String("parametro")) {
                // A parameter without a type is text; one with an unknown type name refuses the
                // whole definition.
                LDados.aParametros.push_back({Atributo("nome"), ValorDe(CaParametros, Atributo("tipo", QStringLiteral("texto")), "tipo de parâmetro"),
                                              Atributo("expressao")});
                Pula();
            } else
                Pula();
        }
        return LDados;
    }

    // The level counts from 1 for a control placed directly in the dialog, so level 32 is accepted
    // and level 33 throws before its attributes are read. Children are accepted under any type of
    // control, not just panels and groups.
    TkvRelControle LeControle(int piNivel = 1)
    {
        if (piNivel > CiNiveisControles)
            Falha(QStringLiteral("controles aninhados em mais de %1 níveis").arg(CiNiveisControles));
        TkvRelControle LCtl;
        LCtl.eTipo = ValorDe(CaControles, Atributo("tipo"), "controle");
        LCtl.sNome = Atributo("nome");
        // Sizes in pixels. These defaults are not those of the structure, whose rectangle starts
        // empty, so the writer cannot skip the geometry.
        LCtl.rGeometria = QRect(Inteiro("x", 0), Inteiro("y", 0), Inteiro("largura", 120), Inteiro("altura", 24));
        LCtl.sRotulo = Atributo("rotulo");
        LCtl.sTexto = Atributo("texto");
        LCtl.sMascara = Atributo("mascara");
        LCtl.sData = Atributo("data");
        LCtl.bDataHora = Logico("dataHora");
        LCtl.iResultado = Inteiro("resultado", 0);
        LCtl.iEscopo = Inteiro("escopo", 0);
        LCtl.iSituacao = Inteiro("situacao", 0);
        while (ElementoFilho()) {
            if (FoXML.name() == QLatin1String("sql"))
                LCtl.sSQL = Texto().trimmed();
            else if (FoXML.name() == QLatin1String("controle"))
                LCtl.aFilhos.push_back(LeControle(piNivel + 1));
            else
                Pula();
        }
        return LCtl;
    }

    void LeDialogo(TkvRelDialogo &pDialogo)
    {
        // Set by the presence of the element alone, so a dialog without controls survives a save.
        // If dialogo is repeated, the controls add up while title and size come from the last one.
        pDialogo.bExiste = true;
        pDialogo.sTitulo = Atributo("titulo");
        pDialogo.iLargura = Inteiro("largura", 400);
        pDialogo.iAltura = Inteiro("altura", 200);
        while (ElementoFilho()) {
            if (FoXML.name() == QLatin1String("controle"))
                pDialogo.aControles.push_back(LeControle());
            else
                Pula();
        }
    }

    // Several defaults are taken from the freshly built object, the same ones GravaObjeto compares
    // with when it leaves an attribute out.
    TkvRelObjeto LeObjeto()
    {
        TkvRelObjeto LObj;
        LObj.eTipo = ValorDe(CaObjetos, Atributo("tipo", QStringLiteral("texto")), "objeto");
        LObj.sNome = Atributo("nome");
        LObj.rArea = QRectF(Numero("x", 0), Numero("y", 0), Numero("largura", 20), Numero("altura", 5));
        LObj.sDados = Atributo("dados");
        LObj.sCampo = Atributo("campo");
        LObj.sFormato = Atributo("formato");
        LObj.sFonte = Atributo("fonte", LObj.sFonte);
        LObj.nTamanho = Numero("tamanho", LObj.nTamanho);
        LObj.bNegrito = Logico("negrito");
        LObj.bItalico = Logico("italico");
        const QString LsAlinhamento = Atributo("alinhamento");
        // The match is case-sensitive, and any other word means left.
        LObj.eAlinhamento = LsAlinhamento == QLatin1String("direita") ? Qt::AlignRight
                            : LsAlinhamento == QLatin1String("centro") ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
        LObj.bQuebra = Logico("quebra");
        LObj.bBorda = Logico("borda");
        // A colour that is no colour keeps the default (it would be saved as black).
        if (const QColor LCor(Atributo("cor")); LCor.isValid())
            LObj.cCor = LCor;
        // An absent background leaves the colour invalid, which stands for transparent; a name
        // that is no colour ends up the same way.
        if (const QString LsFundo = Atributo("fundo"); !LsFundo.isEmpty())
            LObj.cFundo = QColor(LsFundo);
        LObj.nEspessura = Numero("espessura", LObj.nEspessura);
        LObj.eImagem = ValorDe(CaImagens, Atributo("fonteImagem", QStringLiteral("embutida")), "imagem");
        // Must come after the last attribute, since it moves the reader to the end tag. The
        // content is base64 for an image and literal text for the other types, where leading and
        // trailing spaces are kept.
        const QString LsConteudo = Texto();
        if (LObj.eTipo == TkvRelTipoObjeto::Imagem)
            LObj.aImagem = QByteArray::fromBase64(LsConteudo.trimmed().toLatin1());
        else
            LObj.sTexto = LsConteudo;
        return LObj;
    }

    // The type is mandatory. The dataset name and the group condition are stored as text; nothing
    // here checks that the dataset exists or that the expression is valid.
    TkvRelBanda LeBanda()
    {
        TkvRelBanda LBanda;
        LBanda.eTipo = ValorDe(CaBandas, Atributo("tipo"), "banda");
        LBanda.sNome = Atributo("nome");
        LBanda.nAltura = Numero("altura", LBanda.nAltura);
        LBanda.sDados = Atributo("dados");
        LBanda.sCondicao = Atributo("condicao");
        LBanda.bNovaPagina = Logico("novaPagina");
        while (ElementoFilho()) {
            if (FoXML.name() == QLatin1String("objeto"))
                LBanda.aObjetos.push_back(LeObjeto());
            else
                Pula();
        }
        return LBanda;
    }

    // The single cursor shared by the methods above; a call that reads moves it for its caller
    // too.
    QXmlStreamReader FoXML;
};

// Up to 10 significant digits with a decimal point and no trailing zeros, the form Numero reads:
// 10 gives "10", and 0.30000000000000004 gives "0.3".
QString Num(double pnValor) { return QString::number(pnValor, 'g', 10); }

// Counts levels as LeControle does, so the two limits have to change together.
void GravaControle(QXmlStreamWriter &pXML, const TkvRelControle &pCtl, int piNivel = 1)
{
    // What the reader would refuse is not written either (the indentation alone would grow
    // with the square of the depth).
    if (piNivel > CiNiveisControles)
        throw std::runtime_error(QStringLiteral("O diálogo do relatório tem controles aninhados em mais de %1 níveis.")
                                     .arg(CiNiveisControles)
                                     .toStdString());
    pXML.writeStartElement(QStringLiteral("controle"));
    pXML.writeAttribute(QStringLiteral("tipo"), QLatin1String(NomeTipoControle(pCtl.eTipo)));
    pXML.writeAttribute(QStringLiteral("nome"), pCtl.sNome);
    // Written even when zero: a missing largura is read as 120, so a width of 0 would otherwise
    // come back as 120.
    pXML.writeAttribute(QStringLiteral("x"), QString::number(pCtl.rGeometria.x()));
    pXML.writeAttribute(QStringLiteral("y"), QString::number(pCtl.rGeometria.y()));
    pXML.writeAttribute(QStringLiteral("largura"), QString::number(pCtl.rGeometria.width()));
    pXML.writeAttribute(QStringLiteral("altura"), QString::number(pCtl.rGeometria.height()));
    const std::pair<const char *, QString> LaTextos[] = {
        {"rotulo", pCtl.sRotulo}, {"texto", pCtl.sTexto}, {"mascara", pCtl.sMascara}, {"data", pCtl.sData}};
    for (const auto &[LsNome, LsValor] : LaTextos)
        if (!LsValor.isEmpty())
            pXML.writeAttribute(QLatin1String(LsNome), LsValor);
    if (pCtl.bDataHora)
        pXML.writeAttribute(QStringLiteral("dataHora"), QStringLiteral("1"));
    // Zero is what the reader assumes for a missing number, so it is left out.
    const std::pair<const char *, int> LaNumeros[] = {{"resultado", pCtl.iResultado}, {"escopo", pCtl.iEscopo}, {"situacao", pCtl.iSituacao}};
    for (const auto &[LsNome, LiValor] : LaNumeros)
        if (LiValor != 0)
            pXML.writeAttribute(QLatin1String(LsNome), QString::number(LiValor));
    // Elements start here. The writer accepts attributes only right after the start tag, so a new
    // attribute belongs above this line.
    if (!pCtl.sSQL.isEmpty())
        pXML.writeTextElement(QStringLiteral("sql"), pCtl.sSQL);
    for (const TkvRelControle &LFilho : pCtl.aFilhos)
        GravaControle(pXML, LFilho, piNivel + 1);
    pXML.writeEndElement();
}

void GravaObjeto(QXmlStreamWriter &pXML, const TkvRelObjeto &pObj)
{
    // The yardstick for what can be omitted. Changing a default in TkvRelObjeto therefore also
    // changes how saved reports that lack the attribute are read.
    const TkvRelObjeto LPadrao;
    pXML.writeStartElement(QStringLiteral("objeto"));
    pXML.writeAttribute(QStringLiteral("tipo"), QLatin1String(NomeTipoObjeto(pObj.eTipo)));
    if (!pObj.sNome.isEmpty())
        pXML.writeAttribute(QStringLiteral("nome"), pObj.sNome);
    // The area is written in full because the reader's 20 by 5 differs from the empty rectangle of
    // a new object.
    pXML.writeAttribute(QStringLiteral("x"), Num(pObj.rArea.x()));
    pXML.writeAttribute(QStringLiteral("y"), Num(pObj.rArea.y()));
    pXML.writeAttribute(QStringLiteral("largura"), Num(pObj.rArea.width()));
    pXML.writeAttribute(QStringLiteral("altura"), Num(pObj.rArea.height()));
    const std::pair<const char *, QString> LaTextos[] = {{"dados", pObj.sDados}, {"campo", pObj.sCampo}, {"formato", pObj.sFormato}};
    for (const auto &[LsNome, LsValor] : LaTextos)
        if (!LsValor.isEmpty())
            pXML.writeAttribute(QLatin1String(LsNome), LsValor);
    if (pObj.sFonte != LPadrao.sFonte)
        pXML.writeAttribute(QStringLiteral("fonte"), pObj.sFonte);
    if (pObj.nTamanho != LPadrao.nTamanho)
        pXML.writeAttribute(QStringLiteral("tamanho"), Num(pObj.nTamanho));
    const std::pair<const char *, bool> LaLogicos[] = {
        {"negrito", pObj.bNegrito}, {"italico", pObj.bItalico}, {"quebra", pObj.bQuebra}, {"borda", pObj.bBorda}};
    for (const auto &[LsNome, LbValor] : LaLogicos)
        if (LbValor)
            pXML.writeAttribute(QLatin1String(LsNome), QStringLiteral("1"));
    // The alignment is a set of flags, so single bits are tested, right before centre. With
    // neither set nothing is written, which reads back as left.
    if (pObj.eAlinhamento & Qt::AlignRight)
        pXML.writeAttribute(QStringLiteral("alinhamento"), QStringLiteral("direita"));
    else if (pObj.eAlinhamento & Qt::AlignHCenter)
        pXML.writeAttribute(QStringLiteral("alinhamento"), QStringLiteral("centro"));
    if (pObj.cCor != LPadrao.cCor)
        pXML.writeAttribute(QStringLiteral("cor"), pObj.cCor.name());
    if (pObj.cFundo.isValid())
        pXML.writeAttribute(QStringLiteral("fundo"), pObj.cFundo.name());
    if (pObj.nEspessura != LPadrao.nEspessura)
        pXML.writeAttribute(QStringLiteral("espessura"), Num(pObj.nEspessura));
    // Splits on the type as LeObjeto does. The image source is an attribute and has to go out
    // before the characters, which close the start tag.
    if (pObj.eTipo == TkvRelTipoObjeto::Imagem) {
        pXML.writeAttribute(QStringLiteral("fonteImagem"), QLatin1String(NomeDe(CaImagens, pObj.eImagem)));
        if (!pObj.aImagem.isEmpty())
            pXML.writeCharacters(QString::fromLatin1(pObj.aImagem.toBase64()));
    } else if (!pObj.sTexto.isEmpty())
        pXML.writeCharacters(pObj.sTexto);
    pXML.writeEndElement();
}

}  // namespace

// This and the three functions below open the private tables to other code. They inherit the
// fallback of NomeDe: an unlisted value gives the first name.
const char *NomeTipoBanda(TkvRelTipoBanda peTipo) { return NomeDe(CaBandas, peTipo); }
const char *NomeTipoObjeto(TkvRelTipoObjeto peTipo) { return NomeDe(CaObjetos, peTipo); }
const char *NomeTipoControle(TkvRelTipoControle peTipo) { return NomeDe(CaControles, peTipo); }
const char *NomeTipoParametro(TkvRelTipoParametro peTipo) { return NomeDe(CaParametros, peTipo); }

// A field becomes the same bracketed expression a text may contain: dataset "Clientes" with field
// "NOME" gives "[Clientes.NOME]". Its own sTexto is not used.
QString TkvRelObjeto::TextoEfetivo() const
{
    if (eTipo == TkvRelTipoObjeto::Campo)
        return QStringLiteral("[%1.%2]").arg(sDados, sCampo);
    return sTexto;
}

QSizeF TkvRelPagina::TamanhoMm() const
{
    // QPageSize describes the sheet upright, so landscape swaps the sides: A4 is 210 x 297 and
    // becomes 297 x 210. Margins are not subtracted.
    const QSizeF LTamanho = QPageSize(eTamanho).size(QPageSize::Millimeter);
    return eOrientacao == QPageLayout::Landscape ? LTamanho.transposed() : LTamanho;
}

// Blank input is a new report and gives the defaults without an error; any other text must have
// relatorio as its root. The untrimmed text is parsed, so the lines named in errors match the
// caller's text.
TkvRelDefinicao TkvRelDefinicao::Le(const QByteArray &paXML)
{
    if (paXML.trimmed().isEmpty())
        return {};
    return TLeitor(paXML).Le();
}

// The result is built in a local array. If GravaControle throws for nesting that is too deep, the
// caller gets the exception and no partial XML.
QByteArray TkvRelDefinicao::Grava() const
{
    QByteArray LXML;
    QXmlStreamWriter LEscrita(&LXML);
    LEscrita.setAutoFormatting(true);
    // Declares UTF-8, the one encoding ProximoElemento accepts when a declaration names any.
    LEscrita.writeStartDocument();
    LEscrita.writeStartElement(QStringLiteral("relatorio"));
    LEscrita.writeAttribute(QStringLiteral("nome"), sNome);

    LEscrita.writeStartElement(QStringLiteral("pagina"));
    LEscrita.writeAttribute(QStringLiteral("papel"), QLatin1String(NomeDe(CaTamanhos, oPagina.eTamanho)));
    LEscrita.writeAttribute(QStringLiteral("orientacao"), oPagina.eOrientacao == QPageLayout::Landscape
                                                              ? QStringLiteral("paisagem")
                                                              : QStringLiteral("retrato"));
    LEscrita.writeAttribute(QStringLiteral("margemEsquerda"), Num(oPagina.mMargens.left()));
    LEscrita.writeAttribute(QStringLiteral("margemSuperior"), Num(oPagina.mMargens.top()));
    LEscrita.writeAttribute(QStringLiteral("margemDireita"), Num(oPagina.mMargens.right()));
    LEscrita.writeAttribute(QStringLiteral("margemInferior"), Num(oPagina.mMargens.bottom()));
    LEscrita.writeEndElement();

    for (const TkvRelDados &LDados : aDados) {
        LEscrita.writeStartElement(QStringLiteral("dados"));
        LEscrita.writeAttribute(QStringLiteral("nome"), LDados.sNome);
        // The linked fields are written only together with a master.
        if (!LDados.sMestre.isEmpty()) {
            LEscrita.writeAttribute(QStringLiteral("mestre"), LDados.sMestre);
            LEscrita.writeAttribute(QStringLiteral("camposMestre"), LDados.sCamposMestre);
        }
        if (LDados.bTrocaSQL)
            LEscrita.writeAttribute(QStringLiteral("trocaSQL"), QStringLiteral("1"));
        if (LDados.bTrocaFiltro)
            LEscrita.writeAttribute(QStringLiteral("trocaFiltro"), QStringLiteral("1"));
        // Written even when the statement is empty. The attributes of dados must all be out by
        // now, as this closes its start tag.
        LEscrita.writeTextElement(QStringLiteral("sql"), LDados.sSQL);
        for (const TkvRelParametro &LPar : LDados.aParametros) {
            LEscrita.writeStartElement(QStringLiteral("parametro"));
            LEscrita.writeAttribute(QStringLiteral("nome"), LPar.sNome);
            LEscrita.writeAttribute(QStringLiteral("tipo"), QLatin1String(NomeTipoParametro(LPar.eTipo)));
            LEscrita.writeAttribute(QStringLiteral("expressao"), LPar.sExpressao);
            LEscrita.writeEndElement();
        }
        LEscrita.writeEndElement();
    }
    for (const TkvRelVariavel &LVar : aVariaveis) {
        LEscrita.writeStartElement(QStringLiteral("variavel"));
        LEscrita.writeAttribute(QStringLiteral("nome"), LVar.sNome);
        LEscrita.writeAttribute(QStringLiteral("expressao"), LVar.sExpressao);
        LEscrita.writeEndElement();
    }
    // The flag decides, not the controls: a dialog with only a title and a size is still saved.
    if (oDialogo.bExiste) {
        LEscrita.writeStartElement(QStringLiteral("dialogo"));
        LEscrita.writeAttribute(QStringLiteral("titulo"), oDialogo.sTitulo);
        LEscrita.writeAttribute(QStringLiteral("largura"), QString::number(oDialogo.iLargura));
        LEscrita.writeAttribute(QStringLiteral("altura"), QString::number(oDialogo.iAltura));
        for (const TkvRelControle &LCtl : oDialogo.aControles)
            GravaControle(LEscrita, LCtl);
        LEscrita.writeEndElement();
    }
    // Bands and their objects keep the order of their vectors, and reading appends them in that
    // same order.
    for (const TkvRelBanda &LBanda : aBandas) {
        LEscrita.writeStartElement(QStringLiteral("banda"));
        LEscrita.writeAttribute(QStringLiteral("tipo"), QLatin1String(NomeTipoBanda(LBanda.eTipo)));
        if (!LBanda.sNome.isEmpty())
            LEscrita.writeAttribute(QStringLiteral("nome"), LBanda.sNome);
        LEscrita.writeAttribute(QStringLiteral("altura"), Num(LBanda.nAltura));
        if (!LBanda.sDados.isEmpty())
            LEscrita.writeAttribute(QStringLiteral("dados"), LBanda.sDados);
        if (!LBanda.sCondicao.isEmpty())
            LEscrita.writeAttribute(QStringLiteral("condicao"), LBanda.sCondicao);
        if (LBanda.bNovaPagina)
            LEscrita.writeAttribute(QStringLiteral("novaPagina"), QStringLiteral("1"));
        for (const TkvRelObjeto &LObj : LBanda.aObjetos)
            GravaObjeto(LEscrita, LObj);
        LEscrita.writeEndElement();
    }
    LEscrita.writeEndElement();
    LEscrita.writeEndDocument();
    return LXML;
}

// The first match wins, ignoring case; null when there is none. The pointer is into aDados, so
// adding or removing datasets can leave it dangling.
const TkvRelDados *TkvRelDefinicao::Dados(const QString &psNome) const
{
    for (const TkvRelDados &LDados : aDados)
        if (LDados.sNome.compare(psNome, Qt::CaseInsensitive) == 0)
            return &LDados;
    return nullptr;
}

TkvRelDados *TkvRelDefinicao::Dados(const QString &psNome)
{
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is valid because the object is not const here.
    return const_cast<TkvRelDados *>(std::as_const(*this).Dados(psNome));
}

// Returns the first band of the type, or null. Where a type occurs more than once, as with nested
// groups, the others have to be sought in aBandas. The pointer lasts as long as that vector is not
// changed.
const TkvRelBanda *TkvRelDefinicao::Banda(TkvRelTipoBanda peTipo) const
{
    for (const TkvRelBanda &LBanda : aBandas)
        if (LBanda.eTipo == peTipo)
            return &LBanda;
    return nullptr;
}
