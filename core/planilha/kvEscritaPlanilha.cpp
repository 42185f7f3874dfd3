// Patching writer of XLSX workbooks: the changed parts go through libxml2's tree, the archive
// is rewritten in memory by libzip with every other entry as it was.
#include "kvEscritaPlanilha.h"

#include "kvLeitoresPlanilha.h"

#include <QMap>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cmath>
#include <list>

namespace {

using TDocumento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// libxml2 strings are unsigned char; this only changes the pointer type, so the text must already
// be UTF-8 and outlive the call it is passed to.
const xmlChar *X(const char *psTexto) { return reinterpret_cast<const xmlChar *>(psTexto); }

// A missing attribute gives a null string, whose toInt() is 0; the row lookup in EscreveCelula
// relies on that. xmlGetProp returns an allocated copy, which has to be released with xmlFree.
QString Atributo(xmlNode *ppNo, const char *psNome)
{
    xmlChar *LsValor = xmlGetProp(ppNo, X(psNome));
    if (!LsValor)
        return QString();
    const QString LsTexto = QString::fromUtf8(reinterpret_cast<const char *>(LsValor));
    xmlFree(LsValor);
    return LsTexto;
}

// Compares the local name only, as libxml2 keeps the prefix in the node's namespace: <x:row> and
// <row> both match "row". Text nodes and comments between elements fail the type test.
bool EElemento(xmlNode *ppNo, const char *psNome)
{
    return ppNo && ppNo->type == XML_ELEMENT_NODE && xmlStrcmp(ppNo->name, X(psNome)) == 0;
}

// Looks at direct children only and returns the first match; a null parent simply gives null.
xmlNode *Filho(xmlNode *ppPai, const char *psNome)
{
    for (xmlNode *LpNo = ppPai ? ppPai->children : nullptr; LpNo; LpNo = LpNo->next)
        if (EElemento(LpNo, psNome))
            return LpNo;
    return nullptr;
}

// A part of the archive as a tree; a document type (and with it any entity) is refused.
TDocumento Analisa(const QByteArray &psConteudo, const QString &psParte)
{
    // Parser messages are silenced, so a null document is the only sign of broken XML. The deleter
    // given here frees the tree on every way out, exceptions included.
    TDocumento LDoc(xmlReadMemory(psConteudo.constData(), int(psConteudo.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    &xmlFreeDoc);
    if (!LDoc || !xmlDocGetRootElement(LDoc.get()))
        throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (%1: XML inválido).").arg(psParte));
    if (LDoc->intSubset || LDoc->extSubset)
        throw EkvErroPlanilha(QStringLiteral("A planilha foi recusada: a parte %1 declara um tipo de documento.").arg(psParte));
    return LDoc;
}

QByteArray Serializa(xmlDoc *ppDoc)
{
    xmlChar *LpTexto = nullptr;
    int LiTamanho = 0;
    xmlDocDumpMemoryEnc(ppDoc, &LpTexto, &LiTamanho, "UTF-8");
    // The constructor copies the bytes, so libxml2's buffer can be freed right after.
    QByteArray LsTexto(reinterpret_cast<const char *>(LpTexto), LiTamanho);
    xmlFree(LpTexto);
    return LsTexto;
}

// Characters XML cannot carry travel as "_xHHHH_", as the format defines.
QByteArray TextoXml(const QString &psTexto)
{
    // A vertical tab (0x0B) becomes "_x000B_", always with four digits; tab, line feed and
    // carriage return are legal in XML and stay as they are.
    QString LsSaida;
    for (const QChar Lc : psTexto) {
        if (Lc.unicode() < 0x20 && Lc != QLatin1Char('\t') && Lc != QLatin1Char('\n') && Lc != QLatin1Char('\r'))
            LsSaida += QStringLiteral("_x%1_").arg(QString::number(Lc.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            LsSaida += Lc;
    }
    return LsSaida.toUtf8();
}

// The element of a row or a cell with number piNumero among its siblings (ordered by it),
// created in its place when missing. pNumero gives a sibling's number (-1 when unknown).
template <typename FNumero>
xmlNode *Localiza(xmlNode *ppPai, const char *psNome, int piNumero, FNumero pNumero, const QByteArray &psReferencia)
{
    // Calls pNumero once for each matching sibling, in document order and with none skipped before
    // the stop; the callers' lambdas count on this, because they carry the previous number along.
    // Numbers are zero-based, while psReferencia is the text for the "r" attribute.
    for (xmlNode *LpNo = ppPai->children; LpNo; LpNo = LpNo->next) {
        if (!EElemento(LpNo, psNome))
            continue;
        const int LiNumero = pNumero(LpNo);
        if (LiNumero == piNumero)
            return LpNo;
        if (LiNumero > piNumero) {
            // With rows 1 and 5 present, asking for row 3 (number 2) stops at number 4 and inserts
            // before it. A sibling without "r" counts as previous plus one, so a gap can only open
            // before one that has its own "r", and inserting there does not renumber the ones that
            // follow.
            xmlNode *LpNovo = xmlNewNode(ppPai->ns, X(psNome));
            xmlSetProp(LpNovo, X("r"), X(psReferencia.constData()));
            return xmlAddPrevSibling(LpNo, LpNovo);
        }
    }
    // No sibling has a higher number, so the new element goes last. It takes the parent's
    // namespace, like the inserted one above.
    xmlNode *LpNovo = xmlNewChild(ppPai, ppPai->ns, X(psNome), nullptr);
    xmlSetProp(LpNovo, X("r"), X(psReferencia.constData()));
    return LpNovo;
}

// Changes only the tree it is given. If a value is refused, the cell has already been emptied, but
// the exception leaves Escreve before that tree is serialised, so no half-written sheet comes out.
void EscreveCelula(xmlNode *ppDados, const TkvEscritaCelula &pEscrita, bool pb1904)
{
    const int LiLinha = pEscrita.Celula.iLinha, LiColuna = pEscrita.Celula.iColuna;
    // Rows and cells without "r" take their place from the one before.
    int LiAnterior = -1;
    // Rows marked r="1", unmarked and r="5" are numbered 0, 1 and 4. The file counts rows from
    // one, hence the minus one here and the plus one in the reference of a new row.
    xmlNode *LpLinha = Localiza(ppDados, "row", LiLinha, [&](xmlNode *LpNo) {
        const int LiR = Atributo(LpNo, "r").toInt();
        LiAnterior = LiR > 0 ? LiR - 1 : LiAnterior + 1;
        return LiAnterior;
    }, QByteArray::number(LiLinha + 1));
    int LiColunaAnterior = -1;
    const QByteArray LsReferencia = kvPlanilha::TextoA1(LiLinha, LiColuna).toLatin1();
    xmlNode *LpCelula = Localiza(LpLinha, "c", LiColuna, [&](xmlNode *LpNo) {
        int LiL = 0, LiC = 0;
        LiColunaAnterior = kvPlanilha::ReferenciaA1(Atributo(LpNo, "r"), LiL, LiC) ? LiC : LiColunaAnterior + 1;
        return LiColunaAnterior;
    }, LsReferencia);
    xmlUnsetProp(LpLinha, X("spans"));    // an optional hint the new cell may fall outside of
    // Also set on a cell that was found without "r", so that its position no longer depends on its
    // neighbours.
    xmlSetProp(LpCelula, X("r"), X(LsReferencia.constData()));
    // The value replaces whatever the cell held, its formula too; its style stays.
    while (LpCelula->children) {
        // xmlFreeNode does not detach the node from its parent; without the unlink first, the loop
        // would go on reading a freed child.
        xmlNode *LpNo = LpCelula->children;
        xmlUnlinkNode(LpNo);
        xmlFreeNode(LpNo);
    }
    // The old type must go with the old value: a number left in a cell marked as a shared string
    // would be read as an index into the string table.
    xmlUnsetProp(LpCelula, X("t"));
    const QVariant &LvValor = pEscrita.vValor;
    xmlNs *LpNs = LpCelula->ns;
    // An invalid QVariant writes nothing and so leaves an empty cell that keeps its style.
    switch (LvValor.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::QString: {
        xmlSetProp(LpCelula, X("t"), X("inlineStr"));
        // The text is stored in the cell itself, so the workbook's shared string table need not
        // change. xmlNewTextChild escapes "&" and "<", which xmlNewChild would take as markup; the
        // latter is enough for the plain numbers in "v".
        xmlNode *LpT = xmlNewTextChild(xmlNewChild(LpCelula, LpNs, X("is"), nullptr), LpNs, X("t"), X(TextoXml(LvValor.toString()).constData()));
        // Without this, leading and trailing spaces may be dropped when the workbook is read.
        xmlSetProp(LpT, X("xml:space"), X("preserve"));
        break;
    }
    case QMetaType::Bool:
        xmlSetProp(LpCelula, X("t"), X("b"));
        xmlNewChild(LpCelula, LpNs, X("v"), X(LvValor.toBool() ? "1" : "0"));
        break;
    default: {
        bool LbOk = true;
        const bool LbData = LvValor.typeId() == QMetaType::QDate || LvValor.typeId() == QMetaType::QTime
                            || LvValor.typeId() == QMetaType::QDateTime;
        // A date is stored as a plain number counted from the workbook's own base date, so the
        // 1904 setting has to come from this same workbook or the dates would shift by years.
        const double LnValor = LbData ? kvPlanilha::SerialDaData(LvValor, pb1904) : LvValor.toDouble(&LbOk);
        if (!LbOk || !std::isfinite(LnValor))
            throw EkvErroPlanilha(QStringLiteral("O valor %1 não pode ser escrito na célula %2.")
                                      .arg(LvValor.toString().left(40), QString::fromLatin1(LsReferencia)));
        // Seventeen significant digits are enough to read back exactly the same double; 0.1 is
        // written as 0.10000000000000001.
        xmlNewChild(LpCelula, LpNs, X("v"), X(QByteArray::number(LnValor, 'g', 17).constData()));
    }
    }
}

// <calcPr fullCalcOnLoad="1"/>, in the place the schema gives it: after the defined names,
// or after the sheets.
void MarcaRecalculo(xmlNode *ppWorkbook)
{
    // Formulas keep their last result in the file, and those that depend on a changed cell would
    // show the old one; the flag asks the spreadsheet program to compute everything on opening. An
    // existing calcPr keeps its other attributes.
    xmlNode *LpCalculo = Filho(ppWorkbook, "calcPr");
    if (!LpCalculo) {
        xmlNode *LpAntes = Filho(ppWorkbook, "definedNames");
        if (!LpAntes)
            LpAntes = Filho(ppWorkbook, "sheets");
        LpCalculo = xmlNewNode(ppWorkbook->ns, X("calcPr"));
        if (LpAntes)
            xmlAddNextSibling(LpAntes, LpCalculo);
        else
            xmlAddChild(ppWorkbook, LpCalculo);
    }
    xmlSetProp(LpCalculo, X("fullCalcOnLoad"), X("1"));
}

// A ZIP archive edited in memory: Le reads parts, Troca registers replacements, and Fecha applies
// them and returns the new bytes. Fecha comes last, since it gives up the archive handle the other
// two need. libzip is handed pointers and not copies, so the object owns both the original bytes
// and the replacements.
class TArquivoZip {
public:
    explicit TArquivoZip(const QByteArray &psDados)
        : FsDados(psDados)
    {
        zip_error_t LErro;
        zip_error_init(&LErro);
        FpFonte = zip_source_buffer_create(FsDados.constData(), zip_uint64_t(FsDados.size()), 0, &LErro);
        if (FpFonte) {
            // The archive takes over one reference to the source and drops it when closed. This
            // second reference keeps the source alive so that Fecha can read the result from it,
            // and the destructor releases it.
            zip_source_keep(FpFonte);
            FpZip = zip_open_from_source(FpFonte, 0, &LErro);
        }
        zip_error_fini(&LErro);
        if (!FpZip)
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (arquivo ZIP inválido)."));
    }
    ~TArquivoZip()
    {
        // Still set when Fecha was not reached or failed; discarding drops the pending changes
        // without writing them.
        if (FpZip)
            zip_discard(FpZip);
        if (FpFonte)
            zip_source_free(FpFonte);
    }
    // A copy would release the same libzip handles twice.
    TArquivoZip(const TArquivoZip &) = delete;
    TArquivoZip &operator=(const TArquivoZip &) = delete;

    QByteArray Le(const QString &psParte)
    {
        const QByteArray LsNome = psParte.toUtf8();
        zip_stat_t LStat;
        zip_file_t *LpArquivo = zip_stat(FpZip, LsNome.constData(), ZIP_FL_NOCASE, &LStat) == 0
                                    ? zip_fopen(FpZip, LsNome.constData(), ZIP_FL_NOCASE) : nullptr;
        if (!LpArquivo)
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (falta a parte %1).").arg(psParte));
        // Sized from the archive's directory and left uninitialised, so the read must fill it
        // completely; anything shorter is refused below.
        QByteArray LsConteudo(qsizetype(LStat.size), Qt::Uninitialized);
        const zip_int64_t LiLido = zip_fread(LpArquivo, LsConteudo.data(), LStat.size);
        zip_fclose(LpArquivo);
        if (LiLido != zip_int64_t(LStat.size))
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (parte %1 ilegível).").arg(psParte));
        return LsConteudo;
    }
    void Troca(const QString &psParte, QByteArray psConteudo)
    {
        // libzip reads these bytes only in zip_close, so they must stay in place until then;
        // adding to a std::list does not move the earlier entries.
        const QByteArray &LsGuardado = FaConteudos.emplace_back(std::move(psConteudo));
        zip_source_t *LpFonte = zip_source_buffer(FpZip, LsGuardado.constData(), zip_uint64_t(LsGuardado.size()), 0);
        const zip_int64_t LiIndice = zip_name_locate(FpZip, psParte.toUtf8().constData(), ZIP_FL_NOCASE);
        // On success the archive owns the source; on failure it is still ours and has to be freed
        // here. The index is tested before the cast, as -1 would turn into a huge unsigned number.
        if (!LpFonte || LiIndice < 0 || zip_file_replace(FpZip, zip_uint64_t(LiIndice), LpFonte, 0) != 0) {
            if (LpFonte)
                zip_source_free(LpFonte);
            throw EkvErroPlanilha(QStringLiteral("Não foi possível alterar a parte %1 da planilha.").arg(psParte));
        }
    }
    QByteArray Fecha()
    {
        // A failed zip_close leaves the archive open, so the error text can still be read and the
        // destructor discards it.
        if (zip_close(FpZip) != 0)
            throw EkvErroPlanilha(QStringLiteral("Não foi possível gravar a planilha alterada: %1")
                                      .arg(QString::fromUtf8(zip_strerror(FpZip))));
        // The handle was freed by the successful close; clearing it stops the destructor from
        // discarding it again.
        FpZip = nullptr;
        zip_stat_t LStat;
        QByteArray LsSaida;
        // Closing wrote the new archive back into the buffer source, so its size and content are
        // now those of the changed workbook.
        if (zip_source_stat(FpFonte, &LStat) == 0 && zip_source_open(FpFonte) == 0) {
            LsSaida.resize(qsizetype(LStat.size));
            const zip_int64_t LiLido = zip_source_read(FpFonte, LsSaida.data(), LStat.size);
            zip_source_close(FpFonte);
            if (LiLido == zip_int64_t(LStat.size))
                return LsSaida;
        }
        throw EkvErroPlanilha(QStringLiteral("Não foi possível gravar a planilha alterada."));
    }

private:
    // Holds a reference to the input bytes for as long as the source points into them.
    QByteArray FsDados;
    std::list<QByteArray> FaConteudos;
    zip_source_t *FpFonte = nullptr;
    zip_t *FpZip = nullptr;
};

}  // namespace

namespace kvEscritaPlanilha {

QByteArray Escreve(const QByteArray &psPlanilha, const QList<TkvEscritaCelula> &paCelulas, const TkvLimitesPlanilha &pLimites)
{
    const TkvPartesXlsx LPartes = kvPartesXlsx(*TkvPlanilha::AbreDados(psPlanilha, pLimites));
    // Grouped by part so that each sheet is parsed and serialised once, however many of its cells
    // change. An unknown sheet name throws before the archive is opened for writing.
    QMap<QString, QList<TkvEscritaCelula>> LaPorParte;
    for (const TkvEscritaCelula &LEscrita : paCelulas) {
        const QString LsParte = LPartes.aAbas.value(LEscrita.Celula.sAba);
        if (LsParte.isEmpty())
            throw EkvErroPlanilha(QStringLiteral("A planilha não tem a aba %1.").arg(LEscrita.Celula.sAba));
        // Keeps the caller's order within a sheet: when a cell is given twice, the later value
        // stays.
        LaPorParte[LsParte].append(LEscrita);
    }
    TArquivoZip LZip(psPlanilha);
    for (auto It = LaPorParte.cbegin(); It != LaPorParte.cend(); ++It) {
        TDocumento LDoc = Analisa(LZip.Le(It.key()), It.key());
        xmlNode *LpDados = Filho(xmlDocGetRootElement(LDoc.get()), "sheetData");
        if (!LpDados)
            throw EkvErroPlanilha(QStringLiteral("A planilha está danificada (%1 sem células).").arg(It.key()));
        for (const TkvEscritaCelula &LEscrita : It.value())
            EscreveCelula(LpDados, LEscrita, LPartes.b1904);
        LZip.Troca(It.key(), Serializa(LDoc.get()));
    }
    // Runs even with no cells to write, so the result always carries the recalculation flag.
    TDocumento LWorkbook = Analisa(LZip.Le(LPartes.sWorkbook), LPartes.sWorkbook);
    MarcaRecalculo(xmlDocGetRootElement(LWorkbook.get()));
    LZip.Troca(LPartes.sWorkbook, Serializa(LWorkbook.get()));
    return LZip.Fecha();
}

}  // namespace kvEscritaPlanilha
