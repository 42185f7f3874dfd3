/*
 * Checks CPF and CNPJ numbers with one shared modulo-11 routine, looks up command-line switches,
 * and reads and writes per-user settings in an INI file. Both document checks recompute the two
 * check digits, the second built on the first, and compare them with the last two characters. The
 * switch lookups go through one prefix search, over the process's own arguments or a list set
 * beforehand. Reading and writing settings share the file path and the form of the group name, so
 * a value is found where it was stored.
 */
#include "Biblioteca_Utils.h"

#include "Biblioteca_STR.h"
#include "kvErros.h"
#include "kvTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

int Digito(QChar pcCaracter)
{
    return pcCaracter.unicode() - u'0';
}

// Takes ASCII digits only, the range Digito can convert. An empty text passes, so callers check
// the length as well.
bool SoDigitos(const QString &psTexto)
{
    for (QChar LC : psTexto)
        if (LC < u'0' || LC > u'9')
            return false;
    return true;
}

// Modulo-11 check digit over the first weights.size() digits, plus the previous check digit
// with weight 2 when there is one.
int DigitoVerificador(const QString &psDigitos, std::initializer_list<int> paPesos, int piAnterior = -1)
{
    int LiSoma = 0;
    int i = 0;
    for (int LiPeso : paPesos)
        LiSoma += Digito(psDigitos[i++]) * LiPeso;
    if (piAnterior >= 0)
        LiSoma += piAnterior * 2;
    // For the CPF digits 111444777 the first sum is 162, remainder 8, digit 3; the second is 198 +
    // 3 * 2 = 204, remainder 6, digit 5. Remainders 0 and 1 would give 11 and 10, which are not
    // single digits, hence the 0.
    const int LiResto = LiSoma % 11;
    return LiResto < 2 ? 0 : 11 - LiResto;
}

}  // namespace

namespace Biblioteca_Utils {

bool ValidaCPF(const QString &psCPF, bool pbMascara)
{
    QString LsCPF = psCPF;
    if (pbMascara)
        LsCPF = psCPF.mid(0, 3) + psCPF.mid(4, 3) + psCPF.mid(8, 3) + psCPF.mid(12, 2);
    // Length and digits are checked before anything is indexed; a masked text that is too short
    // fails here. Eleven zeros need their own test because their sums are 0 and both check digits
    // would match.
    if (LsCPF.size() != 11 || !SoDigitos(LsCPF) || LsCPF == QStringLiteral("00000000000"))
        return false;
    const int LiPrimeiro = DigitoVerificador(LsCPF, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int LiSegundo = DigitoVerificador(LsCPF, {11, 10, 9, 8, 7, 6, 5, 4, 3}, LiPrimeiro);
    return LiPrimeiro == Digito(LsCPF[9]) && LiSegundo == Digito(LsCPF[10]);
}

bool ValidaCNPJ(const QString &psCNPJ, bool pbSomenteNumeros)
{
    const QString LsCNPJ = pbSomenteNumeros ? tkvString::LimpaNumero(psCNPJ) : psCNPJ;
    // The length comes first, so a text of another length is just invalid, whatever it holds.
    if (LsCNPJ.size() != 14)
        return false;
    // Fourteen zeros pass, as the arithmetic says (it stands for "no CNPJ" in old records);
    // a non-digit is a conversion error of the caller's text.
    if (!SoDigitos(LsCNPJ))
        throw EConvertError(QStringLiteral("'%1' não é um CNPJ numérico").arg(LsCNPJ));
    const int LiPrimeiro = DigitoVerificador(LsCNPJ, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int LiSegundo = DigitoVerificador(LsCNPJ, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}, LiPrimeiro);
    return LiPrimeiro * 10 + LiSegundo == LsCNPJ.mid(12, 2).toInt();
}

}  // namespace Biblioteca_Utils

namespace {

std::optional<QStringList> &ArgumentosDefinidos()
{
    static std::optional<QStringList> LslArgumentos;
    return LslArgumentos;
}

// Position (0-based) of the first argument matching psParametro, -1 when none does.
qsizetype Procura(const QString &psParametro, const QStringList &pslArgumentos)
{
    const qsizetype LiIgual = psParametro.indexOf(u'=');
    const qsizetype LiTamanho = LiIgual >= 0 ? LiIgual + 1 : psParametro.size();
    // Cut after the "=", if any: "md=5" searches for "md=", while "md" also matches "mdi" or
    // "MD=5".
    const QString LsNome = psParametro.left(LiTamanho);
    for (qsizetype i = 0; i < pslArgumentos.size(); ++i)
        if (pslArgumentos[i].left(LiTamanho).compare(LsNome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

void tkvParametros::DefineArgumentos(const std::optional<QStringList> &pslArgumentos)
{
    ArgumentosDefinidos() = pslArgumentos;
}

QStringList tkvParametros::Argumentos()
{
    // A list that was set counts even when it is empty; only std::nullopt falls back to the
    // process's arguments.
    if (ArgumentosDefinidos())
        return *ArgumentosDefinidos();
    QStringList LslArgumentos = QCoreApplication::arguments();
    if (!LslArgumentos.isEmpty())
        LslArgumentos.removeFirst();
    return LslArgumentos;
}

bool tkvParametros::Existe(const QString &psParametro, const QStringList &pslArgumentos)
{
    return Procura(psParametro, pslArgumentos) >= 0;
}

QString tkvParametros::Valor(const QString &psParametro, const QString &psPadrao,
                             const QStringList &pslArgumentos)
{
    const qsizetype LiPosicao = Procura(psParametro, pslArgumentos);
    if (LiPosicao < 0)
        return psPadrao;
    // Skips the name and one character for the "=": "md" on "md=5" takes the text from index 3,
    // "5". The name is therefore passed here without its "=".
    return pslArgumentos[LiPosicao].mid(psParametro.size() + 1);
}

bool tkvParametros::Existe(const QString &psParametro)
{
    return Existe(psParametro, Argumentos());
}

QString tkvParametros::Valor(const QString &psParametro, const QString &psPadrao)
{
    return Valor(psParametro, psPadrao, Argumentos());
}

namespace {

QString Grupo(const QString &psChave)
{
    QString LsGrupo = psChave;
    // Backslashes are turned first, so the two loops also trim the ones at either end, and
    // QSettings nests groups by "/".
    LsGrupo.replace(u'\\', u'/');
    while (LsGrupo.startsWith(u'/'))
        LsGrupo.remove(0, 1);
    while (LsGrupo.endsWith(u'/'))
        LsGrupo.chop(1);
    return LsGrupo;
}

}  // namespace

QString tkvRegistroWindows::ArquivoRegistro()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/KOVA/registro.ini");
}

QString tkvRegistroWindows::LerChave(const QString &psChave, const QString &psValor)
{
    QSettings LRegistro(ArquivoRegistro(), QSettings::IniFormat);
    LRegistro.beginGroup(Grupo(psChave));
    return LRegistro.value(psValor).toString();
}

void tkvRegistroWindows::GravaChave(const QString &psChave, const QString &psValor,
                                    const QString &psConteudo)
{
    const QString LsArquivo = ArquivoRegistro();
    QDir().mkpath(QFileInfo(LsArquivo).absolutePath());
    QSettings LRegistro(LsArquivo, QSettings::IniFormat);
    LRegistro.beginGroup(Grupo(psChave));
    LRegistro.setValue(psValor, psConteudo);
    LRegistro.endGroup();
    // setValue only changes the copy in memory. Without sync() the file would be written in the
    // destructor, too late for status() to report a failure.
    LRegistro.sync();
    if (LRegistro.status() != QSettings::NoError)
        throw EInOutError(QStringLiteral("Não foi possível gravar a configuração %1\\%2 em %3.")
                              .arg(psChave, psValor, LsArquivo));
}
