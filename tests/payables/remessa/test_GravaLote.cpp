// The remittance of a bank-file lot built from the rows the views give: the file's name, one
// payment per transaction, the form by the payee's bank, and the remittance number of a copy.
#include "FIN_Clas_CodBarras.h"
#include "gravaLotePagamento.h"

#include <gtest/gtest.h>

#include "ImprimeQt.h"
#include "InstalacaoTeste.h"

namespace {

TSPAG_LoteRemessa Lote(int piBanco, int piCodBanco)
{
    TSPAG_LoteRemessa L;
    L.iCodLote = 45;
    L.iTipoBaixa = 127;
    L.iBanco = piBanco;
    L.iCodBanco = piCodBanco;
    L.sCNPJ = QStringLiteral("11222333000181");
    L.sTitular = QStringLiteral("KOVA SERVIÇOS GERAIS LTDA");
    L.iAgencia = 4321;
    L.iConta = 12345;
    L.sContaDig = QStringLiteral("6");
    L.Endereco.Logradouro = QStringLiteral("AVENIDA PAULISTA");
    L.Endereco.Numero = 1000;
    L.Endereco.Cidade = QStringLiteral("SÃO PAULO");
    L.Endereco.CEP = 1310;
    L.Endereco.CEPComp = 100;
    L.Endereco.Estado = QStringLiteral("SP");
    return L;
}

// An instalment paid to an account of the payee's bank (register code; clearing number).
TSPAG_LoteItem Credito(qint64 piTransacao, qint64 piParcela, qint64 piCentavos, int piCodBanco = 3, int piNumero = 341)
{
    TSPAG_LoteItem p;
    p.iCodTransacao = piTransacao;
    p.iTpInscricao = 2;
    p.sNumInscricao = QStringLiteral("12345678000195");
    p.sNominal = QStringLiteral("PAPELARIA CENTRAL LTDA");
    p.iAgencia = 1234;
    p.iConta = 56789;
    p.sContaDig = QStringLiteral("0");
    p.iCodTituloVencimento = piParcela;
    p.dPagamento = QDate(2026, 12, 18);
    p.iNumeroBanco = piNumero;
    p.iCodBanco = piCodBanco;
    p.iTpPagamento = 232;
    p.iFinalidade = 5;
    p.iTotalAPagar = piCentavos;
    return p;
}

struct TPagamento {
    tsispagFORMAPAGAMENTO eForma;
    QString sReferencia;
    qint64 iValor;
    bool operator==(const TPagamento &o) const = default;
};

std::vector<TPagamento> Pagamentos(const TSISPAG240_Arquivo &pArquivo)
{
    std::vector<TPagamento> La;
    for (const auto &LLote : pArquivo.Lotes())
        for (const auto &LDetalhe : LLote->Detalhes())
            La.push_back({LLote->FormaPagamento, LDetalhe->SeuNumero, LDetalhe->ValorPagamento});
    return La;
}

TEST(TGravaLote, NomeDoArquivoNaPastaComOuSemBarraFinal)
{
    EXPECT_EQ(TdmSPAG_gravaLote::NomeArquivo(QStringLiteral("/srv/pagto"), 45), QStringLiteral("/srv/pagto/L0000045.REM"));
    EXPECT_EQ(TdmSPAG_gravaLote::NomeArquivo(QStringLiteral("/srv/pagto/"), 45), QStringLiteral("/srv/pagto/L0000045.REM"));
    EXPECT_EQ(TdmSPAG_gravaLote::NomeArquivo(QStringLiteral("/srv/pagto"), 1234567), QStringLiteral("/srv/pagto/L1234567.REM"));
}

TEST(TGravaLote, UmPagamentoPorTransacaoPelaFormaDoBancoDoFavorecido)
{
    TSPAG_LoteItem LBoleto = Credito(9, 90, 25000);
    LBoleto.iTpPagamento = 233;
    LBoleto.sCB_CODIGO = QStringLiteral("23793381286000782713695000063305810020000025000");
    const TFINCodBarras LLinha = TFINCodBarras::Create_PorRepresNumerica(LBoleto.sCB_CODIGO);
    LBoleto.sCB_CODBANCO = LLinha.CB_BANCO();
    LBoleto.sCB_CODMOEDA = LLinha.CB_MOEDA();
    LBoleto.sCB_DV = LLinha.CB_DV();
    LBoleto.sCB_FATORVENC = LLinha.CB_FATORVENC();
    LBoleto.sCB_VALOR = LLinha.CB_VALOR();
    LBoleto.sCB_CAMPOLIVRE = LLinha.CB_CAMPOLIVRE();
    // The same slip by its bar code, as the DDA scan stores it.
    TSPAG_LoteItem LDDA = LBoleto;
    LDDA.iCodTransacao = 10;
    LDDA.iCodTituloVencimento = 100;
    LDDA.sCB_CODIGO = LLinha.calcCodigoBarras();
    const std::vector<TSPAG_LoteItem> LaItens = {
        Credito(3, 31, 10000), Credito(3, 32, 5000), Credito(3, 33, 10),  // one payment of 150,10
        Credito(4, 41, 2000), Credito(4, 42, -2000),                      // sums to 0: no payment
        Credito(5, 51, 99999, 1, 1),                                       // at another bank: DOC
        Credito(6, 61, 100000, 1, 1),                                      // from 1 000,00: TED
        LBoleto, LDDA,
    };
    const auto LpArquivo = TdmSPAG_gravaLote::Monta(Lote(341, 3), LaItens, 7);
    const std::vector<TPagamento> LaEsperados = {
        {tsispagFORMAPAGAMENTO::fpCREDITOEMCONTA, QStringLiteral("GXR31"), 15010},
        {tsispagFORMAPAGAMENTO::fpDOCC, QStringLiteral("GXR51"), 99999},
        {tsispagFORMAPAGAMENTO::fpTEDOUTROTITULAR, QStringLiteral("GXR61"), 100000},
        {tsispagFORMAPAGAMENTO::fpPAGAMENTOCOBRANCAOUTROSBANCOS, QStringLiteral("GXR90"), 25000},
        {tsispagFORMAPAGAMENTO::fpPAGAMENTOCOBRANCAOUTROSBANCOS, QStringLiteral("GXR100"), 25000},
    };
    EXPECT_EQ(Pagamentos(*LpArquivo), LaEsperados);
    // The credit's lot is form "01" (header positions 12-13).
    const QList<QByteArray> LaLinhas = LpArquivo->Conteudo().split('\n');
    ASSERT_GT(LaLinhas.size(), 2);
    EXPECT_EQ(LaLinhas[1].mid(11, 2), QByteArray("01"));
    // A lot of one transaction that sums to zero, or none at all: header and trailer only.
    EXPECT_TRUE(Pagamentos(*TdmSPAG_gravaLote::Monta(Lote(341, 3), {Credito(4, 41, 0)}, 7)).empty());
}

// The installation's DOC/TED threshold: read as typed, 0 for TED only, the default otherwise.
TEST(TGravaLote, LimiteTEDDaInstalacao)
{
    TInstalacaoTeste LInstalacao;
    EXPECT_EQ(TdmSPAG_gravaLote::LimiteTED(), 100000);
    const struct {
        const char *sValor;
        qint64 iLimite;
    } CCasos[] = {{"500,00", 50000}, {"2.500,00", 250000}, {"750.50", 75050}, {"0", 0}, {"-1,00", 100000}, {"mil", 100000}};
    for (const auto &LCaso : CCasos) {
        LInstalacao.Define(QStringLiteral("Pagamentos/LimiteTED"), QLatin1String(LCaso.sValor));
        EXPECT_EQ(TdmSPAG_gravaLote::LimiteTED(), LCaso.iLimite) << LCaso.sValor;
    }
    // With 0 the writer sends 9,99 to another bank as a TED; with 500,00, 499,99 as a DOC.
    LInstalacao.Define(QStringLiteral("Pagamentos/LimiteTED"), QStringLiteral("0"));
    EXPECT_EQ(Pagamentos(*TdmSPAG_gravaLote::Monta(Lote(341, 3), {Credito(5, 51, 999, 1, 1)}, 7)).at(0).eForma,
              tsispagFORMAPAGAMENTO::fpTEDOUTROTITULAR);
    LInstalacao.Define(QStringLiteral("Pagamentos/LimiteTED"), QStringLiteral("500,00"));
    const std::vector<TPagamento> LaEsperados = {{tsispagFORMAPAGAMENTO::fpDOCC, QStringLiteral("GXR51"), 49999},
                                                 {tsispagFORMAPAGAMENTO::fpTEDOUTROTITULAR, QStringLiteral("GXR61"), 50000}};
    EXPECT_EQ(Pagamentos(*TdmSPAG_gravaLote::Monta(Lote(341, 3), {Credito(5, 51, 49999, 1, 1), Credito(6, 61, 50000, 1, 1)}, 7)),
              LaEsperados);
}

TEST(TGravaLote, CopiaComNumeroZeroNosBancos1E341)
{
    for (const auto &[LiBanco, LiCodBanco] : {std::pair{1, 1}, std::pair{341, 3}}) {
        const QByteArray LCopia = TdmSPAG_gravaLote::Monta(Lote(LiBanco, LiCodBanco), {Credito(3, 31, 100)}, 0)->Conteudo();
        const QByteArray LRemessa = TdmSPAG_gravaLote::Monta(Lote(LiBanco, LiCodBanco), {Credito(3, 31, 100)}, 7)->Conteudo();
        EXPECT_EQ(LCopia.mid(157, 9), QByteArray("000000000")) << LiBanco;
        EXPECT_EQ(LRemessa.mid(157, 9), QByteArray("000000007")) << LiBanco;
    }
}

} // namespace
