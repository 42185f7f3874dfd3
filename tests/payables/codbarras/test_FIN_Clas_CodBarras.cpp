#include "FIN_Clas_CodBarras.h"
#include "FIN_FatorVencimento.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

#include "ImprimeQt.h"

namespace {

QString Digitos(QString psTexto) {
    return psTexto.remove(QRegularExpression(QStringLiteral("\\D")));
}

// Pins the reader's "today" for one test.
class THojeFixado {
public:
    explicit THojeFixado(const QDate &pdHoje) { FIN_FatorVencimento::DefineHoje(pdHoje); }
    ~THojeFixado() { FIN_FatorVencimento::DefineHoje(std::nullopt); }
};

QString MensagemDe(const std::function<void()> &pLeitura) {
    try {
        pLeitura();
    } catch (const EFINCodBarras &e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

TEST(Modulos, CasosDasRegras) {
    EXPECT_EQ(Modulo10(QStringLiteral("0")), 0);
    EXPECT_EQ(Modulo10(QStringLiteral("5")), 9);  // 5 × 2 = 10 counts 1 + 0
    EXPECT_EQ(Modulo10(QStringLiteral("01230067896")), 3);

    // "14": 4 × 2 + 1 × 3 = 11 (r 0); "6": 12 (r 1); "5": 10 (r 10); "1": 2 (r 2).
    struct { const char *Texto; char Modo; const char *Esperado; } LCasos[] = {
        {"14", '5', "1"}, {"14", '0', "0"}, {"14", '2', "0"}, {"14", '3', "1"},
        {"6", '0', "0"},  {"6", '1', "1"},  {"6", '2', "P"},  {"6", '3', "0"},
        {"5", '5', "1"},  {"5", '0', "1"},  {"1", '5', "9"},  {"1", '2', "9"},
        {"6", '4', "0"},  // 120 mod 11 = 10, mod 10 = 0
        {"1", '4', "9"},  // 20 mod 11 = 9
    };
    for (const auto &c : LCasos)
        EXPECT_EQ(Modulo11(QLatin1String(c.Texto), QLatin1Char(c.Modo), 9), QLatin1String(c.Esperado))
            << c.Texto << " modo " << c.Modo;
    // The weights start again at 2 after the maximum: the leading 1 weighs 3 with maximum 7
    // (r 3, digit 8) and 9 with maximum 9 (r 9, digit 2).
    EXPECT_EQ(Modulo11(QStringLiteral("10000000"), u'0', 7), QStringLiteral("8"));
    EXPECT_EQ(Modulo11(QStringLiteral("10000000"), u'0', 9), QStringLiteral("2"));
}

// Published bank slips: read from the typed line, bar code rebuilt, read again from the bar
// code, typed line rebuilt, with the clock in the slip's own year.
TEST(CodBarras, BoletosPublicadosLidosEReconstruidos) {
    struct {
        const char *Linha, *CodigoBarras;
        QDate Hoje, Vencimento;
        qint64 Centavos;
        int Banco;
        const char *Fator, *Valor, *CampoLivre;
    } LCasos[] = {
        {"00190.50095 40144.816069 06809.350314 3 37370000000100",
         "00193373700000001000500940144816060680935031", QDate(2007, 12, 1), QDate(2007, 12, 31),
         100, 1, "3737", "0000000100", "0500940144816060680935031"},
        {"23793.38128 60007.827136 95000.063305 9 75520000370000",
         "23799755200003700003381260007827139500006330", QDate(2018, 6, 1), QDate(2018, 6, 11),
         370000, 237, "7552", "0000370000", "3381260007827139500006330"},
    };
    for (const auto &c : LCasos) {
        THojeFixado LHoje(c.Hoje);
        const auto LLinha = TFINCodBarras::Create_PorRepresNumerica(QLatin1String(c.Linha));
        EXPECT_EQ(LLinha.CodBanco(), c.Banco);
        EXPECT_EQ(LLinha.CodMoeda(), 9);
        EXPECT_EQ(LLinha.DataVencimento(), c.Vencimento);
        EXPECT_EQ(LLinha.ValorTitulo(), c.Centavos);
        EXPECT_EQ(LLinha.CB_FATORVENC(), QLatin1String(c.Fator));
        EXPECT_EQ(LLinha.CB_VALOR(), QLatin1String(c.Valor));
        EXPECT_EQ(LLinha.CB_CAMPOLIVRE(), QLatin1String(c.CampoLivre));
        EXPECT_EQ(LLinha.calcCodigoBarras(), QLatin1String(c.CodigoBarras));

        const auto LCodigo = TFINCodBarras::Create(QLatin1String(c.CodigoBarras));
        EXPECT_EQ(LCodigo.DataVencimento(), c.Vencimento);
        EXPECT_EQ(LCodigo.ValorTitulo(), c.Centavos);
        EXPECT_EQ(LCodigo.CB_BANCO() + LCodigo.CB_MOEDA() + LCodigo.CB_DV() + LCodigo.CB_FATORVENC()
                      + LCodigo.CB_VALOR() + LCodigo.CB_CAMPOLIVRE(),
                  QLatin1String(c.CodigoBarras));
        EXPECT_EQ(LCodigo.calcRepresNumerica(), Digitos(QLatin1String(c.Linha)));
    }
}

TEST(CodBarras, LinhaComMascaraExtraOuFator0000) {
    const QString LNua = QStringLiteral("00190500954014481606906809350314337370000000100");
    const auto LMascara = TFINCodBarras::Create_PorRepresNumerica(
        QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    const auto LNuaLida = TFINCodBarras::Create_PorRepresNumerica(LNua);
    EXPECT_EQ(LMascara.calcRepresNumerica(), LNuaLida.calcRepresNumerica());
    // A 48th digit is ignored.
    EXPECT_EQ(TFINCodBarras::Create_PorRepresNumerica(LNua + u'7').calcRepresNumerica(), LNua);

    // Factor 0000 (general digit 8 computed apart): no due date, any date agrees.
    const QString LSemVencimento = QStringLiteral("00190500954014481606906809350314800000000000100");
    const auto LSem = TFINCodBarras::Create_PorRepresNumerica(LSemVencimento);
    EXPECT_FALSE(LSem.TemDtVencimento());
    EXPECT_EQ(LSem.FatorVencimento(), 0);
    EXPECT_EQ(LSem.calcRepresNumerica(), LSemVencimento);
    EXPECT_TRUE(TFINCodBarras::validaDtVencimento(LSemVencimento, QDate(2031, 5, 4)));

    // Value digits 0000012345 (general digit 9).
    const auto LValor = TFINCodBarras::Create_PorRepresNumerica(
        QStringLiteral("00190500954014481606906809350314937370000012345"));
    EXPECT_EQ(LValor.ValorTitulo(), 12345);
    EXPECT_DOUBLE_EQ(LValor.ValorTituloReais(), 123.45);
}

// Utility and tax bills: value kinds 6 and 7 checked with modulo 10, 8 and 9 with modulo 11.
TEST(CodBarras, ContasDeConcessionariaETributos) {
    struct { const char *Linha; qint64 Centavos; int Segmento, Tipo, Empresa; } LCasos[] = {
        {"84670000001-7 43590024020-9 02405000243-5 84221010811-9", 14359, 4, 6, 24},  // telephone
        {"83620000000-5 66780048100-0 18097565731-3 00158963608-1", 6678, 3, 6, 48},    // energy
        // A government (segment 5) line circulated as a DARF specimen; all five digits check.
        {"85890000460-9 52460179160-5 60759305086-5 83148300001-0", 4605246, 5, 8, 179},
        // Built by the layout's rules, checks by hand (weights 2-9 from the right, sum mod 11,
        // digit 11 - r, 0 for r 0 or 1):
        //   block 1 85810000001: 2+9+16+15+32 = 74, r 8 -> 3
        //   block 2 23450001202: 87, r 10 -> 1
        //   block 3 50222123456: 135, r 3 -> 8
        //   block 4 78901234567: 182, r 6 -> 5
        //   general, code without position 4: 560, r 10 -> 1
        {"85810000001-3 23450001202-1 50222123456-8 78901234567-5", 12345, 5, 8, 1},
    };
    for (const auto &c : LCasos) {
        const auto LConta = TFINCodBarras::CreateConcessionaria(QLatin1String(c.Linha));
        EXPECT_EQ(LConta.Produto(), 8);
        EXPECT_EQ(LConta.Segmento(), c.Segmento);
        EXPECT_EQ(LConta.TipoValor(), c.Tipo);
        EXPECT_EQ(LConta.Empresa(), c.Empresa);
        EXPECT_EQ(LConta.ValorTitulo(), c.Centavos) << c.Linha;
        EXPECT_FALSE(LConta.TemDtVencimento());
        EXPECT_EQ(LConta.calcRepresNumerica(), Digitos(QLatin1String(c.Linha)));
        EXPECT_TRUE(TFINCodBarras::validaDtVencimento(QLatin1String(c.Linha), QDate(2020, 1, 1)));
    }
}

TEST(CodBarras, ErrosNaOrdemDaLeitura) {
    using L = TFINCodBarras;
    const QString LBoleto = QStringLiteral("00190500954014481606906809350314337370000000100");
    const QString LModulo11 = QStringLiteral("858100000013234500012021502221234568789012345675");
    struct { std::function<void()> Leitura; const char *Mensagem; } LCasos[] = {
        {[&] { L::Create_PorRepresNumerica(LBoleto.left(46)); }, "Código de barras (repres.num) inválido"},
        // Field 2's digit changed: the general digit still passes.
        {[&] { L::Create_PorRepresNumerica(QString(LBoleto).replace(20, 1, u'0')); },
         "Dígito verificador local 2 inválido"},
        {[&] { L::Create_PorRepresNumerica(QString(LBoleto).replace(9, 1, u'0')); },
         "Dígito verificador local 1 inválido"},
        {[&] { L::Create_PorRepresNumerica(QString(LBoleto).replace(32, 1, u'4')); },
         "Dígito verificador geral inválido"},
        // A digit of field 3 and one of the value changed: the general digit fails first.
        {[&] { L::Create_PorRepresNumerica(QString(LBoleto).replace(25, 1, u'1').replace(46, 1, u'1')); },
         "Dígito verificador geral inválido"},
        {[] { L::Create(QStringLiteral("0019337370000000100050094014481606068093503")); },
         "Código de barras inválido"},
        {[] { L::Create(QStringLiteral("00194373700000001000500940144816060680935031")); },
         "Dígito verificador inválido"},
        {[&] { L::CreateConcessionaria(LBoleto); }, "Código de barras (repres.num) inválido"},
        {[] { L::CreateConcessionaria(QStringLiteral("83620000000-5 66780048100-0 18097565731-3 00158963608-2")); },
         "Dígito verificador do quarto bloco é inválido"},
        {[&] { L::CreateConcessionaria(QString(LModulo11).replace(23, 1, u'2')); },
         "Dígito verificador do segundo bloco é inválido"},
        // Value kind 5 is neither modulo 10 nor 11.
        {[] { L::CreateConcessionaria(QStringLiteral("835200000005667800481000180975657313001589636085")); },
         "Dígito verificador geral inválido"},
        {[] { L::validaDtVencimento(QStringLiteral("00190500954014481606906809350314437370000000100"), {}); },
         "Dígito verificador geral inválido"},
    };
    for (const auto &c : LCasos)
        EXPECT_EQ(MensagemDe(c.Leitura), QString::fromUtf8(c.Mensagem));
    EXPECT_FALSE(L::validaDtVencimento(LBoleto.left(46), QDate(2007, 12, 31)));
}

// The factor restarted at 1000 on 22/02/2025: a factor names the date of its cycle that lies
// near today.
TEST(CodBarras, CicloDoFatorDeVencimento) {
    const QString LFator1000 = QStringLiteral("00190.50095 40144.816069 06809.350314 1 10000000000100");
    {
        THojeFixado LHoje(QDate(2025, 3, 1));
        EXPECT_EQ(TFINCodBarras::Create_PorRepresNumerica(LFator1000).DataVencimento(), QDate(2025, 2, 22));
        EXPECT_TRUE(TFINCodBarras::validaDtVencimento(LFator1000, QDate(2025, 2, 22)));
        EXPECT_FALSE(TFINCodBarras::validaDtVencimento(LFator1000, QDate(2000, 7, 3)));
    }
    {
        THojeFixado LHoje(QDate(2001, 1, 1));
        EXPECT_EQ(TFINCodBarras::Create_PorRepresNumerica(LFator1000).DataVencimento(), QDate(2000, 7, 3));
    }
    struct { QDate Data; int Fator; } LEscritos[] = {
        {QDate(2025, 2, 21), 9999}, {QDate(2025, 2, 22), 1000}, {QDate(2025, 2, 24), 1002},
        {QDate(2032, 1, 1), 3504},  {QDate(2000, 7, 3), 1000},  {QDate(1997, 10, 8), 1},
        {QDate(), 0},
    };
    for (const auto &c : LEscritos)
        EXPECT_EQ(FIN_FatorVencimento::Fator(c.Data), c.Fator) << c.Data.toString().toStdString();
    // Window edges around 01/01/2030: 3 000 days before and 5 999 after.
    const QDate LReferencia(2030, 1, 1);
    for (int LDias : {-3000, 0, 5999}) {
        const QDate LData = LReferencia.addDays(LDias);
        EXPECT_EQ(FIN_FatorVencimento::Vencimento(FIN_FatorVencimento::Fator(LData), LReferencia), LData);
    }
    EXPECT_EQ(FIN_FatorVencimento::Vencimento(FIN_FatorVencimento::Fator(LReferencia.addDays(6000)), LReferencia),
              LReferencia.addDays(6000 - 9000));

    // The bar code of a slip dated in the new cycle carries the new factor.
    TFINCodBarras LNovo;
    LNovo.SetCodBanco(1);
    LNovo.SetCodMoeda(9);
    LNovo.SetDataVencimento(QDate(2025, 2, 24));
    LNovo.SetValorTitulo(100);
    LNovo.CampoLivre().SetCampoLivre(QStringLiteral("0500940144816060680935031"));
    EXPECT_EQ(LNovo.calcCodigoBarras().mid(5, 14), QStringLiteral("10020000000100"));
}

TEST(CodBarras, CampoLivreDoBradesco) {
    TFINCodBarras_CampoLivre LLivre;
    LLivre.SetCampoLivre(QStringLiteral("3381260007827139500006330"));
    EXPECT_EQ(LLivre.getBrdAgencia(), QStringLiteral("3381"));
    EXPECT_EQ(LLivre.getBrdCarteira(), QStringLiteral("26"));
    EXPECT_EQ(LLivre.getBrdNossoNumero(), QStringLiteral("00078271395"));
    EXPECT_EQ(LLivre.getBrdContaCorrente(), QStringLiteral("0000633"));
    // 3381: 1×2 + 8×3 + 3×4 + 3×5 = 53, r 9 -> 2; 0000633: 3×2 + 3×3 + 6×4 = 39, r 6 -> 5.
    EXPECT_EQ(LLivre.getBrdDigAgencia(), QStringLiteral("2"));
    EXPECT_EQ(LLivre.getBrdDigContaCorrente(), QStringLiteral("5"));
}

} // namespace
