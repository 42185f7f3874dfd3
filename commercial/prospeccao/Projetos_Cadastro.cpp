/*
 * Builds the edit form of a project and keeps it in step with three lookups: the company proposes
 * the representative, the status decides which of two date rows shows, and the modality shows or
 * hides the tender group. The constructor makes the fields, opens the lookups, lays out the rows,
 * binds the fields to columns of dsEdicao and only then connects the change handlers. The bid's
 * date and time is not bound like the other fields: PreparaCampos reads it from the row and
 * GravaDados puts it back.
 */
#include "Projetos_Cadastro.h"

#include "Projetos.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvProspeccaoControles.h"

#include <QFormLayout>
#include <QGroupBox>

using kvProspeccaoControles::Lista;
using kvProspeccaoControles::Valor;

// Besides Codigo and Descricao, the company list brings IdRepresentante and the status list brings
// consTipoStatus. EmpresaMudou and StatusMudou read them by name from the chosen row, so dropping
// either column from the SQL would break the rule that depends on it. The representatives offered
// are only those with consAtivo = 1.
TFPROP_Projetos_Cadastro::TFPROP_Projetos_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNomeProjeto(kvEmpresaControles::Texto("edNomeProjeto", 200, false))
    , edAnoReferencia(kvEmpresaControles::Texto("edAnoReferencia", 4, false))
    , edEmpresa(Lista("edEmpresa",
                      QStringLiteral("SELECT c.CodProspeccao AS Codigo, c.NomeEmpresa || ' (' || c.Apelido || ') - ' ||"
                                     " coalesce(c.v_CNPJCompleto, '') AS Descricao, c.NomeEmpresa AS Empresa,"
                                     " c.Apelido AS \"Nome fantasia\", c.v_CNPJCompleto AS CNPJ, c.IdRepresentante"
                                     " FROM vw_dvcl_prospeccao c ORDER BY 2"),
                      false))
    , edRepresentante(Lista("edRepresentante",
                            QStringLiteral("SELECT CodRepresentante AS Codigo, NomeRepresentante AS Descricao"
                                           " FROM vw_dvcl_representante WHERE consAtivo = 1 ORDER BY 2"),
                            false))
    , edStatus(Lista("edStatus",
                     QStringLiteral("SELECT c.CodStatusProj AS Codigo, c.NomeStatusProj AS Descricao, c.consTipoStatus"
                                    " FROM vw_dvcl_statusprojeto c ORDER BY 2"),
                     false))
    , edDtRetomar(kvEmpresaControles::Data("edDtRetomar", true))
    , edDtImplantacao(kvEmpresaControles::Data("edDtImplantacao", true))
    , edModalidade(Lista("edModalidade",
                         QStringLiteral("SELECT c.CodConstante AS Codigo, c.Descricao FROM vw_glb_constante c WHERE c.CodGrupo = 39 "
                                        "ORDER BY 1"),
                         false))
    , grpLicitacao(new QGroupBox(QStringLiteral("Detalhe da licitação")))
    , edNumeroLicitacao(kvEmpresaControles::Texto("edNumeroLicitacao", 60, true))
    , edLicitante(kvEmpresaControles::Texto("edLicitante", 200, true))
    , edDtPublicacao(kvEmpresaControles::Data("edDtPublicacao", true))
    , edDHLance(new TkvDataHoraEdit)
    , edObjeto(kvEmpresaControles::Texto("edObjeto", 500, true))
    , edQtdePostos(kvEmpresaControles::Texto("edQtdePostos", 6, true))
    , edValorEstimado(Valor("edValorEstimado"))
    , edNossoLance(Valor("edNossoLance"))
    , edNossaColocacao(kvEmpresaControles::Texto("edNossaColocacao", 60, true))
    , edStatusPartic(kvEmpresaControles::Texto("edStatusPartic", 100, true))
    , edPortal(kvEmpresaControles::Texto("edPortal", 200, true))
    , edDtRetorno(kvEmpresaControles::Data("edDtRetorno", true))
    , cbVistoria(kvEmpresaControles::Opcao("cbVistoria"))
    , cbRegAverb(kvEmpresaControles::Opcao("cbRegAverb"))
    , edObservacao(new TkvMemo)
{
    setObjectName(QStringLiteral("FPROP_Projetos_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Projetos"));
    // The group, the bid time and the notes are made with a plain new, not by the helpers that
    // take a name, so their object names are set here.
    grpLicitacao->setObjectName(QStringLiteral("grpLicitacao"));
    edDHLance->setObjectName(QStringLiteral("edDHLance"));
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->Validador().SetPodeVazio(true);
    edObservacao->setFixedHeight(60);
    // Both fields are text edits, so validators limit them to whole numbers: posts from 0 to
    // 999999 and a year from 1900 to 9999.
    edQtdePostos->setValidator(new QIntValidator(0, 999999, edQtdePostos));
    edAnoReferencia->setValidator(new QIntValidator(1900, 9999, edAnoReferencia));
    // The lists are opened before the change handlers are connected further down, so opening them
    // cannot run a rule on a half-built form.
    for (TkvComboBoxLookup *LpLookup : {edEmpresa, edRepresentante, edStatus, edModalidade})
        AbreLookup(LpLookup, poDono);
    QFormLayout *LpItens = NovoLayoutItens();
    // Kept because StatusMudou shows and hides rows of this layout by their field. The two date
    // fields must therefore stay in this layout; moved into the tender group, they would no longer
    // be found in it.
    FpItens = LpItens;
    AdicionaItem(LpItens, QStringLiteral("Nome do projeto:"), edNomeProjeto);
    AdicionaItem(LpItens, QStringLiteral("Referência:"), edAnoReferencia);
    AdicionaItem(LpItens, QStringLiteral("Empresa:"), edEmpresa);
    AdicionaItem(LpItens, QStringLiteral("Representante comercial responsável:"), edRepresentante);
    AdicionaItem(LpItens, QStringLiteral("Status atual:"), edStatus);
    AdicionaItem(LpItens, QStringLiteral("Retomar em:"), edDtRetomar);
    AdicionaItem(LpItens, QStringLiteral("Dt.Implantação:"), edDtImplantacao);
    AdicionaItem(LpItens, QStringLiteral("Modalidade:"), edModalidade);
    // Added without a label, so the group spans both columns. Its fields sit in a layout of their
    // own, and hiding the group hides them all at once.
    LpItens->addRow(grpLicitacao);
    QFormLayout *LpLicitacao = NovoLayoutItens(grpLicitacao);
    AdicionaItem(LpLicitacao, QStringLiteral("Número da Licitação:"), edNumeroLicitacao);
    AdicionaItem(LpLicitacao, QStringLiteral("Licitante:"), edLicitante);
    AdicionaItem(LpLicitacao, QStringLiteral("Data da publicação:"), edDtPublicacao);
    AdicionaItem(LpLicitacao, QStringLiteral("Data e hora do lance:"), edDHLance);
    AdicionaItem(LpLicitacao, QStringLiteral("Objeto licitado:"), edObjeto);
    AdicionaItem(LpLicitacao, QStringLiteral("Qtde. Postos:"), edQtdePostos);
    AdicionaItem(LpLicitacao, QStringLiteral("Valor estimado:"), edValorEstimado);
    AdicionaItem(LpLicitacao, QStringLiteral("Nosso lance:"), edNossoLance);
    AdicionaItem(LpLicitacao, QStringLiteral("Nossa colocação:"), edNossaColocacao);
    AdicionaItem(LpLicitacao, QStringLiteral("Status participação:"), edStatusPartic);
    AdicionaItem(LpLicitacao, QStringLiteral("Portal acesso:"), edPortal);
    AdicionaItem(LpLicitacao, QStringLiteral("Dt.Retorno:"), edDtRetorno);
    AdicionaItem(LpLicitacao, QStringLiteral("Vistoria obrigatória"), cbVistoria);
    AdicionaItem(LpLicitacao, QStringLiteral("Registro de averbação obrigatório"), cbRegAverb);
    AdicionaItem(LpItens, QStringLiteral("Observações:"), edObservacao);

    // Each lookup is bound to two columns, its code and the matching text, while the other fields
    // need one. A field added to the form also needs its line here, or else handling of its own as
    // edDHLance has.
    dsEdicao->Liga(edNomeProjeto, QStringLiteral("NOMEPROJETO"));
    dsEdicao->Liga(edAnoReferencia, QStringLiteral("ANOREFERENCIA"));
    dsEdicao->Liga(edEmpresa, QStringLiteral("CODPROSPECCAO"), QStringLiteral("NOMEEMPRESA"));
    dsEdicao->Liga(edRepresentante, QStringLiteral("IDREPRESENTANTE"), QStringLiteral("NOMEREPRESENTANTE"));
    dsEdicao->Liga(edStatus, QStringLiteral("CODSTATUSPROJ"), QStringLiteral("NOMESTATUSPROJ"));
    dsEdicao->Liga(edDtRetomar, QStringLiteral("DTRETOMAR"));
    dsEdicao->Liga(edDtImplantacao, QStringLiteral("DTIMPLANTACAO"));
    dsEdicao->Liga(edModalidade, QStringLiteral("CONSMODALIDADE"), QStringLiteral("MODALIDADE"));
    dsEdicao->Liga(edNumeroLicitacao, QStringLiteral("NUMEROLICITACAO"));
    dsEdicao->Liga(edLicitante, QStringLiteral("LICITANTE"));
    dsEdicao->Liga(edDtPublicacao, QStringLiteral("DTPUBLICACAO"));
    dsEdicao->Liga(edObjeto, QStringLiteral("OBJETOLICITADO"));
    dsEdicao->Liga(edQtdePostos, QStringLiteral("QTDEPOSTOS"));
    dsEdicao->Liga(edValorEstimado, QStringLiteral("VALORESTIMADO"));
    dsEdicao->Liga(edNossoLance, QStringLiteral("NOSSOLANCE"));
    dsEdicao->Liga(edNossaColocacao, QStringLiteral("NOSSACOLOCACAO"));
    dsEdicao->Liga(edStatusPartic, QStringLiteral("STATUSPARTIC"));
    dsEdicao->Liga(edPortal, QStringLiteral("PORTALACESSO"));
    dsEdicao->Liga(edDtRetorno, QStringLiteral("DTRETORNO"));
    dsEdicao->Liga(cbVistoria, QStringLiteral("BOOLVISTORIA"));
    dsEdicao->Liga(cbRegAverb, QStringLiteral("BOOLREGAVERB"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));

    // As the form opens: no tender group, both dates; then each rule as its value changes.
    grpLicitacao->setVisible(false);
    // Connected last, so nothing done while the form is built runs these handlers; from here on
    // each one reacts only to its own lookup.
    connect(edEmpresa, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_Projetos_Cadastro::EmpresaMudou);
    connect(edStatus, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_Projetos_Cadastro::StatusMudou);
    connect(edModalidade, &TkvComboBoxLookupComum::ValorMudou, this, &TFPROP_Projetos_Cadastro::ModalidadeMudou);
}

void TFPROP_Projetos_Cadastro::PreparaCampos()
{
    T_FormCadastro::PreparaCampos();
    // The bid's date and time: the binder knows dates only.
    TkvOracleDataSet *LpDados = dsEdicao->DataSet();
    // A new project starts with no bid time even if the data set still stands on another project's
    // row. A missing or empty data set also clears the field, so no value is left over from an
    // earlier use.
    edDHLance->SetValor(LpDados && !LpDados->IsEmpty() && TipoAcao() != tacIncluir
                            ? LpDados->FieldByName(QStringLiteral("DHLANCE")).AsVariant()
                            : QVariant());
    // As the field is outside the binder, its read-only state has to be set here as well.
    edDHLance->setEnabled(!SomenteLeitura());
}

void TFPROP_Projetos_Cadastro::GravaDados()
{
    // The bid time goes into the row before the base class takes its turn, so it is already there
    // when the base saves. The row is touched only in edit or insert state; otherwise the typed
    // value is not copied.
    if (TkvOracleDataSet *LpDados = dsEdicao->DataSet())
        if (LpDados->State() == dsEdit || LpDados->State() == dsInsert)
            LpDados->FieldByName(QStringLiteral("DHLANCE")).SetValue(edDHLance->Valor());
    T_FormCadastro::GravaDados();
}

bool TFPROP_Projetos_Cadastro::RetomarVisivel() const
{
    // Asks the layout and not the field's own isVisible(), which is false for as long as the
    // window itself is not shown.
    return FpItens->isRowVisible(edDtRetomar);
}

bool TFPROP_Projetos_Cadastro::ImplantacaoVisivel() const
{
    return FpItens->isRowVisible(edDtImplantacao);
}

void TFPROP_Projetos_Cadastro::EmpresaMudou()
{
    // Clearing the company leaves the representative as it is.
    if (edEmpresa->EditValue().isNull())
        return;
    // The representative comes from the extra column of the chosen company's row. A company with
    // representative 7 puts 7 in the field, replacing an earlier choice; a company without one
    // changes nothing, and the user can still pick another afterwards.
    const QVariant LvRepresentante = edEmpresa->conteudoVariant(QStringLiteral("IDREPRESENTANTE"));
    if (!LvRepresentante.isNull())
        edRepresentante->SetEditValue(LvRepresentante);
}

void TFPROP_Projetos_Cadastro::StatusMudou()
{
    // With no status chosen the rows stay as they were, which on opening means both are visible.
    if (edStatus->EditValue().isNull())
        return;
    // The kind of the status decides, not its code, so several statuses can share a rule. Kind 13
    // shows only the resume date, kind 11 only the implementation date, and another kind, such as
    // 10, hides both. A null kind reads as 0 and also hides both. Only the rows change: a date
    // already typed stays in its field.
    const int LiTipo = edStatus->conteudoVariant(QStringLiteral("CONSTIPOSTATUS")).toInt();
    FpItens->setRowVisible(edDtRetomar, LiTipo == 13);
    FpItens->setRowVisible(edDtImplantacao, LiTipo == 11);
}

void TFPROP_Projetos_Cadastro::ModalidadeMudou()
{
    // An empty modality reads as 0, so the group is hidden for it just as for the private one: 531
    // shows it, 530 and null hide it. The values in the group are not cleared.
    grpLicitacao->setVisible(edModalidade->EditValue().toInt() == TdmPROP_Projetos::CiModalidadeLicitacao);
}
