/*
 * Lists the minimum wage values, newest first, and edits them in a form of four fields. The
 * constructor sets the query, the columns and the write handler, PreencheParametros links the
 * forms, and PermiteEdicao narrows who may edit. The daily and hourly values are display only: the
 * form has no editor for them.
 */
#include "PCTB_RHSalMinimo.h"

#include "Pkgrhu.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmPCTB_RHSalMinimo> GRegistro;

TdmPCTB_RHSalMinimo::TdmPCTB_RHSalMinimo(QObject *AOwner) : T_dmRegistroSistema(AOwner)
{
    setObjectName(QStringLiteral("dmPCTB_RHSalMinimo"));
    // ROWID does not depend on the editable fields, so correcting DTVIGOR does not change which
    // row is meant.
    DefineLista(QStringLiteral("c.DTVIGOR, c.SALARIO, c.V_VALORDIARIO, c.V_VALORHORA, c.NORMALEGAL, c.DTDOU"),
                QStringLiteral("vw_rhu_salariominimo"), QStringLiteral("c.DtVigor DESC"), QStringLiteral("ROWID"));
    SetColunas({{"DTVIGOR", "Válido a partir de", 110},
                {"SALARIO", "Valor Mensal", 100, true, QStringLiteral("#,##0.00")},
                {"V_VALORDIARIO", "Valor Diário", 100, true, QStringLiteral("#,##0.00")},
                {"V_VALORHORA", "Valor Hora", 100, true, QStringLiteral("#,##0.00")},
                {"NORMALEGAL", "Norma Legal", 240},
                {"DTDOU", "D.O.U.", 100}});
    // The package member is looked up by its text name, so a misspelling would not be caught when
    // compiling.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "SALARIOMINIMOCAD")));
}

void TdmPCTB_RHSalMinimo::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPCTB_RHSalMinimo>());
    SetClasseFormCadastro(ClasseForm<TFPCTB_RHSalMinimo_Cadastro>());
    SetNomeObjeto(QStringLiteral("Salário Mínimo"));
}

bool TdmPCTB_RHSalMinimo::PermiteEdicao()
{
    // Both conditions must hold; the base class is asked only for administrators, so its own
    // restrictions still apply to them.
    return IkvAplicacao::DadosLogonAtuais().AdminSistema && T_dmRegistroSistema::PermiteEdicao();
}

TFPCTB_RHSalMinimo::TFPCTB_RHSalMinimo(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FPCTB_RHSalMinimo"));
    setWindowTitle(QStringLiteral("Tabela de Variação de Salário Mínimo"));
    setProperty("HelpKeyword", 26);
    SetFiltroVisivel(false);
}

TFPCTB_RHSalMinimo_Cadastro::TFPCTB_RHSalMinimo_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDtVigor(new TkvDateEdit)
    , edSalario(new TkvCurrencyEditDB)
    , edNormaLegal(new TkvEditNomeDB)
    , edDtDou(new TkvDateEdit)
{
    setObjectName(QStringLiteral("FPCTB_RHSalMinimo_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Salário Mínimo"));
    // The lower limit of 0.01 keeps zero and negative wages out.
    edSalario->setRange(0.01, 999999.99);
    edNormaLegal->setMaxLength(100);
    edNormaLegal->setMinimumWidth(300);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Válido a partir de:"), edDtVigor, "edDtVigor", "DTVIGOR"},
                             {QStringLiteral("Valor:"), edSalario, "edSalario", "SALARIO"},
                             {QStringLiteral("Norma legal:"), edNormaLegal, "edNormaLegal", "NORMALEGAL"},
                             {QStringLiteral("D.O.U.:"), edDtDou, "edDtDou", "DTDOU"}});
}
