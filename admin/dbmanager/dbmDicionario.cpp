/*
 * Maps table names to module headings by their prefix and writes the dictionary files. The table
 * in Grupos feeds both the lookup in C++ and the CASE expression for the database, so a module is
 * added in one place. For the files, callers build lines with Linha and hand the whole list to
 * Grava.
 */
#include "dbmDicionario.h"

#include <QHash>
#include <QSaveFile>
#include <QStringEncoder>

#include "kvVariaveis.h"

#include <stdexcept>

namespace dbmDicionario {

// "ctr_item" gives "CTR" and "CARRO" gives itself. A name that starts with "_" gives an empty
// prefix, which belongs to no module.
QString Prefixo(const QString &psTabela)
{
    const qsizetype LiSeparador = psTabela.indexOf(QLatin1Char('_'));
    return (LiSeparador < 0 ? psTabela : psTabela.left(LiSeparador)).toUpper();
}

namespace {

// A prefix must stand in one group only: with a duplicate, the map in Modulo would keep the last
// group, while the CASE in ExpressaoModulo would take the first.
const QList<std::pair<QStringList, QString>> &Grupos()
{
    static const QList<std::pair<QStringList, QString>> CGrupos = {
        {{"CARRO"}, "Carros"},
        {{"CCT", "CTCL", "CTR"}, "Contratos"},
        {{"CML", "CSVB", "DVCL", "PROP"}, "Comercial"},
        {{"DES", "GER", "GLB", "KOVA", "GXR", "LOG", "MSG", "REL"}, "Parametrizações do sistema"},
        {{"CPRO", "CREC", "EST", "SCOM", "SINV"}, "Estoque"},
        {{"CTB", "SPED"}, "Contabilidade"},
        {{"FAT", "NFSE", "SFCT", "SCOS"}, "Faturamento"},
        {{"FIN"}, "Financeiro"},
        {{"GCO", "RGER"}, "Relatórios Gerenciais"},
        {{"JRD", "JRT"}, "Jurídico"},
        {{"OPE", "SRO"}, "Operacional"},
        {{"ORC", "ORCA"}, "Orçamento"},
        {{"PAS"}, "Planejamento de atividades e serviços"},
        {{"PLAN"}, "Planejamento de atividades"},
        {{"WQM"}, "Qualidade"},
        {{"RHU", "RED", "SCF"}, "Recursos humanos"},
        {{"SAP"}, "Tabelas integradas do SAP"},
        {{"SOL", "WKFW"}, "Controle de Pendências"},
        {{"VM"}, "View Materializada"},
    };
    return CGrupos;
}

}  // namespace

QString Modulo(const QString &psTabela)
{
    // Filled once, on the first call. The whole prefix must match, so "CTRX_A" is not found under
    // "CTR".
    static const QHash<QString, QString> CModulos = [] {
        QHash<QString, QString> LMapa;
        for (const auto &[LaPrefixos, LsModulo] : Grupos())
            for (const QString &LsPrefixo : LaPrefixos)
                LMapa.insert(LsPrefixo, LsModulo);
        return LMapa;
    }();
    return CModulos.value(Prefixo(psTabela), QStringLiteral("Indefinido"));
}

QString ExpressaoModulo(const QString &psColuna)
{
    // split_part returns the whole name when it has no "_", just as Prefixo does. Unlike Prefixo
    // it changes no case, so the column must hold upper-case names. psColuna becomes part of the
    // SQL as it stands.
    QString LsCaso = QStringLiteral("CASE split_part(%1, '_', 1)").arg(psColuna);
    for (const auto &[LaPrefixos, LsModulo] : Grupos())
        for (const QString &LsPrefixo : LaPrefixos)
            LsCaso += QStringLiteral(" WHEN %1 THEN %2").arg(kvSQL::Literal(LsPrefixo), kvSQL::Literal(LsModulo));
    return LsCaso + QStringLiteral(" ELSE 'Indefinido' END");
}

// The fields "A", "" and "B" give "A||B|": an empty field keeps its place.
QString Linha(const QStringList &paCampos)
{
    QString LsLinha;
    for (const QString &LsCampo : paCampos)
        LsLinha += LsCampo + QLatin1Char('|');
    return LsLinha;
}

void Grava(const QString &psArquivo, const QStringList &paLinhas)
{
    QStringEncoder LCodificador("windows-1252");
    QByteArray LaBytes;
    for (const QString &LsLinha : paLinhas) {
        LaBytes += LCodificador.encode(LsLinha);
        LaBytes += "\r\n";
    }
    QSaveFile LArquivo(psArquivo);
    // The tests run in this order, and commit is reached only after every byte was accepted. If it
    // isn't reached, QSaveFile drops its temporary file and the target stays as it was.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LaBytes) != LaBytes.size() || !LArquivo.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(psArquivo, LArquivo.errorString())
                                     .toStdString());
}

}  // namespace dbmDicionario
