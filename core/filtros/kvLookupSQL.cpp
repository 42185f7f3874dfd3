/*
 * Builds the SELECT behind each look-up list and works out from a result's column names how the
 * list is shown. A builder gathers its conditions in a local filter text through E, adds the
 * limits common to all look-ups and joins the parts; SQLAbertura can then wrap the statement to
 * fetch no row or just one. The column aliases are the link to Layout: "Codigo" is the key, and a
 * prefix of four characters and "_" marks a visible column. Nothing is kept between calls.
 */
#include "kvLookupSQL.h"

#include "kvFiltroSQL.h"
#include "kvOracleAux.h"

#include <QRegularExpression>

#include <vector>

namespace kvLookupSQL {

namespace {

// Extends psFiltro in place. Callers pass an empty expression for a condition that does not apply
// and later test psFiltro for emptiness, so they count on incrementaFiltro adding nothing in that
// case.
void E(QString &psFiltro, const QString &psExpressao)
{
    TkvOracleAux::incrementaFiltro(psFiltro, psExpressao, QStringLiteral("AND"));
}

// Adds the caller's own limits after those of the list. CCusto does not use it, because it places
// conditions of its own between these two.
void Comuns(QString &psFiltro, const TkvLookupComuns &pComuns)
{
    E(psFiltro, pComuns.sExpressaoLimitador);
    E(psFiltro, pComuns.sFiltroRepeticao);
}

// Codes of the members held, in declaration order, joined with ",".
template <typename Item>
QString Codigos(TkvConjunto<Item> pConjunto, std::initializer_list<const char *> paCodigos)
{
    const std::vector<const char *> LaCodigos(paCodigos);
    QStringList LslCodigos;
    pConjunto.ParaCada([&](Item pItem) {
        // The enumerator's value is the index into the code list, so each list of literals below
        // must follow the order of its enum: with {"51", "52", "53", "54"} the values 0 and 2 give
        // "51,53". A member past the end of the list has no code and adds nothing.
        if (std::size_t(pItem) < LaCodigos.size())
            LslCodigos << QString::fromLatin1(LaCodigos[std::size_t(pItem)]);
    });
    return LslCodigos.join(QLatin1Char(','));
}

// psPrefixo ends in an open parenthesis that is closed here. An empty set of codes yields no
// condition at all, hence no restriction, since "in ()" would not be valid SQL.
QString Em(const QString &psPrefixo, const QString &psCodigos)
{
    return psCodigos.isEmpty() ? QString() : psPrefixo + psCodigos + QLatin1Char(')');
}

// QString::number ignores the locale, so no group separator can get into the SQL.
QString N(qint64 piNumero)
{
    return QString::number(piNumero);
}

// Puts WHERE in only when there is a condition. psFim comes after it because an ORDER BY has to
// close the statement; pslLinhas is a copy, so the caller's list is not touched.
QString ComWhere(QStringList pslLinhas, const QString &psFiltro, const QString &psFim = QString())
{
    if (!psFiltro.isEmpty())
        pslLinhas << QStringLiteral("WHERE ") + psFiltro;
    if (!psFim.isEmpty())
        pslLinhas << psFim;
    return pslLinhas.join(QLatin1Char('\n'));
}

}  // namespace

// The WHERE is simply put at the end, so psSQLOriginal must have neither a WHERE nor an ORDER BY
// of its own whenever a common limit is set.
QString Generico(const QString &psSQLOriginal, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    Comuns(LsFiltro, pComuns);
    return psSQLOriginal + QLatin1Char('\n') + (LsFiltro.isEmpty() ? QString() : QStringLiteral("WHERE ") + LsFiltro);
}

QString Tabela(const TkvLookupTabelaParams &P, const TkvLookupComuns &pComuns)
{
    // Source, code column and description column are all required; an empty text tells the caller
    // that there is no statement to run.
    if (P.sViewFonte.isEmpty() || P.sViewCampoCodigo.isEmpty() || P.sViewCampoDescricao.isEmpty())
        return QString();
    // The aliases give any view the two names that Layout searches for, whatever its real columns
    // are called.
    QString LsSQL = QStringLiteral("SELECT ") + P.sViewCampoCodigo + QStringLiteral(" AS Codigo, ") + P.sViewCampoDescricao
                    + QStringLiteral(" AS Descricao ");
    // This text follows "AS Descricao" directly, so it must begin with its own comma, as in ",
    // c.Sigla".
    if (!P.sViewExpressaoCampos.isEmpty())
        LsSQL += P.sViewExpressaoCampos + QLatin1Char(' ');
    LsSQL += QStringLiteral("FROM ") + P.sViewFonte + QStringLiteral(" c ");
    QString LsFiltro;
    E(LsFiltro, P.sViewExpressaoFiltroFixo);
    E(LsFiltro, P.sViewExpressaoFiltro);
    Comuns(LsFiltro, pComuns);
    if (!LsFiltro.contains(QLatin1String("WHERE"), Qt::CaseInsensitive) && !LsFiltro.trimmed().isEmpty())
        LsFiltro = QStringLiteral("WHERE ") + LsFiltro;
    return LsSQL + LsFiltro + QStringLiteral("ORDER BY Descricao");
}

QString Constante(qint32 piGrupo, const QString &psView, const QString &psSQLAtual, const TkvLookupComuns &pComuns)
{
    // Without a view the statement in use goes back unchanged, and the common limits are not added
    // to it.
    if (psView.isEmpty())
        return psSQLAtual;
    QString LsFiltro;
    QString LsSQL;
    // This view has column names of its own. Its result has no prefixed column and none called
    // Descricao, so Layout falls back to the second field, descconst, as the one shown.
    if (psView.compare(QLatin1String("vw_hmglb_const"), Qt::CaseInsensitive) == 0) {
        LsSQL = QStringLiteral("SELECT idconst AS Codigo, descconst from vw_hmglb_const where idconstgrp=") + N(piGrupo);
    } else {
        const bool LbGlobal = psView.toUpper() == QLatin1String("GLB_CONSTANTE");
        // The MOST_ prefix is needed here: by default Layout shows the second visible column,
        // which would be the explanation instead of the description. Views other than
        // GLB_CONSTANTE select NULL for the explanation, so the result has the same columns either
        // way.
        LsSQL = QStringLiteral("SELECT CodConstante AS Codigo, Descricao as \"MOST_Descrição\", ")
                + (LbGlobal ? QStringLiteral("EXPLICACAO") : QStringLiteral("NULL"))
                + QStringLiteral(" AS \"DESC_Explicação\" from ") + psView + QStringLiteral(" where CodGrupo=") + N(piGrupo);
        if (LbGlobal)
            LsFiltro = QStringLiteral("BOOLATIVO=1");
    }
    Comuns(LsFiltro, pComuns);
    // Both statements above already have a WHERE with the group, so the remaining conditions are
    // joined with AND.
    if (!LsFiltro.isEmpty())
        LsSQL += QStringLiteral("\nAND ") + LsFiltro;
    return LsSQL;
}

QString Usuario(TkvUsuarioSituacao pSituacao, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    // The values 0 and 2 give "c.conssituacao in (31,33)"; an empty set lists users of every
    // situation.
    E(LsFiltro, Em(QStringLiteral("c.conssituacao in ("), Codigos(pSituacao, {"31", "32", "33", "34", "35", "36"})));
    Comuns(LsFiltro, pComuns);
    return ComWhere({QStringLiteral("SELECT c.codusuario codigo, c.NomeLogon \"DESC_Nome de Usuário\", c.Nome as "
                                    "\"DESC_NOME\", c.CodUsuario as \"DESC_Código\""),
                     QStringLiteral("  FROM vw_glb_usuario c")},
                    LsFiltro);
}

QString Estado(const TkvLookupComuns &pComuns)
{
    // The columns without a prefix are fetched with the row but get no visible column in Layout,
    // which shows the second prefixed one, "Nome (UF)".
    QString LsFiltro;
    Comuns(LsFiltro, pComuns);
    return ComWhere({QStringLiteral("SELECT CodEstado AS Codigo, v_SiglaEstado AS \"DESC_UF - Nome\", v_EstadoSigla AS "
                                    "\"DESC_Nome (UF)\", CodIBGEEstado, Sigla, Pais"),
                     QStringLiteral("FROM vw_glb_estado c")},
                    LsFiltro, QStringLiteral("ORDER BY v_SiglaEstado"));
}

QString Cidade(qint32 piCodEstado, const TkvLookupComuns &pComuns)
{
    // The state is part of the fixed text, so it always applies: no value of piCodEstado stands
    // for all states. That is also why the common limits are added with AND here and not through
    // ComWhere.
    QStringList LslLinhas{QStringLiteral("SELECT c.CodEstadoCidade AS Codigo, c.Cidade AS Descricao, CodIBGECidade"),
                          QStringLiteral("FROM vw_glb_estadocidade c"), QStringLiteral("WHERE c.CodEstado=") + N(piCodEstado)};
    QString LsFiltro;
    Comuns(LsFiltro, pComuns);
    if (!LsFiltro.isEmpty())
        LslLinhas << QStringLiteral("AND ") + LsFiltro;
    LslLinhas << QStringLiteral("ORDER BY Descricao");
    return LslLinhas.join(QLatin1Char('\n'));
}

QString Funcao(const TkvLookupComuns &pComuns)
{
    // The filter starts with a condition and is never empty, so the list holds active functions
    // only, whatever the caller adds.
    QString LsFiltro = QStringLiteral("c.consAtivo=1");
    Comuns(LsFiltro, pComuns);
    return ComWhere({QStringLiteral("SELECT c.CodFuncao AS Codigo, c.DescFuncao AS \"DESC_Descrição\", "
                                    "c.V_ApelidoCompleto AS \"DESC_Descrição Completa\""),
                     QStringLiteral("FROM vw_rhu_funcao c")},
                    LsFiltro, QStringLiteral("ORDER BY DescFuncao"));
}

QString Empresa(const TkvLookupEmpresaParams &P, bool pbComUsuario, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    E(LsFiltro, Em(QStringLiteral("consSituacao in ("), Codigos(P.Situacao, {"51", "52", "53", "54"})));
    if (P.Escopo.Contem(eeMatriz))
        E(LsFiltro, QStringLiteral("boolMatriz=1"));
    // The flag alone is not enough: without pbComUsuario it is ignored. The condition names no
    // user, so which companies count as released is decided by the view.
    if (P.Escopo.Contem(eeLiberadasUsuario) && pbComUsuario)
        E(LsFiltro, QStringLiteral("EXISTS (SELECT * FROM VW_GLB_USUARIOEMPRESA w WHERE w.v_CodEmpresa=c.CodEmpresa)"));
    // For these two codes zero and negative values both mean "not set", unlike the other look-ups
    // here, where only -1 does.
    if (P.iCodMatriz > 0)
        E(LsFiltro, QStringLiteral("CodMatriz=") + N(P.iCodMatriz));
    if (P.iCodGrupo > 0)
        E(LsFiltro, QStringLiteral("CodEmpresaGrupo=") + N(P.iCodGrupo));
    Comuns(LsFiltro, pComuns);
    return ComWhere({QStringLiteral("SELECT CodEmpresa AS Codigo, CodEmpresa AS \"DESC_Código\", Apelido AS \"DESC_Apelido\", "),
                     QStringLiteral("       Documento as \"DESC_CNPJ\", Nome AS \"DESC_Razão Social\", "),
                     QStringLiteral("       consSituacao, CodMatriz, Nome, Apelido, Documento, CodEmpresaGrupo"),
                     QStringLiteral("FROM vw_glb_empresa c ")},
                    LsFiltro, QStringLiteral("ORDER BY CodEmpresa"));
}

QString CContabil(const TkvLookupCContabilParams &P, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    E(LsFiltro, Em(QStringLiteral("c.constipoestrutura in ("),
                   Codigos(P.Tipo, {"310", "311", "312", "313", "314", "315", "316", "317", "318", "319", "320"})));
    // These two members are switches and not account types: each adds a condition on a column of
    // its own, besides whatever the type list above restricts.
    if (P.Tipo.Contem(cctFiltraFinanceiro))
        E(LsFiltro, QStringLiteral("c.consfinanceiro=1"));
    if (P.Tipo.Contem(cctFiltraOrcamento))
        E(LsFiltro, QStringLiteral("c.consorcamento=1"));
    // The scope is compared with sets of exactly one member, so choosing both kinds, or neither,
    // adds no condition. Accounts with a reduced code are the analytic ones.
    if (P.Escopo == TkvContaContabilEscopo{cceAnalitica})
        E(LsFiltro, QStringLiteral("c.codresumido IS NOT NULL"));
    else if (P.Escopo == TkvContaContabilEscopo{cceSintetica})
        E(LsFiltro, QStringLiteral("c.codresumido IS NULL"));
    // A situation other than these two adds no condition and lists active and inactive accounts
    // alike.
    if (P.eSituacao == ccsAtiva)
        E(LsFiltro, QStringLiteral("c.consativo=1"));
    else if (P.eSituacao == ccsInativa)
        E(LsFiltro, QStringLiteral("c.consativo=0"));
    // The second half lets a supplier that has no linked account at all see every account; once
    // one link exists, only linked accounts remain. arg() replaces both occurrences of %1.
    if (P.iCodigoFornecedor != -1)
        E(LsFiltro, QStringLiteral("(EXISTS(SELECT w.codplanoconta FROM glb_fornecedorplanoconta w WHERE "
                                   "w.codplanoconta=c.codplanoconta AND w.codfornecedor=%1) OR NOT EXISTS(SELECT "
                                   "w.codplanoconta FROM glb_fornecedorplanoconta w WHERE w.codfornecedor=%1))")
                        .arg(P.iCodigoFornecedor));
    // The company only switches this condition on, and only together with cctCustos; the text
    // takes the digit. With digit 4 the pattern is '3.2.4.%'; the last % is left alone by arg()
    // because no digit follows it.
    if (P.iCodEmpresa != -1 && P.Tipo.Contem(cctCustos))
        E(LsFiltro, QStringLiteral("Estrutura LIKE '3.2.%1.%'").arg(P.iDigitoFilial));
    Comuns(LsFiltro, pComuns);
    return ComWhere({QStringLiteral("SELECT c.codplanoconta codigo, "), QStringLiteral("       c.CodResumido \"DESC_Cod.Reduzido\", "),
                     QStringLiteral("       c.descrconta||' ('||c.CodResumido||')' \"DESC_Descrição\", "),
                     QStringLiteral("       c.estrutura \"DESC_Estrutura\", "), QStringLiteral("       c.estrutura, "),
                     QStringLiteral("       c.CodResumido, "), QStringLiteral("       c.consTipoEstrutura, "),
                     QStringLiteral("       c.consFornecedor "), QStringLiteral("  FROM vw_ctb_planoconta c")},
                    LsFiltro);
}

QString Produto(const TkvLookupProdutoParams &P, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    // The database function takes null for a code that is not known, where the parameters use -1.
    auto LCodigo = [](qint32 piCodigo) { return piCodigo == -1 ? QStringLiteral("null") : N(piCodigo); };
    // A product without the limit passes; one with it must be accepted by uniformeValida. For
    // company 5 alone the call is uniformeValida(5, null, null, c.CodProduto). With none of the
    // three codes known the check is left out.
    if (P.bLimitar && (P.iCodigoEmpresa != -1 || P.iCodCCusto != -1 || P.iCodFuncao != -1))
        LsFiltro = QStringLiteral("((c.boolLimitarAConfiguracao = 0) OR (pkgcpro.uniformeValida(") + LCodigo(P.iCodigoEmpresa)
                   + QStringLiteral(", ") + LCodigo(P.iCodCCusto) + QStringLiteral(", ") + LCodigo(P.iCodFuncao)
                   + QStringLiteral(", c.CodProduto ) IS NOT NULL) )");
    // The product line is looked up under the company's head company, not the company itself,
    // hence the inner select of codmatriz.
    if (P.iCodigoEmpresa != -1)
        E(LsFiltro, QStringLiteral("EXISTS(SELECT w.codlinha FROM cpro_linhaconfig w WHERE w.codlinha=c.codlinha AND "
                                   "w.codempresa=(select codmatriz from vw_glb_empresa z where z.CodEmpresa=%1))")
                        .arg(P.iCodigoEmpresa));
    if (P.iCodigoOperacao != -1)
        E(LsFiltro, QStringLiteral("EXISTS(SELECT w.codoperacao FROM cpro_reloperacaolinha w WHERE w.codoperacao=%1 AND "
                                   "w.codlinha=c.codlinha)")
                        .arg(P.iCodigoOperacao));
    if (P.iCodigoFornecedor != -1)
        E(LsFiltro, QStringLiteral("EXISTS(SELECT w.codproduto FROM cpro_prodfornecedor w WHERE w.codfornecedor=%1 AND "
                                   "w.codproduto=c.codproduto)")
                        .arg(P.iCodigoFornecedor));
    if (P.iCodProdutoSimilar != -1)
        E(LsFiltro, QStringLiteral("EXISTS(SELECT w.codproduto FROM CPRO_PRODUTOSIMILAR w WHERE w.codproduto=%1 AND "
                                   "w.codprodutosimilar=c.codproduto) OR EXISTS(SELECT w.codproduto FROM CPRO_PRODUTOKIT w "
                                   "WHERE w.codproduto=%1 AND w.codprodutokit=c.codproduto)")
                        .arg(P.iCodProdutoSimilar));
    if (P.Escopo.Contem(peComFornecedor))
        E(LsFiltro, QStringLiteral("EXISTS(SELECT w.codproduto FROM cpro_prodfornecedor w WHERE w.codproduto=c.codproduto)"));
    // peComFornecedor shares the enum with the product types but has its own condition above, so
    // it is taken out before the codes are gathered.
    E(LsFiltro, Em(QStringLiteral("c.constpproduto in ("), Codigos(P.Escopo - TkvProdutoEscopo{peComFornecedor}, {"", "320", "321", "322", "323"})));
    E(LsFiltro, Em(QStringLiteral("c.constplinha in ("), Codigos(P.Tipo, {"0", "1", "2", "3", "4", "5", "6", "7", "8"})));
    // The codes are in the order of the enum and not in numeric order; sorting them would attach
    // them to the wrong situations.
    E(LsFiltro, Em(QStringLiteral("c.conssituacao in ("), Codigos(P.Situacao, {"256", "255", "257", "258"})));
    // The prefix opens two parentheses, EXISTS( and in (. Em closes the inner one; the outer one
    // is added only when the set has members, because Em returns nothing for an empty set and a
    // lone ")" would break the statement.
    E(LsFiltro, Em(QStringLiteral("EXISTS(SELECT w.codlinha FROM cpro_linha w WHERE w.codlinha=c.codlinha AND "
                                  "w.constpinventario in ("),
                   Codigos(P.Estoque, {"106", "107", "105"}))
                    + (P.Estoque.Vazio() ? QString() : QStringLiteral(")")));
    Comuns(LsFiltro, pComuns);
    // Here sFiltroInicial is a finished SQL condition, used as it stands, while in Funcionario it
    // is typed text that gets quoted.
    E(LsFiltro, P.sFiltroInicial);
    return ComWhere({QStringLiteral("SELECT "), QStringLiteral("    c.codproduto codigo"),
                     QStringLiteral("  , c.codinterno \"DESC_Código interno\""), QStringLiteral("  , c.descrproduto \"DESC_Descrição\""),
                     QStringLiteral("  , c.apelido \"DESC_Apelido\""), QStringLiteral("  , v_CustoUnitario"),
                     QStringLiteral("  , constpproduto"), QStringLiteral("  , v_itensdokit"), QStringLiteral("  , v_unidade"),
                     QStringLiteral("  , codinterno"), QStringLiteral("  , v_preco"), QStringLiteral("  , CodLinha"),
                     QStringLiteral("  , v_CustoUnitarioMkIde"), QStringLiteral("  , CustoUnitario"),
                     QStringLiteral("  , v_CustoUnitarioMKMIN"), QStringLiteral("  , v_CustoUnitarioMKINT"),
                     QStringLiteral("  FROM vw_cpro_produto c")},
                    LsFiltro, QStringLiteral("ORDER BY c.Apelido"));
}

QString CCusto(const TkvLookupCCustoParams &P, const TkvLookupComuns &pComuns)
{
    QString LsFiltro;
    QStringList LslLinhas;
    // The key decides the whole source: another view, other codes for the same enum members and
    // another key column. Both branches give the visible columns the same aliases in the same
    // order, so the list looks alike in either case.
    const bool LbCC = P.eChave == cucCodCC;
    if (LbCC) {
        // The first two members share a code here; holding both gives "in (1,1)", which selects
        // the same rows as "in (1)".
        E(LsFiltro, Em(QStringLiteral("c.consAtivo in ("), Codigos(P.Situacao, {"1", "1", "0"})));
        // An entry may hold several codes, as "545, 106" does, because the text is pasted into the
        // IN list as it is.
        E(LsFiltro, Em(QStringLiteral("c.constipocc in ("),
                       Codigos(P.Tipo, {"545, 106", "550, 551", "546", "547", "548", "617", "617", "549", "555", "557", "556"})));
        // iCodigoEmpresa is compared with codmatriz and so must be a head company's code. Cost
        // centre 0 stays in the list for any company, and the outer parentheses keep that OR apart
        // from the other conditions.
        if (P.iCodigoEmpresa != -1)
            E(LsFiltro, QStringLiteral("(exists (select * from vw_glb_empresa w where w.CodEmpresa=c.idEmpresa AND w.codmatriz=")
                            + N(P.iCodigoEmpresa) + QStringLiteral(") OR (CodCC=0))"));
        if (P.iCodigoFilial != -1)
            E(LsFiltro, QStringLiteral("(c.idEmpresafilial=") + N(P.iCodigoFilial) + QStringLiteral(")"));
        LslLinhas = QStringList{QStringLiteral("SELECT "), QStringLiteral("       c.codcc codigo, "),
                                QStringLiteral("       c.CodCentroCusto AS \"DESC_Código\","),
                                QStringLiteral("       c.DescCCusto||' ('||c.CodCC||')' AS \"DESC_Apelido\", "),
                                QStringLiteral("       c.CodCentroCusto||'-'||c.DescCCusto AS \"DESC_CódigoNome\","),
                                QStringLiteral("       c.CodCC AS \"DESC_C.C.Antigo\","),
                                QStringLiteral("       c.constipocc as constpccusto, c.CodCentroCusto"),
                                QStringLiteral("  FROM vw_ehglb_ccusto c")};
    } else {
        E(LsFiltro, Em(QStringLiteral("c.conssituacao in ("), Codigos(P.Situacao, {"15", "16", "17"})));
        E(LsFiltro, Em(QStringLiteral("c.constpccusto in ("),
                       Codigos(P.Tipo, {"30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "40"})));
        if (P.iCodigoEmpresa != -1)
            E(LsFiltro, QStringLiteral("c.CodEmpresa in (select w.CodEmpresa from vw_glb_empresa w where w.codmatriz=")
                            + N(P.iCodigoEmpresa) + QStringLiteral(")"));
        // The branch is matched by its own code, where iCodigoEmpresa above goes through the head
        // company.
        if (P.iCodigoFilial != -1)
            E(LsFiltro, QStringLiteral("(c.CodEmpresa=") + N(P.iCodigoFilial) + QStringLiteral(")"));
        LslLinhas = QStringList{QStringLiteral("SELECT "), QStringLiteral("       c.codccusto codigo, c.dtpedidoreferencia, "),
                                QStringLiteral("       c.CodCentroCusto AS \"DESC_Código\","),
                                QStringLiteral("       c.v_apelido||' ('||c.CodCC||')' AS \"DESC_Apelido\", "),
                                QStringLiteral("       c.CodCentroCusto||'-'||c.v_Apelido AS \"DESC_CódigoNome\","),
                                QStringLiteral("       c.CodCC AS \"DESC_C.C.Antigo\","),
                                QStringLiteral("       c.constpccusto, c.CodCentroCusto"),
                                QStringLiteral("     , c.CodCliente, c.Cliente, c.DocumentoCLiente"),
                                QStringLiteral("  FROM vw_cct_ccusto c")};
    }
    E(LsFiltro, pComuns.sExpressaoLimitador);
    // The user comes from the database session through kvgetuser, not from a parameter. In the
    // second form access follows the hierarchy by prefix: a user placed at class '1.2' also
    // reaches the classes whose code begins with that text, such as '1.2.7'.
    if (P.bLimitaUsuario)
        E(LsFiltro, LbCC ? QStringLiteral("EXISTS (SELECT * FROM ehglb_ccustoacesso w where w.IDCCUsto=c.CodCC and "
                                          "w.IDUSUARIO=Pkgkova.kvgetuser())")
                         : QStringLiteral("EXISTS (SELECT * FROM CCT_HIERARQUIAESTRCC w join vw_cct_hierarquiaestrus z on "
                                          "(w.CodClassificacao like z.CodClassificacao||'%') WHERE "
                                          "z.IDUSUARIO=Pkgkova.kvgetuser() AND w.IDCCUsto=c.CodCCusto and z.consOperacional=1)"));
    E(LsFiltro, P.sFiltroInicial);
    E(LsFiltro, pComuns.sFiltroRepeticao);
    // The sort goes by column position: CodCentroCusto for the first source, dtpedidoreferencia
    // for the second. Inserting a column before the second one changes the order of the list.
    return ComWhere(LslLinhas, LsFiltro, QStringLiteral("ORDER BY 2"));
}

QString Funcionario(const TkvLookupFuncionarioParams &P, const TkvLookupComuns &pComuns)
{
    // The two bases differ in view, column names and situation codes, so each condition that
    // touches one of these has to pick its variant by this flag.
    const bool LbGXR = P.eBase == kvfbGXR;
    QString LsFiltro;
    E(LsFiltro, Em(QStringLiteral("c.consSituacao in ("),
                   LbGXR ? Codigos(P.Situacao, {"90", "91", "92", "93", "94"}) : Codigos(P.Situacao, {"70", "71", "72", "73", "74"})));
    if (P.iCodEmpresa != -1)
        E(LsFiltro, QStringLiteral("c.codempresa=") + N(P.iCodEmpresa));
    if (P.iCodMatriz != -1)
        E(LsFiltro, QStringLiteral("EXISTS (SELECT * FROM vw_glb_empresa w where w.CodEmpresa=c.codempresa and w.v_CodMatriz=")
                        + N(P.iCodMatriz) + QStringLiteral(")"));
    if (!P.sFiltroInicial.isEmpty()) {
        // The first character decides how the text is searched. "SILVA" is looked for anywhere in
        // the name, as LIKE '%SILVA%', in the case it was typed; "12" is looked for at the start
        // of the registration number or of the code.
        if (!P.sFiltroInicial.at(0).isDigit()) {
            E(LsFiltro, (LbGXR ? QStringLiteral("c.v_Nome") : QStringLiteral("c.NomeFuncionario")) + QStringLiteral(" LIKE ")
                            + kvFiltroSQL::LiteralTexto(QLatin1Char('%') + P.sFiltroInicial + QLatin1Char('%')));
        } else {
            // The code is a number: compared as text, as the registration number is.
            const QString LsPadrao = kvFiltroSQL::LiteralTexto(P.sFiltroInicial + QLatin1Char('%'));
            // Appending '' makes the numeric code a text so that LIKE can be used on it. The
            // parentheses keep the OR from escaping the AND with the other conditions.
            E(LsFiltro, QStringLiteral("(") + (LbGXR ? QStringLiteral("c.v_RE") : QStringLiteral("c.RE")) + QStringLiteral(" LIKE ")
                            + LsPadrao + QStringLiteral(" OR c.CodFuncionario||'' LIKE ") + LsPadrao + QStringLiteral(")"));
        }
    }
    Comuns(LsFiltro, pComuns);
    // bLimitaUsEmp selects the view in the GXR base only; the other base reads the same table with
    // or without it.
    QStringList LslLinhas;
    if (LbGXR)
        LslLinhas = QStringList{QStringLiteral("SELECT c.CodFuncionario codigo"), QStringLiteral("     , c.V_RE \"DESC_RE\""),
                                QStringLiteral("     , c.v_Nome||' ('||c.v_RE||')' \"DESC_Nome (RE)\""),
                                QStringLiteral("     , c.CodFuncionario \"DESC_CodInterno\""), QStringLiteral("     , c.CodEmpresa"),
                                QStringLiteral("     , (SELECT v_CodMatriz from vw_glb_empresa w where w.CodEmpresa=c.CodEmpresa) AS v_CodEmpresaMatriz"),
                                QStringLiteral("     , c.v_CodCCusto as IDCCUsto"), QStringLiteral("     , c.CodEmpresa AS IDEmpresa"),
                                QStringLiteral("     , c.Empresa"), QStringLiteral("     , c.v_CCATUAL as CCUSTO"),
                                QStringLiteral("     , c.Salario"), QStringLiteral("     , c.V_Nome"), QStringLiteral("     , c.V_RE"),
                                QStringLiteral("     , c.CODFUNCAO as IDFUNCAO"), QStringLiteral("     , c.V_FUNCAO AS FUNCAO"),
                                QStringLiteral("     , c.MOTIVORESCISAO"), QStringLiteral("     , c.v_Situacao as \"DESC_Situação atual\""),
                                P.bLimitaUsEmp ? QStringLiteral("  FROM vwu_rhu_funcionario c") : QStringLiteral("  FROM vw_rhu_funcionario c")};
    else
        LslLinhas = QStringList{QStringLiteral("SELECT c.CodFuncionario codigo, "),
                                QStringLiteral("       c.RE \"DESC_RE\", c.NomeFuncionario||' ('||c.RE||')' \"DESC_Nome do funcionário (RE)\","),
                                QStringLiteral("       c.CodFuncionario \"DESC_CodInterno\", "), QStringLiteral("       c.CodEmpresa, "),
                                QStringLiteral("       (SELECT v_CodMatriz from vw_glb_empresa w where w.CodEmpresa=c.CodEmpresa) AS v_CodEmpresaMatriz"),
                                QStringLiteral("  FROM rhu_func_funcionario c")};
    return ComWhere(LslLinhas, LsFiltro);
}

// Maps a cost centre type, in the numbering of CCusto's second source, to the account types that
// go with it. Type 30 includes cctCustos, the member that CContabil needs for its condition on the
// branch digit; a type not named here gets the two administrative ones.
TkvContaContabilTipo TipoContaDoCCusto(qint64 piTipoCCusto)
{
    if (piTipoCCusto == 39)
        return {cctAtivo, cctPassivo, cctReceitasDespesasFinanceiras, cctOutrasReceitasDespesas};
    if (piTipoCCusto == 30)
        return {cctReceitaBruta, cctAcresimosDescontos, cctCustos};
    return {cctDespesasAdministrativas, cctCustoAdministrativo};
}

// Reads a table such as "5=2,7=3": company 7 gives 3, and a company not listed gives 1. A
// malformed pair is passed over and the search goes on, so the first usable entry for the company
// wins.
int DigitoFilialCusto(const QString &psTabela, qint32 piCodEmpresa)
{
    for (const QString &LsPar : psTabela.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList LslPar = LsPar.split(QLatin1Char('='));
        bool LbOk1 = false, LbOk2 = false;
        // toInt returns 0 for text that is not a number, so LbOk1 must be tested too, and after
        // the conversion; otherwise "x=4" would match company 0.
        if (LslPar.size() == 2 && LslPar[0].trimmed().toInt(&LbOk1) == piCodEmpresa && LbOk1) {
            const int LiDigito = LslPar[1].trimmed().toInt(&LbOk2);
            // Only a single digit is accepted, since it fills one level of the account structure
            // in CContabil.
            if (LbOk2 && LiDigito >= 0 && LiDigito <= 9)
                return LiDigito;
        }
    }
    return 1;
}

QString SQLAbertura(const QString &psSQL, TkvLookUpFormaAbrir peForma, const QVariant &pvValor)
{
    // PostgreSQL wants a name for the sub-query.
    switch (peForma) {
    // The condition is false for every row, so the query returns its columns without data, which
    // is enough for Layout.
    case kvfaNaoAbrir:
        return QStringLiteral("SELECT * FROM (\n") + psSQL + QStringLiteral("\n) kv_lista WHERE 1=2");
    // The condition sits outside the sub-query because Codigo is an alias there, and a WHERE at
    // the same level could not use it. Any statement passed in must therefore name its key Codigo.
    case kvfaAbrirSelecionado:
        return QStringLiteral("SELECT * FROM (\n") + psSQL + QStringLiteral("\n) kv_lista WHERE Codigo=")
               + kvFiltroSQL::LiteralTexto(pvValor.toString());
    case kvfaAbrir:
        break;
    }
    return psSQL;
}

TkvLayoutLookup Layout(const QStringList &psNomes, const QList<int> &paTamanhos, int piLarguraControle)
{
    TkvLayoutLookup L;
    if (psNomes.isEmpty())
        return L;
    // The first field is the key unless a column called Codigo is found. Names are compared
    // without regard to case because databases fold unquoted aliases: Oracle to upper case,
    // PostgreSQL to lower.
    L.iCampoChave = 0;
    for (int i = 0; i < psNomes.size(); ++i)
        if (psNomes[i].compare(QLatin1String("Codigo"), Qt::CaseInsensitive) == 0) {
            L.iCampoChave = i;
            break;
        }
    int LiColunaMostrada = -1;
    for (int i = 0; i < psNomes.size(); ++i) {
        const QString &LsNome = psNomes[i];
        // Only the "_" in fifth place counts, not the four characters before it, so a plain field
        // with that shape would become a visible column too.
        if (LsNome.size() < 5 || LsNome.at(4) != QLatin1Char('_'))
            continue;
        TkvColunaLookup LColuna;
        LColuna.iCampo = i;
        LColuna.sLegenda = LsNome.mid(5);
        const int LiTamanho = i < paTamanhos.size() ? paTamanhos[i] : 0;
        // Eight pixels a character, up to half the control: in a control 300 wide, size 10 gives
        // 80 and size 40 gives 150 instead of 320. A size that is zero or missing gives 80.
        LColuna.iLargura = LiTamanho == 0 ? 80 : qMin(LiTamanho * 8, piLarguraControle / 2);
        // Taken before the column is appended, when the list's size is the index the column is
        // about to get. The first MOST column wins.
        if (LiColunaMostrada < 0 && LsNome.startsWith(QLatin1String("MOST"), Qt::CaseInsensitive))
            LiColunaMostrada = int(L.aColunas.size());
        L.aColunas << LColuna;
    }
    if (L.aColunas.isEmpty()) {
        // With no prefixed column the description is shown; failing that, the second field, or the
        // only one there is.
        const qsizetype LiDescricao = psNomes.indexOf(QRegularExpression(QStringLiteral("^descricao$"),
                                                                         QRegularExpression::CaseInsensitiveOption));
        L.iCampoMostrado = LiDescricao >= 0 ? int(LiDescricao) : (psNomes.size() == 1 ? 0 : 1);
    } else if (L.aColunas.size() < 2) {
        L.iCampoMostrado = L.aColunas[0].iCampo;
    } else {
        // With several visible columns and no MOST among them the second is shown, which is why
        // the builders put the code or registration number first and the name second.
        L.iCampoMostrado = L.aColunas[LiColunaMostrada >= 0 ? LiColunaMostrada : 1].iCampo;
    }
    L.bCabecalho = L.aColunas.size() >= 2;
    L.bDigitacaoLivre = L.aColunas.size() >= 2;
    return L;
}

// Finds the row for a typed text. The order of paCampos outranks that of the rows: a match of the
// first field in the last row is taken before a match of the second field in the first row.
int LocalizaLinha(const QString &psTexto, int piLinhas, const QList<int> &paCampos,
                  const std::function<QString(int, int)> &pTexto, const std::function<bool(int)> &pInteiro)
{
    // Every text starts with the empty one, so without this test the first row of a text field
    // would match.
    if (psTexto.isEmpty())
        return -1;
    for (int LiCampo : paCampos) {
        const bool LbInteiro = pInteiro(LiCampo);
        for (int LiLinha = 0; LiLinha < piLinhas; ++LiLinha) {
            const QString LsCelula = pTexto(LiLinha, LiCampo);
            // Whole numbers must match entirely, so "12" does not stop at 120; texts match by
            // their beginning, so "sil" finds "Silva".
            if (LbInteiro ? LsCelula == psTexto : LsCelula.startsWith(psTexto, Qt::CaseInsensitive))
                return LiLinha;
        }
    }
    return -1;
}

}  // namespace kvLookupSQL
