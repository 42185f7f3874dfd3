/*
 * Shows a person's record and, below it, a group with a grid for each role the person has. The
 * constructor builds the four role levels through Nivel, each with its own query, and reads
 * nothing. CarregaFicha then opens the person query, whose result carries a 0 or 1 flag for each
 * role. Those flags decide which groups are visible and which role queries run, so a flag's name
 * must be the same in the SQL, in the level and in the table of columns.
 */
#include "fichaLancamento_Pessoa.h"

#include "KOVADBGrid.h"
#include "dmPrincipal.h"
#include "kvOracleDataSet.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Creates the grid inside the group's new layout, so the group becomes its owner and hiding the
// group hides the grid too.
TkvGridDBTableView *Grade(QGroupBox *poGrupo, const QString &psNome)
{
    auto *LpGrade = new TkvGridDBTableView;
    LpGrade->setObjectName(psNome);
    LpGrade->SetSomenteLeitura(true);
    LpGrade->Navegador()->setVisible(false);
    LpGrade->setMaximumHeight(80);
    (new QVBoxLayout(poGrupo))->addWidget(LpGrade);
    return LpGrade;
}

}  // namespace

// Builds the person grid first and the role groups under it. The groups are created without a
// parent and get one when they enter the layout.
TFGXRFichaLancamento_Pessoa::TFGXRFichaLancamento_Pessoa(QWidget *pPai)
    : T_FormFicha(pPai), QPessoa(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("FGXRFichaLancamento_Pessoa"));
    setWindowTitle(QStringLiteral("Ficha Cadastral"));
    auto *LpCaixa = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpCaixa);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    auto *LpPessoa = new QGroupBox(QStringLiteral("Pessoa"));
    tvPessoa = Grade(LpPessoa, QStringLiteral("tvPessoa"));
    LpLayout->addWidget(LpPessoa);
    // The roles are read through their views: a role the reader may not see is not shown.
    QPessoa->SetSQL(QStringLiteral(
        "SELECT c.*, CASE WHEN EXISTS (SELECT * FROM vw_glb_empresa w WHERE w.CodEmpresa = c.CodPessoa) THEN 1 ELSE 0 END "
        "AS EEmpresa, CASE WHEN EXISTS (SELECT * FROM vw_glb_cliente w WHERE w.CodCliente = c.CodPessoa) THEN 1 ELSE 0 END "
        "AS ECliente, CASE WHEN EXISTS (SELECT * FROM vw_glb_fornecedor w WHERE w.CodFornecedor = c.CodPessoa) THEN 1 "
        "ELSE 0 END AS EFornecedor, CASE WHEN EXISTS (SELECT * FROM vw_rhu_funcionario w WHERE w.CodFuncionario = "
        "c.CodPessoa) THEN 1 ELSE 0 END AS EFuncionario FROM vw_glb_pessoa c WHERE c.CodPessoa = :CODPESSOA"));
    QPessoa->DeclareVariable(QStringLiteral("CODPESSOA"));
    // The third argument is the upper-case form of the alias in the query above: EEmpresa there is
    // EEMPRESA here. The queries share the variable name CODPESSOA, which lets CarregaFicha treat
    // the levels alike.
    FaNiveis = {Nivel("Empresa", "SELECT * FROM vw_glb_empresa WHERE CodEmpresa = :CODPESSOA", "EEMPRESA"),
                Nivel("Cliente", "SELECT * FROM vw_glb_cliente WHERE CodCliente = :CODPESSOA", "ECLIENTE"),
                Nivel("Fornecedor", "SELECT * FROM vw_glb_fornecedor WHERE CodFornecedor = :CODPESSOA", "EFORNECEDOR"),
                Nivel("Funcionário", "SELECT * FROM vw_rhu_funcionario WHERE CodFuncionario = :CODPESSOA", "EFUNCIONARIO")};
    // These pointers are taken by position, so they depend on the order of the list above; a level
    // inserted in the middle would shift the ones after it.
    gbEmpresa = FaNiveis[0].pGrupo;
    gbCliente = FaNiveis[1].pGrupo;
    gbFornecedor = FaNiveis[2].pGrupo;
    gbFuncionario = FaNiveis[3].pGrupo;
    for (const TNivel &N : std::as_const(FaNiveis))
        LpLayout->addWidget(N.pGrupo);
    // Takes up the spare height at the bottom, so the visible groups stay together at the top when
    // some roles are hidden.
    LpLayout->addStretch(1);
    LayoutCadastro()->addWidget(LpCaixa, 1);
    resize(1000, 520);
}

// Makes one role level: group, grid and dataset with its variable declared, but without session or
// value. psFlag is stored as a bare pointer, so it must outlive the sheet, as the string literals
// passed by the constructor do.
TFGXRFichaLancamento_Pessoa::TNivel TFGXRFichaLancamento_Pessoa::Nivel(const char *psTitulo, const char *psSQL,
                                                                        const char *psFlag)
{
    // The title is decoded as UTF-8 because "Funcionário" has an accent; the SQL texts passed in
    // are plain ASCII, so Latin-1 is enough for them.
    auto *LpGrupo = new QGroupBox(QString::fromUtf8(psTitulo));
    // Object names drop the flag's first letter: "EEMPRESA" gives "empresa", hence "gbempresa" for
    // the group and "tvempresa" for the grid.
    LpGrupo->setObjectName(QStringLiteral("gb") + QString::fromUtf8(psFlag).mid(1).toLower());
    auto *LpDados = new TkvOracleDataSet(this);
    LpDados->SetSQL(QLatin1String(psSQL));
    LpDados->DeclareVariable(QStringLiteral("CODPESSOA"));
    // The values follow the field order of TNivel, so reordering the struct means changing this
    // line as well.
    return {LpGrupo, Grade(LpGrupo, QStringLiteral("tv") + QString::fromUtf8(psFlag).mid(1).toLower()), LpDados, psFlag};
}

// Loads the person first, since the role flags come from that record, and then goes through the
// levels. The same session and code serve both steps.
void TFGXRFichaLancamento_Pessoa::CarregaFicha()
{
    TkvOracleSession *LpSessao = dmPrincipal ? dmPrincipal->SessaoORCL : nullptr;
    QPessoa->SetSession(LpSessao);
    QPessoa->SetVariable(QStringLiteral("CODPESSOA"), FiID);
    QPessoa->Open();
    // Stops before the title, the grids and the role queries, which would have no record to work
    // from.
    if (QPessoa->IsEmpty())
        throw std::runtime_error(QStringLiteral("Pessoa %1 não encontrada.").arg(FiID).toStdString());
    setWindowTitle(QStringLiteral("Ficha Cadastral - ") + QPessoa->FieldByName(QStringLiteral("NOME")).AsString());
    tvPessoa->SetDataSet(QPessoa);
    tvPessoa->DefineColunas({{QStringLiteral("CODPESSOA"), QStringLiteral("ID"), 60},
                             {QStringLiteral("NOME"), QStringLiteral("Nome completo"), 240},
                             {QStringLiteral("APELIDO"), QStringLiteral("Nome reduzido"), 130},
                             {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 140},
                             {QStringLiteral("DTNASCIMENTO"), QStringLiteral("Dt.Nascimento"), 100}});
    // Columns are keyed by the level's flag. A level whose flag has no entry here would get an
    // empty column list from value(), without any error.
    const QHash<QString, QList<TkvColunaGrade>> LColunas{
        {QStringLiteral("EEMPRESA"),
         {{QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 80},
          {QStringLiteral("NOMERELATORIO"), QStringLiteral("Nome para relatórios"), 200},
          {QStringLiteral("V_GRUPO"), QStringLiteral("Grupo"), 120},
          {QStringLiteral("COMPLEMENTOCCUSTO"), QStringLiteral("Complemento para C.Custo"), 150},
          {QStringLiteral("END_CIDADE"), QStringLiteral("Cidade"), 120},
          {QStringLiteral("END_ESTADO"), QStringLiteral("Estado"), 55},
          {QStringLiteral("CODIBGECIDADE"), QStringLiteral("Cod.IBGE"), 80}}},
        {QStringLiteral("ECLIENTE"),
         {{QStringLiteral("CONSMARKETING"), QStringLiteral("Marketing"), 70},
          {QStringLiteral("CLASSIFICACAO"), QStringLiteral("Classificação"), 85},
          {QStringLiteral("DTREVISAO"), QStringLiteral("Dt.Revisão"), 90},
          {QStringLiteral("V_SITUACAO"), QStringLiteral("Situação"), 80},
          {QStringLiteral("V_GRUPOECONOMICO"), QStringLiteral("Grupo econômico"), 130},
          {QStringLiteral("CODEXTERNO"), QStringLiteral("ID Externo"), 80},
          {QStringLiteral("V_ENDERECO"), QStringLiteral("Endereço"), 200},
          {QStringLiteral("V_CIDADE"), QStringLiteral("Cidade"), 120},
          {QStringLiteral("V_ESTADO"), QStringLiteral("Estado"), 55}}},
        {QStringLiteral("EFORNECEDOR"),
         {{QStringLiteral("CODFORNECEDOR"), QStringLiteral("ID Fornecedor"), 90},
          {QStringLiteral("V_NOME"), QStringLiteral("Nome"), 220},
          {QStringLiteral("V_DOCUMENTO"), QStringLiteral("Documento"), 140},
          {QStringLiteral("CONSSITUACAO"), QStringLiteral("Situação"), 70}}},
        {QStringLiteral("EFUNCIONARIO"),
         {{QStringLiteral("CODFUNCIONARIO"), QStringLiteral("ID Funcionário"), 90},
          {QStringLiteral("V_RE"), QStringLiteral("RE"), 70},
          {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 150},
          {QStringLiteral("V_SITUACAO"), QStringLiteral("Situação"), 90},
          {QStringLiteral("V_CCATUAL"), QStringLiteral("Centro de custo atual"), 160},
          {QStringLiteral("V_FUNCAO"), QStringLiteral("Função"), 140},
          {QStringLiteral("MOTIVORESCISAO"), QStringLiteral("Motivo rescisão"), 140}}}};
    // For a person who is just a supplier, EFORNECEDOR is 1 and the others 0, so one group shows
    // and two queries run in all: the person's and the supplier's.
    for (const TNivel &N : std::as_const(FaNiveis)) {
        const bool LbTem = QPessoa->FieldByName(QLatin1String(N.sFlag)).AsInteger() == 1;
        // Set in both directions, so a group hidden by one load shows again if a later load finds
        // the role.
        N.pGrupo->setVisible(LbTem);
        if (!LbTem)
            continue;
        // Reached only for a role the person has; session and code must be in place before Open.
        N.pDados->SetSession(LpSessao);
        N.pDados->SetVariable(QStringLiteral("CODPESSOA"), FiID);
        N.pDados->Open();
        N.pGrade->SetDataSet(N.pDados);
        // The flag picks this role's columns out of the table above, after the grid has received
        // its dataset.
        N.pGrade->DefineColunas(LColunas.value(QLatin1String(N.sFlag)));
    }
}
