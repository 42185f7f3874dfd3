/*
 * Builds a CNAB 240 remittance in memory and saves it. The Add methods choose a payment form, find
 * or open the lot for it and append a detail; Conteudo then totals the lots and writes file
 * header, lots and file trailer in that order, and Arquivo stores the bytes. Lots and details are
 * held by unique_ptr, so references to them survive later additions. Lots point to the paying
 * company owned by the file and details point back to their lot, so neither may outlive its owner.
 * Errors travel as ESISPAG240 and gain the name of the failing part on the way up.
 */
#include "uTBANCO_SISPAG240.h"

#include <QSaveFile>

#include "FIN_FatorVencimento.h"

#include <limits>

namespace {

// Runs pEscreve and says whose data failed (pQuem names it).
template <typename Q, typename F>
void Identificado(Q pQuem, F pEscreve) {
    // pQuem runs only after a failure, so no name is built for parts that write well. Exceptions
    // of other types pass through unchanged.
    try {
        pEscreve();
    } catch (const ESISPAG240 &e) {
        throw ESISPAG240(pQuem() + QStringLiteral(": ") + e.Mensagem());
    }
}

// Conteudo asks this before writing; the constructor itself accepts other banks too.
bool BancoGravado(int piBanco) {
    return piBanco == 1 || piBanco == 33 || piBanco == 237 || piBanco == 341;
}

// Refuses a code of the wrong length instead of padding or cutting it, since either would shift
// digits and change what is paid. The result is a view, so psCodigo must outlive its use.
QStringView CodigoVerbatim(QStringView psCodigo, int piTamanho, const char *psCampo) {
    if (psCodigo.size() != piTamanho)
        throw ESISPAG240(QStringLiteral("%1 com %2 caracteres em vez de %3")
                             .arg(QString::fromUtf8(psCampo)).arg(psCodigo.size()).arg(piTamanho));
    return psCodigo;
}

} // namespace

// ---- detail ----

TSISPAG240_Detalhe::TSISPAG240_Detalhe(TSISPAG240_Lote *paLote, int piBanco, int piLote)
    : Controle(piBanco, piLote, 3), FaLote(paLote) {}

// Without a valid pdReferencia the payment date decides the cycle, so DtPagamento has to be set
// before this call, as NovoDetalhe does for AddBoleto. Text that is not a number is passed on as
// factor 0.
void TSISPAG240_Detalhe::SetCB_FATORVENC(const QString &psFator, const QDate &pdReferencia) {
    FsCB_FATORVENC = psFator;
    DtVencimento = FIN_FatorVencimento::Vencimento(psFator.toInt(),
                                                   pdReferencia.isValid() ? pdReferencia : DtPagamento);
}

// Writes the start that all detail records share: control fields, record number in the lot and
// segment letter. The number is a parameter because a boleto writes two records from one detail.
void TSISPAG240_Detalhe::Inicio(TSISPAG240_Linha &l, int piRegistro, char16_t pcSegmento) const {
    Controle.ParaArquivo(l);
    l.Numero(piRegistro, 5, "Número do registro no lote").Literal(QStringView(&pcSegmento, 1));
}

QString TSISPAG240_Detalhe::DetalheA() const {
    QByteArray LBytes;
    EscreveA(LBytes);
    return DeWindows1252(LBytes);
}

QString TSISPAG240_Detalhe::DetalheJ() const {
    QByteArray LBytes;
    EscreveJ(LBytes);
    return DeWindows1252(LBytes);
}

QString TSISPAG240_Detalhe::DetalheO030() const {
    QByteArray LBytes;
    EscreveO(LBytes);
    return DeWindows1252(LBytes);
}

void TSISPAG240_Detalhe::Escreve(QByteArray &psDestino) const {
    using F = tsispagFORMAPAGAMENTO;
    // The form chooses the segment: account credits, cheques, DOC and TED share A, both boleto
    // forms use J, and utility bills use O.
    switch (FormaPagamento) {
    case F::fpCREDITOEMCONTA: case F::fpCHEQUE: case F::fpDOCC: case F::fpCREDITOEMPOUPANCA:
    case F::fpCREDITOEMCONTAMESMATITULARIDADE: case F::fpDOCD:
    case F::fpTEDOUTROTITULAR: case F::fpTEDMESMOTITULAR:
        EscreveA(psDestino);
        break;
    case F::fpPAGAMENTODECOBRANCAMESMOBANCO: case F::fpPAGAMENTOCOBRANCAOUTROSBANCOS:
        EscreveJ(psDestino);
        break;
    case F::fpPAGAMENTODECONCESSIONARIAS:
        EscreveO(psDestino);
        break;
    default:
        break;
    }
}

void TSISPAG240_Detalhe::EscreveA(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    Inicio(l, Registro, u'A');
    l.Literal(TipoMovimentoParaStr(TipoMov)).Zeros(3);
    Favorecido.FavorecidoDetA(l);
    // The chained calls fill the record from left to right, so their order and widths are the
    // layout itself. Of the two purpose codes AddDOCTED fills only the one that matches the form;
    // AddCreditoConta leaves both empty.
    l.Texto(SeuNumero, 20).Data(DtPagamento).Texto(TipoMoeda, 3).Zeros(15)
        .Numero(ValorPagamento, 15, "Valor do pagamento").Brancos(20).Zeros(8).Zeros(15).Brancos(20)
        .Brancos(6).Texto(Favorecido.NumInscricao, 14).Texto(CodFinDOC, 2).Texto(CodFinTED, 5)
        .Brancos(5).Numero(Aviso, 1, "Aviso ao favorecido").Brancos(10).Fim();
}

void TSISPAG240_Detalhe::EscreveJ(QByteArray &psDestino) const {
    // The bar code is put together again from its parts in bar code order, which is not the order
    // of the typed line in CB_CODIGO. The usual widths 3 + 1 + 1 + 4 + 10 + 25 give the 44
    // characters checked below.
    const QString LCodigo = CB_CODBANCO + CB_CODMOEDA + CB_DV + FsCB_FATORVENC + CB_VALOR + CB_CAMPOLIVRE;
    TSISPAG240_Linha l(psDestino);
    Inicio(l, Registro, u'J');
    l.Literal(TipoMovimentoParaStr(TipoMov)).Literal(CodigoVerbatim(LCodigo, 44, "Código de barras"))
        .Texto(Favorecido.NomeEmpresa, 30).Data(DtVencimento)
        .Numero(ValorPagamento, 15, "Valor do pagamento").Zeros(15).Zeros(15).Data(DtPagamento)
        .Numero(ValorPagamento, 15, "Valor do pagamento").Zeros(15).Texto(SeuNumero, 20).Brancos(13)
        .Brancos(7).Literal(u"09").Brancos(6).Brancos(10).Fim();
    // The second record of the same boleto takes the next number, which is why such a detail needs
    // Linhas = 2: with Registro 5 it uses 5 and 6, and the next detail starts at 7.
    Inicio(l, Registro + 1, u'J');
    l.Brancos(1).Literal(u"0052");
    // Payer first, then payee. The payer comes through the lot, so the lot's Empresa must be set
    // by now; LotePara does that.
    FaLote->Empresa->FavorecidoDetJ(l);
    Favorecido.FavorecidoDetJ(l);
    l.Literal(u"0").Zeros(15).Brancos(40).Brancos(53).Fim();
}

void TSISPAG240_Detalhe::EscreveO(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    Inicio(l, Registro, u'O');
    // AddBoleto sends here whatever is not 47 characters long, so a code of neither 47 nor 48 is
    // refused at this point, when the file is written, and not when the payment is added.
    l.Literal(TipoMovimentoParaStr(TipoMov)).Literal(CodigoVerbatim(CB_CODIGO, 48, "Código da conta de consumo"))
        .Texto(Favorecido.NomeEmpresa, 30).Data(DtPagamento).Literal(u"REA").Zeros(15)
        .Numero(ValorPagamento, 15, "Valor do pagamento").Data(DtPagamento).Zeros(15).Brancos(3)
        .Zeros(9).Brancos(3).Texto(SeuNumero, 20).Brancos(21).Brancos(15).Brancos(10).Fim();
}

// ---- lot ----

TSISPAG240_Lote::TSISPAG240_Lote(int piBanco, int piLote)
    : FaHeaderCtr(piBanco, piLote, 1), FaTrailerCtr(piBanco, piLote, 5) {}

TSISPAG240_Detalhe &TSISPAG240_Lote::AddDetalhe(const TSISPAG240_Empresa &paFavorecido) {
    // Bank and lot number are taken from the lot's header control, so the detail's records carry
    // the same pair as the header.
    auto LDetalhe = std::make_unique<TSISPAG240_Detalhe>(this, FaHeaderCtr.Banco, FaHeaderCtr.Lote);
    LDetalhe->Favorecido = paFavorecido;
    // The detail records so far, this one included (the previous detail's records follow its
    // own number).
    LDetalhe->Registro = FaListaDetalhe.empty()
                             ? 1
                             : FaListaDetalhe.back()->Registro + FaListaDetalhe.back()->Linhas;
    FaListaDetalhe.push_back(std::move(LDetalhe));
    return *FaListaDetalhe.back();
}

int TSISPAG240_Lote::Registros() const {
    // Starts with the lot's header and trailer: three boletos of two records each give 2 + 6 = 8.
    int LRegistros = 2;
    for (const auto &d : FaListaDetalhe)
        LRegistros += d->Linhas;
    return LRegistros;
}

qint64 TSISPAG240_Lote::ValorTotal() const {
    // The check below subtracts from the maximum instead of adding first, so with amounts that are
    // not negative the test itself cannot overflow.
    qint64 LTotal = 0;
    for (const auto &d : FaListaDetalhe) {
        // Saturates: a sum this large fails its field's width anyway.
        if (d->ValorPagamento > std::numeric_limits<qint64>::max() - LTotal)
            return std::numeric_limits<qint64>::max();
        LTotal += d->ValorPagamento;
    }
    return LTotal;
}

void TSISPAG240_Lote::Header(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    FaHeaderCtr.ParaArquivo(l);
    l.Texto(Operacao, 1).Literal(TipoPagamentoParaStr(TipoPagamento)).Literal(FormaPagamentoParaStr(FormaPagamento))
        .Numero(VersaoLayOut, 3, "Versão do layout do lote").Brancos(1);
    Empresa->EmpresaParaLote(l);
    l.Literal(FinalidadeLoteParaStr(FinalidadeLote)).Texto(Informacao, 38);
    Empresa->Endereco.ParaEmpresa(l);
    l.Brancos(8).Brancos(10).Fim();
}

void TSISPAG240_Lote::Trailer(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    FaTrailerCtr.ParaArquivo(l);
    // The total has 18 columns. The saturated value of ValorTotal has 19 digits, so it is rejected
    // here and never written as a plausible amount.
    l.Brancos(9).Numero(Registros(), 6, "Quantidade de registros do lote")
        .Numero(ValorTotal(), 18, "Valor total do lote").Zeros(18).Zeros(6).Brancos(165).Brancos(10).Fim();
}

QString TSISPAG240_Lote::Lote() const {
    QByteArray LBytes;
    Escreve(LBytes);
    return DeWindows1252(LBytes);
}

// Appends straight to psDestino, so an exception leaves the records written so far in it. Conteudo
// and Lote pass a local buffer, which is dropped in that case.
void TSISPAG240_Lote::Escreve(QByteArray &psDestino) const {
    const auto LLote = [this] { return QStringLiteral("Lote %1").arg(NumeroLote()); };
    Identificado(LLote, [&] { Header(psDestino); });
    for (const auto &d : FaListaDetalhe)
        Identificado([&] { return QStringLiteral("Pagamento \"%1\" a %2").arg(d->SeuNumero, d->Favorecido.NomeEmpresa); },
                     [&] { d->Escreve(psDestino); });
    Identificado(LLote, [&] { Trailer(psDestino); });
}

// ---- file ----

TSISPAG240_Arquivo::TSISPAG240_Arquivo(int piBanco)
    : FaHeaderCtr(piBanco, 0, 0), FaTrailerCtr(piBanco, 9999, 9),
      FaEmpresa(std::make_unique<TSISPAG240_Empresa>()), FiDensidade(1600) {
    // The company carries the paying bank as well: AddCreditoConta copies it to the payee, and
    // AddBoleto compares the bar code's bank with it.
    FaEmpresa->Banco = piBanco;
    SetGeracao(QDateTime::currentDateTime());
    // For other banks the name stays empty.
    switch (piBanco) {
    case 237: FsNomeBanco = QStringLiteral("BRADESCO"); break;
    case 341: FsNomeBanco = QStringLiteral("ITAU"); break;
    case 33: FsNomeBanco = QStringLiteral("SANTANDER"); break;
    case 1: FsNomeBanco = QStringLiteral("BANCO DO BRASIL"); break;
    default: break;
    }
}

// Drops the milliseconds, so Geracao() returns whole seconds.
void TSISPAG240_Arquivo::SetGeracao(const QDateTime &pdGeracao) {
    FdDataGeracao = pdGeracao.date();
    FtHoraGeracao = QTime(pdGeracao.time().hour(), pdGeracao.time().minute(), pdGeracao.time().second());
}

QString TSISPAG240_Arquivo::TituloAvisos() {
    return QStringLiteral("Leitura de arquivo SISPAG 240");
}

QString TSISPAG240_Arquivo::VersaoLayOutStr() const {
    TSISPAG240_Linha l;
    // Both branches yield three characters, so the columns after the version in the file header do
    // not move.
    if (Banco() == 33 || Banco() == 237)
        l.Brancos(3);
    else
        l.Numero(FiVersaoLayout, 3, "Versão do layout");
    return l.Resultado();
}

TSISPAG240_Lote &TSISPAG240_Arquivo::LotePara(tsispagFORMAPAGAMENTO pForma,
                                              tsispagTIPOPAGAMENTO pTipo, int piVersao) {
    using T = tsispagTIPOPAGAMENTO;
    // A lot is reused when its form matches and its type is either of the two used here, even if
    // that differs from pTipo. So pTipo and piVersao count only when a new lot is opened: a second
    // TED of the same form joins the first one's lot.
    for (const auto &l : FaListaLote)
        if (l->Operacao == QLatin1String("C")
            && (l->TipoPagamento == T::tpFornecedores || l->TipoPagamento == T::tpDiversos)
            && l->FormaPagamento == pForma)
            return *l;
    // Lots are numbered from 1 in the order they are opened: with two present, the next is 3.
    auto LLote = std::make_unique<TSISPAG240_Lote>(Banco(), int(FaListaLote.size()) + 1);
    LLote->TipoPagamento = pTipo;
    LLote->FormaPagamento = pForma;
    LLote->VersaoLayOut = piVersao;
    // A pointer and not a copy, so changes made through Empresa() after payments were added still
    // reach the lot headers.
    LLote->Empresa = FaEmpresa.get();
    FaListaLote.push_back(std::move(LLote));
    return *FaListaLote.back();
}

TSISPAG240_Detalhe &TSISPAG240_Arquivo::NovoDetalhe(TSISPAG240_Lote &paLote,
                                                    const TSISPAG240_Empresa &paFavorecido,
                                                    const QString &psCodDocumento,
                                                    const QDate &pdDtPagamento, qint64 pfValor) {
    TSISPAG240_Detalhe &LDetalhe = paLote.AddDetalhe(paFavorecido);
    // The detail keeps its own copy of the form, and Escreve picks the segment from that copy, not
    // from the lot.
    LDetalhe.FormaPagamento = paLote.FormaPagamento;
    LDetalhe.SeuNumero = psCodDocumento;
    LDetalhe.DtPagamento = pdDtPagamento;
    LDetalhe.ValorPagamento = pfValor;
    return LDetalhe;
}

namespace {

// Fills only the identity; the account fields keep their defaults unless DefineConta follows.
// AddBoleto uses it this way, as a boleto has no payee account.
TSISPAG240_Empresa Favorecido(int piTipoInscricao, const QString &psNumInscricao, const QString &psNome) {
    TSISPAG240_Empresa LFavorecido;
    LFavorecido.TipoInscricao = piTipoInscricao;
    LFavorecido.NumInscricao = psNumInscricao;
    LFavorecido.NomeEmpresa = psNome;
    return LFavorecido;
}

void DefineConta(TSISPAG240_Empresa &paFavorecido, int piBanco, int piAgencia,
                 const QString &psAgenciaDig, qint64 piConta, const QString &psContaDig,
                 const QString &psDigito) {
    paFavorecido.Banco = piBanco;
    paFavorecido.Agencia = piAgencia;
    paFavorecido.AgenciaDig = psAgenciaDig;
    paFavorecido.Conta = piConta;
    paFavorecido.ContaDig = psContaDig;
    paFavorecido.Digito = psDigito;
}

} // namespace

void TSISPAG240_Arquivo::AddCreditoConta(int piTipoInscricao, const QString &psNumInscricao,
                                         const QString &psNome, int piAgencia,
                                         const QString &psAgenciaDig, qint64 piConta,
                                         const QString &psContaDig, const QString &psDigito,
                                         const QString &psCodDocumento,
                                         const QDate &pdDtPagamento, qint64 pfValor) {
    TSISPAG240_Lote &LLote = LotePara(tsispagFORMAPAGAMENTO::fpCREDITOEMCONTA,
                                      tsispagTIPOPAGAMENTO::tpDiversos, 40);
    TSISPAG240_Empresa LFavorecido = Favorecido(piTipoInscricao, psNumInscricao, psNome);
    // The payee's bank is the paying bank, as this form credits an account in the same bank.
    DefineConta(LFavorecido, FaEmpresa->Banco, piAgencia, psAgenciaDig, piConta, psContaDig, psDigito);
    NovoDetalhe(LLote, LFavorecido, psCodDocumento, pdDtPagamento, pfValor);
}

void TSISPAG240_Arquivo::AddDOCTED(int piTipoInscricao, const QString &psNumInscricao,
                                   const QString &psNome, int piCodBanco, int piAgencia,
                                   const QString &psAgenciaDig, qint64 piConta,
                                   const QString &psContaDig, const QString &psDigito,
                                   const QString &psCodDocumento, const QDate &pdDtPagamento,
                                   qint64 pfValor, int piFinalidade) {
    // The form is fixed now, from the amount, the owner and the limit, so LimiteTED and the
    // company's NumInscricao must be set before payments are added. The numbers are compared as
    // text: the same one with and without punctuation counts as two owners.
    const tsispagFORMAPAGAMENTO LForma = FormaDOCTED(pfValor, psNumInscricao == FaEmpresa->NumInscricao, LimiteTED);
    TSISPAG240_Lote &LLote = LotePara(LForma, tsispagTIPOPAGAMENTO::tpDiversos, 40);
    TSISPAG240_Empresa LFavorecido = Favorecido(piTipoInscricao, psNumInscricao, psNome);
    DefineConta(LFavorecido, piCodBanco, piAgencia, psAgenciaDig, piConta, psContaDig, psDigito);
    TSISPAG240_Detalhe &LDetalhe = NovoDetalhe(LLote, LFavorecido, psCodDocumento, pdDtPagamento, pfValor);
    const bool LDOC = LForma == tsispagFORMAPAGAMENTO::fpDOCC || LForma == tsispagFORMAPAGAMENTO::fpDOCD;
    (LDOC ? LDetalhe.CodFinDOC : LDetalhe.CodFinTED) = QString::number(piFinalidade);
}

void TSISPAG240_Arquivo::AddBoleto(int piTipoInscricao, const QString &psNumInscricao,
                                   const QString &psNome, const QString &psCodDocumento,
                                   const QString &psCB_CODBANCO, const QString &psCB_CODMOEDA,
                                   const QString &psCB_DV, const QString &psCB_FATORVENC,
                                   const QString &psCB_VALOR, const QString &psCB_CAMPOLIVRE,
                                   const QString &PSCB_CODIGO, const QDate &pdDtPagamento,
                                   qint64 pfValor) {
    using F = tsispagFORMAPAGAMENTO;
    const bool LBoleto = PSCB_CODIGO.size() == 47;
    // The bank of the bar code ("001") against the paying bank (1), compared as numbers.
    const F LForma = !LBoleto ? F::fpPAGAMENTODECONCESSIONARIAS
                     : psCB_CODBANCO.toInt() == FaEmpresa->Banco ? F::fpPAGAMENTODECOBRANCAMESMOBANCO
                                                                 : F::fpPAGAMENTOCOBRANCAOUTROSBANCOS;
    // Bank 237 opens its lots with another type and layout version; the other banks share one
    // pair.
    const bool LBradesco = Banco() == 237;
    TSISPAG240_Lote &LLote = LotePara(LForma,
                                      LBradesco ? tsispagTIPOPAGAMENTO::tpFornecedores
                                                : tsispagTIPOPAGAMENTO::tpDiversos,
                                      LBradesco ? 40 : 30);
    TSISPAG240_Detalhe &LDetalhe = NovoDetalhe(LLote, Favorecido(piTipoInscricao, psNumInscricao, psNome),
                                               psCodDocumento, pdDtPagamento, pfValor);
    // The whole code and its parts are both kept: EscreveO writes CB_CODIGO, while EscreveJ uses
    // the parts.
    LDetalhe.CB_CODIGO = PSCB_CODIGO;
    LDetalhe.CB_CODBANCO = psCB_CODBANCO;
    LDetalhe.CB_CODMOEDA = psCB_CODMOEDA;
    LDetalhe.CB_DV = psCB_DV;
    LDetalhe.SetCB_FATORVENC(psCB_FATORVENC);
    LDetalhe.CB_VALOR = psCB_VALOR;
    LDetalhe.CB_CAMPOLIVRE = psCB_CAMPOLIVRE;
    // Must be set before another detail joins the lot, because AddDetalhe numbers it from this
    // one's Registro + Linhas.
    if (LBoleto)
        LDetalhe.Linhas = 2;
}

void TSISPAG240_Arquivo::Header(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    FaHeaderCtr.ParaArquivo(l);
    l.Brancos(6).Literal(VersaoLayOutStr());
    FaEmpresa->EmpresaParaLote(l);
    l.Texto(FsNomeBanco, 30).Brancos(10).Literal(CodigoArquivoParaStr(CodigoArquivo)).Data(FdDataGeracao)
        .Hora(FtHoraGeracao);
    // Each branch fills 14 columns, 6 + 8 or 9 + 5, so the blanks that follow end the line at the
    // same width for every bank.
    switch (Banco()) {
    case 33: l.Numero(NumeroArquivo, 6, "Número da remessa").Literal(u"06000000"); break;
    case 237: l.Numero(NumeroArquivo, 6, "Número da remessa").Literal(u"08901600"); break;
    default: l.Numero(NumeroArquivo, 9, "Número da remessa").Literal(u"00000"); break;
    }
    l.Brancos(69).Fim();
}

void TSISPAG240_Arquivo::Trailer(QByteArray &psDestino) const {
    TSISPAG240_Linha l(psDestino);
    FaTrailerCtr.ParaArquivo(l);
    // FiTotalRegistros is only read here, so Conteudo has to total the lots before it calls this.
    l.Brancos(9).Numero(qint64(FaListaLote.size()), 6, "Quantidade de lotes")
        .Numero(FiTotalRegistros, 6, "Quantidade de registros do arquivo").Zeros(6).Brancos(205).Fim();
}

QByteArray TSISPAG240_Arquivo::Conteudo() {
    if (!BancoGravado(Banco()))
        throw ESISPAG240(QStringLiteral("O arquivo de pagamentos do banco %1 não é gerado: só os "
                                        "bancos 1, 33, 237 e 341")
                             .arg(Banco()));
    // Starts again on each call, so a repeated Conteudo does not add to old totals. The 2 stands
    // for the file's header and trailer: one lot with three boletos gives 2 + 8 = 10 records.
    FiTotalRegistros = 2;
    FfValorTotal = 0;
    for (const auto &l : FaListaLote) {
        FiTotalRegistros += l->Registros();
        FfValorTotal += l->ValorTotal();
    }
    QByteArray LBytes;
    // A line takes 240 characters plus CR LF, one byte per character in Windows-1252: 10 records
    // reserve 2420 bytes.
    LBytes.reserve(qsizetype(FiTotalRegistros) * 242);
    Identificado([] { return QStringLiteral("Empresa pagadora"); }, [&] { Header(LBytes); });
    for (const auto &l : FaListaLote)
        l->Escreve(LBytes);
    Identificado([] { return QStringLiteral("Arquivo"); }, [&] { Trailer(LBytes); });
    return LBytes;
}

void TSISPAG240_Arquivo::Arquivo(const QString &psNomeArquivo) {
    // Built in full before the file is opened, so a payment that cannot be written leaves the disk
    // untouched.
    const QByteArray LBytes = Conteudo();
    QSaveFile LArquivo(psNomeArquivo);
    // The steps stop at the first failure, and a short write counts as one. Without commit,
    // QSaveFile discards its temporary file and the target is not replaced.
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(LBytes) != LBytes.size()
        || !LArquivo.commit())
        throw ESISPAG240(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                             .arg(psNomeArquivo, LArquivo.errorString()));
}
