/*
 * Turns payment codes into fields and fields back into codes. The three Create functions reduce
 * the input to digits, cut it by position and throw EFINCodBarras at the first check that fails,
 * so a caller gets a checked object or none. Both slip readers end in LeBoleto, the typed line
 * being first rearranged into bar-code order. In the other direction CodigoSemDV lays out the
 * fields, calcCodigoBarras inserts the general check digit, and calcRepresNumerica cuts that
 * result into the typed line.
 */
#include "FIN_Clas_CodBarras.h"

#include "FIN_FatorVencimento.h"

namespace {

const QString CBancoInvalido = QStringLiteral("Código de barras inválido");
const QString CLinhaInvalida = QStringLiteral("Código de barras (repres.num) inválido");
const QString CDVGeral = QStringLiteral("Dígito verificador geral inválido");

// Keeps ASCII digits only, so the points and spaces of a typed line vanish and digitValue later
// yields 0 to 9 for each character.
QString SoDigitos(const QString &psTexto) {
    QString LDigitos;
    LDigitos.reserve(psTexto.size());
    for (QChar c : psTexto)
        if (c >= u'0' && c <= u'9')
            LDigitos += c;
    return LDigitos;
}

// The width is a minimum and nothing is cut: 75 in width 4 gives 0075, but 12345 stays five digits
// and would shift what follows it in a code.
QString ZerosEsquerda(qint64 piValor, int piTamanho) {
    return QStringLiteral("%1").arg(piValor, piTamanho, 10, QLatin1Char('0'));
}

// 1-based, like the layouts.
QString Trecho(const QString &psTexto, int piInicio, int piTamanho) {
    return psTexto.mid(piInicio - 1, piTamanho);
}

int Digito(const QString &psTexto, int piPosicao) {
    return psTexto.at(piPosicao - 1).digitValue();
}

// Utility and tax bills: value kinds 6 and 7 are checked with modulo 10, 8 and 9 with
// modulo 11 (weights 2 to 9, remainders 0 and 1 give 0).
int DVArrecadacao(int piTipoValor, const QString &psTexto) {
    if (piTipoValor == 6 || piTipoValor == 7)
        return Modulo10(psTexto);
    return Modulo11(psTexto, u'0', 9).toInt();
}

} // namespace

int Modulo10(const QString &psTexto) {
    int LSoma = 0;
    int LPeso = 2;
    for (qsizetype i = psTexto.size() - 1; i >= 0; --i) {
        int LProduto = psTexto.at(i).digitValue() * LPeso;
        // Taking 9 from a product above 9 equals adding its two digits. For 27, 7 × 2 = 14 counts
        // 5 and 2 × 1 counts 2; the sum 7 gives digit 3.
        LSoma += LProduto > 9 ? LProduto - 9 : LProduto;
        LPeso = LPeso == 2 ? 1 : 2;
    }
    const int LResto = LSoma % 10;
    return LResto == 0 ? 0 : 10 - LResto;
}

QString Modulo11(const QString &psTexto, QChar pcModo, int piPesoMaximo) {
    int LSoma = 0;
    int LPeso = 2;
    for (qsizetype i = psTexto.size() - 1; i >= 0; --i) {
        LSoma += psTexto.at(i).digitValue() * LPeso;
        // For 1234 with a maximum of 9 the sum is 8 + 9 + 8 + 5 = 30, the remainder 8 and the
        // plain digit 3. With a maximum of 7, the seventh digit from the right gets weight 2
        // again.
        LPeso = LPeso >= piPesoMaximo ? 2 : LPeso + 1;
    }
    const int LResto = LSoma % 11;
    int LDigito = 11 - LResto;
    switch (pcModo.unicode()) {
    case u'0':
        if (LResto <= 1)
            LDigito = 0;
        break;
    case u'1':
    case u'5':
        if (LResto <= 1 || LResto == 10)
            LDigito = 1;
        break;
    case u'2':
        if (LResto == 0)
            LDigito = 0;
        else if (LResto == 1)
            return QStringLiteral("P");
        break;
    case u'3':
        if (LResto == 0)
            LDigito = 1;
        else if (LResto == 1)
            LDigito = 0;
        break;
    case u'4':
        // Reaches 11 - r by another way: a sum of 30 gives 300 mod 11 = 3. The final mod 10 turns
        // a result of 10 into 0.
        LDigito = (LSoma * 10 % 11) % 10;
        break;
    default:
        break;
    }
    return QString::number(LDigito);
}

QString TFINCodBarras_CampoLivre::getBrdAgencia() const { return Trecho(FsCampoLivre, 1, 4); }
QString TFINCodBarras_CampoLivre::getBrdCarteira() const { return Trecho(FsCampoLivre, 5, 2); }
QString TFINCodBarras_CampoLivre::getBrdNossoNumero() const { return Trecho(FsCampoLivre, 7, 11); }
QString TFINCodBarras_CampoLivre::getBrdContaCorrente() const { return Trecho(FsCampoLivre, 18, 7); }

// The digit is text because it can be P: agency 0006 sums 6 × 2 = 12, which leaves remainder 1.
QString TFINCodBarras_CampoLivre::getBrdDigAgencia() const {
    return Modulo11(getBrdAgencia(), u'2', 7);
}

QString TFINCodBarras_CampoLivre::getBrdDigContaCorrente() const {
    return Modulo11(getBrdContaCorrente(), u'2', 7);
}

// Reads the fields of a 44-digit bank-slip bar code; whether its general check digit is right.
bool TFINCodBarras::LeBoleto(const QString &psCodigo, const QDate &pdReferencia) {
    // Needs all 44 digits, which both callers ensure. The fields are stored before the check, so
    // after a false result the object is filled but must be dropped, as the callers do by
    // throwing.
    FiCodBanco = Trecho(psCodigo, 1, 3).toInt();
    FiCodMoeda = Digito(psCodigo, 4);
    FiDV = Digito(psCodigo, 5);
    FsFATORVENC = Trecho(psCodigo, 6, 4);
    FsVALOR = Trecho(psCodigo, 10, 10);
    // Factor 1000 names both 03/07/2000 and 22/02/2025; a reference of 01/03/2025 picks the
    // second. Factor 0 leaves the date null.
    FdDataVencimento = FIN_FatorVencimento::Vencimento(FsFATORVENC.toInt(), pdReferencia);
    FiValorTitulo = FsVALOR.toLongLong();
    FoCampoLivre.SetCampoLivre(Trecho(psCodigo, 20, 25));
    return Modulo11(psCodigo.left(4) + psCodigo.mid(5), u'5', 9).toInt() == FiDV;
}

TFINCodBarras TFINCodBarras::Create(const QString &PsCodigo, const QDate &pdReferencia) {
    const QString LCodigo = SoDigitos(PsCodigo).left(44);
    if (LCodigo.size() < 44)
        throw EFINCodBarras(CBancoInvalido);
    TFINCodBarras LCB;
    if (!LCB.LeBoleto(LCodigo, pdReferencia))
        throw EFINCodBarras(QStringLiteral("Dígito verificador inválido"));
    return LCB;
}

TFINCodBarras TFINCodBarras::Create_PorRepresNumerica(const QString &PsRepresNum,
                                                      const QDate &pdReferencia) {
    const QString LLinha = SoDigitos(PsRepresNum).left(47);
    if (LLinha.size() < 47)
        throw EFINCodBarras(CLinhaInvalida);
    TFINCodBarras LCB;
    // Positions 10, 21 and 32 of the line are local check digits and are left out; 33 to 47 hold
    // the general digit, factor and value, and move up behind bank and currency. That gives 4 + 15
    // + 5 + 10 + 10 = 44 digits.
    const QString LCodigo = Trecho(LLinha, 1, 4) + Trecho(LLinha, 33, 15) + Trecho(LLinha, 5, 5)
                            + Trecho(LLinha, 11, 10) + Trecho(LLinha, 22, 10);
    if (!LCB.LeBoleto(LCodigo, pdReferencia))
        throw EFINCodBarras(CDVGeral);
    // The local digits are not part of the bar code, so LeBoleto cannot notice a wrong one. Each
    // stands right after its field: digit 10 checks 1 to 9.
    const struct { int Inicio, Tamanho; } LCampos[] = {{1, 9}, {11, 10}, {22, 10}};
    for (int i = 0; i < 3; ++i) {
        const auto &c = LCampos[i];
        if (Modulo10(Trecho(LLinha, c.Inicio, c.Tamanho)) != Digito(LLinha, c.Inicio + c.Tamanho))
            throw EFINCodBarras(QStringLiteral("Dígito verificador local %1 inválido").arg(i + 1));
    }
    return LCB;
}

TFINCodBarras TFINCodBarras::CreateConcessionaria(const QString &psRepresNum) {
    const QString LLinha = SoDigitos(psRepresNum).left(48);
    if (LLinha.size() < 48)
        throw EFINCodBarras(CLinhaInvalida);
    QString LCodigo;
    for (int b = 0; b < 4; ++b)
        LCodigo += LLinha.mid(b * 12, 11);
    TFINCodBarras LCB;
    LCB.FbConcessionaria = true;
    LCB.FiProduto = Digito(LCodigo, 1);
    LCB.FiSegmento = Digito(LCodigo, 2);
    LCB.FiTipoValor = Digito(LCodigo, 3);
    LCB.FiDV = Digito(LCodigo, 4);
    LCB.FiValorTitulo = Trecho(LCodigo, 5, 11).toLongLong();
    LCB.FiEmpresa = Trecho(LCodigo, 16, 4).toInt();
    LCB.FoCampoLivre.SetCampoLivre(Trecho(LCodigo, 20, 25));
    const int LTipo = LCB.FiTipoValor;
    // The kind is tested first because DVArrecadacao would apply modulo 11 to any kind other than
    // 6 and 7.
    if (LTipo < 6 || LTipo > 9
        || DVArrecadacao(LTipo, LCodigo.left(3) + LCodigo.mid(4)) != LCB.FiDV)
        throw EFINCodBarras(CDVGeral);
    static const char *const CBlocos[] = {"primeiro", "segundo", "terceiro", "quarto"};
    for (int b = 0; b < 4; ++b) {
        if (DVArrecadacao(LTipo, LLinha.mid(b * 12, 11)) != LLinha.at(b * 12 + 11).digitValue())
            throw EFINCodBarras(QStringLiteral("Dígito verificador do %1 bloco é inválido")
                                    .arg(QLatin1String(CBlocos[b])));
    }
    return LCB;
}

int TFINCodBarras::FatorVencimento() const {
    return TemDtVencimento() ? FIN_FatorVencimento::Fator(FdDataVencimento) : 0;
}

bool TFINCodBarras::TemDtVencimento() const {
    // The base date itself counts as no due date, since its factor would be 0; the day after it
    // has factor 1.
    return FdDataVencimento.isValid() && FdDataVencimento > FIN_FatorVencimento::DataBase();
}

QString TFINCodBarras::CB_BANCO() const {
    return ZerosEsquerda(FiCodBanco, 3);
}

// The code's 43 digits without the general check digit.
QString TFINCodBarras::CodigoSemDV() const {
    if (FbConcessionaria)
        return QString::number(FiProduto) + QString::number(FiSegmento)
               + QString::number(FiTipoValor) + ZerosEsquerda(FiValorTitulo, 11)
               + ZerosEsquerda(FiEmpresa, 4) + FoCampoLivre.CampoLivre().rightJustified(25, u'0');
    // The factor comes from the date, not from FsFATORVENC, so a date changed by the setter
    // reaches the code. Without a date the value also fills the factor's four places, which reads
    // as factor 0000 while the value fits in ten digits.
    const QString LFatorValor = TemDtVencimento()
                                    ? ZerosEsquerda(FatorVencimento(), 4) + ZerosEsquerda(FiValorTitulo, 10)
                                    : ZerosEsquerda(FiValorTitulo, 14);
    return CB_BANCO() + CB_MOEDA() + LFatorValor + FoCampoLivre.CampoLivre().rightJustified(25, u'0');
}

QString TFINCodBarras::calcCodigoBarras() const {
    QString LCodigo = CodigoSemDV();
    // Zero-based: the digit becomes the fourth of a utility code and the fifth of a slip. It is
    // computed afresh and FiDV is neither read nor updated.
    const int LPosicaoDV = FbConcessionaria ? 3 : 4;
    const int LDV = FbConcessionaria ? DVArrecadacao(FiTipoValor, LCodigo)
                                     : Modulo11(LCodigo, u'5', 9).toInt();
    return LCodigo.insert(LPosicaoDV, QString::number(LDV));
}

QString TFINCodBarras::calcRepresNumerica() const {
    const QString LCodigo = calcCodigoBarras();
    QString LLinha;
    if (FbConcessionaria) {
        for (int b = 0; b < 4; ++b) {
            const QString LBloco = LCodigo.mid(b * 11, 11);
            LLinha += LBloco + QString::number(DVArrecadacao(FiTipoValor, LBloco));
        }
        return LLinha;
    }
    const QString LLivre = LCodigo.mid(19, 25);
    // Reverses the rearrangement of Create_PorRepresNumerica: fields of 9, 10 and 10 digits each
    // gain a local digit, then follow the general digit and the 14 of factor and value, 10 + 11 +
    // 11 + 1 + 14 = 47.
    for (const QString &LCampo : {LCodigo.left(4) + LLivre.left(5), LLivre.mid(5, 10), LLivre.mid(15, 10)})
        LLinha += LCampo + QString::number(Modulo10(LCampo));
    return LLinha + LCodigo.mid(4, 1) + LCodigo.mid(5, 14);
}

bool TFINCodBarras::validaDtVencimento(const QString &PsRepresNum, const QDate &pdDtVencimento) {
    const QString LDigitos = SoDigitos(PsRepresNum);
    TFINCodBarras LCB;
    if (LDigitos.size() == 47)
        LCB = Create_PorRepresNumerica(LDigitos);
    else if (LDigitos.size() == 48)
        LCB = CreateConcessionaria(LDigitos);
    else
        return false;
    // CreateConcessionaria sets no due date, so a utility line it accepts passes for whatever date
    // is given. A slip's date is placed around today, as no reference is passed.
    return LCB.FatorVencimento() == 0 || LCB.DataVencimento() == pdDtVencimento;
}
