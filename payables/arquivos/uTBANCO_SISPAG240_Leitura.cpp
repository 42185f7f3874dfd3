// Reading a CNAB 240 payment file: the file header, lot headers and segments A and B.
#include "uTBANCO_SISPAG240.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Positions count from 1: Trecho(line, 8, 1) is the character at index 7. On a line that is too
// short the slice comes back shorter or empty instead of failing.
QStringView Trecho(QStringView psLinha, int piInicio, int piTamanho) {
    return psLinha.mid(piInicio - 1, piTamanho);
}

// Trailing blanks are the field's padding.
QString Texto(QStringView psLinha, int piInicio, int piTamanho) {
    QStringView LTexto = Trecho(psLinha, piInicio, piTamanho);
    while (!LTexto.isEmpty() && LTexto.back() == u' ')
        LTexto.chop(1);
    return LTexto.toString();
}

// Blanks around the number are dropped and a blank field gives 0, so optional fields need no test
// of their own: "00123" gives 123, while "12A", "-5" and "1 2" throw with the columns of the
// field.
qint64 Numero(QStringView psLinha, int piInicio, int piTamanho) {
    const QStringView LCampo = Trecho(psLinha, piInicio, piTamanho).trimmed();
    qint64 LValor = 0;
    // Eighteen digits always fit in qint64; a longer field is refused even if it is all digits.
    bool LOk = LCampo.size() <= 18;
    for (QChar c : LCampo) {
        LOk = LOk && c >= u'0' && c <= u'9';
        LValor = LValor * 10 + (c.unicode() - u'0');
    }
    if (!LOk)
        throw ESISPAG240(QStringLiteral("\"%1\" nas posições %2 a %3 não é um número")
                             .arg(LCampo).arg(piInicio).arg(piInicio + piTamanho - 1));
    return LValor;
}

// "ddmmyyyy"; blank or day "00" is no date.
QDate Data(QStringView psLinha, int piInicio) {
    // A missing date comes back as an invalid QDate, but text that is no calendar date throws:
    // "31122024" is 31 December 2024, "31022024" throws.
    const QStringView LCampo = Trecho(psLinha, piInicio, 8);
    if (LCampo.trimmed().isEmpty() || LCampo.startsWith(u"00"))
        return {};
    QDate LData;
    // The digits are checked first, so the Numero calls cannot throw with columns counted from
    // LCampo; the message below gives those of the line.
    if (LCampo.size() == 8 && std::all_of(LCampo.begin(), LCampo.end(), [](QChar c) { return c.isDigit(); }))
        LData = QDate(int(Numero(LCampo, 5, 4)), int(Numero(LCampo, 3, 2)), int(Numero(LCampo, 1, 2)));
    if (!LData.isValid())
        throw ESISPAG240(QStringLiteral("\"%1\" nas posições %2 a %3 não é uma data")
                             .arg(LCampo).arg(piInicio).arg(piInicio + 7));
    return LData;
}

} // namespace

// Loads the whole file and hands the first line to LeHeader and the others to LeLinha. A file that
// cannot be opened throws to the caller, whereas a line that cannot be read becomes a warning in
// FslAvisos and reading goes on. Lines count from 0 in those warnings, the header being 0.
TSISPAG240_Arquivo::TSISPAG240_Arquivo(const QString &psArquivo)
    : FaHeaderCtr(0, 0, 0), FaTrailerCtr(0, 9999, 9),
      FaEmpresa(std::make_unique<TSISPAG240_Empresa>()) {
    QFile LArquivo(psArquivo);
    if (!LArquivo.open(QIODevice::ReadOnly))
        throw ESISPAG240(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                             .arg(psArquivo, LArquivo.errorString()));
    const QString LTexto = DeWindows1252(LArquivo.readAll());
    CodigoArquivo = tsispagCODARQUIVO::caRetorno;
    Sequencial = 1;
    NumeroArquivo = 1;
    qsizetype LInicio = 0;
    for (int i = 0; LInicio < LTexto.size(); ++i) {
        qsizetype LFim = LTexto.indexOf(u'\n', LInicio);
        if (LFim < 0)
            LFim = LTexto.size();
        QStringView LLinha = QStringView(LTexto).mid(LInicio, LFim - LInicio);
        LInicio = LFim + 1;
        if (LLinha.endsWith(u'\r'))
            LLinha.chop(1);
        try {
            if (i == 0)
                LeHeader(LLinha);
            else
                LeLinha(LLinha, i);
        } catch (const ESISPAG240 &e) {
            FslAvisos << QStringLiteral("Problema para processar a linha %1: %2").arg(i).arg(e.Mensagem());
        }
    }
}

void TSISPAG240_Arquivo::LeHeader(QStringView psLinha) {
    // The bank selects the account columns below. A later field that throws leaves the fields
    // before it set and those after it as they were.
    const int LBanco = int(Numero(psLinha, 1, 3));
    FaHeaderCtr.Banco = FaTrailerCtr.Banco = LBanco;
    FaEmpresa->Banco = LBanco;
    FiVersaoLayout = int(Numero(psLinha, 15, 3));
    TSISPAG240_Empresa &e = *FaEmpresa;
    e.TipoInscricao = int(Numero(psLinha, 18, 1));
    e.NumInscricao = Texto(psLinha, 19, 14);
    e.CodigoConvenio = Texto(psLinha, 33, 20);
    e.Agencia = int(Numero(psLinha, 53, 5));
    e.AgenciaDig = Texto(psLinha, 58, 1);
    // Each bank places the account and its digits its own way.
    switch (LBanco) {
    case 1: case 104:
        e.Conta = Numero(psLinha, 59, 12);
        e.ContaDig = Texto(psLinha, 71, 1);
        e.Digito = Texto(psLinha, 72, 1);
        break;
    case 33:
        e.Conta = Numero(psLinha, 59, 11);
        e.ContaDig = Texto(psLinha, 70, 1);
        e.Digito = Texto(psLinha, 72, 1);
        break;
    case 237:
        e.Conta = Numero(psLinha, 59, 12);
        e.ContaDig = Texto(psLinha, 71, 1);
        break;
    // Position 71 is skipped and the digit comes from 72; as for 237, Digito stays empty.
    case 341:
        e.Conta = Numero(psLinha, 59, 12);
        e.ContaDig = Texto(psLinha, 72, 1);
        break;
    default:
        FslAvisos << QStringLiteral("Arquivo do banco <b>%1</b> ainda não validado").arg(LBanco);
        break;
    }
    e.NomeEmpresa = Texto(psLinha, 73, 30);
    FsNomeBanco = Texto(psLinha, 103, 30);
    CodigoArquivo = StrParaCodigoArquivo(Trecho(psLinha, 143, 1).toString());
    FdDataGeracao = Data(psLinha, 144);
    // Numero counts from the start of LHora here: "143005" gives 14, 30 and 5. A blank time reads
    // as midnight.
    const QStringView LHora = Trecho(psLinha, 152, 6);
    FtHoraGeracao = QTime(int(Numero(LHora, 1, 2)), int(Numero(LHora, 3, 2)), int(Numero(LHora, 5, 2)));
    FiDensidade = int(Numero(psLinha, 167, 5));
}

// Sorts a line by the record type in position 8: 1 opens a lot, 3 is a detail, of which segments A
// and B are read. Other types and segments, and lines too short to have a type, are passed over
// without a warning.
void TSISPAG240_Arquivo::LeLinha(QStringView psLinha, int piIndice) {
    const QStringView LTipo = Trecho(psLinha, 8, 1);
    const int LBanco = Banco();
    if (LTipo == QLatin1String("1")) {
        // The lot number is its place in the list, starting at 1, not the number written in the
        // line.
        auto LLote = std::make_unique<TSISPAG240_Lote>(LBanco, int(FaListaLote.size()) + 1);
        LLote->RegistroIni = piIndice;
        LLote->Operacao = Trecho(psLinha, 9, 1).toString();
        // An unknown code gives no error: these conversions fall back to tpDividendos and
        // fpCREDITOEMCONTA, the first enumerators.
        LLote->TipoPagamento = StrParaTipoPagamento(Trecho(psLinha, 10, 2).toString());
        LLote->FormaPagamento = StrParaFormaPagamento(Trecho(psLinha, 12, 2).toString());
        LLote->VersaoLayOut = int(Numero(psLinha, 14, 3));
        // Not owned: the lots share the one company held by FaEmpresa, which must outlive them.
        LLote->Empresa = FaEmpresa.get();
        if (LBanco == 104 || LBanco == 237 || LBanco == 341) {
            LLote->Informacao = Texto(psLinha, 133, 10);
            // The address goes into that shared company, so with several lots the last header read
            // prevails.
            TSISPAG240_Endereco &d = FaEmpresa->Endereco;
            d.Logradouro = Texto(psLinha, 143, 30);
            d.Numero = int(Numero(psLinha, 173, 5));
            d.Complemento = Texto(psLinha, 178, 15);
            d.Cidade = Texto(psLinha, 193, 20);
            // Eight digits split into five and three: "01310100" is read as 1310100, giving 1310
            // and 100.
            const qint64 LCEP = Numero(psLinha, 213, 8);
            d.CEP = int(LCEP / 1000);
            d.CEPComp = int(LCEP % 1000);
            d.Estado = Texto(psLinha, 221, 2);
            LLote->Ocorrencias = Texto(psLinha, 231, 10);
        }
        FaListaLote.push_back(std::move(LLote));
        // No payment is open in the new lot yet, so a B line directly after this header throws
        // instead of changing a payment of the lot before.
        FaUltimoA = nullptr;
        return;
    }
    if (LTipo != QLatin1String("3"))
        return;
    const QStringView LSegmento = Trecho(psLinha, 14, 1);
    if (LSegmento == QLatin1String("A")) {
        if (FaListaLote.empty())
            throw ESISPAG240(QStringLiteral("segmento A fora de um lote"));
        TSISPAG240_Lote &LLote = *FaListaLote.back();
        TSISPAG240_Empresa LFavorecido;
        LFavorecido.Banco = int(Numero(psLinha, 21, 3));
        LFavorecido.Agencia = int(Numero(psLinha, 24, 5));
        LFavorecido.AgenciaDig = Texto(psLinha, 29, 1);
        LFavorecido.Conta = Numero(psLinha, 30, 12);
        LFavorecido.ContaDig = Texto(psLinha, 42, 1);
        LFavorecido.Digito = Texto(psLinha, 43, 1);
        LFavorecido.NomeEmpresa = Texto(psLinha, 44, 30);
        LFavorecido.NumInscricao = Texto(psLinha, 204, 14);
        // Read whole before the detail is added, so a failing field adds nothing.
        const QDate LDtPagamento = Data(psLinha, 94);
        // Cents without a separator: "000000000012345" is 12345, that is 123,45.
        const qint64 LValor = Numero(psLinha, 120, 15);
        const QDate LDtReal = Data(psLinha, 155);
        const qint64 LValorReal = Numero(psLinha, 163, 15);
        const int LAviso = int(Numero(psLinha, 230, 1));
        TSISPAG240_Detalhe &d = LLote.AddDetalhe(LFavorecido);
        d.FormaPagamento = LLote.FormaPagamento;
        d.TipoMov = StrParaTipoMovimento(Trecho(psLinha, 15, 3).toString());
        d.SeuNumero = Texto(psLinha, 74, 20);
        d.DtPagamento = LDtPagamento;
        d.ValorPagamento = LValor;
        d.NossoNumero = Texto(psLinha, 135, 15);
        d.DtRealPagto = LDtReal;
        d.ValorRealPagto = LValorReal;
        d.Informacao = Texto(psLinha, 178, 18);
        d.CodDocumento = Texto(psLinha, 198, 6);
        d.CodFinDOC = Texto(psLinha, 218, 2);
        d.CodFinTED = Texto(psLinha, 220, 5);
        d.Aviso = LAviso;
        d.Ocorrencias = Texto(psLinha, 231, 10);
        // Kept for the B line that may follow; the detail must stay at this address until then.
        FaUltimoA = &d;
    } else if (LSegmento == QLatin1String("B")) {
        if (!FaUltimoA)
            throw ESISPAG240(QStringLiteral("segmento B sem o segmento A do seu pagamento"));
        TSISPAG240_Empresa &f = FaUltimoA->Favorecido;
        // The numbers are read into locals first, so one that throws leaves the payee unchanged.
        const int LNumero = int(Numero(psLinha, 63, 5));
        const int LCEP = int(Numero(psLinha, 118, 5));
        const int LCEPComp = int(Numero(psLinha, 123, 3));
        // Replaces the number taken from positions 204 to 217 of the A line, even when this field
        // is blank.
        f.NumInscricao = Texto(psLinha, 19, 14);
        f.Endereco.Logradouro = Texto(psLinha, 33, 30);
        f.Endereco.Numero = LNumero;
        f.Endereco.Complemento = Texto(psLinha, 68, 15);
        f.Endereco.Bairro = Texto(psLinha, 83, 15);
        f.Endereco.Cidade = Texto(psLinha, 98, 20);
        f.Endereco.CEP = LCEP;
        f.Endereco.CEPComp = LCEPComp;
        f.Endereco.Estado = Texto(psLinha, 126, 2);
    }
}
