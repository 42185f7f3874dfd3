/*
 * Builds the edit form for one contract sheet and keeps its lookups in step with the row being
 * edited. The constructor creates the controls, lays them out, binds them to columns through
 * dsEdicao and connects the change handlers. Linha() hands out the bound data set, and
 * Parametros() fills the variables of the lookup queries from the module and that row, so it has
 * to run before a lookup is reloaded. PreparaCampos() decides what may be edited for the current
 * action and then applies the service and the model, steps that the change handlers repeat when
 * the user picks another one.
 */
#include "Planilhas_Cadastro.h"

#include "Planilhas.h"

#include "PROP_CabecalhoPlanilha.h"
#include "PROP_PastaAnexa.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_edicaoEndereco.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using kvEmpresaControles::Data;
using kvEmpresaControles::Lookup;
using kvEmpresaControles::Texto;

namespace {

// Reads a column without assuming that it is there: no data set, no such column and a null value
// all give the same invalid QVariant. A caller cannot tell these cases apart, and toInt() on the
// result gives 0.
QVariant ValorCampo(TkvOracleDataSet *poDados, const char *psCampo)
{
    const TkvCampo *LpCampo = poDados ? poDados->FindField(QLatin1String(psCampo)) : nullptr;
    return !LpCampo || LpCampo->IsNull() ? QVariant() : LpCampo->AsVariant();
}

// Makes a memo of fixed height whose validator accepts empty text, so the address, the
// observations and the invoice text may all stay blank.
TkvMemo *Memo(const char *psNome, int piAltura)
{
    auto *LpMemo = new TkvMemo;
    LpMemo->setObjectName(QLatin1String(psNome));
    LpMemo->setFixedHeight(piAltura);
    LpMemo->Validador().SetPodeVazio(true);
    return LpMemo;
}

}  // namespace

// The queries take their filters from named variables such as :CodEmpresa and :CodServico, so
// renaming one here means renaming it where it is set. Each lookup query returns its key as Codigo
// and its text as Descricao; further columns, like v_Documento in the client query, can be read
// from the chosen line. A union qualifies when it covers the service and also either the city or
// the state: one registered only for the state is still listed, whatever the city.
TFCTCL_Planilhas_Cadastro::TFCTCL_Planilhas_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edNome(Texto("edNome", 100, false))
    , edDtInicio(Data("edDtInicio", false))
    , edDtProxReaj(Data("edDtProxReaj", false))
    , edDtDatabase(Data("edDtDatabase", false))
    , edServico(Lookup("edServico",
                       QStringLiteral("SELECT c.CodServico AS Codigo, c.NomeServico AS Descricao, c.consFixarMatriz "
                                      "FROM vw_ctcl_servicoativo c WHERE EXISTS (SELECT 1 FROM vw_ctcl_servicoempresa cse "
                                      "WHERE cse.CodServico = c.CodServico AND cse.CodEmpresa = CAST(:CodEmpresa AS numeric)) "
                                      "ORDER BY Descricao")))
    , edFormaReajuste(Lookup("edFormaReajuste", QStringLiteral("SELECT k.CodConstante AS Codigo, k.Descricao FROM "
                                                               "vw_ctcl_constante k WHERE k.CodGrupo = 54 ORDER BY k.CodConstante")))
    , edModelo(Lookup("edModelo",
                      QStringLiteral("SELECT c.CodModelo AS Codigo, c.DescrModelo AS Descricao, c.consPermiteQuadro, "
                                     "c.consTpFormula FROM vw_prop_modelo c WHERE c.consAtivo = 1 AND EXISTS (SELECT 1 FROM "
                                     "vw_prop_modeloservico pms WHERE pms.CodModelo = c.CodModelo AND pms.CodServico = "
                                     "CAST(:CodServico AS numeric)) ORDER BY Descricao")))
    , edSindicato(Lookup("edSindicato",
                         QStringLiteral("SELECT rs.CodSindicato AS Codigo, rs.NomeSindicato AS Descricao FROM vw_rhu_sindicato rs "
                                        "WHERE EXISTS (SELECT 1 FROM vw_rhu_sindicatoservico rss WHERE rss.CodSindicato = "
                                        "rs.CodSindicato AND rss.CodServico = CAST(:CodServico AS numeric)) AND (EXISTS (SELECT 1 "
                                        "FROM vw_rhu_sindicatocidade rsc WHERE rsc.CodEstadoCidade = CAST(:CodEstadoCidade AS "
                                        "numeric) AND rsc.CodSindicato = rs.CodSindicato) OR EXISTS (SELECT 1 FROM "
                                        "vw_rhu_sindicatoestado rse WHERE rse.CodEstado = CAST(:CodEstado AS numeric) AND "
                                        "rse.CodSindicato = rs.CodSindicato)) ORDER BY Descricao")))
    , grEndereco(new QGroupBox(QString::fromUtf8(kvCabecalhoPlanilha::CsTituloEndereco)))
    , edEndereco(Memo("edEndereco", 48))
    , btnEndereco(new QPushButton(QStringLiteral("Mudar endereço da prestação do serviço")))
    , edContato(Lookup("edContato", QStringLiteral("SELECT k.CodContato AS Codigo, k.v_ApelidoCompleto AS Descricao FROM "
                                                   "vw_ctcl_contatocliente k WHERE k.CodPessoa = CAST(:CodCliente AS numeric) "
                                                   "ORDER BY Descricao")))
    , edEmpresaFat(Lookup("edEmpresaFat", QStringLiteral("SELECT f.IdEmpresaFat AS Codigo, f.Municipio AS Descricao FROM "
                                                         "vw_glb_empresafat f WHERE f.CodEmpresa = CAST(:CodEmpresa AS numeric) "
                                                         "ORDER BY Descricao")))
    , edCliente(Lookup("edCliente", QStringLiteral("SELECT c.CodCliente AS Codigo, concat_ws(' - ', c.v_Apelido, c.v_Nome, "
                                                   "c.v_Documento) AS Descricao, c.v_Documento FROM vw_glb_cliente c WHERE "
                                                   "c.consSituacao = 131 ORDER BY Descricao")))
    , edDestinatario(Texto("edDestinatario", 500, true))
    , edInscMunicipal(Texto("edInscMunicipal", 30, true))
    , edInscEstadual(Texto("edInscEstadual", 30, true))
    , edDocumento(Texto("edDocumento", 30, true))
    , edObservacoes(Memo("edObservacoes", 54))
    , edTextoNota(Memo("edTextoNota", 54))
    , pnArquivo(new QWidget)
    , edArquivo(Texto("edArquivo", 500, true))
    , btnArquivo(new QPushButton(QStringLiteral("...")))
{
    setObjectName(QStringLiteral("FCTCL_Planilhas_Cadastro"));
    setWindowTitle(QStringLiteral("Edição de Planilha de Contrato"));
    // The seven lookups share one session, obtained from the owner, and receive it before they are
    // bound or reloaded.
    TkvOracleSession *LpSessao = kvControlesPessoa::SessaoDoDono(poDono);
    for (TkvComboBoxLookup *LpLookup : {edServico, edFormaReajuste, edModelo, edSindicato, edContato, edEmpresaFat, edCliente}) {
        LpLookup->SetSessaoORCL(LpSessao);
        LpLookup->setMinimumWidth(300);
    }
    // Only the contact and the invoice client are released from the validator here; the other five
    // lookups keep its default.
    for (TkvComboBoxLookup *LpLookup : {edContato, edCliente})
        LpLookup->Validador().SetPodeVazio(true);
    kvControlesPessoa::Maiusculas(edNome);
    edNome->setMinimumWidth(300);
    // Address and document are shown, not typed: the address changes through btnEndereco, and the
    // document follows the client chosen in edCliente. Without focus, the Tab key passes over
    // both.
    edEndereco->setReadOnly(true);
    edEndereco->setFocusPolicy(Qt::NoFocus);
    edDocumento->setReadOnly(true);
    edDocumento->setFocusPolicy(Qt::NoFocus);

    // The sheet: name and dates, service, readjustment, model and union.
    auto *LpGrade = new QHBoxLayout;
    // Each column is a form layout on a widget of its own, and that widget is what goes into the
    // horizontal layout. The two halves therefore align their labels independently.
    QFormLayout *LpEsquerda = NovoLayoutItens(new QWidget);
    QFormLayout *LpDireita = NovoLayoutItens(new QWidget);
    LpGrade->addWidget(LpEsquerda->parentWidget());
    LpGrade->addWidget(LpDireita->parentWidget());
    LayoutCadastro()->addLayout(LpGrade);
    AdicionaItem(LpEsquerda, QStringLiteral("Nome da planilha:"), edNome);
    AdicionaItem(LpEsquerda, QStringLiteral("Principal serviço prestado:"), edServico);
    AdicionaItem(LpEsquerda, QStringLiteral("Modelo de planilha:"), edModelo);
    AdicionaItem(LpEsquerda, QStringLiteral("Sindicato:"), edSindicato);
    AdicionaItem(LpDireita, QStringLiteral("Data de início:"), edDtInicio);
    AdicionaItem(LpDireita, QStringLiteral("Próximo reajuste:"), edDtProxReaj);
    AdicionaItem(LpDireita, QStringLiteral("Forma de reajuste:"), edFormaReajuste);
    AdicionaItem(LpDireita, QStringLiteral("Data base:"), edDtDatabase);

    grEndereco->setObjectName(QStringLiteral("grEndereco"));
    auto *LpEndereco = new QVBoxLayout(grEndereco);
    LpEndereco->addWidget(edEndereco);
    btnEndereco->setObjectName(QStringLiteral("btnEndereco"));
    LpEndereco->addWidget(btnEndereco, 0, Qt::AlignLeft);
    LayoutCadastro()->addWidget(grEndereco);
    // The union query filters by city and state, so after the address dialog returns the variables
    // are set again and only then is the list reloaded; the other way round it would still show
    // the unions of the old address. Without a row the click does nothing.
    connect(btnEndereco, &QPushButton::clicked, this, [this] {
        if (TkvOracleDataSet *LpLinha = Linha()) {
            TFgxr_edicao_endereco::ExecuteUnico(LpLinha);
            Parametros();
            edSindicato->Reload();
        }
    });

    auto *LpFaturamento = new QGroupBox(QStringLiteral("Dados para faturamento"));
    LpFaturamento->setObjectName(QStringLiteral("grFaturamento"));
    auto *LpLayoutFat = new QVBoxLayout(LpFaturamento);
    QFormLayout *LpItensFat = NovoLayoutItens(new QWidget);
    LpLayoutFat->addWidget(LpItensFat->parentWidget());
    AdicionaItem(LpItensFat, QStringLiteral("Contato para envio da NFSe (do cadastro de cliente) :"), edContato);
    AdicionaItem(LpItensFat, QStringLiteral("Nota fiscal será emitida por:"), edEmpresaFat);
    AdicionaItem(LpItensFat, QStringLiteral("Destinatário email nota (quando mais de um, separe com vírgula):"), edDestinatario);
    AdicionaItem(LpItensFat, QStringLiteral("Observações:"), edObservacoes);
    AdicionaItem(LpItensFat, QStringLiteral("Texto para nota fiscal:"), edTextoNota);
    // This group sits inside the billing group because its four fields replace, for this sheet's
    // invoices, what the client's own record says.
    auto *LpClienteNota = new QGroupBox(QStringLiteral(
        "Cliente para nota fiscal (altere as informações abaixo apenas se não for usar o padrão do cadastro):"));
    LpClienteNota->setObjectName(QStringLiteral("grClienteNota"));
    QFormLayout *LpItensCliente = NovoLayoutItens(LpClienteNota);
    AdicionaItem(LpItensCliente, QStringLiteral("Cliente:"), edCliente);
    AdicionaItem(LpItensCliente, QStringLiteral("Inscrição municipal:"), edInscMunicipal);
    AdicionaItem(LpItensCliente, QStringLiteral("Inscrição estadual:"), edInscEstadual);
    AdicionaItem(LpItensCliente, QStringLiteral("CNPJ/CPF para faturamento:"), edDocumento);
    LpLayoutFat->addWidget(LpClienteNota);
    LayoutCadastro()->addWidget(LpFaturamento);

    // Text box and button share one panel so that they form a single item of the form.
    // AplicaModelo() hands over this panel, not its parts, to be shown or hidden.
    pnArquivo->setObjectName(QStringLiteral("pnArquivo"));
    auto *LpArquivo = new QHBoxLayout(pnArquivo);
    LpArquivo->setContentsMargins(0, 0, 0, 0);
    LpArquivo->addWidget(edArquivo, 1);
    LpArquivo->addWidget(btnArquivo);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setToolTip(QStringLiteral("Escolhe o arquivo com a planilha da proposta"));
    QFormLayout *LpItensArquivo = NovoLayoutItens();
    AdicionaItem(LpItensArquivo, QStringLiteral("Arquivo da planilha:"), pnArquivo);

    // A lookup is bound to two columns, its key and the text that goes with it, while the other
    // controls take one. Binding comes before the handlers are connected, so a change signalled
    // while binding cannot run them on a form still being built.
    dsEdicao->Liga(edNome, QStringLiteral("NOMEPLANILHA"));
    dsEdicao->Liga(edDtInicio, QStringLiteral("DTINICIO"));
    dsEdicao->Liga(edDtProxReaj, QStringLiteral("DTPROXREAJ"));
    dsEdicao->Liga(edDtDatabase, QStringLiteral("DTDATABASE"));
    dsEdicao->Liga(edServico, QStringLiteral("CODSERVICO"), QStringLiteral("NOMESERVICO"));
    dsEdicao->Liga(edFormaReajuste, QStringLiteral("CONSFORMAREAJUSTE"), QStringLiteral("V_FORMAREAJUSTE"));
    dsEdicao->Liga(edModelo, QStringLiteral("CODMODELO"), QStringLiteral("V_MODELO"));
    dsEdicao->Liga(edSindicato, QStringLiteral("CODSINDICATO"), QStringLiteral("NOMESINDICATO"));
    dsEdicao->Liga(edEndereco, QStringLiteral("V_ENDERECOCOMPLETO"));
    dsEdicao->Liga(edContato, QStringLiteral("CODCONTATO"), QStringLiteral("CONTATO"));
    dsEdicao->Liga(edEmpresaFat, QStringLiteral("IDEMPRESAFAT"), QStringLiteral("V_EMPRESAFAT"));
    dsEdicao->Liga(edDestinatario, QStringLiteral("DESTINATARIONOTA"));
    dsEdicao->Liga(edObservacoes, QStringLiteral("OBSERVACOES"));
    dsEdicao->Liga(edTextoNota, QStringLiteral("TEXTOPARANOTA"));
    dsEdicao->Liga(edCliente, QStringLiteral("CODCLIENTE"), QStringLiteral("CLIENTE"));
    dsEdicao->Liga(edInscMunicipal, QStringLiteral("INSCRICAOMUNICIPAL"));
    dsEdicao->Liga(edInscEstadual, QStringLiteral("INSCRICAOESTADUAL"));
    dsEdicao->Liga(edDocumento, QStringLiteral("DOCUMENTO"));
    dsEdicao->Liga(edArquivo, QStringLiteral("ARQUIVOPLANILHAANEXA"));
    // Gives the queries their first variables, so that a list opened before PreparaCampos() has
    // run is already filtered.
    Parametros();

    // The service brings its models and unions and decides the address; the model its
    // formula kind.
    connect(edServico, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        // The order matters: Parametros() passes the new service to the model and union queries,
        // and the two reloads then read with it. Reloading first would list the models and unions
        // of the previous service.
        Parametros();
        edModelo->Reload();
        edSindicato->Reload();
        AplicaServico();
    });
    connect(edModelo, &TkvComboBoxLookupComum::ValorMudou, this, [this] { AplicaModelo(); });
    // Copies the document of the chosen client into the row, where the read-only edDocumento shows
    // it. Clearing the client writes a null document, so the number of the former client does not
    // stay behind.
    connect(edCliente, &TkvComboBoxLookupComum::ValorMudou, this, [this] {
        TkvOracleDataSet *LpLinha = Linha();
        // A value that changes while the row is only being browsed must not write to it, hence the
        // state test. FindField() is asked first because the column may be absent from the data
        // set.
        if (LpLinha && LpLinha->State() != dsBrowse && LpLinha->FindField(QStringLiteral("DOCUMENTO")))
            LpLinha->FieldByName(QStringLiteral("DOCUMENTO")).SetValue(
                edCliente->EditValue().isNull() ? QVariant() : QVariant(edCliente->ConteudoString(QStringLiteral("V_DOCUMENTO"))));
    });
    // Linha() is evaluated at each click, not when connecting, so the file goes to the row that is
    // bound at that moment.
    connect(btnArquivo, &QPushButton::clicked, this, [this] { kvPastaAnexa::Escolhe(Linha()); });
}

// The single way to the row in this form. It is null while there is no dsEdicao or no data set
// behind it, which callers have to allow for.
TkvOracleDataSet *TFCTCL_Planilhas_Cadastro::Linha() const
{
    return dsEdicao ? dsEdicao->DataSet() : nullptr;
}

// Sets the variables only and reloads nothing; whoever changes something the lists depend on calls
// this first and Reload() afterwards.
void TFCTCL_Planilhas_Cadastro::Parametros()
{
    // A null owner passes through qobject_cast as null, so one test of LpModulo covers both a
    // missing module and one of another type.
    auto *LpModulo = qobject_cast<TdmCTCL_Planilhas *>(Dados() ? Dados()->Objeto() : nullptr);
    // The module's company wins; the row's CODEMPRESA serves only when the form runs without that
    // module.
    const QVariant LvEmpresa = LpModulo ? QVariant(LpModulo->FiIDEmpresa) : ValorCampo(Linha(), "CODEMPRESA");
    // The client comes from the list's current line, not from the row's CODCLIENTE, which is the
    // invoice client bound to edCliente. With the list closed or empty it stays null, and since
    // comparing with null matches nothing in SQL, no contact is offered.
    QVariant LvCliente;
    if (LpModulo && LpModulo->QPesquisa->Active() && !LpModulo->QPesquisa->IsEmpty())
        LvCliente = LpModulo->QPesquisa->FieldByName(QStringLiteral("CODCLIENTE")).AsVariant();
    edServico->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresa);
    edEmpresaFat->DataSetPesquisa()->SetVariable(QStringLiteral("CodEmpresa"), LvEmpresa);
    edContato->DataSetPesquisa()->SetVariable(QStringLiteral("CodCliente"), LvCliente);
    kvCabecalhoPlanilha::ParametrosModeloESindicato(Linha(), edModelo, edSindicato);
}

// Sets the form up for the current action. For a new sheet the model and the start are both open;
// for an existing one past drafting both are locked; for an existing draft only the start is open.
// A read-only form locks both in every case.
void TFCTCL_Planilhas_Cadastro::PreparaCampos()
{
    const bool LbNova = TipoAcao() == tacIncluir;
    // A row without a situation counts as a draft, which is what keeps the start editable on a
    // sheet that has not received one yet. The null test is separate because toInt() would turn
    // the missing value into 0.
    const bool LbElaborando = ValorCampo(Linha(), "CONSSITUACAO").toInt() == kvPlanilhasContrato::CiElaborando
                              || ValorCampo(Linha(), "CONSSITUACAO").isNull();
    edModelo->SetSomenteLeitura(!LbNova || SomenteLeitura());
    edDtInicio->setEnabled(LbElaborando && !SomenteLeitura());
    // The variables are set before the service and the model are applied, so both steps find the
    // lookups already filtered for this row.
    Parametros();
    AplicaServico();
    AplicaModelo();
}

// Brings the address group in line with the chosen service. It runs both when the form is prepared
// and when the service changes, so the two paths cannot drift apart.
void TFCTCL_Planilhas_Cadastro::AplicaServico()
{
    kvCabecalhoPlanilha::AplicaServico(edServico, Linha(), grEndereco, edEndereco, btnEndereco);
}

void TFCTCL_Planilhas_Cadastro::AplicaModelo()
{
    TkvOracleDataSet *LpLinha = Linha();
    // The third argument tells whether the row is being edited. It is false without a row or in
    // dsBrowse, so merely showing a sheet is told apart from choosing a model for it.
    kvCabecalhoPlanilha::AplicaModelo(edModelo, LpLinha, LpLinha && LpLinha->State() != dsBrowse, edSindicato, pnArquivo);
}
