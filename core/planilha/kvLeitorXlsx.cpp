// Reader of Office Open XML workbooks (.xlsx): the ZIP archive through libzip, its parts
// through libxml2's streaming reader, with no network, no DTD and no entities.
#include "kvLeitoresPlanilha.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <libxml/xmlreader.h>
#include <zip.h>

#include <cmath>
#include <functional>

namespace {

// One entry of the archive opened as XML. A document type declaration (and with it any
// entity) is refused outright: a workbook part never needs one.
class TLeitorXml {
public:
    TLeitorXml(QByteArray psConteudo, const QString &psParte)
        : FsConteudo(std::move(psConteudo))    // the reader works on it in place
        , FsParte(psParte)
        , FpLeitor(xmlReaderForMemory(FsConteudo.constData(), int(FsConteudo.size()), nullptr, nullptr,
                                      XML_PARSE_NONET))
    {
        if (!FpLeitor)
            throw EkvErroPlanilha(QStringLiteral("A parte %1 da planilha não pôde ser lida.").arg(psParte));
        // libxml2 would otherwise report errors its own way; with this they gather in FsErro, and
        // Proximo throws them with the part's name.
        xmlTextReaderSetErrorHandler(FpLeitor, &TLeitorXml::Erro, this);
    }
    ~TLeitorXml() { xmlFreeTextReader(FpLeitor); }
    // A copy would free FpLeitor a second time, and the error handler holds the address of this
    // very object.
    TLeitorXml(const TLeitorXml &) = delete;
    TLeitorXml &operator=(const TLeitorXml &) = delete;

    // The next node; false at the end of the document.
    bool Proximo()
    {
        const int LiRet = xmlTextReaderRead(FpLeitor);
        // Both signs are tested: the return value of the read, and any error text that Erro stored
        // during it or before.
        if (LiRet < 0 || !FsErro.isEmpty())
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (%1: %2).")
                                      .arg(FsParte, FsErro.isEmpty() ? QStringLiteral("XML inválido") : FsErro.trimmed()));
        // Entities are not substituted, as XML_PARSE_NOENT is not given, so a reference to a
        // declared one shows up as a node and is caught here. The built-in ones, such as &amp;,
        // arrive as plain text.
        const int LiTipo = xmlTextReaderNodeType(FpLeitor);
        if (LiTipo == XML_READER_TYPE_DOCUMENT_TYPE || LiTipo == XML_READER_TYPE_ENTITY_REFERENCE
            || LiTipo == XML_READER_TYPE_ENTITY)
            throw EkvErroPlanilha(QStringLiteral("A planilha foi recusada: a parte %1 declara um tipo de documento "
                                                 "ou entidades, o que um arquivo Excel não faz.").arg(FsParte));
        return LiRet == 1;
    }
    // Compares the local name, so x:row matches "row" whatever prefix the file uses.
    bool Abre(const char *psNome) const
    {
        return xmlTextReaderNodeType(FpLeitor) == XML_READER_TYPE_ELEMENT && Nome() == psNome;
    }
    // An empty element such as <v/> has no end node. A caller that loops until Fecha must test
    // Vazio first, or it would read on to a later end tag or to the end of the document.
    bool Fecha(const char *psNome) const
    {
        return xmlTextReaderNodeType(FpLeitor) == XML_READER_TYPE_END_ELEMENT && Nome() == psNome;
    }
    bool Vazio() const { return xmlTextReaderIsEmptyElement(FpLeitor) == 1; }
    bool Texto() const
    {
        const int LiTipo = xmlTextReaderNodeType(FpLeitor);
        // Blank nodes count too: a text made of a single space may arrive as whitespace, and would
        // be lost without these types.
        return LiTipo == XML_READER_TYPE_TEXT || LiTipo == XML_READER_TYPE_CDATA || LiTipo == XML_READER_TYPE_WHITESPACE
               || LiTipo == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
    }
    int Profundidade() const { return xmlTextReaderDepth(FpLeitor); }
    QByteArray Nome() const
    {
        // The library owns this string and may reuse it, so a copy is returned.
        const xmlChar *LsNome = xmlTextReaderConstLocalName(FpLeitor);
        return LsNome ? QByteArray(reinterpret_cast<const char *>(LsNome)) : QByteArray();
    }
    QString Valor() const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(xmlTextReaderConstValue(FpLeitor)));
    }
    // Attribute by local name (any namespace); null when absent.
    QString Atributo(const char *psNome) const
    {
        QString LsValor;
        if (xmlTextReaderMoveToFirstAttribute(FpLeitor) == 1) {
            do {
                if (Nome() == psNome) {
                    LsValor = Valor();
                    // Keeps an attribute that is present but empty apart from an absent one.
                    // Callers rely on isNull for that, as with the localSheetId of a name or the r
                    // of a cell.
                    if (LsValor.isNull())
                        LsValor = QLatin1String("");
                    break;
                }
            } while (xmlTextReaderMoveToNextAttribute(FpLeitor) == 1);
            // Goes back to the element. Otherwise the attribute would stay the current node, and
            // Abre, Vazio and Profundidade would answer for it.
            xmlTextReaderMoveToElement(FpLeitor);
        }
        return LsValor;
    }
    // Text of the <t> elements under the current element (a shared string, an inline string
    // or its rich-text runs), phonetic runs left out; leaves the reader on its end.
    QString TextoDoItem()
    {
        if (Vazio())
            return QString();
        // The end is recognised by depth and not by name, so nested elements do not stop the loop
        // early. The runs are joined in order: <r><t>Ab</t></r><r><t>c</t></r> gives "Abc".
        const int LiNivel = Profundidade();
        QString LsTexto;
        // Depth of the open <rPh>, or -1 outside one. A phonetic run has a <t> of its own, whose
        // text would otherwise be added to the string.
        int LiFonetica = -1;
        bool LbEmT = false;
        while (Proximo() && !(Profundidade() == LiNivel && xmlTextReaderNodeType(FpLeitor) == XML_READER_TYPE_END_ELEMENT)) {
            if (Abre("rPh") && !Vazio())
                LiFonetica = Profundidade();
            else if (Fecha("rPh") && Profundidade() == LiFonetica)
                LiFonetica = -1;
            else if (Abre("t") && !Vazio())
                LbEmT = true;
            else if (Fecha("t"))
                LbEmT = false;
            else if (LbEmT && LiFonetica < 0 && Texto())
                LsTexto += Valor();
        }
        return DecodificaEscapes(LsTexto);
    }

private:
    // "_x000D_" and the like stand for characters XML cannot carry.
    static QString DecodificaEscapes(const QString &psTexto)
    {
        if (!psTexto.contains(QLatin1String("_x")))
            return psTexto;
        QString LsSaida;
        // Four hexadecimal digits between "_x" and "_" become one UTF-16 unit: "_x000D_" gives a
        // carriage return. The index then jumps over the seven characters and the result is not
        // scanned again, so "_x005F_x000D_" gives the literal text "_x000D_".
        for (qsizetype LiI = 0; LiI < psTexto.size(); ++LiI) {
            bool LbOk = false;
            if (psTexto.at(LiI) == QLatin1Char('_') && LiI + 6 < psTexto.size() && psTexto.at(LiI + 1) == QLatin1Char('x')
                && psTexto.at(LiI + 6) == QLatin1Char('_')) {
                const ushort LiCodigo = psTexto.mid(LiI + 2, 4).toUShort(&LbOk, 16);
                if (LbOk) {
                    LsSaida += QChar(LiCodigo);
                    LiI += 6;
                }
            }
            // What is not a valid escape is copied as it stands, one character at a time.
            if (!LbOk)
                LsSaida += psTexto.at(LiI);
        }
        return LsSaida;
    }
    static void Erro(void *pContexto, const char *psMensagem, xmlParserSeverities peNivel, xmlTextReaderLocatorPtr)
    {
        // Called from inside libxml2, which is C and not made for exceptions to pass through, so
        // the text is stored for Proximo to throw. Warnings are ignored.
        if (peNivel == XML_PARSER_SEVERITY_ERROR || peNivel == XML_PARSER_SEVERITY_VALIDITY_ERROR)
            static_cast<TLeitorXml *>(pContexto)->FsErro += QString::fromUtf8(psMensagem);
    }

    // FpLeitor points into these bytes. Declared before it, they are in place when the constructor
    // creates the reader, and the destructor frees the reader before they go.
    QByteArray FsConteudo;
    QString FsParte;
    QString FsErro;
    xmlTextReaderPtr FpLeitor;
};

// sParte is the path inside the archive that the sheet's relationship id led to.
struct TAbaXlsx {
    QString sNome;
    QString sParte;
};

// Loads the sheet list, the styles and the shared strings when built, and a sheet's contents only
// when asked. LeAba and Celulas both walk a sheet with PercorreAba, the first for its values, the
// second for cells with format and formula flag. The archive stays open for these later reads.
class TPlanilhaXlsx : public TkvPlanilha {
public:
    // Takes the archive, whether it opens or not; psDados (when in memory) stays alive with it.
    TPlanilhaXlsx(zip_t *ppZip, const TkvLimitesPlanilha &pLimites, QByteArray psDados = QByteArray())
        : FLimites(pLimites)
        , FsDados(std::move(psDados))
        , FpZip(ppZip)
    {
        // The order matters: sizes are checked before any part is unpacked, and LeWorkbook finds
        // the paths that LeEstilos and LeTextos then open.
        try {
            VerificaLimites();
            LeWorkbook();
            LeEstilos();
            LeTextos();
        } catch (...) {
            // The destructor does not run when a constructor throws, so the archive is closed
            // here.
            zip_discard(FpZip);
            throw;
        }
    }
    // zip_discard closes without writing. It runs before FsDados is destroyed, as the archive may
    // be reading from those bytes.
    ~TPlanilhaXlsx() override { zip_discard(FpZip); }

    QStringList Abas() const override
    {
        QStringList LaNomes;
        for (const TAbaXlsx &LAba : FaAbas)
            LaNomes.append(LAba.sNome);
        return LaNomes;
    }

    TkvAbaPlanilha LeAba(const QString &psNome) const override;
    // Without a <workbookView>, or with an index past the last sheet, the first sheet is taken;
    // with no sheets the name is empty.
    QString AbaAtiva() const override { return FaAbas.value(FiAbaAtiva, FaAbas.value(0)).sNome; }
    std::optional<TkvCelulaPlanilha> Nome(const QString &psNome) const override;
    const TkvCelulasAba &Celulas(const QString &psAba) const override;

    // What the writer needs: the workbook part, each sheet's part, the date system.
    TkvPartesXlsx Partes() const
    {
        TkvPartesXlsx LPartes;
        LPartes.sWorkbook = FsWorkbook;
        for (const TAbaXlsx &LAba : FaAbas)
            LPartes.aAbas.insert(LAba.sNome, LAba.sParte);
        LPartes.b1904 = Fb1904;
        return LPartes;
    }

private:
    const TAbaXlsx &Aba(const QString &psNome) const
    {
        auto LAba = std::find_if(FaAbas.begin(), FaAbas.end(), [&](const TAbaXlsx &LAba) { return LAba.sNome == psNome; });
        if (LAba == FaAbas.end())
            throw EkvErroPlanilha(QStringLiteral("A planilha não tem a aba %1.").arg(psNome));
        return *LAba;
    }
    // Every row start (its number from 0) and every cell that holds a value of a sheet, in
    // file order, each counted against the limit of cells.
    void PercorreAba(const TAbaXlsx &pAba, const std::function<void(int)> &pLinha,
                     const std::function<void(int, int, const QVariant &, int, bool)> &pCelula) const;

    // Adds up the unpacked sizes the archive declares, without unpacking anything. An entry that
    // declares no size cannot be counted and is refused. The message gets its megabytes by
    // shifting: 209715200 >> 20 is 200.
    void VerificaLimites()
    {
        const zip_int64_t LiEntradas = zip_get_num_entries(FpZip, 0);
        if (LiEntradas > FLimites.iEntradas)
            throw EkvErroPlanilha(QStringLiteral("A planilha foi recusada: tem %1 partes, mais que as %2 aceitas.")
                                      .arg(LiEntradas).arg(FLimites.iEntradas));
        qint64 LiTotal = 0;
        for (zip_int64_t LiI = 0; LiI < LiEntradas; ++LiI) {
            zip_stat_t LStat;
            if (zip_stat_index(FpZip, zip_uint64_t(LiI), 0, &LStat) != 0 || !(LStat.valid & ZIP_STAT_SIZE))
                throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (arquivo ZIP inválido)."));
            LiTotal += qint64(LStat.size);
            if (LiTotal > FLimites.iBytesDescompactados)
                throw EkvErroPlanilha(QStringLiteral("A planilha foi recusada: descompactada passaria de %1 MB.")
                                          .arg(FLimites.iBytesDescompactados >> 20));
        }
    }

    // An entry of the archive; empty when absent and not required.
    QByteArray Entrada(const QString &psNome, bool pbObrigatoria = true) const
    {
        // The lookup ignores case, so a relationship to "xl/sharedstrings.xml" still finds
        // "xl/sharedStrings.xml".
        const zip_int64_t LiIndice = zip_name_locate(FpZip, psNome.toUtf8().constData(), ZIP_FL_NOCASE);
        if (LiIndice < 0) {
            if (pbObrigatoria)
                throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (falta a parte %1).").arg(psNome));
            // An entry of zero length gives the same result; Relacoes takes both as a part with no
            // relationships.
            return QByteArray();
        }
        zip_stat_t LStat;
        zip_stat_index(FpZip, zip_uint64_t(LiIndice), 0, &LStat);
        zip_file_t *LpArquivo = zip_fopen_index(FpZip, zip_uint64_t(LiIndice), 0);
        if (!LpArquivo)
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (parte %1 ilegível).").arg(psNome));
        // Never more than the size the directory declares (already within the limits).
        QByteArray LsConteudo(qsizetype(LStat.size), Qt::Uninitialized);
        const zip_int64_t LiLido = zip_fread(LpArquivo, LsConteudo.data(), LStat.size);
        // Closed before the test, so the throw below leaves no open entry. Fewer bytes than
        // declared, or -1 from a failed read, both mean a damaged part.
        zip_fclose(LpArquivo);
        if (LiLido != zip_int64_t(LStat.size))
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (parte %1 ilegível).").arg(psNome));
        return LsConteudo;
    }

    // Targets of a part's relationships by id, as archive paths.
    QHash<QString, QString> Relacoes(const QString &psParte) const
    {
        // For "xl/workbook.xml" the folder is "xl" and the list is "xl/_rels/workbook.xml.rels".
        // For the empty name, which stands for the package itself, it is "_rels/.rels".
        const QString LsPasta = QFileInfo(psParte).path() == QLatin1String(".") ? QString() : QFileInfo(psParte).path();
        const QString LsRels = (LsPasta.isEmpty() ? QString() : LsPasta + QLatin1Char('/')) + QStringLiteral("_rels/")
                               + QFileInfo(psParte).fileName() + QStringLiteral(".rels");
        QHash<QString, QString> LaAlvos;
        const QByteArray LsConteudo = Entrada(LsRels, false);
        if (LsConteudo.isEmpty())
            return LaAlvos;
        TLeitorXml LXml(LsConteudo, LsRels);
        while (LXml.Proximo())
            if (LXml.Abre("Relationship")) {
                const QString LsAlvo = LXml.Atributo("Target");
                // A target that begins with "/" counts from the archive's root: "/xl/styles.xml"
                // gives "xl/styles.xml". Others count from the part's folder, so
                // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and cleanPath resolves
                // any "..".
                const QString LsCaminho = LsAlvo.startsWith(QLatin1Char('/'))
                                              ? LsAlvo.mid(1)
                                              : QDir::cleanPath((LsPasta.isEmpty() ? QString() : LsPasta + QLatin1Char('/')) + LsAlvo);
                LaAlvos.insert(LXml.Atributo("Id"), LsCaminho);
                // A second key, from the last segment of the type ("#tipo#styles"), finds a part
                // whose id is not known. Where several share a type, as sheets do, the last one
                // stays, so this key suits only parts that occur once.
                LaAlvos.insert(QStringLiteral("#tipo#") + LXml.Atributo("Type").section(QLatin1Char('/'), -1), LsCaminho);
            }
        return LaAlvos;
    }

    void LeWorkbook()
    {
        // The package's relationships name the workbook part, with the usual path as fallback.
        // Styles and shared strings may be absent: their paths then stay empty, and LeEstilos and
        // LeTextos return at once.
        FsWorkbook = Relacoes(QString()).value(QStringLiteral("#tipo#officeDocument"), QStringLiteral("xl/workbook.xml"));
        const QHash<QString, QString> LaAlvos = Relacoes(FsWorkbook);
        FsEstilos = LaAlvos.value(QStringLiteral("#tipo#styles"));
        FsTextos = LaAlvos.value(QStringLiteral("#tipo#sharedStrings"));
        TLeitorXml LXml(Entrada(FsWorkbook), FsWorkbook);
        while (LXml.Proximo()) {
            if (LXml.Abre("workbookPr")) {
                const QString LsValor = LXml.Atributo("date1904").toLower();
                Fb1904 = LsValor == QLatin1String("1") || LsValor == QLatin1String("true");
            } else if (LXml.Abre("workbookView") && FiAbaAtiva < 0) {
                // Only the first view counts, since FiAbaAtiva is no longer negative after it. A
                // missing or negative activeTab gives 0.
                FiAbaAtiva = std::max(0, LXml.Atributo("activeTab").toInt());
            } else if (LXml.Abre("definedName") && !LXml.Vazio()) {
                TNomeXlsx LNome;
                LNome.sNome = LXml.Atributo("name");
                const QString LsLocal = LXml.Atributo("localSheetId");
                // isNull, not isEmpty or a zero test: sheet 0 is a valid local scope, while an
                // absent attribute makes the name global.
                LNome.iAba = LsLocal.isNull() ? -1 : LsLocal.toInt();
                // The reference may arrive in several text nodes, so they are joined.
                while (LXml.Proximo() && !LXml.Fecha("definedName"))
                    if (LXml.Texto())
                        LNome.sReferencia += LXml.Valor();
                FaNomes.append(LNome);
            } else if (LXml.Abre("sheet")) {
                // Matches r:id by its local name; sheetId is a different attribute and leads to no
                // part.
                const QString LsParte = LaAlvos.value(LXml.Atributo("id"));
                if (LsParte.isEmpty())
                    throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (aba %1 sem conteúdo).").arg(LXml.Atributo("name")));
                FaAbas.append({LXml.Atributo("name"), LsParte});
            }
        }
    }

    void LeEstilos()
    {
        if (FsEstilos.isEmpty())
            return;
        TLeitorXml LXml(Entrada(FsEstilos), FsEstilos);
        QHash<int, QString> LaFormatos;
        // Fonts and fills come before the cell formats that name them by position.
        struct TFonte {
            bool bNegrito = false, bItalico = false;
            QString sCor;
        };
        QList<TFonte> LaFontes;
        QStringList LaFundos;
        // Tells which list is open, because <font>, <fill> and <xf> also occur in other lists,
        // such as <dxfs> and <cellStyleXfs>. Counting those would shift the positions by which
        // formats and cells refer to their entries.
        enum { Nenhum, Fontes, Fundos, Celulas } LeBloco = Nenhum;
        // "FF000080" (alpha first) as "000080"; theme and indexed colours are left out.
        auto Cor = [&] { return LXml.Atributo("rgb").right(6).toUpper(); };
        // A bare <b/> means bold, so a missing val counts as on; val="0" turns it off.
        auto Liga = [&] { const QString LsVal = LXml.Atributo("val"); return LsVal.isNull() || LsVal == QLatin1String("1") || LsVal == QLatin1String("true"); };
        while (LXml.Proximo()) {
            if (LXml.Abre("numFmt"))
                LaFormatos.insert(LXml.Atributo("numFmtId").toInt(), LXml.Atributo("formatCode"));
            else if (LXml.Abre("fonts"))
                LeBloco = Fontes;
            else if (LXml.Abre("fills"))
                LeBloco = Fundos;
            else if (LXml.Abre("cellXfs"))
                LeBloco = Celulas;
            else if (LXml.Fecha("fonts") || LXml.Fecha("fills") || LXml.Fecha("cellXfs"))
                LeBloco = Nenhum;
            else if (LeBloco == Fontes && LXml.Abre("font"))
                LaFontes.append(TFonte());
            else if (LeBloco == Fontes && !LaFontes.isEmpty() && LXml.Abre("b"))
                LaFontes.last().bNegrito = Liga();
            else if (LeBloco == Fontes && !LaFontes.isEmpty() && LXml.Abre("i"))
                LaFontes.last().bItalico = Liga();
            else if (LeBloco == Fontes && !LaFontes.isEmpty() && LXml.Abre("color"))
                LaFontes.last().sCor = Cor();
            else if (LeBloco == Fundos && LXml.Abre("fill"))
                LaFundos.append(QString());
            else if (LeBloco == Fundos && !LaFundos.isEmpty() && LXml.Abre("fgColor"))
                LaFundos.last() = Cor();
            else if (LeBloco == Celulas && LXml.Abre("xf")) {
                const int LiCodigo = LXml.Atributo("numFmtId").toInt();
                TFormato LFormato;
                // A code declared in the file wins over the built-in table: number 14 with no
                // <numFmt> gives "dd/mm/yyyy".
                LFormato.sCodigo = LaFormatos.contains(LiCodigo) ? LaFormatos.value(LiCodigo) : FormatoEmbutido(LiCodigo);
                // Gets the number and the file's own code, empty for a built-in format, and fills
                // in bSoData and bHora.
                LFormato.bData = kvPlanilha::FormatoDeData(LiCodigo, LaFormatos.value(LiCodigo), LFormato.bSoData, LFormato.bHora);
                // value() gives a plain font when the position does not exist, and likewise no
                // fill colour below.
                const TFonte LFonte = LaFontes.value(LXml.Atributo("fontId").toInt());
                LFormato.bNegrito = LFonte.bNegrito;
                LFormato.bItalico = LFonte.bItalico;
                LFormato.sCorFonte = LFonte.sCor;
                LFormato.sCorFundo = LaFundos.value(LXml.Atributo("fillId").toInt());
                // One entry for each <xf>, in file order: the s attribute of a cell is an index
                // into this list.
                FaFormatos.append(LFormato);
            }
        }
    }

    void LeTextos()
    {
        if (FsTextos.isEmpty())
            return;
        // Cells refer to these strings by position, so an empty <si/> is added too; leaving it out
        // would shift the ones after it.
        TLeitorXml LXml(Entrada(FsTextos), FsTextos);
        while (LXml.Proximo())
            if (LXml.Abre("si"))
                FaTextos.append(LXml.TextoDoItem());
    }

    QVariant ValorDaCelula(const QString &psTipo, int piEstilo, const QString &psValor, const QString &psInline) const;

    // Of a cell style: whether it shows a date or time, and which parts.
    struct TFormato {
        bool bData = false;     // a date or time format at all
        bool bSoData = false;   // shows a date part
        bool bHora = false;     // shows a time part
        QString sCodigo;        // the format code, "" for General
        bool bNegrito = false, bItalico = false;
        QString sCorFonte, sCorFundo;
    };
    struct TNomeXlsx {
        QString sNome;
        int iAba = -1;          // the sheet of a local name, -1 global
        QString sReferencia;
    };
    // The codes of the built-in formats a cell may name without a <numFmt>.
    static QString FormatoEmbutido(int piCodigo)
    {
        // A number not listed gives an empty code. That does not settle whether the cell is a
        // date, since LeEstilos also passes the number itself to FormatoDeData.
        switch (piCodigo) {
        case 1: return QStringLiteral("0");
        case 2: return QStringLiteral("0.00");
        case 3: return QStringLiteral("#,##0");
        case 4: return QStringLiteral("#,##0.00");
        case 9: return QStringLiteral("0%");
        case 10: return QStringLiteral("0.00%");
        case 14: return QStringLiteral("dd/mm/yyyy");
        case 20: return QStringLiteral("hh:mm");
        case 21: return QStringLiteral("hh:mm:ss");
        case 22: return QStringLiteral("dd/mm/yyyy hh:mm");
        default: return QString();
        }
    }

    TkvLimitesPlanilha FLimites;
    QByteArray FsDados;
    zip_t *FpZip = nullptr;
    int FiAbaAtiva = -1;
    QList<TNomeXlsx> FaNomes;
    // Sheets already read by Celulas, by name; mutable because that method is const.
    mutable QHash<QString, TkvCelulasAba> FaCelulas;
    QString FsWorkbook;
    QString FsEstilos;
    QString FsTextos;
    bool Fb1904 = false;
    QList<TAbaXlsx> FaAbas;
    QList<TFormato> FaFormatos;
    QStringList FaTextos;
};

// Column of a cell reference ("AB12" → 27), -1 when it is none.
int ColunaDaReferencia(const QString &psReferencia)
{
    // Letters are digits in base 26 that run from 1 to 26: for "AB12", A gives 1, B gives 1 * 26 +
    // 2 = 28, and less 1 that is 27. The last column, "XFD", gives 16383; "XFE", a fourth letter
    // or no upper-case letter gives -1. The row digits are not read.
    int LiColuna = 0, LiLetras = 0;
    for (const QChar LcLetra : psReferencia) {
        if (LcLetra < QLatin1Char('A') || LcLetra > QLatin1Char('Z'))
            break;
        LiColuna = LiColuna * 26 + (LcLetra.unicode() - 'A' + 1);
        if (++LiLetras > 3)
            return -1;
    }
    return LiLetras == 0 || LiColuna > 16384 ? -1 : LiColuna - 1;
}

QVariant TPlanilhaXlsx::ValorDaCelula(const QString &psTipo, int piEstilo, const QString &psValor,
                                      const QString &psInline) const
{
    // The type tells where the value lies: an inline string comes from <is>, the rest from <v>. An
    // invalid QVariant means an empty cell, which PercorreAba skips.
    if (psTipo == QLatin1String("inlineStr"))
        return psInline.isEmpty() ? QVariant() : QVariant(psInline);
    if (psValor.isEmpty())
        return QVariant();
    if (psTipo == QLatin1String("s")) {
        bool LbOk = false;
        const int LiIndice = psValor.toInt(&LbOk);
        // The value is a position in FaTextos, counted from 0. One outside the list is damage, as
        // there is no text to give for it.
        if (!LbOk || LiIndice < 0 || LiIndice >= FaTextos.size())
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (texto compartilhado %1 inexistente).").arg(psValor));
        return FaTextos.at(LiIndice).isEmpty() ? QVariant() : QVariant(FaTextos.at(LiIndice));
    }
    // Texts computed by a formula and error values such as "#N/A" pass on as text.
    if (psTipo == QLatin1String("str") || psTipo == QLatin1String("e"))
        return psValor;
    if (psTipo == QLatin1String("b"))
        return QVariant(psValor.trimmed() == QLatin1String("1") || psValor.trimmed().toLower() == QLatin1String("true"));
    if (psTipo == QLatin1String("d")) {
        const QDateTime LDataHora = QDateTime::fromString(psValor, Qt::ISODateWithMs);
        // A date alone parses here too, as midnight, so the "T" decides: "2024-03-05" gives a
        // QDate, "2024-03-05T10:30:00" a QDateTime. What parses as neither stays text.
        if (LDataHora.isValid())
            return psValor.contains(QLatin1Char('T')) ? QVariant(LDataHora) : QVariant(LDataHora.date());
        const QDate LData = QDate::fromString(psValor, Qt::ISODate);
        return LData.isValid() ? QVariant(LData) : QVariant(psValor);
    }
    bool LbOk = false;
    const double LnValor = psValor.toDouble(&LbOk);
    if (!LbOk || !std::isfinite(LnValor))
        throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (número inválido: %1).").arg(psValor.left(40)));
    // Dates are stored as plain numbers, and only the style tells them apart. With a style outside
    // the list, or a serial that DataDoSerial does not convert, the number itself is returned.
    if (piEstilo >= 0 && piEstilo < FaFormatos.size() && FaFormatos.at(piEstilo).bData) {
        const TFormato &LFormato = FaFormatos.at(piEstilo);
        const QVariant LvData = kvPlanilha::DataDoSerial(LnValor, Fb1904, LFormato.bSoData, LFormato.bHora);
        if (LvData.isValid())
            return LvData;
    }
    return LnValor;
}

void TPlanilhaXlsx::PercorreAba(const TAbaXlsx &pAba, const std::function<void(int)> &pLinha,
                                const std::function<void(int, int, const QVariant &, int, bool)> &pCelula) const
{
    TLeitorXml LXml(Entrada(pAba.sParte), pAba.sParte);
    qint64 LiCelulas = 0;
    // Rows and values share one count: 10 rows of 3 values each use 40. Since a blank row counts,
    // a part full of bare <row> elements meets the limit too.
    auto Conta = [&] {
        if (++LiCelulas > FLimites.iCelulas)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células.").arg(pAba.sNome).arg(FLimites.iCelulas));
    };
    int LiLinha = -1, LiColuna = -1;
    QString LsTipo, LsValor, LsInline;
    int LiEstilo = 0;
    bool LbNaCelula = false, LbFormula = false, LbTemLinha = false;
    while (LXml.Proximo()) {
        if (LXml.Abre("row")) {
            Conta();
            const int LiNumero = LXml.Atributo("r").toInt();
            // Row numbers in the file start at 1: r="5" becomes 4. Without a usable r, the row
            // follows the one before it.
            LiLinha = LiNumero > 0 ? LiNumero - 1 : LiLinha + 1;
            LbTemLinha = true;
            LiColuna = -1;
            pLinha(LiLinha);
        } else if (LXml.Abre("c")) {
            const QString LsReferencia = LXml.Atributo("r");
            // A cell without r takes the column after the previous one; the row reset that to -1,
            // so its first cell gets 0.
            LiColuna = LsReferencia.isNull() ? LiColuna + 1 : ColunaDaReferencia(LsReferencia);
            // Columns counted on from a neighbour do not pass through ColunaDaReferencia, hence
            // the upper bound here. A cell before the first row is refused because callers put it
            // in the row last opened.
            if (LiColuna < 0 || LiColuna >= 16384 || !LbTemLinha)
                throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (célula %1 inválida).").arg(LsReferencia.left(20)));
            LsTipo = LXml.Atributo("t");
            LiEstilo = LXml.Atributo("s").toInt();
            // These hold the state of one cell; text left from the previous one would be added to
            // this one.
            LsValor.clear();
            LsInline.clear();
            LbFormula = false;
            // An empty <c/> carries at most a style and has no end node, so it is not entered and
            // yields no value.
            LbNaCelula = !LXml.Vazio();
        } else if (LbNaCelula && LXml.Abre("f")) {
            // Only the presence of a formula is noted. The value comes from the stored <v>, so a
            // formula saved without a result yields no cell.
            LbFormula = true;
        } else if (LbNaCelula && LXml.Abre("v") && !LXml.Vazio()) {
            while (LXml.Proximo() && !LXml.Fecha("v"))
                if (LXml.Texto())
                    LsValor += LXml.Valor();
        } else if (LbNaCelula && LXml.Abre("is")) {
            LsInline = LXml.TextoDoItem();
        } else if (LbNaCelula && LXml.Fecha("c")) {
            LbNaCelula = false;
            // Built at the end of the cell, once its <f>, <v> and <is> have gone by.
            const QVariant LvValor = ValorDaCelula(LsTipo, LiEstilo, LsValor, LsInline);
            if (!LvValor.isValid())
                continue;
            Conta();
            pCelula(LiLinha, LiColuna, LvValor, LiEstilo, LbFormula);
        }
    }
}

TkvAbaPlanilha TPlanilhaXlsx::LeAba(const QString &psNome) const
{
    // Only the cells present are kept while reading; each row and each value counts.
    std::vector<kvPlanilha::TkvLinhaLida> LaLinhas;
    // The row callback opens an empty row and the cell callback fills it; back() is valid because
    // PercorreAba refuses a cell before the first row. Row numbers are ignored, so a gap in the
    // numbering adds no row here.
    PercorreAba(
        Aba(psNome), [&](int) { LaLinhas.emplace_back(); },
        [&](int, int piColuna, const QVariant &pvValor, int, bool) { LaLinhas.back().emplace_back(piColuna, pvValor); });
    return kvPlanilha::MontaAba(psNome, std::move(LaLinhas), FLimites.iCelulas);
}

const TkvCelulasAba &TPlanilhaXlsx::Celulas(const QString &psAba) const
{
    // A sheet already walked is answered from memory, without unpacking and parsing its part
    // again.
    if (auto LLida = FaCelulas.constFind(psAba); LLida != FaCelulas.cend())
        return *LLida;
    TkvCelulasAba LaCelulas;
    PercorreAba(Aba(psAba), [](int) {}, [&](int piLinha, int piColuna, const QVariant &pvValor, int piEstilo, bool pbFormula) {
        // A style outside the list gives the default format: no code, no bold or italic, no
        // colours.
        const TFormato LFormato = FaFormatos.value(piEstilo);
        LaCelulas.insert({piLinha, piColuna}, {pvValor, LFormato.sCodigo, pbFormula, LFormato.bNegrito, LFormato.bItalico,
                                               LFormato.sCorFonte, LFormato.sCorFundo});
    });
    // Stored only after a complete walk, so a sheet that throws leaves nothing half read behind.
    return *FaCelulas.insert(psAba, std::move(LaCelulas));
}

std::optional<TkvCelulaPlanilha> TPlanilhaXlsx::Nome(const QString &psNome) const
{
    // Without a stored view the index is -1; the first sheet then counts as the active one, as in
    // AbaAtiva.
    const int LiAtiva = std::max(0, FiAbaAtiva);
    const TNomeXlsx *LpLocal = nullptr, *LpGlobal = nullptr, *LpOutra = nullptr;
    // The same name may exist once for the workbook and again for single sheets. The first match
    // of each scope is kept, and the active sheet's own goes before the global one, which goes
    // before another sheet's.
    for (const TNomeXlsx &LNome : FaNomes) {
        if (LNome.sNome.compare(psNome, Qt::CaseInsensitive) != 0)
            continue;
        if (LNome.iAba == LiAtiva && !LpLocal)
            LpLocal = &LNome;
        else if (LNome.iAba < 0 && !LpGlobal)
            LpGlobal = &LNome;
        else if (LNome.iAba >= 0 && !LpOutra)
            LpOutra = &LNome;
    }
    const TNomeXlsx *LpNome = LpLocal ? LpLocal : LpGlobal ? LpGlobal : LpOutra;
    if (!LpNome)
        return std::nullopt;
    // Empty when the text is not a reference that ReferenciaDoNome accepts.
    std::optional<TkvCelulaPlanilha> LCelula = kvPlanilha::ReferenciaDoNome(LpNome->sReferencia);
    // A reference to a sheet the workbook does not have is as broken as #REF!.
    if (LCelula && std::none_of(FaAbas.begin(), FaAbas.end(), [&](const TAbaXlsx &LAba) { return LAba.sNome == LCelula->sAba; }))
        return std::nullopt;
    return LCelula;
}

}  // namespace

std::unique_ptr<TkvPlanilha> kvAbreXlsx(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    int LiErro = 0;
    // ZIP_CHECKCONS adds consistency checks on the archive's structure, so an inconsistent file
    // fails here and not in the middle of a read.
    zip_t *LpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &LiErro);
    if (!LpZip)
        throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada (arquivo ZIP inválido).")
                                  .arg(QFileInfo(psArquivo).fileName()));
    // The new object takes over the archive and closes it even when its constructor throws.
    return std::make_unique<TPlanilhaXlsx>(LpZip, pLimites);
}

std::unique_ptr<TkvPlanilha> kvAbreXlsxDados(const QByteArray &psDados, const TkvLimitesPlanilha &pLimites)
{
    zip_error_t LErro;
    zip_error_init(&LErro);
    // The 0 tells libzip not to free the buffer. It reads the bytes in place, which is why psDados
    // goes along into the object below.
    zip_source_t *LpFonte = zip_source_buffer_create(psDados.constData(), zip_uint64_t(psDados.size()), 0, &LErro);
    zip_t *LpZip = LpFonte ? zip_open_from_source(LpFonte, ZIP_RDONLY | ZIP_CHECKCONS, &LErro) : nullptr;
    zip_error_fini(&LErro);
    if (!LpZip) {
        // An archive that opened owns its source; after a failed opening it still has to be freed
        // here.
        if (LpFonte)
            zip_source_free(LpFonte);
        throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (arquivo ZIP inválido)."));
    }
    return std::make_unique<TPlanilhaXlsx>(LpZip, pLimites, psDados);
}

TkvPartesXlsx kvPartesXlsx(const TkvPlanilha &pPlanilha)
{
    // The cast fails for a workbook from another reader, such as the .xls one, which has no parts
    // to hand to the writer.
    const auto *LpXlsx = dynamic_cast<const TPlanilhaXlsx *>(&pPlanilha);
    if (!LpXlsx)
        throw EkvErroPlanilha(QStringLiteral("Só uma planilha XLSX pode ser alterada."));
    return LpXlsx->Partes();
}
