/*
 * Turns a payment lot in the database into a TSISPAG240_Arquivo. LeLote and LeItens read the two
 * views through the shared helper Consulta, Monta groups the items into payments and fills the
 * model, and the model then yields bytes (Conteudo) or writes a file (gravarLote). No state is
 * kept between calls. Monta depends on the order in which LeItens returns its rows, so the two
 * must change together.
 */
#include "gravaLotePagamento.h"

#include "FIN_Clas_CodBarras.h"
#include "KOVAOracle.h"
#include "kvCentavos.h"
#include "kvConfiguracaoInstalacao.h"

#include <QDir>
#include <QSaveFile>

QString TdmSPAG_gravaLote::NomeArquivo(const QString &psPasta, int piCodLote)
{
    // Seven is a minimum width: lot 45 gives L0000045.REM, while 12345678 keeps its eight digits.
    return QDir(psPasta).filePath(QStringLiteral("L%1.REM").arg(piCodLote, 7, 10, QLatin1Char('0')));
}

qint64 TdmSPAG_gravaLote::LimiteTED()
{
    const QString LsValor = TkvConfiguracaoInstalacao::Valor(QStringLiteral("Pagamentos"), QStringLiteral("LimiteTED")).trimmed();
    // The Brazilian form is tried first and the plain decimal form only when that fails, so a text
    // that both could read follows the first.
    std::optional<TkvCentavos> LValor = TkvCentavos::DeTexto(LsValor);
    if (!LValor)
        LValor = TkvCentavos::DeDecimal(LsValor);
    // Zero is a valid setting and is kept; a negative amount falls back to the default just as an
    // unreadable one does.
    return LValor && LValor->Centavos() >= 0 ? LValor->Centavos() : CiLimiteTEDPadrao;
}

std::unique_ptr<TSISPAG240_Arquivo> TdmSPAG_gravaLote::Monta(const TSPAG_LoteRemessa &pLote,
                                                           const std::vector<TSPAG_LoteItem> &paItens,
                                                           qint64 piNumeroArquivo, const QDateTime &pdGeracao)
{
    auto LpArquivo = std::make_unique<TSISPAG240_Arquivo>(pLote.iBanco);
    LpArquivo->LimiteTED = LimiteTED();
    // With the default, invalid date the model keeps the generation time it already has.
    if (pdGeracao.isValid())
        LpArquivo->SetGeracao(pdGeracao);
    TSISPAG240_Empresa &LEmpresa = LpArquivo->Empresa();
    LEmpresa.TipoInscricao = 2;
    LEmpresa.NumInscricao = pLote.sCNPJ;
    LEmpresa.CodigoConvenio = pLote.sConvenio;
    LEmpresa.Banco = pLote.iBanco;
    LEmpresa.Agencia = pLote.iAgencia;
    LEmpresa.AgenciaDig = pLote.sAgenciaDig;
    LEmpresa.Conta = pLote.iConta;
    LEmpresa.ContaDig = pLote.sContaDig;
    if (pLote.iBanco != 33)
        LEmpresa.Digito = pLote.sContaDig;
    LEmpresa.NomeEmpresa = pLote.sTitular;
    LEmpresa.Endereco = pLote.Endereco;
    LpArquivo->CodigoArquivo = tsispagCODARQUIVO::caRemessa;
    LpArquivo->NumeroArquivo = piNumeroArquivo;
    LpArquivo->Sequencial = 0;

    // Adds one payment to the model. p is the first instalment of its transaction and supplies the
    // payee, account, date, bar code and reference; the later instalments count only through
    // piValor, the sum in cents.
    const auto Emite = [&](const TSPAG_LoteItem &p, qint64 piValor) {
        if (piValor <= 0)
            return;
        const QString LsReferencia = QStringLiteral("GXR") + QString::number(p.iCodTituloVencimento);
        if (p.iTpPagamento == 232) {
            // The comparison uses the bank register's codes on both sides, not clearing numbers.
            // The clearing number, iNumeroBanco, is passed only to AddDOCTED, as the credit stays
            // within the paying bank.
            if (p.iCodBanco == pLote.iCodBanco)
                LpArquivo->AddCreditoConta(p.iTpInscricao, p.sNumInscricao, p.sNominal, p.iAgencia, p.sAgenciaDig, p.iConta,
                                           p.sContaDig, p.sDigito, LsReferencia, p.dPagamento, piValor);
            else
                LpArquivo->AddDOCTED(p.iTpInscricao, p.sNumInscricao, p.sNominal, p.iNumeroBanco, p.iAgencia, p.sAgenciaDig,
                                     p.iConta, p.sContaDig, p.sDigito, LsReferencia, p.dPagamento, piValor, p.iFinalidade);
        } else {
            // A slip's bar code (the DDA scan's) goes as its typed line, which tells it from a
            // utility bill.
            QString LsCodigo = p.sCB_CODIGO;
            // Only a 44-character code not starting with 8 is converted. A utility bill's code,
            // which starts with 8, and a code of another length, such as a line already typed in
            // full, go unchanged.
            if (LsCodigo.size() == 44 && !LsCodigo.startsWith(QLatin1Char('8')))
                LsCodigo = TFINCodBarras::Create(LsCodigo, p.dPagamento).calcRepresNumerica();
            LpArquivo->AddBoleto(p.iTpInscricao, p.sNumInscricao, p.sNominal, LsReferencia, p.sCB_CODBANCO, p.sCB_CODMOEDA,
                                 p.sCB_DV, p.sCB_FATORVENC, p.sCB_VALOR, p.sCB_CAMPOLIVRE, LsCodigo, p.dPagamento,
                                 piValor);
        }
    };
    // Points into paItens, which does not change during the loop, so the first instalment needs no
    // copy.
    const TSPAG_LoteItem *LpPrimeiro = nullptr;
    qint64 LiValor = 0;
    for (const TSPAG_LoteItem &LItem : paItens) {
        // A change of transaction closes the previous group, so rows of one transaction must be
        // adjacent. Rows of transactions 7, 7 and 9 with 1000, 500 and 200 cents give a payment of
        // 1500 for 7 and one of 200 for 9. If the rows came as 7, 9, 7, transaction 7 would be
        // paid in two parts.
        if (!LpPrimeiro || LItem.iCodTransacao != LpPrimeiro->iCodTransacao) {
            if (LpPrimeiro)
                Emite(*LpPrimeiro, LiValor);
            LpPrimeiro = &LItem;
            LiValor = 0;
        }
        LiValor += LItem.iTotalAPagar;
    }
    // The loop emits a group only when the next one begins, so the last is emitted here; an empty
    // lot has none.
    if (LpPrimeiro)
        Emite(*LpPrimeiro, LiValor);
    return LpArquivo;
}

namespace {

int Inteiro(const TkvOracleQuery &pQ, const char *psCampo)
{
    // A null or non-numeric value converts to 0, so a missing number raises no error here.
    return pQ.Field(QLatin1String(psCampo)).toInt();
}

QString Texto(const TkvOracleQuery &pQ, const char *psCampo)
{
    // Trimming matters for fields that are compared or measured later, such as the bar code whose
    // length Monta tests.
    return pQ.FieldAsString(QLatin1String(psCampo)).trimmed();
}

// The rows of a lot's view, the lot bound.
std::unique_ptr<TkvOracleQuery> Consulta(TkvOracleSession &pSessao, const QString &psSQL, int piCodLote)
{
    auto Q = std::make_unique<TkvOracleQuery>();
    Q->SetSession(&pSessao);
    Q->SetSQL(psSQL);
    Q->DeclareVariable(QStringLiteral("CODLOTE"));
    Q->SetVariable(QStringLiteral("CODLOTE"), piCodLote);
    Q->Execute();
    return Q;
}

} // namespace

TSPAG_LoteRemessa TdmSPAG_gravaLote::LeLote(TkvOracleSession &pSessao, int piCodLote)
{
    const auto LpQ = Consulta(pSessao, QStringLiteral("SELECT a.* FROM vw_fin_lotepagto a WHERE a.CodLote = :CODLOTE"), piCodLote);
    // Q only refers to the query; LpQ owns it and must live until the last field is read.
    const TkvOracleQuery &Q = *LpQ;
    if (Q.Eof())
        throw ESISPAG240(QStringLiteral("Lote %1 não encontrado.").arg(piCodLote));
    TSPAG_LoteRemessa L;
    L.iCodLote = piCodLote;
    L.iCodConta = Inteiro(Q, "CODCONTA");
    L.iTipoBaixa = Inteiro(Q, "CONSTIPOBAIXA");
    L.iCodBanco = Inteiro(Q, "V_CODBANCO");
    L.iBanco = Inteiro(Q, "V_BANCO");
    L.sCNPJ = Texto(Q, "V_CNPJ");
    L.sConvenio = Texto(Q, "CODIGOCONVENIO");
    L.sTitular = Texto(Q, "V_TITULARCONTA");
    L.iAgencia = Inteiro(Q, "V_AGENCIA");
    L.sAgenciaDig = Texto(Q, "V_AGENCIADIG");
    // Account numbers are read as 64 bits because they can exceed the range of an int.
    L.iConta = Q.Field(QStringLiteral("V_CONTANUMERO")).toLongLong();
    L.sContaDig = Texto(Q, "V_CONTADIGITO");
    L.Endereco.Logradouro = Texto(Q, "V_ENDERECO");
    // Read as text and then converted, so a number such as "S/N" becomes 0.
    L.Endereco.Numero = Texto(Q, "V_NUMERO").toInt();
    L.Endereco.Complemento = Texto(Q, "V_COMPLEMENTO");
    L.Endereco.Cidade = Texto(Q, "V_CIDADE");
    L.Endereco.Bairro = Texto(Q, "V_BAIRRO");
    const QString LsCEP = Texto(Q, "V_CEP");
    L.Endereco.CEP = LsCEP.left(5).toInt();
    // The split is by position and counts on eight digits with no hyphen: 01310100 gives CEP 1310
    // and CEPComp 100. Leading zeros are lost in the integers.
    L.Endereco.CEPComp = LsCEP.mid(5, 3).toInt();
    L.Endereco.Estado = Texto(Q, "V_UF");
    L.sPastaRemessa = Texto(Q, "V_PASTAREMESSA");
    return L;
}

std::vector<TSPAG_LoteItem> TdmSPAG_gravaLote::LeItens(TkvOracleSession &pSessao, int piCodLote)
{
    // Ordering by transaction first is what Monta's grouping needs. The second key makes the
    // instalment with the lowest code the first of its group, and so the one named in the
    // payment's reference.
    const auto LpQ = Consulta(pSessao,
                              QStringLiteral("SELECT a.* FROM vw_fin_lotepagtotrans a WHERE a.CodLote = :CODLOTE "
                                             "ORDER BY a.CodTransacao, a.CodTituloVencimento"),
                              piCodLote);
    TkvOracleQuery &Q = *LpQ;
    std::vector<TSPAG_LoteItem> LaItens;
    for (; !Q.Eof(); Q.Next()) {
        TSPAG_LoteItem p;
        p.iCodTransacao = Q.Field(QStringLiteral("CODTRANSACAO")).toLongLong();
        p.iTpInscricao = Inteiro(Q, "V_TPINSCRICAO");
        p.sNumInscricao = Texto(Q, "V_NUMINSCRICAO");
        p.sNominal = Texto(Q, "NOMINAL");
        p.iAgencia = Inteiro(Q, "AGENCIA");
        p.sAgenciaDig = Texto(Q, "AGENCIADIG");
        p.iConta = Q.Field(QStringLiteral("CONTA")).toLongLong();
        p.sContaDig = Texto(Q, "CONTADIG");
        p.sDigito = Texto(Q, "DIGITO");
        p.iCodTituloVencimento = Q.Field(QStringLiteral("CODTITULOVENCIMENTO")).toLongLong();
        p.dPagamento = Q.Field(QStringLiteral("DTPAGAMENTO")).toDate();
        p.iNumeroBanco = Inteiro(Q, "V_NUMEROBANCO");
        p.iCodBanco = Inteiro(Q, "CODBANCO");
        p.iTpPagamento = Inteiro(Q, "CONSTPPAGAMENTO");
        p.iFinalidade = Inteiro(Q, "CODFINALIDADE");
        p.sCB_CODBANCO = Texto(Q, "CB_CODBANCO");
        p.sCB_CODMOEDA = Texto(Q, "CB_CODMOEDA");
        p.sCB_DV = Texto(Q, "CB_DV");
        p.sCB_FATORVENC = Texto(Q, "CB_FATORVENC");
        p.sCB_VALOR = Texto(Q, "CB_VALOR");
        p.sCB_CAMPOLIVRE = Texto(Q, "CB_CAMPOLIVRE");
        p.sCB_CODIGO = Texto(Q, "CB_CODIGO");
        // The amount travels as decimal text straight to whole cents, with no floating point in
        // between, so sums stay exact.
        const auto LValor = TkvCentavos::DeDecimal(Q.FieldAsDecimalText(Q.FieldIndex(QStringLiteral("TOTALAPAGAR"))));
        // An unreadable amount stops the whole reading; skipping the row would pay the transaction
        // short without notice.
        if (!LValor)
            throw ESISPAG240(QStringLiteral("Parcela %1 sem valor a pagar.").arg(p.iCodTituloVencimento));
        p.iTotalAPagar = LValor->Centavos();
        LaItens.push_back(std::move(p));
    }
    return LaItens;
}

QByteArray TdmSPAG_gravaLote::Conteudo(TkvOracleSession &pSessao, int piCodLote, qint64 piNumeroArquivo,
                                       const QDateTime &pdGeracao)
{
    // The number is the caller's and none is requested here, so producing the bytes again does not
    // advance the account's numbering. The temporary model lives until the end of the statement,
    // long enough for Conteudo.
    return Monta(LeLote(pSessao, piCodLote), LeItens(pSessao, piCodLote), piNumeroArquivo, pdGeracao)->Conteudo();
}

QString TdmSPAG_gravaLote::gravarLote(TkvOracleSession &pSessao, int piCodLote, int piNumeroArquivo,
                                      const QString &psPasta, const QDateTime &pdGeracao)
{
    const QString LsNome = NomeArquivo(psPasta, piCodLote);
    // Writes directly under the final name and changes nothing in the database: there is no
    // approval and no commit here.
    Monta(LeLote(pSessao, piCodLote), LeItens(pSessao, piCodLote), piNumeroArquivo, pdGeracao)->Arquivo(LsNome);
    return LsNome;
}
