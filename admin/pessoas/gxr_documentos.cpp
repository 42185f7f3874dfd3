/*
 * Lists and edits the documents of one person on top of the shared sub-editor. CriaDocumentos
 * stores the owner's kinds before installing the list, and the edit form reads them through
 * FiltroTipo when it builds the query of its type lookup. Choosing a type runs TipoMudou, which
 * decides which dates are shown and loads number suggestions from the query stored with that type.
 * Rows enter the cache through the form or through Adicionar; both also fill the display fields,
 * because the list is not read again after an edit.
 */
#include "gxr_documentos.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvAplicacao.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvRotuloItem.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvPessoaTextos.h"
#include "kvRegistroClasses.h"

#include <QCompleter>
#include <QFormLayout>
#include <QStringListModel>

static TkvRegistraClasse<TdmGXR_Documentos> GRegistro;

TdmGXR_Documentos::TdmGXR_Documentos(QObject *AOwner) : TdmGXR_SubEditorPessoa(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Documentos"));
    // ROWID is named explicitly because d.* does not include Oracle's pseudocolumn. The empty
    // origin list means the arguments of CADPESSOADOC are read from row fields of the same derived
    // name, apart from CODPESSOA, which AplicaLinha supplies.
    DeclaraLista(QStringLiteral("SELECT d.ROWID, d.* FROM vw_glb_pessoadoc d WHERE d.codpessoa = :codpessoa "
                                "ORDER BY d.v_TpDocumento"),
                 "CADPESSOADOC", {});
}

// Does the work of the Cria template by hand, because the kinds have to be set between creating
// the module and installing it. The seven flags are adjacent bools, so a swapped pair at a call
// compiles without complaint.
TdmGXR_Documentos *TdmGXR_Documentos::CriaDocumentos(QWidget *poLocal, int piCodPessoa, bool pbEmpresa,
                                                     bool pbCliente, bool pbFornecedor, bool pbFuncionario,
                                                     bool pbJuridica, bool pbFisica, bool pbSomenteLeitura)
{
    TdmGXR_Documentos *LpModulo = T_DMBase::Executar<TdmGXR_Documentos>(true, QString(), QString());
    if (!LpModulo)
        return nullptr;
    LpModulo->FbEmpresa = pbEmpresa;
    LpModulo->FbCliente = pbCliente;
    LpModulo->FbFornecedor = pbFornecedor;
    LpModulo->FbFuncionario = pbFuncionario;
    LpModulo->FbJuridica = pbJuridica;
    LpModulo->FbFisica = pbFisica;
    LpModulo->Instala(poLocal, piCodPessoa, pbSomenteLeitura);
    return LpModulo;
}

// The condition is composed from the flags at each call. Changing a flag later affects edit forms
// created afterwards, not one whose lookup already has its SQL.
QString TdmGXR_Documentos::FiltroTipo() const
{
    return kvPessoaTextos::FiltroTipoDocumento(FbEmpresa, FbCliente, FbFornecedor, FbFuncionario, FbJuridica, FbFisica);
}

void TdmGXR_Documentos::PreencheParametros()
{
    TdmGXR_SubEditorPessoa::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Documentos>());
    SetClasseFormCadastro(ClasseForm<TFGXR_DocumentosCadastro>());
    FsNomeObjeto = QStringLiteral("Documentos");
}

// Adds a document to the cache without opening the edit form. Nothing reaches the database until
// the host calls AplicarMudancas.
void TdmGXR_Documentos::Adicionar(const QVariant &pvNrDocumento, const QVariant &pvCodDocumento,
                                  const QVariant &pvIDTabelaOrigem, const QVariant &pvDtValidade,
                                  const QVariant &pvDtEmissao)
{
    QPesquisa->Append();
    // This may still be 0 for a person not yet written; AplicaLinha replaces it with the owner's
    // code when the row is applied.
    QPesquisa->FieldByName(QStringLiteral("CODPESSOA")).SetValue(FiCodPessoa);
    QPesquisa->FieldByName(QStringLiteral("CODDOCUMENTO")).SetValue(pvCodDocumento);
    QPesquisa->FieldByName(QStringLiteral("IDTABELAORIGEM")).SetValue(pvIDTabelaOrigem);
    QPesquisa->FieldByName(QStringLiteral("NRDOCUMENTO")).SetValue(pvNrDocumento);
    QPesquisa->FieldByName(QStringLiteral("DTVALIDADE")).SetValue(pvDtValidade);
    QPesquisa->FieldByName(QStringLiteral("DTEMISSAO")).SetValue(pvDtEmissao);
    // The grid shows DOCUMENTOMOSTRA, not NRDOCUMENTO, so the number has to be stored in both, as
    // GravaDados does for rows typed in the form.
    QPesquisa->FieldByName(QStringLiteral("DOCUMENTOMOSTRA")).SetValue(pvNrDocumento);
    // The list shows the type by its name.
    if (QPesquisa->Session() && !pvCodDocumento.isNull())
        QPesquisa->FieldByName(QStringLiteral("V_TPDOCUMENTO"))
            .SetValue(QPesquisa->Session()->GetTableFieldValueAsString(QStringLiteral("glb_pessoatipodoc"),
                                                                       QStringLiteral("coddocumento"), pvCodDocumento,
                                                                       QStringLiteral("descrdocumento")));
    QPesquisa->Post();
}

TFGXR_Documentos::TFGXR_Documentos(QObject *poDono)
    : TFGXR_ListaPessoa(poDono,
                        {{QStringLiteral("V_TPDOCUMENTO"), QStringLiteral("Tipo do documento"), 180},
                         {QStringLiteral("DOCUMENTOMOSTRA"), QStringLiteral("Documento"), 220}})
{
    setObjectName(QStringLiteral("FGXR_Documentos"));
}

TFGXR_DocumentosCadastro::TFGXR_DocumentosCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodDocumento(new TkvComboBoxLookup)
    , edNrDocumento(new TkvTextEdit)
    , edDtEmissao(new TkvDateEdit)
    , edDtValidade(new TkvDateEdit)
    , FpSugestoes(new QStringListModel(this))
{
    setObjectName(QStringLiteral("FGXR_DocumentosCadastro"));
    edCodDocumento->setObjectName(QStringLiteral("edCodDocumento"));
    edCodDocumento->SetSessaoORCL(kvControlesPessoa::SessaoDoDono(poDono));
    // The condition is composed from fixed fragments only (the owner's kinds).
    const auto *LpModulo = qobject_cast<TdmGXR_Documentos *>(poDono);
    // Besides code and description, the query brings the two date flags and the stored SQL, so
    // TipoMudou can read them from the chosen row without another query.
    edCodDocumento->SetSQLText(
        QStringLiteral("SELECT c.CodDocumento as Codigo, c.DescrDocumento as Descricao, consExigeEmissao, "
                       "consExigeValidade, sqlpreenchimento FROM GLB_PESSOATIPODOC c WHERE %1 ORDER BY descrDocumento")
            .arg(LpModulo ? LpModulo->FiltroTipo() : QStringLiteral("1=1")));
    edNrDocumento->setObjectName(QStringLiteral("edNrDocumento"));
    edNrDocumento->setMinimumWidth(220);
    auto *LpCompletar = new QCompleter(FpSugestoes, edNrDocumento);
    // A suggestion matches anywhere in the number: typing 45 offers 12345.
    LpCompletar->setFilterMode(Qt::MatchContains);
    LpCompletar->setCaseSensitivity(Qt::CaseInsensitive);
    edNrDocumento->setCompleter(LpCompletar);
    edDtEmissao->setObjectName(QStringLiteral("edDtEmissao"));
    // TipoMudou can hide either date, and a hidden one cannot be filled in, so both must accept
    // being empty.
    edDtEmissao->Validador().SetPodeVazio(true);
    edDtValidade->setObjectName(QStringLiteral("edDtValidade"));
    edDtValidade->Validador().SetPodeVazio(true);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo do documento:"), edCodDocumento);
    AdicionaItem(LpItens, QStringLiteral("Número do documento:"), edNrDocumento);
    // The returned label is kept so that TipoMudou can hide it together with its control.
    FpItemEmissao = AdicionaItem(LpItens, QStringLiteral("Dt.Emissão:"), edDtEmissao);
    FpItemValidade = AdicionaItem(LpItens, QStringLiteral("Dt.Validade:"), edDtValidade);
    // The lookup is bound to two fields: the code it stores and the type name that the list
    // displays.
    dsEdicao->Liga(edCodDocumento, QStringLiteral("CODDOCUMENTO"), QStringLiteral("V_TPDOCUMENTO"));
    dsEdicao->Liga(edNrDocumento, QStringLiteral("NRDOCUMENTO"));
    dsEdicao->Liga(edDtEmissao, QStringLiteral("DTEMISSAO"));
    dsEdicao->Liga(edDtValidade, QStringLiteral("DTVALIDADE"));
    connect(edCodDocumento, &TkvComboBoxLookupComum::ValorMudou, this, [this] { TipoMudou(); });
    // The first run is made by hand to give the dates and suggestions their starting state; with
    // no type chosen, both dates are hidden.
    TipoMudou();
}

QStringList TFGXR_DocumentosCadastro::Sugestoes() const
{
    return FpSugestoes->stringList();
}

void TFGXR_DocumentosCadastro::TipoMudou()
{
    // Clearing first means that a missing type, a type without SQL or a failing query leaves no
    // numbers from the previous type.
    FpSugestoes->setStringList({});
    const bool LbTipo = !edCodDocumento->EditValue().isNull();
    // A date appears just when its flag is 1. A type with CONSEXIGEEMISSAO 1 and CONSEXIGEVALIDADE
    // 0 shows Dt.Emissão and hides Dt.Validade; without a type the flags are not read.
    const bool LbEmissao = LbTipo && edCodDocumento->ConteudoInteger(QStringLiteral("CONSEXIGEEMISSAO")) == 1;
    const bool LbValidade = LbTipo && edCodDocumento->ConteudoInteger(QStringLiteral("CONSEXIGEVALIDADE")) == 1;
    for (auto [LpRotulo, LpControle, LbMostra] : {std::tuple{FpItemEmissao, static_cast<QWidget *>(edDtEmissao), LbEmissao},
                                                  std::tuple{FpItemValidade, static_cast<QWidget *>(edDtValidade), LbValidade}}) {
        LpRotulo->setVisible(LbMostra);
        LpControle->setVisible(LbMostra);
    }
    if (!LbTipo)
        return;
    const QString LsSQL = edCodDocumento->ConteudoString(QStringLiteral("SQLPREENCHIMENTO"));
    if (LsSQL.trimmed().isEmpty())
        return;
    // Stored SQL: read-only, with the user's rights, apart from any pending work.
    try {
        TkvOracleQuery QPreenche;
        QPreenche.SetSession(edCodDocumento->SessaoORCL());
        QPreenche.SetSQL(LsSQL);
        QPreenche.ExecuteConsultaArmazenada();
        // The first column of each row is gathered in a local list that reaches the model after
        // the last row, so a failure halfway through leaves the suggestions empty instead of
        // partial.
        QStringList LslSugestoes;
        for (; !QPreenche.Eof(); QPreenche.Next())
            LslSugestoes.append(QPreenche.FieldAsString(0));
        FpSugestoes->setStringList(LslSugestoes);
    } catch (const std::exception &E) {
        // The type stays chosen and the number can still be typed.
        if (!IkvAplicacao::TrataExcecao(this, E))
            TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}

void TFGXR_DocumentosCadastro::GravaDados()
{
    // The display field is filled before the base class saves, so that it goes into the same
    // cached row. Without a dataset this step is skipped and the base still runs.
    if (TkvOracleDataSet *LpDataSet = dsEdicao->DataSet())
        LpDataSet->FieldByName(QStringLiteral("DOCUMENTOMOSTRA")).SetValue(edNrDocumento->text());
    T_FormCadastro::GravaDados();
}
