/*
 * Checks how the simple value types of the NFS-e documents turn text into a number, date or string
 * and back. Most tests run a table of cases: text goes in through SetValor or a typed setter, and
 * GetValor must give the exact form the documents carry. The tests of real numbers hold a
 * TNumerosBrasileiros object, so a decimal comma leaking in from the regional settings would show
 * up as a wrong result. Where text must be refused or ignored, a value is often loaded first, to
 * tell "left alone" from "reset to zero".
 */
#include "nfs_tipo_simples.h"

#include "Funcoes_Data.h"
#include "ImprimeQt.h"
#include "kvConfiguracaoRegional.h"
#include "kvErros.h"
#include "kvXMLSeguro.h"

#include <QLocale>

#include <limits>

#include <gtest/gtest.h>

namespace {

// The workstation set to Brazilian numbers for one test, restored afterwards.
class TNumerosBrasileiros {
public:
    // Both settings are captured in the initialiser list, before the body replaces them. They are
    // separate: one is the project's own regional configuration, the other Qt's default locale,
    // and code may format numbers through either.
    TNumerosBrasileiros()
        : FoConfiguracao(TkvConfiguracaoRegional::Atual()), FoLocale(QLocale())
    {
        TkvConfiguracaoRegional::DefineAtual(TkvConfiguracaoRegional::Brasileira());
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    // Runs however the test ends, by a failed ASSERT or an exception too, so later tests in the
    // same process do not inherit the Brazilian settings.
    ~TNumerosBrasileiros()
    {
        TkvConfiguracaoRegional::DefineAtual(FoConfiguracao);
        QLocale::setDefault(FoLocale);
    }

private:
    // Held by value, since the current configuration is replaced while this object lives.
    TkvConfiguracaoRegional FoConfiguracao;
    QLocale FoLocale;
};

TEST(TNFSTipoSimples, TextoPerdeOsAcentosENadaMais)
{
    TNFSRazaoSocial loNome;
    EXPECT_FALSE(loNome.Preenchido());
    loNome.SetValor(QStringLiteral("Ação São João"));
    EXPECT_EQ(loNome.GetValor(), QStringLiteral("Acao Sao Joao"));
    // Only the accents go: case, spaces, "&" and "<b>" come back as they were, so XML escaping is
    // not done at this level.
    loNome.SetValor(QStringLiteral("ÁÃÀÂ éê í óõô ú Çç & <b>"));
    EXPECT_EQ(loNome.GetValor(), QStringLiteral("AAAA ee i ooo u Cc & <b>"));
    EXPECT_TRUE(loNome.Preenchido());
}

TEST(TNFSTipoSimples, InteiroQueNaoEhNumeroValeZero)
{
    const struct {
        QString FsTexto;
        // 64 bits wide because an NFS-e number such as 201700000000123 does not fit in 32.
        qint64 FiValor;
        QString FsEscrito;
        // In these cases a value counts as filled exactly when the number read is not zero; text
        // that is no number therefore leaves the field unfilled.
        bool FbPreenchido;
    } CCasos[] = {
        {"12a", 0, "0", false},
        {"", 0, "0", false},
        {"1,5", 0, "0", false},
        {"42", 42, "42", true},
        {"-7", -7, "-7", true},
        {"201700000000123", 201700000000123, "201700000000123", true},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.FsTexto.toStdString());
        TNFSNumeroNfse loNumero;
        // Starts from 99 so that unreadable text must be seen to overwrite the old value with
        // zero; a SetValor that merely returned early would leave 99 and fail.
        loNumero.SetAsInteger(99);
        loNumero.SetValor(lCaso.FsTexto);
        EXPECT_EQ(loNumero.AsInteger(), lCaso.FiValor);
        EXPECT_EQ(loNumero.GetValor(), lCaso.FsEscrito);
        EXPECT_EQ(loNumero.Preenchido(), lCaso.FbPreenchido);
    }
}

// The same number is written with two decimals as a value and with four as a rate, each rounded
// from the original: 0.00005 gives "0.00" and "0.0001". A negative that rounds to zero loses its
// sign, so -0.001 is "0.00" with two decimals but "-0.0010" with four.
TEST(TNFSTipoSimples, RealEscritoComPontoECasasFixas)
{
    const struct {
        double FrValor;
        QString FsValor;
        QString FsAliquota;
    } CCasos[] = {
        {1234.5, "1234.50", "1234.5000"},
        {0.05, "0.05", "0.0500"},
        {0, "0.00", "0.0000"},
        {1234567.891, "1234567.89", "1234567.8910"},
        // Halves go up on the value as typed, not on its binary neighbour below.
        {1.005, "1.01", "1.0050"},
        {0.1 + 0.2, "0.30", "0.3000"},
        {0.00005, "0.00", "0.0001"},
        {99.995, "100.00", "99.9950"},
        {-2.5, "-2.50", "-2.5000"},
        {-0.001, "0.00", "-0.0010"},
    };
    // Under these settings the decimal separator is a comma, so the expected points prove that
    // writing does not follow the region.
    TNumerosBrasileiros lBrasil;
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.FsValor.toStdString());
        TNFSValor loValor;
        loValor.SetAsFloat(lCaso.FrValor);
        EXPECT_EQ(loValor.GetValor(), lCaso.FsValor);
        TNFSAliquota loAliquota;
        loAliquota.SetAsFloat(lCaso.FrValor);
        EXPECT_EQ(loAliquota.GetValor(), lCaso.FsAliquota);
    }
}

// The documents carry "." whatever the workstation uses; a comma is no number there.
TEST(TNFSTipoSimples, RealLidoComPontoEmQualquerRegiao)
{
    TNumerosBrasileiros lBrasil;
    const struct {
        QString FsTexto;
        double FrValor;
    } CLidos[] = {{".5", 0.5}, {"1234.50", 1234.5}, {"0", 0}, {"15", 15}};
    for (const auto &lCaso : CLidos) {
        TNFSValor loValor;
        loValor.SetValor(lCaso.FsTexto);
        EXPECT_DOUBLE_EQ(loValor.AsFloat(), lCaso.FrValor) << lCaso.FsTexto.toStdString();
    }
    // "inf" and "nan" are numbers to the locale, never a value of a document.
    for (const QString &lsTexto : {QStringLiteral("12,5"), QStringLiteral("1.234,50"),
                                   QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("inf"),
                                   QStringLiteral("-INF"), QStringLiteral("nan"), QStringLiteral("1e999")}) {
        TNFSValor loValor;
        // The 7 must outlive the refusal: SetValor has to throw before it touches the stored
        // number. The empty text is refused here too, while the integer type reads it as zero, and
        // "1e999" is refused because it overflows a double.
        loValor.SetAsFloat(7);
        EXPECT_THROW(loValor.SetValor(lsTexto), EConvertError) << lsTexto.toStdString();
        EXPECT_EQ(loValor.AsFloat(), 7);
    }
    TNFSAliquota loInfinita;
    // The setter takes infinity without complaint; the refusal comes only when the value is
    // written.
    loInfinita.SetAsFloat(std::numeric_limits<double>::infinity());
    EXPECT_THROW(loInfinita.GetValor(), EConvertError) << "never written as \"i.f000\"";
}

// Short numbers are padded with zeros on the left (1310100 becomes 01310100) and long ones keep
// their first eight digits (131010000 becomes 13101000). The hyphen in "09015-000" makes it no
// number, which gives all zeros like the empty text.
TEST(TNFSTipoSimples, CepComOitoDigitos)
{
    const struct {
        QString FsTexto;
        QString FsEscrito;
    } CCasos[] = {
        {"1310100", "01310100"},
        {"131010000", "13101000"},
        {"", "00000000"},
        {"09015-000", "00000000"},
    };
    for (const auto &lCaso : CCasos) {
        TNFSCep loCep;
        loCep.SetValor(lCaso.FsTexto);
        EXPECT_EQ(loCep.GetValor(), lCaso.FsEscrito) << lCaso.FsTexto.toStdString();
    }
    // An object that was never set writes the same eight zeros.
    EXPECT_EQ(TNFSCep().GetValor(), QStringLiteral("00000000"));
}

TEST(TNFSTipoSimples, DataHoraIdaEVolta)
{
    // Single-digit month, day, minute and second are chosen so that missing zero padding would
    // show in the text.
    const TDateTime ldValor =
        Funcoes_Data::EncodeDate(2024, 3, 5) + Funcoes_Data::EncodeTime(14, 7, 9, 0);
    TNFSTipoDateTime loDataHora;
    loDataHora.SetAsDateTime(ldValor);
    EXPECT_EQ(loDataHora.GetValor(), QStringLiteral("2024-03-05T14:07:09"));

    TNFSTipoDateTime loLida;
    loLida.SetValor(loDataHora.GetValor());
    EXPECT_EQ(loLida.GetValor(), QStringLiteral("2024-03-05T14:07:09"));
    // The two are compared as day counts, where 1e-9 is less than a tenth of a millisecond: room
    // for floating-point error but not for a lost second.
    EXPECT_NEAR(loLida.AsDateTime(), ldValor, 1e-9);

    // The offset after the seconds is not read: the clock time stays as written.
    loLida.SetValor(QStringLiteral("2024-03-05T23:59:58-03:00"));
    EXPECT_EQ(loLida.GetValor(), QStringLiteral("2024-03-05T23:59:58"));

    // Empty text is accepted here and means zero; the date-only type below refuses it.
    loLida.SetValor(QString());
    EXPECT_EQ(loLida.AsDateTime(), 0);
}

// Two kinds of failure are told apart: text that does not split into numbers gets the type's own
// message, while well-formed numbers outside the calendar or clock, such as February 30 or hour
// 25, surface as EConvertError.
TEST(TNFSTipoSimples, DataHoraInvalida)
{
    const struct {
        QString FsTexto;
        bool FbMensagemPropria; // else the calendar's conversion error
    } CCasos[] = {
        {"2024-03-05", true},           // no time part
        {"2024-0a-05T10:00:00", true},
        {"abcd-03-05T10:00:00", true},
        {"2024-13-05T10:00:00", false}, // month 13
        {"2024-02-30T10:00:00", false},
        {"2024-03-05T25:00:00", false},
    };
    for (const auto &lCaso : CCasos) {
        SCOPED_TRACE(lCaso.FsTexto.toStdString());
        TNFSTipoDateTime loDataHora;
        // EConvertError is caught ahead of std::runtime_error, so a calendar error cannot be taken
        // for the type's own message even if one class derives from the other.
        try {
            loDataHora.SetValor(lCaso.FsTexto);
            ADD_FAILURE() << "aceito";
        } catch (const EConvertError &) {
            EXPECT_FALSE(lCaso.FbMensagemPropria);
        } catch (const std::runtime_error &lErro) {
            EXPECT_TRUE(lCaso.FbMensagemPropria);
            // The whole message is compared, including the space after the closing bracket.
            EXPECT_EQ(QString::fromStdString(lErro.what()),
                      "Não foi possível converter a string para datetime (" + lCaso.FsTexto
                          + ") ");
        }
    }
}

TEST(TNFSTipoSimples, DataTomaOsDezPrimeirosCaracteres)
{
    TNFSTipoDate loData;
    loData.SetValor(QStringLiteral("2023-12-31T22:10:00"));
    EXPECT_EQ(loData.GetValor(), QStringLiteral("2023-12-31"));
    // The time of 22:10 is dropped, not rounded: the result equals the bare date.
    EXPECT_EQ(loData.AsDate(), Funcoes_Data::EncodeDate(2023, 12, 31));

    // Unlike the date and time type, an impossible date such as 2023-02-29 gives the same message
    // as malformed or empty text.
    for (const QString &lsTexto : {QString(), QStringLiteral("2023-02-29"),
                                   QStringLiteral("31/12/2023")}) {
        try {
            loData.SetValor(lsTexto);
            ADD_FAILURE() << "aceito: " << lsTexto.toStdString();
        } catch (const std::runtime_error &lErro) {
            EXPECT_EQ(QString::fromStdString(lErro.what()),
                      "Não foi possível converter a string para date (" + lsTexto + ") ");
        }
    }
    // Three refusals later the first date is still there, so a failed SetValor changes nothing.
    EXPECT_EQ(loData.GetValor(), QStringLiteral("2023-12-31"));
}

TEST(TNFSTipoSimples, ValorPeloFilhoDoNo)
{
    const TkvDocumentoXML loDoc = TkvDocumentoXML::Le(
        "<r xmlns:ns2=\"urn:x\"><ns2:Numero>17</ns2:Numero><Serie>A</Serie></r>");
    TNFSNumeroRPS loNumero;
    // The child is found by its local name: "Numero" matches the element written as ns2:Numero.
    loNumero.SetValorPorXMLNodePai(loDoc.Raiz(), QStringLiteral("Numero"));
    EXPECT_EQ(loNumero.AsInteger(), 17);
    // There is no Tipo child, and the value read before stays at 17 instead of going back to zero.
    loNumero.SetValorPorXMLNodePai(loDoc.Raiz(), QStringLiteral("Tipo"));
    EXPECT_EQ(loNumero.AsInteger(), 17);
    TNFSSerieRPS loSerie;
    loSerie.SetValorPorXMLNodePai(loDoc.Raiz(), QStringLiteral("Serie"));
    EXPECT_EQ(loSerie.GetValor(), QStringLiteral("A"));
}

} // namespace
