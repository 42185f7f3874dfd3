/*
 * Edits one posting of a post: its scale, start, first day off and inspector. The constructor
 * creates the fields, lays them out and ties each to a dataset field through dsEdicao, which
 * carries the values. PreparaCampos then opens the two lookups, as their lists need the data
 * object that the form works on.
 */
#include "postos_cadastro_Escala.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvControladorPesquisa.h"
#include "kvFonteDados.h"

#include <QFormLayout>

TFCTCL_Postos_Cadastro_Escala::TFCTCL_Postos_Cadastro_Escala(QObject *poDono)
    : T_FormCadastro(poDono)
    , edFuncionario(kvEmpresaControles::Texto("edFuncionario", 0, true))
    , edEscala(kvEmpresaControles::Lookup("edEscala", QStringLiteral("SELECT e.CodEscala, e.DescrEscala FROM vw_rhu_escala e "
                                                                     "WHERE e.ConsAtivo = 1 ORDER BY e.DescrEscala")))
    , edDtInicio(kvEmpresaControles::Data("edDtInicio", false))
    , edDtFolgaIni(kvEmpresaControles::Data("edDtFolgaIni", false))
    , edInspetor(kvEmpresaControles::Lookup("edInspetor", QStringLiteral("SELECT i.IdPostoInspetor, i.v_ApelidoInspetor "
                                                                         "FROM vw_ctcl_postoinspetor i WHERE i.BoolAtivo = 1 "
                                                                         "ORDER BY i.v_ApelidoInspetor")))
{
    setObjectName(QStringLiteral("FCTCL_Postos_Cadastro_Escala"));
    setWindowTitle(QStringLiteral("Escala de Posto de trabalho"));
    // The employee is shown for reference only and can't be changed in this form.
    edFuncionario->setReadOnly(true);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Funcionário:"), edFuncionario);
    AdicionaItem(LpItens, QStringLiteral("Escala:"), edEscala);
    AdicionaItem(LpItens, QStringLiteral("Iniciando em:"), edDtInicio);
    AdicionaItem(LpItens, QStringLiteral("Primeira folga em:"), edDtFolgaIni);
    AdicionaItem(LpItens, QStringLiteral("Inspetor:"), edInspetor);
    dsEdicao->Liga(edFuncionario, QStringLiteral("NOMEFUNCIONARIO"));
    // The lookups are bound to two fields, the key (IDESCALA) and the text shown for it
    // (V_ESCALA); the inspector below follows the same pattern.
    dsEdicao->Liga(edEscala, QStringLiteral("IDESCALA"), QStringLiteral("V_ESCALA"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDtFolgaIni, QStringLiteral("DTFOLGAINI"));
    dsEdicao->Liga(edInspetor, QStringLiteral("IDPOSTOINSPETOR"), QStringLiteral("V_INSPETOR"));
}

void TFCTCL_Postos_Cadastro_Escala::PreparaCampos()
{
    // The object behind the form's data is passed as owner to both lookups; it is null when the
    // form has no data.
    QObject *LpDono = Dados() ? Dados()->Objeto() : nullptr;
    AbreLookup(edEscala, LpDono);
    AbreLookup(edInspetor, LpDono);
}
