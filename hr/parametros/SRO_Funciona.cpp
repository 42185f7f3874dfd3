/*
 * Lists the roster and FT settings from vw_glb_empresaparamsro and ties them to a search form and
 * an edit form. The data module's constructor sets the query, the grid columns and the package
 * call that writes a record, and PreencheParametros then names the two form classes. The edit form
 * binds each control to a column by its name, so a column added to the query reaches the edit
 * screen only once it is also bound there.
 */
#include "SRO_Funciona.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

// Nothing in this file calls the object: it exists for what its constructor does during static
// initialisation.
static TkvRegistraClasse<TdmSRO_Funciona> GRegistro;

TdmSRO_Funciona::TdmSRO_Funciona(QObject *AOwner) : T_dmRegistroSistema(AOwner)
{
    setObjectName(QStringLiteral("dmSRO_Funciona"));
    // Coded fields come in pairs, the stored code and its text, as in CONSFUNCAOALOC and
    // FUNCAOALOC. The grid shows the text while the edit form binds both. Mind the cost centre
    // pair, whose endings differ: IDCCUSTOPROCDM for the code, CCUSTOPROCDEM for the text.
    DefineLista(QStringLiteral("c.IDEMPRESA, c.EMPRESA, c.DIASMPLTATRASO, c.DIASMPLTADIANT, c.DIASMPLTRECADM, "
                               "c.CONSFUNCAOALOC, c.FUNCAOALOC, c.CONSFUNCAOCOBR, c.FUNCAOCOBR, c.IDCCUSTOPROCDM, "
                               "c.CCUSTOPROCDEM, c.FTLIMITEMIN, c.FTLIMITEMAX"),
                QStringLiteral("vw_glb_empresaparamsro"), QStringLiteral("c.EMPRESA"), QStringLiteral("IDEMPRESA"));
    SetColunas({{"IDEMPRESA", "ID Empresa", 70},
                {"EMPRESA", "Empresa", 160},
                {"DIASMPLTATRASO", "Mapa Atraso", 80},
                {"DIASMPLTADIANT", "Mapa Adianta", 80},
                {"DIASMPLTRECADM", "Dias Recém Adm.", 90},
                {"FUNCAOALOC", "Limita função alocação", 110},
                {"FUNCAOCOBR", "Limita função cobertura", 110},
                {"CCUSTOPROCDEM", "C.Custo Processo de Demissão", 200},
                {"FTLIMITEMIN", "Valor Min.FT", 90, true, QStringLiteral("#,##0.00")},
                {"FTLIMITEMAX", "Valor Max.FT", 90, true, QStringLiteral("#,##0.00")}});
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "EMPRESAPARAMSROCAD")));
}

void TdmSRO_Funciona::PreencheParametros()
{
    // The base goes first so that the settings below have the last word.
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFSRO_Funciona>());
    SetClasseFormCadastro(ClasseForm<TFSRO_FuncionaCadastro>());
    SetNomeObjeto(QStringLiteral("Funcionamento do módulo"));
    FsTipoPesquisa.clear();
}

TFSRO_Funciona::TFSRO_Funciona(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FSRO_Funciona"));
    setWindowTitle(QStringLiteral("Recursos Humanos - Funcionamento do módulo"));
    SetFiltroVisivel(false);
}

namespace {
// The range must be set because a QSpinBox stops at 99 by default. Zero has to stay reachable,
// since it carries a meaning of its own in the day limits. The control has no parent yet, so the
// caller must place it.
QSpinBox *Dias()
{
    auto *LpDias = new QSpinBox;
    LpDias->setRange(0, 999);
    return LpDias;
}
// The explanation of the row above, under its control.
void Explica(QFormLayout *poLayout, const char *psTexto)
{
    // The texts are plain char literals with accented letters, hence the explicit UTF-8
    // conversion.
    auto *LpTexto = new QLabel(QString::fromUtf8(psTexto));
    LpTexto->setWordWrap(true);
    LpTexto->setMinimumWidth(420);
    LpTexto->setStyleSheet(QStringLiteral("color: #555"));
    // The empty label keeps the text in the field column; addRow with the widget alone would
    // stretch it over both columns.
    poLayout->addRow(QString(), LpTexto);
}
}    // namespace

TFSRO_FuncionaCadastro::TFSRO_FuncionaCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIdEmpresa(new TkvComboBoxLookupEmpresa)
    , edDiasMpltAtraso(Dias())
    , edDiasMpltAdiant(Dias())
    , edDiasMpltRecAdm(Dias())
    , edConsFuncaoAloc(kvNovoLookupConstante(0, kvSessaoDoDono(poDono)))
    , edConsFuncaoCobr(kvNovoLookupConstante(0, kvSessaoDoDono(poDono)))
    , edIdCCustoProcDm(new TkvComboBoxLookupCCusto)
    , edFTLimiteMin(new TkvCurrencyEditDB)
    , edFTLimiteMax(new TkvCurrencyEditDB)
{
    setObjectName(QStringLiteral("FSRO_FuncionaCadastro"));
    setWindowTitle(QStringLiteral("Edição de Funcionamento do módulo"));
    edIdEmpresa->SetSessaoORCL(kvSessaoDoDono(poDono));
    edIdEmpresa->setMinimumWidth(300);
    edIdCCustoProcDm->SetSessaoORCL(kvSessaoDoDono(poDono));
    // Set before Abrir below, so that the three cost centre types are in place when the lookup
    // opens.
    edIdCCustoProcDm->SetTipo({cutOperImprodutivos, cutAdminAlocacaoDireta, cutNaoAplicavel});
    edIdCCustoProcDm->setMinimumWidth(300);
    // The lookups need a session to read from, either the owner's or the application's. With
    // neither, they stay closed and the form is still built.
    if (kvSessaoDoDono(poDono) || TkvComboBoxLookupComum::SessaoAplicacao()) {
        edIdEmpresa->Abrir(kvfaAbrir);
        edIdCCustoProcDm->Abrir(kvfaAbrir);
    }
    for (TkvCurrencyEditDB *LpValor : {edFTLimiteMin, edFTLimiteMax})
        LpValor->setRange(0, 99999.99);

    // An item gives the label, the control, its object name and its column; lookups add a second
    // column, the one holding the text.
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Empresa:"), edIdEmpresa, "edIdEmpresa", "IDEMPRESA", "EMPRESA"}});
    auto *LpPrazos = new QGroupBox(QStringLiteral("Prazos de lançamento do Mapa do Plantão"));
    QFormLayout *LpLayout = NovoLayoutItens(LpPrazos);
    kvAdicionaItensCadastro(this, LpLayout, {{QStringLiteral("Atraso:"), edDiasMpltAtraso, "edDiasMpltAtraso", "DIASMPLTATRASO"}});
    // Explica appends a row to the layout, so each call has to follow directly after the item it
    // explains.
    Explica(LpLayout, "Quantidade de dias para lançamentos retroativos. Informe 0 para não permitir data retroativa.");
    kvAdicionaItensCadastro(this, LpLayout,
                            {{QStringLiteral("Adiantamento:"), edDiasMpltAdiant, "edDiasMpltAdiant", "DIASMPLTADIANT"}});
    Explica(LpLayout, "Quantidade de dias para lançamentos adiantados. Informe 0 para não permitir data futura.");
    kvAdicionaItensCadastro(this, LpLayout,
                            {{QStringLiteral("Alocação de recém adminitido:"), edDiasMpltRecAdm, "edDiasMpltRecAdm",
                              "DIASMPLTRECADM"}});
    Explica(LpLayout, "Quantidade de dias para bloquear o mapa do plantão se um recém admitido não estiver alocado. "
                      "Informe 0 para forçar alocação no mesmo dia.");
    // The rows were laid out inside the box, so the box itself has to be added to the form here.
    // The order of these additions sets the order of the boxes.
    LayoutCadastro()->addWidget(LpPrazos);
    auto *LpFuncao = new QGroupBox(QStringLiteral("Consistência de função no lançamento:"));
    // The variable is reused: from here on, rows go into the second box.
    LpLayout = NovoLayoutItens(LpFuncao);
    kvAdicionaItensCadastro(this, LpLayout,
                            {{QStringLiteral("Alocação:"), edConsFuncaoAloc, "edConsFuncaoAloc", "CONSFUNCAOALOC", "FUNCAOALOC"}});
    Explica(LpLayout, "Quando SIM, o sistema só permite alocação de funcionário em posto com a mesma função ou com função "
                      "equivalente.");
    kvAdicionaItensCadastro(this, LpLayout,
                            {{QStringLiteral("Cobertura:"), edConsFuncaoCobr, "edConsFuncaoCobr", "CONSFUNCAOCOBR", "FUNCAOCOBR"}});
    Explica(LpLayout, "Quando SIM, o sistema só permite cobertura entre funcionário com a mesma função ou com função "
                      "equivalente.");
    LayoutCadastro()->addWidget(LpFuncao);
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Centro de custo para processo de demissão:"), edIdCCustoProcDm,
                              "edIdCCustoProcDm", "IDCCUSTOPROCDM", "CCUSTOPROCDEM"}});
    auto *LpFT = new QGroupBox(QStringLiteral("Parametrização de FTs"));
    kvAdicionaItensCadastro(this, NovoLayoutItens(LpFT),
                            {{QStringLiteral("Valor mínimo:"), edFTLimiteMin, "edFTLimiteMin", "FTLIMITEMIN"},
                             {QStringLiteral("Valor máximo:"), edFTLimiteMax, "edFTLimiteMax", "FTLIMITEMAX"}});
    LayoutCadastro()->addWidget(LpFT);
}

void TFSRO_FuncionaCadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    // IDEMPRESA is the key of the list, so changing it on an existing row would point the record
    // at another company. The line comes after the base call so that it decides the final state.
    edIdEmpresa->setEnabled(TipoAcao() == tacIncluir);
}
