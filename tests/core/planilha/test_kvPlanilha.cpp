// The spreadsheet reader on files written by other programs (tests/fixtures/planilhas,
// made by gera-planilhas.py with openpyxl, xlwt and hand-written XML).
#include "kvImportacao.h"
#include "kvModeloImportacao.h"
#include "kvPlanilha.h"

#include "kvConfiguracaoRegional.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>

namespace {

QString Fixture(const char *psNome)
{
    return QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/planilhas/") + QLatin1String(psNome);
}

TkvAbaPlanilha Le(const char *psArquivo, const QString &psAba)
{
    return TkvPlanilha::Abre(Fixture(psArquivo))->LeAba(psAba);
}

// The message of the refusal, empty when the file opened and its first sheet was read.
QString Recusa(const QString &psArquivo, const TkvLimitesPlanilha &pLimites = {})
{
    try {
        auto LPlanilha = TkvPlanilha::Abre(psArquivo, pLimites);
        LPlanilha->LeAba(LPlanilha->Abas().value(0));
    } catch (const EkvErroPlanilha &E) {
        return QString::fromUtf8(E.what());
    }
    return QString();
}

}  // namespace

TEST(Planilha, AbasNaOrdemDoArquivo)
{
    EXPECT_EQ(TkvPlanilha::Abre(Fixture("tipos.xlsx"))->Abas(), (QStringList{"Dados", "Zeta", "Alfa"}));
    EXPECT_EQ(TkvPlanilha::Abre(Fixture("tipos.xls"))->Abas(), (QStringList{"Dados", "Zeta"}));
    const TkvAbaPlanilha LZeta = Le("tipos.xlsx", QStringLiteral("Zeta"));
    EXPECT_EQ(LZeta.aColunas, (QStringList{"Código", "Descrição"}));
    ASSERT_EQ(LZeta.aLinhas.size(), 2u);
    EXPECT_EQ(LZeta.aLinhas[1], (QVariantList{2.0, QStringLiteral("dois")}));
    const TkvAbaPlanilha LAlfa = Le("tipos.xlsx", QStringLiteral("Alfa"));
    EXPECT_EQ(LAlfa.aColunas, QStringList{"Só cabeçalho"});
    EXPECT_TRUE(LAlfa.aLinhas.empty());
}

// The same rows written by openpyxl and by xlwt arrive with the same types.
TEST(Planilha, TiposDasCelulasXlsxEXls)
{
    for (const char *LsArquivo : {"tipos.xlsx", "tipos.xls"}) {
        SCOPED_TRACE(LsArquivo);
        const TkvAbaPlanilha LAba = Le(LsArquivo, QStringLiteral("Dados"));
        ASSERT_GE(LAba.aColunas.size(), 6);
        EXPECT_EQ(LAba.aColunas.mid(0, 4), (QStringList{"Nome", "Valor", "Data", "Ativo"}));
        EXPECT_EQ(LAba.aColunas.constLast(), QStringLiteral("Obs.Extra"));    // the dot as written
        ASSERT_EQ(LAba.aLinhas.size(), 3u);                                    // the blank row left out
        const QVariantList &LAna = LAba.aLinhas[0];
        EXPECT_EQ(LAna[0], QVariant(QStringLiteral("Ana")));
        EXPECT_EQ(LAna[1].typeId(), QMetaType::Double);
        EXPECT_EQ(LAna[1].toDouble(), 1234.5678);
        EXPECT_EQ(LAna[2], QVariant(QDate(2024, 2, 29)));
        // xlwt writes booleans as BIFF boolean records, which freexl 1.0.6 does not report
        if (QByteArray(LsArquivo).endsWith("xlsx")) {
            EXPECT_EQ(LAna[3], QVariant(true));
        }
        const QVariant LvMomento = LAba.aLinhas[0][LAba.aColunas.indexOf(QStringLiteral("Momento"))];
        EXPECT_EQ(LvMomento, QVariant(QDateTime(QDate(2024, 1, 31), QTime(10, 15, 30))));
        // sparse row: the gaps are empty, the row as wide as the header
        const QVariantList &LCarla = LAba.aLinhas[2];
        EXPECT_EQ(LCarla.size(), LAba.aColunas.size());
        EXPECT_EQ(LCarla.constLast(), QVariant(QStringLiteral("só obs")));
        EXPECT_FALSE(LCarla[2].isValid());
    }
    const TkvAbaPlanilha LXlsx = Le("tipos.xlsx", QStringLiteral("Dados"));
    EXPECT_EQ(LXlsx.aLinhas[0][4], QVariant(QTime(8, 30)));
    EXPECT_EQ(LXlsx.aLinhas[1][2], QVariant(QDate(1900, 3, 1)));    // past the fictitious 29/02/1900
    EXPECT_EQ(LXlsx.aLinhas[1][3], QVariant(false));
    EXPECT_EQ(LXlsx.aLinhas[2][1].toDouble(), 123456789012.34);      // "#,##0.00" is no date
}

TEST(Planilha, SistemasDeData1900E1904)
{
    const TkvAbaPlanilha LXlsx = Le("data1904.xlsx", QStringLiteral("Datas"));
    ASSERT_EQ(LXlsx.aLinhas.size(), 1u);
    EXPECT_EQ(LXlsx.aLinhas[0][0], QVariant(QDate(2024, 1, 31)));
    EXPECT_EQ(LXlsx.aLinhas[0][1], QVariant(QDateTime(QDate(2000, 6, 15), QTime(12, 0))));
    const TkvAbaPlanilha LXls = Le("data1904.xls", QStringLiteral("Dados"));
    EXPECT_EQ(LXls.aLinhas[0][2], QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(LXls.aLinhas[1][2], QVariant(QDate(1999, 12, 31)));

    struct TCaso {
        double nSerial;
        bool b1904;
        QVariant vEsperado;
    };
    const TCaso LaCasos[] = {
        {1, false, QDate(1900, 1, 1)},   {59, false, QDate(1900, 2, 28)}, {60, false, QDate(1900, 2, 28)},
        {61, false, QDate(1900, 3, 1)},  {45351, false, QDate(2024, 2, 29)}, {0, true, QDate(1904, 1, 1)},
        {43889, true, QDate(2024, 2, 29)}, {-1, false, QVariant()},
    };
    for (const TCaso &LCaso : LaCasos)
        EXPECT_EQ(kvPlanilha::DataDoSerial(LCaso.nSerial, LCaso.b1904, true, false), LCaso.vEsperado) << LCaso.nSerial;
    EXPECT_EQ(kvPlanilha::DataDoSerial(45351.75, false, true, true), QVariant(QDateTime(QDate(2024, 2, 29), QTime(18, 0))));
}

TEST(Planilha, FormatosDeData)
{
    struct TCaso {
        int iCodigo;
        const char *sFormato;
        bool bData, bHora;
    };
    const TCaso LaCasos[] = {
        {14, "", true, false},           {22, "", true, true},           {20, "", false, true},
        {2, "", false, false},           {164, "dd/mm/yyyy", true, false}, {164, "hh:mm", false, true},
        {164, "mmm-yy", true, false},    {164, "[h]:mm", false, true},   {164, "0.00\" dias\"", false, false},
        {164, "[Red]#,##0.00", false, false}, {164, "General", false, false}, {164, "0.00E+00", false, false},
        {164, "dd/mm/yyyy hh:mm AM/PM", true, true},
    };
    for (const TCaso &LCaso : LaCasos) {
        bool LbData = false, LbHora = false;
        const bool LbResposta = kvPlanilha::FormatoDeData(LCaso.iCodigo, QString::fromUtf8(LCaso.sFormato), LbData, LbHora);
        EXPECT_EQ(LbResposta, LCaso.bData || LCaso.bHora) << LCaso.sFormato;
        EXPECT_EQ(LbData, LCaso.bData) << LCaso.iCodigo << " " << LCaso.sFormato;
        EXPECT_EQ(LbHora, LCaso.bHora) << LCaso.iCodigo << " " << LCaso.sFormato;
    }
}

// Shared and inline strings with rich runs, cached formula results, booleans, errors, the
// escapes of the format, cells without references.
TEST(Planilha, TextosEFormulasEscritosAMao)
{
    const TkvAbaPlanilha LAba = Le("manual.xlsx", QStringLiteral("Manual"));
    EXPECT_EQ(LAba.aColunas, (QStringList{"Texto", "Embutido", "Fórmula", "Lógico", "Erro", "Data", "Horas", "Dias"}));
    ASSERT_EQ(LAba.aLinhas.size(), 3u);    // row 5 holds only a styled empty cell and an empty string
    const QVariantList &L2 = LAba.aLinhas[0];
    EXPECT_EQ(L2[0], QVariant(QStringLiteral("Rico em  partes")));    // runs joined, phonetic run left out
    EXPECT_EQ(L2[1], QVariant(QStringLiteral("inline")));
    EXPECT_EQ(L2[2], QVariant(3.0));
    EXPECT_EQ(L2[3], QVariant(true));
    EXPECT_EQ(L2[4], QVariant(QStringLiteral("#DIV/0!")));
    EXPECT_EQ(L2[5], QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(L2[6], QVariant(QTime(12, 0)));    // [h]:mm
    EXPECT_EQ(L2[7], QVariant(2.5));             // a quoted "dias" is no date
    const QVariantList &L4 = LAba.aLinhas[1];
    EXPECT_EQ(L4[0], QVariant(QStringLiteral("linha\rquebrada")));
    EXPECT_FALSE(L4[1].isValid());
    EXPECT_EQ(L4[2], QVariant(QStringLiteral("ab")));
    EXPECT_EQ(L4[3], QVariant(false));
    EXPECT_EQ(L4[5], QVariant(7.25));
    EXPECT_EQ(LAba.aLinhas[2][0], QVariant(QStringLiteral("sem referência")));
    EXPECT_EQ(LAba.aLinhas[2][1], QVariant(9.0));
}

TEST(Planilha, ArquivosRecusados)
{
    EXPECT_TRUE(Recusa(Fixture("entidade.xlsx")).contains(QStringLiteral("declara um tipo de documento")));
    EXPECT_TRUE(Recusa(Fixture("grande.xlsx")).contains(QStringLiteral("descompactada passaria de 256 MB")));
    TkvLimitesPlanilha LPoucasPartes;
    LPoucasPartes.iEntradas = 5;
    EXPECT_TRUE(Recusa(Fixture("manual.xlsx"), LPoucasPartes).contains(QStringLiteral("mais que as 5 aceitas")));
    TkvLimitesPlanilha LPoucasCelulas;
    LPoucasCelulas.iCelulas = 10;
    EXPECT_TRUE(Recusa(Fixture("tipos.xlsx"), LPoucasCelulas).contains(QStringLiteral("passa de 10 células")));
    EXPECT_TRUE(Recusa(Fixture("tipos.xls"), LPoucasCelulas).contains(QStringLiteral("passa de 10 células")));
    EXPECT_TRUE(Recusa(Fixture("danificada.xlsx")).contains(QStringLiteral("danificada")));
    EXPECT_TRUE(Recusa(Fixture("danificada.xls")).contains(QStringLiteral("danificada")));
    EXPECT_TRUE(Recusa(Fixture("gera-planilhas.py")).contains(QStringLiteral("não é uma planilha")));
    EXPECT_TRUE(Recusa(Fixture("nao-existe.xlsx")).contains(QStringLiteral("Não foi possível abrir")));
    try {
        TkvPlanilha::Abre(Fixture("tipos.xlsx"))->LeAba(QStringLiteral("Outra"));
        ADD_FAILURE() << "aba inexistente aceita";
    } catch (const EkvErroPlanilha &E) {
        EXPECT_STREQ(E.what(), "A planilha não tem a aba Outra.");
    }
}

QString Hostil(const char *psNome)
{
    return QStringLiteral(GXR_SOURCE_DIR "/tests/fuzz/regressoes/planilha/") + QLatin1String(psNome);
}

qint64 MemoriaVirtual()
{
    QFile LStatm(QStringLiteral("/proc/self/statm"));
    return LStatm.open(QIODevice::ReadOnly) ? LStatm.readAll().split(' ').value(0).toLongLong() * 4096 : 0;
}

// Hostile files: the cost is bounded by the cells present, the header is named in linear
// time, non-finite numbers are refused, and what libfreexl does wrong stays in the process
// that reads the .xls for us.
TEST(Planilha, ArquivosHostis)
{
    EXPECT_TRUE(Recusa(Hostil("xfd-8000-linhas.xlsx")).contains(QStringLiteral("(8001 linhas de 16384 colunas)")))
        << "one value in column XFD: the padded rows would take 4 GB";
    TkvLimitesPlanilha LPoucasCelulas;
    LPoucasCelulas.iCelulas = 100;
    EXPECT_TRUE(Recusa(Hostil("xfd-8000-linhas.xlsx"), LPoucasCelulas).contains(QStringLiteral("passa de 100 células")))
        << "rows count while reading, before anything is padded";
    const TkvAbaPlanilha LIguais = TkvPlanilha::Abre(Hostil("cabecalho-16384-iguais.xlsx"))->LeAba(QStringLiteral("Dados"));
    ASSERT_EQ(LIguais.aColunas.size(), 16384);
    EXPECT_EQ(LIguais.aColunas[1], "a_2");
    EXPECT_EQ(LIguais.aColunas[16383], "a_16384");
    EXPECT_TRUE(Recusa(Hostil("numero-inf.xlsx")).contains(QString::fromUtf8("número inválido: inf")));

    // A directory entry whose name says it is 0xFFFF bytes long; a damaged sheet that made
    // the library leak 16 MB per file even after closing it.
    for (const char *LsNome : {"xls-nome-ffff.xls", "xls-aba-danificada-vaza.xls"}) {
        const QString LsErro = Recusa(Hostil(LsNome));
        EXPECT_TRUE(LsErro.isEmpty() || LsErro.contains(QStringLiteral("danificada"))) << LsNome << ": " << LsErro.toStdString();
    }
    const qint64 LiAntes = MemoriaVirtual();
    for (int i = 0; i < 10; ++i)
        Recusa(Hostil("xls-aba-danificada-vaza.xls"));
    EXPECT_LT(MemoriaVirtual() - LiAntes, 32ll << 20) << "ten files would have left 160 MB behind";
}

// The .xls child's memory limit counts from what the program maps at the fork: a program
// that already maps gigabytes (GXR with its libraries and threads) still reads its files.
TEST(Planilha, XlsNumProgramaQueJaMapeiaMuito)
{
    constexpr std::size_t CiReserva = std::size_t(3) << 30;
    void *LpReserva = ::mmap(nullptr, CiReserva, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(LpReserva, MAP_FAILED);
    const QString LsErro = Recusa(Fixture("tipos.xls"));
    ::munmap(LpReserva, CiReserva);
    EXPECT_TRUE(LsErro.isEmpty()) << LsErro.toStdString();
}

// The model written for an import reads back: instructions with one line per field, and the
// fields as the headers of the data sheet; the name ends in ".xlsx".
TEST(Planilha, ModeloDeImportacaoLidoDeVolta)
{
    QTemporaryDir LPasta;
    const QString LsGravado = kvModeloImportacao::Grava(LPasta.filePath(QStringLiteral("modelo.xls")),
                                                        {{QStringLiteral("PSNOME"), QStringLiteral("Nome do exemplo")},
                                                         {QStringLiteral("PNVALOR"), QStringLiteral("Valor, com centavos")}});
    EXPECT_EQ(LsGravado, LPasta.filePath(QStringLiteral("modelo.xlsx")));
    auto LPlanilha = TkvPlanilha::Abre(LsGravado);
    EXPECT_EQ(LPlanilha->Abas(), (QStringList{"Instruções", "Dados Para Carga"}));
    const TkvAbaPlanilha LDados = LPlanilha->LeAba(QStringLiteral("Dados Para Carga"));
    EXPECT_EQ(LDados.aColunas, (QStringList{"PSNOME", "PNVALOR"}));
    EXPECT_TRUE(LDados.aLinhas.empty());
    const TkvAbaPlanilha LInstrucoes = LPlanilha->LeAba(QStringLiteral("Instruções"));
    EXPECT_EQ(LInstrucoes.aColunas.value(0), QStringLiteral("Recomendações"));
    ASSERT_EQ(LInstrucoes.aLinhas.size(), 7u);    // four recommendations, the tips heading, two fields
    EXPECT_EQ(LInstrucoes.aLinhas[1][0], QVariant(QStringLiteral("2 - Não deixar linhas em branco entre os dados a serem carregados")));
    EXPECT_EQ(LInstrucoes.aLinhas[4][0], QVariant(QStringLiteral("Dicas para as colunas:")));
    EXPECT_EQ(LInstrucoes.aLinhas[6], (QVariantList{QStringLiteral("PNVALOR"), QStringLiteral("Valor, com centavos")}));
}

// Automatic mapping: name prefix, "#NAME#" alternatives, one column per field, first match in
// table order, the dot kept, fields already mapped left alone.
TEST(Importacao, MapeamentoAutomatico)
{
    using kvImportacao::TCampo;
    auto LCampo = [](const char *psCampo, const char *psNomes, const QString &psPlanilha = QString()) {
        return TCampo{QString::fromUtf8(psCampo), QString::fromUtf8(psNomes), QStringLiteral("TEXT"), QString(), psPlanilha, QString()};
    };
    QList<TCampo> LaCampos = {
        LCampo("PSNOME", "#NOME#DESCRICAO#"),
        LCampo("NOMEFANTASIA", ""),
        LCampo("PSDOCUMENTO", "#DOCUMENTO#"),
        LCampo("OBS.EXTRA", ""),
        LCampo("OBSERVACAO", ""),
        LCampo("PNVALOR", "#VALOR#", QStringLiteral("Preço")),    // mapped by the user: kept
        LCampo("PDDATA", "#DATA#", kvImportacao::CsValorFixo),
    };
    kvImportacao::MapeiaColunas({"Nome", "nome", "Documento", "Obs.Extra", "Valor", "Data", "Outra"}, LaCampos);
    QStringList LaMapa;
    for (const TCampo &LCampo : LaCampos)
        LaMapa.append(LCampo.sPlanilha);
    // "Nome" takes PSNOME by its alternative; the second "nome" the next field it begins
    // (NOMEFANTASIA); "Obs.Extra" only the field with the dot; "Valor" finds no free field.
    EXPECT_EQ(LaMapa, (QStringList{"Nome", "nome", "Documento", "Obs.Extra", "", "Preço", "Data"}));
}

TEST(Importacao, ValorDaCelulaParaOTipoDoArgumento)
{
    TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
    struct TCaso {
        QVariant vCelula;
        const char *sTipo;
        QVariant vEsperado;    // invalid with sErro set: refused
        const char *sErro;
    };
    const QDateTime LMeiaNoite(QDate(2024, 2, 29), QTime(0, 0));
    const TCaso LaCasos[] = {
        {1234.5678, "NUMBER", 1234.5678, nullptr},
        {QStringLiteral("1.234,5678"), "NUMBER", QStringLiteral("1234.5678"), nullptr},
        {QStringLiteral("0.1"), "NUMBER", QStringLiteral("0.1"), nullptr},
        {QStringLiteral("12a"), "NUMBER", QVariant(), "Número inválido: 12a"},
        {QVariant(), "NUMBER", QVariant(), nullptr},
        {QStringLiteral("  "), "NUMBER", QVariant(), nullptr},
        {true, "NUMBER", 1.0, nullptr},
        {QDate(2024, 2, 29), "DATE", LMeiaNoite, nullptr},
        {QStringLiteral("29/02/2024"), "DATE", LMeiaNoite, nullptr},
        {QStringLiteral("31/02/2024"), "DATE", QVariant(), "Data inválida: 31/02/2024"},
        {45351.0, "DATE", QVariant(), "Valor não é uma data: 45351"},
        {QDateTime(QDate(2024, 1, 31), QTime(10, 15)), "DATE", QDateTime(QDate(2024, 1, 31), QTime(10, 15)), nullptr},
        {1234.5678, "TEXT", QStringLiteral("1234.5678"), nullptr},
        {123.0, "VARCHAR2", QStringLiteral("123"), nullptr},
        {QDate(2024, 2, 29), "TEXT", QStringLiteral("29/02/2024"), nullptr},
        {false, "TEXT", QStringLiteral("0"), nullptr},
        {QStringLiteral("O'Brien; --"), "TEXT", QStringLiteral("O'Brien; --"), nullptr},
    };
    for (const TCaso &LCaso : LaCasos) {
        SCOPED_TRACE(LCaso.vCelula.toString().toStdString() + " " + LCaso.sTipo);
        try {
            const QVariant LvValor = kvImportacao::ValorParaTipo(LCaso.vCelula, QLatin1String(LCaso.sTipo));
            EXPECT_EQ(LCaso.sErro, nullptr) << "aceito: " << LvValor.toString().toStdString();
            EXPECT_EQ(LvValor, LCaso.vEsperado);
        } catch (const EkvErroPlanilha &E) {
            EXPECT_STREQ(E.what(), LCaso.sErro);
        }
    }
}
