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
        xmlTextReaderSetErrorHandler(FpLeitor, &TLeitorXml::Erro, this);
    }
    ~TLeitorXml() { xmlFreeTextReader(FpLeitor); }
    TLeitorXml(const TLeitorXml &) = delete;
    TLeitorXml &operator=(const TLeitorXml &) = delete;

    // The next node; false at the end of the document.
    bool Proximo()
    {
        const int LiRet = xmlTextReaderRead(FpLeitor);
        if (LiRet < 0 || !FsErro.isEmpty())
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (%1: %2).")
                                      .arg(FsParte, FsErro.isEmpty() ? QStringLiteral("XML inválido") : FsErro.trimmed()));
        const int LiTipo = xmlTextReaderNodeType(FpLeitor);
        if (LiTipo == XML_READER_TYPE_DOCUMENT_TYPE || LiTipo == XML_READER_TYPE_ENTITY_REFERENCE
            || LiTipo == XML_READER_TYPE_ENTITY)
            throw EkvErroPlanilha(QStringLiteral("A planilha foi recusada: a parte %1 declara um tipo de documento "
                                                 "ou entidades, o que um arquivo Excel não faz.").arg(FsParte));
        return LiRet == 1;
    }
    bool Abre(const char *psNome) const
    {
        return xmlTextReaderNodeType(FpLeitor) == XML_READER_TYPE_ELEMENT && Nome() == psNome;
    }
    bool Fecha(const char *psNome) const
    {
        return xmlTextReaderNodeType(FpLeitor) == XML_READER_TYPE_END_ELEMENT && Nome() == psNome;
    }
    bool Vazio() const { return xmlTextReaderIsEmptyElement(FpLeitor) == 1; }
    bool Texto() const
    {
        const int LiTipo = xmlTextReaderNodeType(FpLeitor);
        return LiTipo == XML_READER_TYPE_TEXT || LiTipo == XML_READER_TYPE_CDATA || LiTipo == XML_READER_TYPE_WHITESPACE
               || LiTipo == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
    }
    int Profundidade() const { return xmlTextReaderDepth(FpLeitor); }
    QByteArray Nome() const
    {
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
                    if (LsValor.isNull())
                        LsValor = QLatin1String("");
                    break;
                }
            } while (xmlTextReaderMoveToNextAttribute(FpLeitor) == 1);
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
        const int LiNivel = Profundidade();
        QString LsTexto;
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
            if (!LbOk)
                LsSaida += psTexto.at(LiI);
        }
        return LsSaida;
    }
    static void Erro(void *pContexto, const char *psMensagem, xmlParserSeverities peNivel, xmlTextReaderLocatorPtr)
    {
        if (peNivel == XML_PARSER_SEVERITY_ERROR || peNivel == XML_PARSER_SEVERITY_VALIDITY_ERROR)
            static_cast<TLeitorXml *>(pContexto)->FsErro += QString::fromUtf8(psMensagem);
    }

    QByteArray FsConteudo;
    QString FsParte;
    QString FsErro;
    xmlTextReaderPtr FpLeitor;
};

struct TAbaXlsx {
    QString sNome;
    QString sParte;
};

class TPlanilhaXlsx : public TkvPlanilha {
public:
    TPlanilhaXlsx(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
        : FLimites(pLimites)
    {
        int LiErro = 0;
        FpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &LiErro);
        if (!FpZip)
            throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada (arquivo ZIP inválido).")
                                      .arg(QFileInfo(psArquivo).fileName()));
        try {
            VerificaLimites();
            LeWorkbook();
            LeEstilos();
            LeTextos();
        } catch (...) {
            zip_discard(FpZip);
            throw;
        }
    }
    ~TPlanilhaXlsx() override { zip_discard(FpZip); }

    QStringList Abas() const override
    {
        QStringList LaNomes;
        for (const TAbaXlsx &LAba : FaAbas)
            LaNomes.append(LAba.sNome);
        return LaNomes;
    }

    TkvAbaPlanilha LeAba(const QString &psNome) const override;

private:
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
        const zip_int64_t LiIndice = zip_name_locate(FpZip, psNome.toUtf8().constData(), ZIP_FL_NOCASE);
        if (LiIndice < 0) {
            if (pbObrigatoria)
                throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (falta a parte %1).").arg(psNome));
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
        zip_fclose(LpArquivo);
        if (LiLido != zip_int64_t(LStat.size))
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (parte %1 ilegível).").arg(psNome));
        return LsConteudo;
    }

    // Targets of a part's relationships by id, as archive paths.
    QHash<QString, QString> Relacoes(const QString &psParte) const
    {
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
                const QString LsCaminho = LsAlvo.startsWith(QLatin1Char('/'))
                                              ? LsAlvo.mid(1)
                                              : QDir::cleanPath((LsPasta.isEmpty() ? QString() : LsPasta + QLatin1Char('/')) + LsAlvo);
                LaAlvos.insert(LXml.Atributo("Id"), LsCaminho);
                LaAlvos.insert(QStringLiteral("#tipo#") + LXml.Atributo("Type").section(QLatin1Char('/'), -1), LsCaminho);
            }
        return LaAlvos;
    }

    void LeWorkbook()
    {
        FsWorkbook = Relacoes(QString()).value(QStringLiteral("#tipo#officeDocument"), QStringLiteral("xl/workbook.xml"));
        const QHash<QString, QString> LaAlvos = Relacoes(FsWorkbook);
        FsEstilos = LaAlvos.value(QStringLiteral("#tipo#styles"));
        FsTextos = LaAlvos.value(QStringLiteral("#tipo#sharedStrings"));
        TLeitorXml LXml(Entrada(FsWorkbook), FsWorkbook);
        while (LXml.Proximo()) {
            if (LXml.Abre("workbookPr")) {
                const QString LsValor = LXml.Atributo("date1904").toLower();
                Fb1904 = LsValor == QLatin1String("1") || LsValor == QLatin1String("true");
            } else if (LXml.Abre("sheet")) {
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
        bool LbCellXfs = false;
        while (LXml.Proximo()) {
            if (LXml.Abre("numFmt"))
                LaFormatos.insert(LXml.Atributo("numFmtId").toInt(), LXml.Atributo("formatCode"));
            else if (LXml.Abre("cellXfs"))
                LbCellXfs = true;
            else if (LXml.Fecha("cellXfs"))
                LbCellXfs = false;
            else if (LbCellXfs && LXml.Abre("xf")) {
                const int LiCodigo = LXml.Atributo("numFmtId").toInt();
                TFormato LFormato;
                LFormato.bData = kvPlanilha::FormatoDeData(LiCodigo, LaFormatos.value(LiCodigo), LFormato.bSoData, LFormato.bHora);
                FaFormatos.append(LFormato);
            }
        }
    }

    void LeTextos()
    {
        if (FsTextos.isEmpty())
            return;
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
    };

    TkvLimitesPlanilha FLimites;
    zip_t *FpZip = nullptr;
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
    if (psTipo == QLatin1String("inlineStr"))
        return psInline.isEmpty() ? QVariant() : QVariant(psInline);
    if (psValor.isEmpty())
        return QVariant();
    if (psTipo == QLatin1String("s")) {
        bool LbOk = false;
        const int LiIndice = psValor.toInt(&LbOk);
        if (!LbOk || LiIndice < 0 || LiIndice >= FaTextos.size())
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (texto compartilhado %1 inexistente).").arg(psValor));
        return FaTextos.at(LiIndice).isEmpty() ? QVariant() : QVariant(FaTextos.at(LiIndice));
    }
    if (psTipo == QLatin1String("str") || psTipo == QLatin1String("e"))
        return psValor;
    if (psTipo == QLatin1String("b"))
        return QVariant(psValor.trimmed() == QLatin1String("1") || psValor.trimmed().toLower() == QLatin1String("true"));
    if (psTipo == QLatin1String("d")) {
        const QDateTime LDataHora = QDateTime::fromString(psValor, Qt::ISODateWithMs);
        if (LDataHora.isValid())
            return psValor.contains(QLatin1Char('T')) ? QVariant(LDataHora) : QVariant(LDataHora.date());
        const QDate LData = QDate::fromString(psValor, Qt::ISODate);
        return LData.isValid() ? QVariant(LData) : QVariant(psValor);
    }
    bool LbOk = false;
    const double LnValor = psValor.toDouble(&LbOk);
    if (!LbOk || !std::isfinite(LnValor))
        throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (número inválido: %1).").arg(psValor.left(40)));
    if (piEstilo >= 0 && piEstilo < FaFormatos.size() && FaFormatos.at(piEstilo).bData) {
        const TFormato &LFormato = FaFormatos.at(piEstilo);
        const QVariant LvData = kvPlanilha::DataDoSerial(LnValor, Fb1904, LFormato.bSoData, LFormato.bHora);
        if (LvData.isValid())
            return LvData;
    }
    return LnValor;
}

TkvAbaPlanilha TPlanilhaXlsx::LeAba(const QString &psNome) const
{
    auto LAba = std::find_if(FaAbas.begin(), FaAbas.end(), [&](const TAbaXlsx &LAba) { return LAba.sNome == psNome; });
    if (LAba == FaAbas.end())
        throw EkvErroPlanilha(QStringLiteral("A planilha não tem a aba %1.").arg(psNome));
    TLeitorXml LXml(Entrada(LAba->sParte), LAba->sParte);
    // Only the cells present are kept while reading; each row and each value counts.
    std::vector<kvPlanilha::TkvLinhaLida> LaLinhas;
    qint64 LiCelulas = 0;
    auto Conta = [&] {
        if (++LiCelulas > FLimites.iCelulas)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células.").arg(psNome).arg(FLimites.iCelulas));
    };
    int LiColuna = -1;
    QString LsTipo, LsValor, LsInline;
    int LiEstilo = 0;
    bool LbNaCelula = false;
    while (LXml.Proximo()) {
        if (LXml.Abre("row")) {
            Conta();
            LaLinhas.emplace_back();
            LiColuna = -1;
        } else if (LXml.Abre("c")) {
            const QString LsReferencia = LXml.Atributo("r");
            LiColuna = LsReferencia.isNull() ? LiColuna + 1 : ColunaDaReferencia(LsReferencia);
            if (LiColuna < 0 || LiColuna >= 16384 || LaLinhas.empty())
                throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (célula %1 inválida).").arg(LsReferencia.left(20)));
            LsTipo = LXml.Atributo("t");
            LiEstilo = LXml.Atributo("s").toInt();
            LsValor.clear();
            LsInline.clear();
            LbNaCelula = !LXml.Vazio();
        } else if (LbNaCelula && LXml.Abre("v") && !LXml.Vazio()) {
            while (LXml.Proximo() && !LXml.Fecha("v"))
                if (LXml.Texto())
                    LsValor += LXml.Valor();
        } else if (LbNaCelula && LXml.Abre("is")) {
            LsInline = LXml.TextoDoItem();
        } else if (LbNaCelula && LXml.Fecha("c")) {
            LbNaCelula = false;
            const QVariant LvValor = ValorDaCelula(LsTipo, LiEstilo, LsValor, LsInline);
            if (!LvValor.isValid())
                continue;
            Conta();
            LaLinhas.back().emplace_back(LiColuna, LvValor);
        }
    }
    return kvPlanilha::MontaAba(psNome, std::move(LaLinhas), FLimites.iCelulas);
}

}  // namespace

std::unique_ptr<TkvPlanilha> kvAbreXlsx(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    return std::make_unique<TPlanilhaXlsx>(psArquivo, pLimites);
}
