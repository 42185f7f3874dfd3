/*
 * Builds the edit form for a sheet's header and keeps its dependent lookups in step with the
 * edited row. dsEdicao binds the widgets to the row, and the lookups' SQL variables are filled
 * from that same row, so a choice has to reach the row before the next list is reloaded. The
 * constructor wires the reactions to changes, and PreparaCampos applies the same parameters and
 * display rules to the row being opened. The display rules for service and model are delegated to
 * kvCabecalhoPlanilha, which receives the widgets it has to adjust.
 */
#include "PROP_Planilhas_Cadastro.h"

#include "gxr_edicaoEndereco.h"

#include "PROP_CabecalhoPlanilha.h"
#include "PROP_PastaAnexa.h"
#include "PROP_Planilhas_Dados.h"

#include "dmPrincipal.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "gxr_SubEditorPessoa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using kvEmpresaControles::Texto;

namespace {


// A missing dataset, a missing field and a null value all give a null variant. This lets the
// constructor set lookup parameters before there is a row.
QVariant ValorCampo(TkvOracleDataSet *poDados, const char *psCampo)
{
    const TkvCampo *LpCampo = poDados ? poDados->FindField(QLatin1String(psCampo)) : nullptr;
    return !LpCampo || LpCampo->IsNull() ? QVariant() : LpCampo->AsVariant();
}

}  // namespace

// The lookups get their SQL, parameters and session first, then come the layout and the bindings
// to the row. The reactions to changes are connected last.
TFPROP_Planilhas_Cadastro::TFPROP_Planilhas_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNome(Texto("edNome", 100, false))
    , edEmpresa(new TkvComboBoxLookupEmpresa)
    , edServico(new TkvComboBoxLookup)
    , edModelo(new TkvComboBoxLookup)
    , edSindicato(new TkvComboBoxLookup)
    , grEndereco(new QGroupBox(QString::fromUtf8(kvCabecalhoPlanilha::CsTituloEndereco)))
    , edEndereco(new TkvMemo)
    , edDtInicio(kvEmpresaControles::Data("edDtInicio", true))
    , edDiaMedicao(Texto("edDiaMedicao", 2, true))
    , edDiasAteVencimento(Texto("edDiasAteVencimento", 3, true))
    , edMesesDuracao(Texto("edMesesDuracao", 3, false))
    , pnArquivo(new QWidget)
    , edArquivo(Texto("edArquivo", 500, true))
    , btnArquivo(new QPushButton(QStringLiteral("...")))
    , btnEndereco(new QPushButton(QStringLiteral("Mudar endereço da prestação do serviço")))
    , edObservacoes(new TkvMemo)
{
    setObjectName(QStringLiteral("FPROP_Planilhas_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Planilha de Projeto"));
    TkvOracleSession *LpSessao = kvControlesPessoa::SessaoDoDono(poDono);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->SetEscopo({eeMatriz, eeLiberadasUsuario});
    edEmpresa->SetSituacao({esAtivas});
    edServico->setObjectName(QStringLiteral("edServico"));
    // EXISTS keeps one line per service however many links it has to the company. While CodEmpresa
    // is null the comparison matches nothing, so no service is listed before a company is known.
    edServico->SetSQLText(QStringLiteral(
        "SELECT c.CodServico AS Codigo, c.NomeServico AS Descricao, c.consFixarMatriz FROM vw_ctcl_servicoativo c "
        "WHERE EXISTS (SELECT 1 FROM vw_ctcl_servicoempresa cse WHERE cse.CodServico = c.CodServico "
        "AND cse.CodEmpresa = :CodEmpresa) ORDER BY Descricao"));
    edModelo->setObjectName(QStringLiteral("edModelo"));
    // Only active models linked to the service are offered. The staffing flag and the formula kind
    // come along in each line, so they are at hand in the lookup that AplicaModelo passes on.
    edModelo->SetSQLText(QStringLiteral(
        "SELECT c.CodModelo AS Codigo, c.DescrModelo AS Descricao, c.consPermiteQuadro, c.consTpFormula FROM vw_prop_modelo c "
        "WHERE EXISTS (SELECT 1 FROM vw_prop_modeloservico pms WHERE pms.CodModelo = c.CodModelo "
        "AND pms.CodServico = :CodServico) AND c.consAtivo = 1 ORDER BY Descricao"));
    edSindicato->setObjectName(QStringLiteral("edSindicato"));
    // A union must cover the service and also either the city or the whole state. One registered
    // for the state alone is therefore offered in each of its cities, and one that matches both
    // ways is still listed once.
    edSindicato->SetSQLText(QStringLiteral(
        "SELECT rs.CodSindicato AS Codigo, rs.NomeSindicato AS Descricao FROM vw_rhu_sindicato rs "
        "WHERE EXISTS (SELECT 1 FROM vw_rhu_sindicatoservico rss WHERE rss.CodSindicato = rs.CodSindicato "
        "AND rss.CodServico = :CodServico) AND (EXISTS (SELECT 1 FROM vw_rhu_sindicatocidade rsc "
        "WHERE rsc.CodEstadoCidade = :CodEstadoCidade AND rsc.CodSindicato = rs.CodSindicato) "
        "OR EXISTS (SELECT 1 FROM vw_rhu_sindicatoestado rse WHERE rse.CodEstado = :CodEstado "
        "AND rse.CodSindicato = rs.CodSindicato)) ORDER BY Descricao"));
    ParametrosServico();
    ParametrosModeloESindicato();
    // The casts give the list a single element type; pointers to different classes would not let
    // the compiler deduce one.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edEmpresa),
                                             static_cast<TkvComboBoxLookupComum *>(edServico),
                                             static_cast<TkvComboBoxLookupComum *>(edModelo),
                                             static_cast<TkvComboBoxLookupComum *>(edSindicato)}) {
        LpLookup->SetSessaoORCL(LpSessao);
        LpLookup->setMinimumWidth(320);
    }
    edEndereco->setObjectName(QStringLiteral("edEndereco"));
    // The address is display only: it is changed through btnEndereco, which opens the address
    // dialog on the row.
    edEndereco->setReadOnly(true);
    edEndereco->setFocusPolicy(Qt::NoFocus);
    edEndereco->setFixedHeight(48);
    edObservacoes->setObjectName(QStringLiteral("edObservacoes"));
    edObservacoes->setFixedHeight(60);
    grEndereco->setObjectName(QStringLiteral("grEndereco"));
    kvControlesPessoa::Maiusculas(edNome);
    edNome->setMinimumWidth(320);

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Nome da planilha:"), edNome);
    AdicionaItem(LpItens, QStringLiteral("Empresa responsável pela planilha:"), edEmpresa);
    AdicionaItem(LpItens, QStringLiteral("Principal serviço a ser prestado:"), edServico);
    AdicionaItem(LpItens, QStringLiteral("Modelo:"), edModelo);
    AdicionaItem(LpItens, QStringLiteral("Sindicato:"), edSindicato);
    auto *LpEndereco = new QVBoxLayout(grEndereco);
    LpEndereco->addWidget(edEndereco);
    btnEndereco->setObjectName(QStringLiteral("btnEndereco"));
    LpEndereco->addWidget(btnEndereco, 0, Qt::AlignLeft);
    connect(btnEndereco, &QPushButton::clicked, this, [this] {
        // The row is looked up at the click, since there may be none when the form is built.
        if (TkvOracleDataSet *LpLinha = Linha())
            TFgxr_edicao_endereco::ExecuteUnico(LpLinha);
    });
    LayoutCadastro()->addWidget(grEndereco);
    QFormLayout *LpDatas = NovoLayoutItens();
    AdicionaItem(LpDatas, QStringLiteral("Previsão de início:"), edDtInicio);
    AdicionaItem(LpDatas, QStringLiteral("Dia de medição:"), edDiaMedicao);
    AdicionaItem(LpDatas, QStringLiteral("Dias até vencimento:"), edDiasAteVencimento);
    AdicionaItem(LpDatas, QStringLiteral("Duração Prevista (meses):"), edMesesDuracao);
    auto *LpArquivo = new QHBoxLayout(pnArquivo);
    LpArquivo->setContentsMargins(0, 0, 0, 0);
    LpArquivo->addWidget(edArquivo, 1);
    LpArquivo->addWidget(btnArquivo);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setToolTip(QStringLiteral("Escolhe o arquivo com a planilha da proposta"));
    AdicionaItem(LpDatas, QStringLiteral("Arquivo da planilha:"), pnArquivo);
    AdicionaItem(LpDatas, QStringLiteral("Observações"), edObservacoes);

    // Lookups are bound to two fields, the code and its text, such as CODEMPRESA with NOMEEMPRESA;
    // plain editors are bound to one.
    dsEdicao->Liga(edNome, QStringLiteral("NOMEPLANILHA"));
    dsEdicao->Liga(edEmpresa, QStringLiteral("CODEMPRESA"), QStringLiteral("NOMEEMPRESA"));
    dsEdicao->Liga(edServico, QStringLiteral("CODSERVICO"), QStringLiteral("NOMESERVICO"));
    dsEdicao->Liga(edModelo, QStringLiteral("CODMODELO"), QStringLiteral("V_MODELO"));
    dsEdicao->Liga(edSindicato, QStringLiteral("CODSINDICATO"), QStringLiteral("NOMESINDICATO"));
    dsEdicao->Liga(edEndereco, QStringLiteral("V_ENDERECOCOMPLETO"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDiaMedicao, QStringLiteral("DIAMEDICAO"));
    dsEdicao->Liga(edDiasAteVencimento, QStringLiteral("DIASATEVENCIMENTO"));
    dsEdicao->Liga(edMesesDuracao, QStringLiteral("MESESDURACAO"));
    // This is the field that kvPastaAnexa::Escolhe fills and Le reads on saving, so a typed path
    // and a chosen one take the same route.
    dsEdicao->Liga(edArquivo, QStringLiteral("ARQUIVOPLANILHAANEXA"));
    dsEdicao->Liga(edObservacoes, QStringLiteral("OBSERVACOES"));

    // The company brings its services; the service its models and unions.
    connect(edEmpresa, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // The new company must be in the variable before Reload, or the services would be reread
        // for the previous one.
        ParametrosServico();
        edServico->Reload();
    });
    connect(edServico, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // Both lists filter on CodServico, so one change of service sets the parameters once and
        // reloads the two of them.
        ParametrosModeloESindicato();
        edModelo->Reload();
        edSindicato->Reload();
        AplicaServico();
    });
    connect(edModelo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AplicaModelo(); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] { kvPastaAnexa::Escolhe(Linha()); });
}

// Null when there is no data source or it has no dataset, so callers must allow for that, as
// ValorCampo and the address button do.
TkvOracleDataSet *TFPROP_Planilhas_Cadastro::Linha() const
{
    return dsEdicao ? dsEdicao->DataSet() : nullptr;
}

void TFPROP_Planilhas_Cadastro::ParametrosServico()
{
    // The code is read from the row and not from edEmpresa, so it relies on the binding having
    // stored the choice already.
    edServico->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), ValorCampo(Linha(), "CODEMPRESA"));
}

void TFPROP_Planilhas_Cadastro::ParametrosModeloESindicato()
{
    kvCabecalhoPlanilha::ParametrosModeloESindicato(Linha(), edModelo, edSindicato);
}

// Sets the form up for the current action and row: limits and locks first, then the lookup
// parameters, then the display rules, which otherwise run only when service or model changes.
void TFPROP_Planilhas_Cadastro::PreparaCampos()
{
    const bool LbNova = TipoAcao() == tacIncluir;
    // Only a new sheet is held to today or later. On an existing one, a QDateEdit with this
    // minimum would push an earlier start date forward.
    if (LbNova)
        edDtInicio->setMinimumDate(QDate::currentDate());
    // On an existing sheet these three stay locked even while the other fields are editable, and
    // on a new one they still follow SomenteLeitura. The union is left out of the loop on purpose
    // of this rule, since it is not one of the fixed choices.
    for (TkvComboBoxLookupComum *LpLookup : {static_cast<TkvComboBoxLookupComum *>(edEmpresa),
                                             static_cast<TkvComboBoxLookupComum *>(edServico),
                                             static_cast<TkvComboBoxLookupComum *>(edModelo)})
        LpLookup->SetSomenteLeitura(!LbNova || SomenteLeitura());
    ParametrosServico();
    ParametrosModeloESindicato();
    AplicaServico();
    AplicaModelo();
}

void TFPROP_Planilhas_Cadastro::AplicaServico()
{
    kvCabecalhoPlanilha::AplicaServico(edServico, Linha(), grEndereco, edEndereco, btnEndereco);
}

// Besides the widgets, the rule is told whether the sheet is being inserted, as it is applied both
// to a fresh choice and to a stored model.
void TFPROP_Planilhas_Cadastro::AplicaModelo()
{
    kvCabecalhoPlanilha::AplicaModelo(edModelo, Linha(), TipoAcao() == tacIncluir, edSindicato, pnArquivo);
}
