/*
 * Turns the values of a payment file into fixed-width fields and back. Codes are looked up in
 * tables indexed by enumerator value. Parties, addresses and record prefixes write themselves as
 * chained calls on a TSISPAG240_Linha, which appends Windows-1252 bytes to a caller's buffer or to
 * its own; a second form of each returns the same fields as a string. Fields must be appended in
 * column order, since a line knows only its length, which Fim checks before the next line can
 * start.
 */
#include "uTBANCO_SISPAG240_tipos.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The position in a table is the numeric value of the enumerator, so a code added or moved here
// needs the same change in the enumeration: "20" at index 2 of CTiposPagamento is tpFornecedores.
const char16_t *const CCodigosArquivo[] = {u"1", u"2"};
const char16_t *const CTiposPagamento[] = {u"10", u"15", u"20", u"22", u"30", u"40", u"50", u"60", u"80", u"90", u"98"};
const char16_t *const CFormasPagamento[] = {u"01", u"02", u"03", u"05", u"06", u"07", u"10", u"11", u"13",
                                        u"16", u"17", u"18", u"19", u"21", u"22", u"25", u"27", u"30",
                                        u"31", u"32", u"35", u"41", u"43", u"60", u"91"};
const char16_t *const CFinalidadesLote[] = {u"  ", u"00", u"01", u"02", u"03", u"04", u"05",
                                        u"06", u"07", u"08", u"09", u"10", u"85"};
const char16_t *const CTiposMovimento[] = {u"000", u"001", u"002", u"003", u"004",
                                       u"512", u"517", u"519", u"998", u"999"};

// The codes point to the tables' own characters: no copy is made.
template <typename E, std::size_t N>
QString ParaStr(const char16_t *const (&pTabela)[N], E pValor) {
    const auto i = static_cast<std::size_t>(pValor);
    if (i >= N)
        return {};
    const QStringView LCodigo(pTabela[i]);
    // The string refers to literals, which last for the whole run; table entries must not point to
    // shorter-lived text.
    return QString::fromRawData(reinterpret_cast<const QChar *>(LCodigo.utf16()), LCodigo.size());
}

template <typename E, std::size_t N>
E DeStr(const char16_t *const (&pTabela)[N], const QString &psCodigo) {
    // The whole code must match, blanks included: "1" does not find "01", while two blanks find
    // flBRANCOS.
    for (std::size_t i = 0; i < N; ++i)
        if (psCodigo.compare(QStringView(pTabela[i]), Qt::CaseInsensitive) == 0)
            return static_cast<E>(i);
    return static_cast<E>(0);
}

bool SemDigitoExtra(int piBanco) {
    return piBanco == 33 || piBanco == 237;
}

} // namespace

QString CodigoArquivoParaStr(tsispagCODARQUIVO pValor) { return ParaStr(CCodigosArquivo, pValor); }
QString CodigoArquivoTexto(tsispagCODARQUIVO pValor) {
    switch (pValor) {
    case tsispagCODARQUIVO::caRemessa: return QStringLiteral("Remessa");
    case tsispagCODARQUIVO::caRetorno: return QStringLiteral("Retorno");
    }
    return {};
}
tsispagCODARQUIVO StrParaCodigoArquivo(const QString &psCodigo) {
    return DeStr<tsispagCODARQUIVO>(CCodigosArquivo, psCodigo);
}
QString TipoPagamentoParaStr(tsispagTIPOPAGAMENTO pValor) { return ParaStr(CTiposPagamento, pValor); }
tsispagTIPOPAGAMENTO StrParaTipoPagamento(const QString &psCodigo) {
    return DeStr<tsispagTIPOPAGAMENTO>(CTiposPagamento, psCodigo);
}
QString FormaPagamentoParaStr(tsispagFORMAPAGAMENTO pValor) { return ParaStr(CFormasPagamento, pValor); }
tsispagFORMAPAGAMENTO StrParaFormaPagamento(const QString &psCodigo) {
    return DeStr<tsispagFORMAPAGAMENTO>(CFormasPagamento, psCodigo);
}
QString FinalidadeLoteParaStr(tsispagFINALIDADELOTE pValor) { return ParaStr(CFinalidadesLote, pValor); }
tsispagFINALIDADELOTE StrParaFinalidadeLote(const QString &psCodigo) {
    return DeStr<tsispagFINALIDADELOTE>(CFinalidadesLote, psCodigo);
}
QString TipoMovimentoParaStr(tsispagTIPOMOVIMENTO pValor) { return ParaStr(CTiposMovimento, pValor); }
tsispagTIPOMOVIMENTO StrParaTipoMovimento(const QString &psCodigo) {
    return DeStr<tsispagTIPOMOVIMENTO>(CTiposMovimento, psCodigo);
}

tsispagFORMAPAGAMENTO FormaDOCTED(qint64 piCentavos, bool pbMesmoTitular, qint64 piLimiteTED) {
    using F = tsispagFORMAPAGAMENTO;
    // With the default limit, 99999 cents to another holder give fpDOCC and 100000 give
    // fpTEDOUTROTITULAR.
    if (piCentavos < piLimiteTED)
        return pbMesmoTitular ? F::fpDOCD : F::fpDOCC;
    return pbMesmoTitular ? F::fpTEDMESMOTITULAR : F::fpTEDOUTROTITULAR;
}

namespace {

// Bytes 0x80-0x9F of Windows-1252 and the letters they stand for (the rest is Latin-1).
const std::array<char16_t, 32> &Letras80a9F() {
    // Built once, on first use, and shared by both directions: DeWindows1252 indexes it, Byte1252
    // searches it.
    static const std::array<char16_t, 32> CLetras = [] {
        std::array<char16_t, 32> a{};
        for (int b = 0; b < 32; ++b) {
            QStringDecoder LDecodificador("windows-1252");  // its error state sticks: one a byte
            const char LByte = char(0x80 + b);
            const QString LLetra = LDecodificador.decode(QByteArrayView(&LByte, 1));
            // The letters of this range all lie at U+0100 or above; byte 0x80, the euro sign, is
            // U+20AC. A byte with no letter may decode to a control character or a replacement
            // mark, so its slot gets 0.
            const bool LValida = LLetra.size() == 1 && !LDecodificador.hasError()
                                 && LLetra.at(0) != QChar::ReplacementCharacter && LLetra.at(0).unicode() >= 0x100;
            a[b] = LValida ? LLetra.at(0).unicode() : u'\0';
        }
        return a;
    }();
    return CLetras;
}

// Printable ASCII and U+00A0 to U+00FF keep their number, so é is 0xE9; other letters are searched
// in the table, where the euro sign gives 0x80. An accepted character is exactly one byte, which
// the column widths rely on.
char Byte1252(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // A line break inside a text would split the line. Throwing here also keeps U+0000 away from
    // the table, where 0 marks an empty slot.
    if (u < 0x20 || u == 0x7F)
        throw ESISPAG240(QStringLiteral("um caractere de controle (código %1) não pode ser gravado no arquivo")
                             .arg(int(u)));
    const auto &LLetras = Letras80a9F();
    for (int b = 0; b < 32; ++b)
        if (LLetras[b] == u)
            return char(0x80 + b);
    throw ESISPAG240(QStringLiteral("o caractere \"%1\" não existe na página de código do arquivo (Windows-1252)")
                         .arg(c));
}

// Writes piValor in piTamanho digits at p.
void Digitos(char *p, int piValor, int piTamanho) {
    // Fills from the right and drops digits that do not fit: 12345 in 4 positions would leave
    // 2345, so callers must pass values within the width.
    for (int i = piTamanho - 1; i >= 0; --i, piValor /= 10)
        p[i] = char('0' + piValor % 10);
}

} // namespace

QString DeWindows1252(const QByteArray &pBytes) {
    // One character per byte, so the columns cut from the text are the byte positions of the file.
    QString LTexto(pBytes.size(), Qt::Uninitialized);
    QChar *p = LTexto.data();
    for (char b : pBytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0) {
            const char16_t LLetra = Letras80a9F()[u - 0x80];
            *p++ = LLetra ? QChar(LLetra) : QChar(QChar::ReplacementCharacter);
        } else {
            *p++ = QChar(u);
        }
    }
    return LTexto;
}

void TSISPAG240_Linha::Acrescenta(QStringView psTexto) {
    for (QChar c : psTexto)
        FpDestino->append(Byte1252(c));
}

// Leaves out what a caller's buffer held before this object was made, and lines already closed by
// Fim.
QString TSISPAG240_Linha::Resultado() const {
    return DeWindows1252(FpDestino->mid(FiInicio));
}

TSISPAG240_Linha &TSISPAG240_Linha::Numero(qint64 piValor, int piTamanho, const char *psCampo) {
    // Digits are laid from the right end of the buffer, and the n == 0 test forces one round so
    // that 0 gives "0". With 1234 in 6 positions n is 4, and two zeros go before the four digits.
    char LDigitos[20];
    int n = 0;
    for (qint64 v = piValor; n < 20 && (v > 0 || n == 0); v /= 10)
        LDigitos[19 - n++] = char('0' + v % 10);
    if (piValor < 0 || n > piTamanho)
        throw ESISPAG240(QStringLiteral("%1: %2 não cabe em %3 posições do arquivo")
                             .arg(QString::fromUtf8(psCampo)).arg(piValor).arg(piTamanho));
    FpDestino->append(piTamanho - n, '0');
    FpDestino->append(LDigitos + 20 - n, n);
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Texto(QStringView psTexto, int piTamanho) {
    // The cut comes before the conversion, so letters beyond the width are not checked and the
    // padding count cannot be negative.
    const QStringView LParte = psTexto.left(piTamanho);
    Acrescenta(LParte);
    FpDestino->append(piTamanho - LParte.size(), ' ');
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Digitos(QStringView psTexto, int piTamanho) {
    // The cut keeps the leftmost characters, and nothing checks that they are digits: "123" in 5
    // positions gives "00123".
    const QStringView LParte = psTexto.left(piTamanho);
    FpDestino->append(piTamanho - LParte.size(), '0');
    Acrescenta(LParte);
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Data(const QDate &pdData) {
    if (!pdData.isValid())
        return Zeros(8);
    int a, m, d;
    pdData.getDate(&a, &m, &d);
    // Eight bytes without a terminating zero, hence the explicit length in the append: 5 March
    // 2024 gives "05032024".
    char LTexto[8];
    ::Digitos(LTexto, d, 2);
    ::Digitos(LTexto + 2, m, 2);
    ::Digitos(LTexto + 4, a, 4);
    FpDestino->append(LTexto, 8);
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Hora(const QTime &ptHora) {
    if (!ptHora.isValid())
        return Zeros(6);
    char LTexto[6];
    ::Digitos(LTexto, ptHora.hour(), 2);
    ::Digitos(LTexto + 2, ptHora.minute(), 2);
    ::Digitos(LTexto + 4, ptHora.second(), 2);
    FpDestino->append(LTexto, 6);
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Brancos(int piTamanho) {
    FpDestino->append(piTamanho, ' ');
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Zeros(int piTamanho) {
    FpDestino->append(piTamanho, '0');
    return *this;
}

TSISPAG240_Linha &TSISPAG240_Linha::Literal(QStringView psTexto) {
    Acrescenta(psTexto);
    return *this;
}

void TSISPAG240_Linha::Fim() {
    // Counts from FiInicio, so only the current line. Moving FiInicio past the CR LF afterwards
    // lets the same object write the next line.
    const qsizetype LTamanho = FpDestino->size() - FiInicio;
    if (LTamanho != 240)
        throw ESISPAG240(QStringLiteral("Linha do arquivo com %1 posições em vez de 240").arg(LTamanho));
    FpDestino->append("\r\n", 2);
    FiInicio = FpDestino->size();
}

QString TSISPAG240_Controle::ParaArquivo() const {
    TSISPAG240_Linha l;
    ParaArquivo(l);
    return l.Resultado();
}

void TSISPAG240_Controle::ParaArquivo(TSISPAG240_Linha &l) const {
    // Bank 341, lot 1 and record 1 give "34100011".
    l.Numero(Banco, 3, "Banco").Numero(Lote, 4, "Lote").Numero(Registro, 1, "Tipo de registro");
}

QString TSISPAG240_Endereco::ParaEmpresa() const {
    TSISPAG240_Linha l;
    ParaEmpresa(l);
    return l.Resultado();
}

void TSISPAG240_Endereco::ParaEmpresa(TSISPAG240_Linha &l) const {
    // Bairro has no place in this block. A CEP of 1310 is written as "01310", which restores the
    // leading zero lost in reading.
    l.Texto(Logradouro, 30).Numero(Numero, 5, "Número do endereço").Texto(Complemento, 15)
        .Texto(Cidade, 20).Numero(CEP, 5, "CEP").Numero(CEPComp, 3, "Complemento do CEP").Texto(Estado, 2);
}

QString TSISPAG240_Empresa::EmpresaParaLote() const {
    TSISPAG240_Linha l;
    EmpresaParaLote(l);
    return l.Resultado();
}

void TSISPAG240_Empresa::EmpresaParaLote(TSISPAG240_Linha &l) const {
    l.Numero(TipoInscricao, 1, "Tipo de inscrição").Texto(NumInscricao, 14).Texto(CodigoConvenio, 20)
        .Numero(Agencia, 5, "Agência").Texto(AgenciaDig, 1).Numero(Conta, 12, "Conta").Texto(ContaDig, 1);
    // The blank keeps the width, so the name begins after 55 characters for every bank: position
    // 73 when the block starts at 18, where LeHeader reads it.
    if (SemDigitoExtra(Banco))
        l.Brancos(1);
    else
        l.Texto(Digito, 1);
    l.Texto(NomeEmpresa, 30);
}

QString TSISPAG240_Empresa::FavorecidoDetA() const {
    TSISPAG240_Linha l;
    FavorecidoDetA(l);
    return l.Resultado();
}

void TSISPAG240_Empresa::FavorecidoDetA(TSISPAG240_Linha &l) const {
    // Same columns, 21 to 73, that LeLinha reads in segment A. Digito is written for every bank,
    // without the test made in EmpresaParaLote.
    l.Numero(Banco, 3, "Banco do favorecido").Numero(Agencia, 5, "Agência do favorecido").Texto(AgenciaDig, 1)
        .Numero(Conta, 12, "Conta do favorecido").Texto(ContaDig, 1).Texto(Digito, 1).Texto(NomeEmpresa, 30);
}

QString TSISPAG240_Empresa::FavorecidoDetJ() const {
    TSISPAG240_Linha l;
    FavorecidoDetJ(l);
    return l.Resultado();
}

void TSISPAG240_Empresa::FavorecidoDetJ(TSISPAG240_Linha &l) const {
    // A 14-digit number gets one zero in front to fill its 15 positions.
    l.Numero(TipoInscricao, 1, "Tipo de inscrição").Digitos(NumInscricao, 15).Texto(NomeEmpresa, 40);
}
