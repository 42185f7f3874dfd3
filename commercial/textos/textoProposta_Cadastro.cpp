/*
 * Builds the edit form of a proposal text: fields bound to its row, the main rich text in a widget
 * of its own, and a grid of items. The rich text has no binding, so PreparaCampos copies it in and
 * the Alterado handler copies it back. The items belong to the module: PreparaCampos has them
 * opened, the grid's actions go to detAcao, and LiberaDados has them closed. After opening or an
 * action, MostraItens links the grid again and AtualizaItens sets which actions are allowed.
 */
#include "textoProposta_Cadastro.h"

#include "textoProposta.h"

#include "KOVADBGrid.h"
#include "kvCampoRTF.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvEmpresaControles.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"

#include <QAction>
#include <QFormLayout>

TFCRMP_TextoProp_Cadastro::TFCRMP_TextoProp_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edID(kvEmpresaControles::Texto("edID", 0, true))
    , edDescricao(kvEmpresaControles::Texto("edDescricao", 200, false))
    , edTitulo(kvEmpresaControles::Texto("edTitulo", 400, true))
    , edTexto(new TkvCampoRTF)
    , cbCabecalho(new TkvSimNaoComboBoxDB)
    , cbRodape(new TkvSimNaoComboBoxDB)
    , grDetalhes(new TkvGradeDetalhe(QStringLiteral("Detalhes:"), "grDetalhes",
                                     {{QStringLiteral("ITEM"), QStringLiteral("Item"), 45, true, {}},
                                      {QStringLiteral("TEXTOINICIAL"), QStringLiteral("Texto inicial"), 230, true, {}},
                                      {QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 130, true, {}},
                                      {QStringLiteral("LEGENDA"), QStringLiteral("Legenda"), 160, true, {}},
                                      {QStringLiteral("TEXTOFINAL"), QStringLiteral("Texto final"), 230, true, {}}},
                                     [this](TkvTipoAcaoCadastro peAcao) {
                                         if (TdmCRMP_TextoProp *M = Modulo()) {
                                             // Translates the action into detAcao's numbers, which
                                             // must agree with its table: tacExcluir becomes 2,
                                             // and entry 2 there is tacExcluir. An action other
                                             // than the first three is treated as a consultation.
                                             M->detAcao(peAcao == tacIncluir ? 0 : peAcao == tacEditar ? 1 : peAcao == tacExcluir ? 2 : 3);
                                             MostraItens();
                                         }
                                     }))
{
    setObjectName(QStringLiteral("FCRMP_TextoProp_Cadastro"));
    setWindowTitle(QStringLiteral("Texto de Proposta"));
    resize(860, 640);
    edID->setReadOnly(true);
    edID->setFixedWidth(90);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    edTexto->setMinimumSize(620, 170);
    grDetalhes->setMinimumHeight(190);
    cbCabecalho->setObjectName(QStringLiteral("cbCabecalho"));
    cbRodape->setObjectName(QStringLiteral("cbRodape"));
    QFormLayout *LpItens = NovoLayoutItens();
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("ID:"), edID, "edID", "IDTEXTO"},
                             {QStringLiteral("Descrição"), edDescricao, "edDescricao", "DESCTEXTO"},
                             {QStringLiteral("Título"), edTitulo, "edTitulo", "TITULO"}});
    AdicionaItem(LpItens, QStringLiteral("Texto principal:"), edTexto);
    kvAdicionaItensCadastro(this, LpItens,
                            {{QStringLiteral("Cabeçalho padrão:"), cbCabecalho, "cbCabecalho", "BOOLCABECALHO"},
                             {QStringLiteral("Rodapé padrão:"), cbRodape, "cbRodape", "BOOLRODAPE"}});
    LayoutCadastro()->addWidget(grDetalhes, 1);
    // After the grid's own: its actions as this form allows them.
    connect(grDetalhes->Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, &TFCRMP_TextoProp_Cadastro::AtualizaItens);
    // The edited text goes into the row as it comes from the editor.
    connect(edTexto, &TkvCampoRTF::Alterado, this, [this] {
        TkvOracleDataSet *Q = dsEdicao->DataSet();
        if (!Q)
            return;
        // In browse the row is not open for changes yet, so it is put into edit first; a row
        // already being included or edited goes straight on.
        if (Q->State() == dsBrowse)
            EditaRegistro(*Q);
        // Decoded as UTF-8 to mirror the toUtf8 in PreparaCampos; a different encoding on either
        // side would alter accented letters.
        Q->FieldByName(QStringLiteral("TEXTO")).SetValue(QString::fromUtf8(edTexto->RTF()));
    });
}

TdmCRMP_TextoProp *TFCRMP_TextoProp_Cadastro::Modulo() const
{
    // Null when the form has no data or the data belong to another module, so callers test the
    // result.
    return Dados() ? qobject_cast<TdmCRMP_TextoProp *>(Dados()->Objeto()) : nullptr;
}

void TFCRMP_TextoProp_Cadastro::PreparaCampos()
{
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    // Mostra sends no Alterado, so loading the text does not put the row into edit. Without a row
    // an empty text is shown, which clears whatever the field held before.
    edTexto->Mostra(Q && Q->Active() && !Q->IsEmpty() ? Q->FieldByName(QStringLiteral("TEXTO")).AsString().toUtf8() : QByteArray());
    // The field is not bound to the row, so its lock is set here, for deleting and consulting as
    // well as for a read-only form.
    edTexto->SetSomenteLeitura(SomenteLeitura() || TipoAcao() == tacExcluir || TipoAcao() == tacConsultar);
    if (TdmCRMP_TextoProp *M = Modulo())
        M->AbreItens();
    MostraItens();
}

void TFCRMP_TextoProp_Cadastro::MostraItens()
{
    // Read again, the items' grid lays its columns out anew.
    if (TdmCRMP_TextoProp *M = Modulo()) {
        grDetalhes->SetDataSet(M->QItem);
        // The delegates need the columns to exist, so this follows SetDataSet.
        kvColunasRTF(grDetalhes->Grade(), {"TEXTOINICIAL", "TEXTOFINAL"});
    }
    AtualizaItens();
}

void TFCRMP_TextoProp_Cadastro::AtualizaItens()
{
    // Items belong to a stored text: a new one is saved first.
    TkvOracleDataSet *Q = dsEdicao->DataSet();
    // A new text carries -1 and fails this test, which leaves the item actions off and shows the
    // hint; once saving gives it a positive id, the items open up.
    const bool LbGravado = Q && Q->Active() && !Q->IsEmpty() && Q->FieldByName(QStringLiteral("IDTEXTO")).AsInteger() > 0;
    // Including counts too, so a text just stored can receive items while the form is still in
    // that action.
    const bool LbEdita = LbGravado && !SomenteLeitura() && (TipoAcao() == tacIncluir || TipoAcao() == tacEditar);
    grDetalhes->AtualizaAcoes(LbEdita);
    // Set after AtualizaAcoes, so that the form's own decision on including stands.
    grDetalhes->acIncluir->setEnabled(LbEdita);
    grDetalhes->setToolTip(LbGravado ? QString() : QStringLiteral("Grave o texto para incluir seus itens."));
}

void TFCRMP_TextoProp_Cadastro::LiberaDados()
{
    // The grid lets go of the items before they are closed, and the base runs last because Modulo
    // still needs Dados().
    grDetalhes->SetDataSet(nullptr);
    if (TdmCRMP_TextoProp *M = Modulo())
        M->FechaItens();
    T_FormCadastro::LiberaDados();
}
