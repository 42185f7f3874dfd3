/*
 * Turns a server failure into an Oracle-style code and a Portuguese message, while keeping the
 * technical text beside it. One function maps the SQLSTATE to the code and another picks the
 * user's text, handing refused rights to a parser that names the object. Two process-wide
 * callbacks, one naming objects and one logging, are shared by all errors and may stay unset. The
 * SQLSTATE, not the code, decides whether an error counts as a refused right.
 */
#include "kvErroBanco.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Pads the code to five digits: 904 gives "ORA-00904: ", 20201 gives "ORA-20201: ".
QString Prefixo(int piCodigo) { return QStringLiteral("ORA-%1: ").arg(piCodigo, 5, 10, QLatin1Char('0')); }

const QString CsPermissaoNegada = QStringLiteral("42501");

// Returned by reference so that the setter and the readers use the same static, which is created
// empty on first use.
std::function<QString(const QString &)> &NomeObjeto()
{
    static std::function<QString(const QString &)> SNome;
    return SNome;
}

std::function<void(const QString &)> &RegistroTecnico()
{
    static std::function<void(const QString &)> SRegistro;
    return SRegistro;
}

}  // namespace

// The base class is built before the members, so what() is composed from the parameters and stays
// fixed afterwards. The technical text starts equal to the user's text until DefineTextoTecnico
// replaces it.
EkvErroBanco::EkvErroBanco(int piCodigo, const QString &psTexto, const QString &psSqlState,
                           int piLinha, int piPosicao)
    : std::runtime_error(((psSqlState == CsPermissaoNegada ? QString() : Prefixo(piCodigo)) + psTexto).toStdString()),
      FiCodigo(piCodigo), FsTexto(psTexto), FsTextoTecnico(psTexto), FsSqlState(psSqlState), FiLinha(piLinha),
      FiPosicao(piPosicao)
{
}

QString EkvErroBanco::Mensagem() const { return PermissaoNegada() ? FsTexto : Prefixo(FiCodigo) + FsTexto; }

QString EkvErroBanco::MensagemTecnica() const { return Prefixo(FiCodigo) + FsTextoTecnico; }

// An error raised with code 604 but SQLSTATE 42501, as ExecutaConsultaArmazenada does, therefore
// also shows without its ORA prefix.
bool EkvErroBanco::PermissaoNegada() const { return FsSqlState == CsPermissaoNegada; }

void EkvErroBanco::DefineNomeObjeto(std::function<QString(const QString &)> pfNome) { NomeObjeto() = std::move(pfNome); }

void EkvErroBanco::DefineRegistroTecnico(std::function<void(const QString &)> pfRegistra)
{
    RegistroTecnico() = std::move(pfRegistra);
}

void EkvErroBanco::RegistraTecnico(const EkvErroBanco &poErro)
{
    // The callback is tested first because calling an empty std::function throws.
    if (poErro.PermissaoNegada() && RegistroTecnico())
        RegistroTecnico()(poErro.MensagemTecnica());
}

QString EkvErroBanco::TextoPermissaoNegada(const QString &psTexto)
{
    // "permission denied for table x", "… for function f(…)", "new row violates row-level
    // security policy for table \"x\"", and the same in the server's Portuguese.
    static const QRegularExpression CPadrao(QStringLiteral(
        R"((?:permission denied for|permissão negada para|row-level security policy for|política de segurança por registro para)\s+)"
        R"((materialized view|foreign table|table|view|sequence|function|procedure|schema|tabela|visão|sequência|função|procedimento|esquema)?\s*"?([\w$.]+))"));
    // Group 1 is the optional object type, group 2 the name. The name stops at a quote or
    // parenthesis, so "function f(integer)" yields "f".
    const QRegularExpressionMatch LAchado = CPadrao.match(psTexto);
    if (!LAchado.hasMatch())
        return QStringLiteral("Você não tem permissão para realizar esta operação.");
    const QString LsTipo = LAchado.captured(1);
    QString LsObjeto = LAchado.captured(2);
    // A row-level policy message concerns a row being written, so it takes precedence over the
    // object type when the verb is chosen.
    const bool LbLinha = psTexto.contains(QLatin1String("row-level")) || psTexto.contains(QLatin1String("por registro"));
    QString LsVerbo = QStringLiteral("consultar");
    if (LbLinha)
        LsVerbo = QStringLiteral("gravar");
    else if (LsTipo.startsWith(QLatin1String("func")) || LsTipo.startsWith(QLatin1String("proc")) || LsTipo.startsWith(QStringLiteral("funç")))
        LsVerbo = QStringLiteral("executar");
    else if (LsTipo == QLatin1String("schema") || LsTipo == QLatin1String("esquema"))
        LsVerbo = QStringLiteral("acessar");
    // Of a schema-qualified name, the object.
    LsObjeto = LsObjeto.section(QLatin1Char('.'), -1);
    // The callback receives the name without its schema; an empty answer falls back to that bare
    // name.
    QString LsNome = NomeObjeto() ? NomeObjeto()(LsObjeto) : QString();
    if (LsNome.isEmpty()) {
        LsNome = LsObjeto;
    } else if (LsNome.size() > 1 && !LsNome.at(1).isUpper()) {
        // The description lands in mid-sentence, so its capital is lowered: "Grupos econômicos"
        // becomes "grupos econômicos". A capital second letter marks an abbreviation, which is
        // left alone.
        LsNome[0] = LsNome.at(0).toLower();
    }
    return QStringLiteral("Você não tem permissão para ") + LsVerbo + QLatin1Char(' ') + LsNome + QLatin1Char('.');
}

int EkvErroBanco::CodigoDoSqlState(const QString &psSqlState, const QString &psMensagem,
                                   const QString &psTabela, bool pbConexaoPerdida)
{
    // Tested before the SQLSTATE, so a broken connection gives 3113 whatever state came with it.
    if (pbConexaoPerdida)
        return CiConexaoPerdida;
    // The first quoted name decides. With child table "pedido", a message starting with "pedido"
    // gives 2291, one starting with "cliente" gives 2292. When psTabela is empty the result is
    // 2291.
    if (psSqlState == QLatin1String("23503")) {
        const int LiAbre = psMensagem.indexOf(QLatin1Char('"'));
        const int LiFecha = psMensagem.indexOf(QLatin1Char('"'), LiAbre + 1);
        const QString LsPrimeira = LiAbre >= 0 && LiFecha > LiAbre
                                       ? psMensagem.mid(LiAbre + 1, LiFecha - LiAbre - 1) : QString();
        return psTabela.isEmpty() || LsPrimeira == psTabela ? 2291 : 2292;
    }
    // Errors raised by the packages: GXnnn becomes 20nnn (GX201, the usual business rule,
    // 20201; GX001 20001, a message with a heading).
    if (psSqlState.size() == 5 && psSqlState.startsWith(QLatin1String("GX"))) {
        // A suffix that is not a number, as in GXABC, falls through to the table and ends as
        // CiNaoMapeado.
        bool LbOk = false;
        const int LiNumero = psSqlState.mid(2).toInt(&LbOk);
        if (LbOk)
            return 20000 + LiNumero;
    }
    // Several states may share a code: an unknown column, table or function all become 904, and
    // the three 57P0x states give the same 3113 as a lost connection.
    static const QHash<QString, int> CCodigos = {
        {"23505", 1},  {"23502", 1400},  {"23514", 2290},
        {"42703", 904},   {"42P01", 904},   {"42883", 904},   {"42601", 900},
        {"42501", 1031},  {"22P02", 1722},  {"22001", 12899}, {"22012", 1476},
        {"22008", 1843},  {"22007", 1858},  {"40P01", 60},    {"55P03", 54},
        {"57014", 1013},  {"57P01", 3113},  {"57P02", 3113},  {"57P03", 3113},
        {"25P02", 604},  {"P0002", 1403}, {"P0003", 1422},
    };
    const auto LIt = CCodigos.constFind(psSqlState);
    if (LIt != CCodigos.constEnd())
        return *LIt;
    // Class 08 of SQLSTATE is the connection exceptions.
    if (psSqlState.startsWith(QLatin1String("08")))
        return CiConexaoPerdida;
    return CiNaoMapeado;
}

QString EkvErroBanco::TextoParaUsuario(const QString &psSqlState, const QString &psTexto, const QString &psRestricao,
                                       const QString &psColuna, const QString &psTabela)
{
    auto Aspas = [](const QString &psNome) { return QLatin1Char('"') + psNome + QLatin1Char('"'); };
    // The constraint name is required here; without it the server's text is returned at the end,
    // as for the other violations that name a constraint or column.
    if (psSqlState == QLatin1String("23505") && !psRestricao.isEmpty())
        return QStringLiteral("valor duplicado viola a restrição de unicidade ") + Aspas(psRestricao);
    if (psSqlState == QLatin1String("23503") && !psRestricao.isEmpty())
        return QStringLiteral("a operação na tabela ") + Aspas(psTabela) + QStringLiteral(" viola a chave estrangeira ")
               + Aspas(psRestricao);
    if (psSqlState == QLatin1String("23502") && !psColuna.isEmpty())
        return QStringLiteral("valor nulo na coluna ") + Aspas(psColuna) + QStringLiteral(" viola o preenchimento obrigatório");
    if (psSqlState == QLatin1String("23514") && !psRestricao.isEmpty())
        return QStringLiteral("o registro viola a restrição de verificação ") + Aspas(psRestricao);
    if (psSqlState == CsPermissaoNegada)
        return TextoPermissaoNegada(psTexto);
    if (psSqlState == QLatin1String("22012"))
        return QStringLiteral("divisão por zero");
    if (psSqlState == QLatin1String("22001"))
        return QStringLiteral("valor longo demais para o tamanho da coluna");
    return psTexto;
}

void EkvErroBanco::LinhaEPosicao(const QString &psTexto, int piOffset, int &piLinha, int &piPosicao)
{
    piLinha = 0;
    piPosicao = 0;
    // An offset below 1 means no position, reported as 0 and 0.
    if (piOffset < 1)
        return;
    piLinha = 1;
    piPosicao = 1;
    // An offset beyond the text is cut to its length, giving the position just after the last
    // character.
    const int LiFim = qMin(piOffset - 1, int(psTexto.size()));
    for (int LiI = 0; LiI < LiFim; ++LiI) {
        if (psTexto.at(LiI) == QLatin1Char('\n')) {
            ++piLinha;
            piPosicao = 1;
        } else {
            ++piPosicao;
        }
    }
}
