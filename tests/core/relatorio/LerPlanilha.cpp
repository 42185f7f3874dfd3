/*
 * Unpacks an XLSX file with libzip and walks its XML parts with QXmlStreamReader, so tests can
 * compare what was written. Both readers open the archive, pull whole entries into memory through
 * one helper and close it before returning. A file that can't be opened gives an empty map.
 */
#include "LerPlanilha.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// An entry that is absent or can't be opened gives an empty array; the XML loops then stop at once
// with a parse error, so a workbook without shared strings needs no special case.
QByteArray Entrada(zip_t *pZip, const char *psNome)
{
    zip_stat_t LInfo;
    if (zip_stat(pZip, psNome, 0, &LInfo) != 0)
        return {};
    zip_file_t *LpArquivo = zip_fopen(pZip, psNome, 0);
    if (!LpArquivo)
        return {};
    // The buffer takes the uncompressed size from zip_stat, since zip_fread fills memory that must
    // already exist.
    QByteArray LDados(qsizetype(LInfo.size), '\0');
    zip_fread(LpArquivo, LDados.data(), LInfo.size);
    zip_fclose(LpArquivo);
    return LDados;
}

}  // namespace

QMap<QString, QPair<QString, QString>> LerPlanilha(const QString &psArquivo, QString *psTitulo)
{
    QMap<QString, QPair<QString, QString>> LaCelulas;
    int LiErro = 0;
    zip_t *LpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_RDONLY, &LiErro);
    if (!LpZip)
        return LaCelulas;
    QStringList LaTextos;
    // Shared strings are read before the sheet because a text cell holds only a position in this
    // list: "0" means the first t element.
    QXmlStreamReader LTextos(Entrada(LpZip, "xl/sharedStrings.xml"));
    while (!LTextos.atEnd())
        if (LTextos.readNext() == QXmlStreamReader::StartElement && LTextos.name() == QLatin1String("t"))
            LaTextos << LTextos.readElementText();
    if (psTitulo) {
        QXmlStreamReader LCore(Entrada(LpZip, "docProps/core.xml"));
        // name() leaves out the namespace prefix, so dc:title matches too. Without such an element
        // *psTitulo keeps what the caller put there.
        while (!LCore.atEnd())
            if (LCore.readNext() == QXmlStreamReader::StartElement && LCore.name() == QLatin1String("title"))
                *psTitulo = LCore.readElementText();
    }
    QXmlStreamReader LFolha(Entrada(LpZip, "xl/worksheets/sheet1.xml"));
    // Kept across iterations: the c element carries reference and type, and the v element that
    // uses them comes later, inside it.
    QString LsRef, LsTipo;
    while (!LFolha.atEnd()) {
        LFolha.readNext();
        if (LFolha.isStartElement() && LFolha.name() == QLatin1String("c")) {
            LsRef = LFolha.attributes().value(QLatin1String("r")).toString();
            LsTipo = LFolha.attributes().value(QLatin1String("t")).toString();
        } else if (LFolha.isStartElement() && LFolha.name() == QLatin1String("v")) {
            const QString LsValor = LFolha.readElementText();
            // Types other than "s" are reported as "n" with the raw text. A cell without a v
            // element gets no entry, so the caller's value() yields two empty strings.
            LaCelulas.insert(LsRef, {LsTipo == QLatin1String("s") ? QStringLiteral("s") : QStringLiteral("n"),
                                     LsTipo == QLatin1String("s") ? LaTextos.value(LsValor.toInt()) : LsValor});
        }
    }
    zip_close(LpZip);
    return LaCelulas;
}

QMap<int, TLinhaPlanilha> LerLinhasPlanilha(const QString &psArquivo)
{
    QMap<int, TLinhaPlanilha> LaLinhas;
    int LiErro = 0;
    zip_t *LpZip = zip_open(QFile::encodeName(psArquivo).constData(), ZIP_RDONLY, &LiErro);
    if (!LpZip)
        return LaLinhas;
    QXmlStreamReader LFolha(Entrada(LpZip, "xl/worksheets/sheet1.xml"));
    while (!LFolha.atEnd()) {
        LFolha.readNext();
        if (!LFolha.isStartElement() || LFolha.name() != QLatin1String("row"))
            continue;
        const QXmlStreamAttributes LAtributos = LFolha.attributes();
        TLinhaPlanilha LLinha;
        // A missing attribute converts to 0, which is also the default of TLinhaPlanilha.
        LLinha.iNivel = LAtributos.value(QLatin1String("outlineLevel")).toInt();
        LLinha.bOculta = LAtributos.value(QLatin1String("hidden")).toInt() == 1;
        LLinha.bRecolhida = LAtributos.value(QLatin1String("collapsed")).toInt() == 1;
        if (LLinha.iNivel || LLinha.bOculta || LLinha.bRecolhida)
            LaLinhas.insert(LAtributos.value(QLatin1String("r")).toInt(), LLinha);
    }
    zip_close(LpZip);
    return LaLinhas;
}
