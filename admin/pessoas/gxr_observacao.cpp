/*
 * Keeps the typed notes of one person through a module, a list form and an edit form. Notes have
 * no default row, so this module neither proposes a default nor clears one after adding. Adicionar
 * stores a note directly and looks its type text up in the database, while the edit form gets the
 * code and the text from its combo box.
 */
#include "gxr_observacao.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_Observacao> GRegistro;

TdmGXR_Observacao::TdmGXR_Observacao(QObject *AOwner) : TdmGXR_SubEditorPessoa(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Observacao"));
    // No default column is selected, and the order is by item alone.
    DeclaraLista(QStringLiteral("SELECT ROWID, codpessoa, item, constipoobs, observacao, v_tipoobs "
                                "FROM vw_glb_pessoaobs WHERE codpessoa = :codpessoa ORDER BY item"),
                 "CADPESSOAOBS", {});
}

TdmGXR_Observacao *TdmGXR_Observacao::CriaObservacao(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
{
    return Cria<TdmGXR_Observacao>(poLocal, piCodPessoa, pbSomenteLeitura);
}

void TdmGXR_Observacao::PreencheParametros()
{
    TdmGXR_SubEditorPessoa::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Observacao>());
    SetClasseFormCadastro(ClasseForm<TFGXR_ObservacaoCadastro>());
    FsNomeObjeto = QStringLiteral("Observações");
}

// Both the row and the lookup below use type 114; if the number changes in one place only, the
// code and its text disagree.
void TdmGXR_Observacao::Adicionar(const QString &psDescricao)
{
    QPesquisa->Append();
    QPesquisa->FieldByName(QStringLiteral("ITEM")).SetValue(1);
    QPesquisa->FieldByName(QStringLiteral("CONSTIPOOBS")).SetValue(114);
    QPesquisa->FieldByName(QStringLiteral("OBSERVACAO")).SetValue(psDescricao);
    // The type text is read from glb_constante, where the row with codconstante 114 gives its
    // descricao. Without a session there is nothing to ask, and the note is posted with V_TIPOOBS
    // not set here.
    if (QPesquisa->Session())
        QPesquisa->FieldByName(QStringLiteral("V_TIPOOBS"))
            .SetValue(QPesquisa->Session()->GetTableFieldValueAsString(QStringLiteral("glb_constante"),
                                                                       QStringLiteral("codconstante"), 114,
                                                                       QStringLiteral("descricao")));
    // The text has to be in the row by now, since the list shows V_TIPOOBS. No PadraoUnico
    // follows, as notes have no default.
    QPesquisa->Post();
}

// The list of fields after the columns is empty here; the address, internet and phone lists name
// V_CONSPADRAO there.
TFGXR_Observacao::TFGXR_Observacao(QObject *poDono)
    : TFGXR_ListaPessoa(poDono,
                        {{QStringLiteral("ITEM"), QStringLiteral("Item"), 40},
                         {QStringLiteral("V_TIPOOBS"), QStringLiteral("Tipo da observação"), 130},
                         {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 320}},
                        {}, QStringLiteral("OBSERVACAO"))
{
    setObjectName(QStringLiteral("FGXR_Observacao"));
}

TFGXR_ObservacaoCadastro::TFGXR_ObservacaoCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsTipoObs(kvControlesPessoa::Constante("edConsTipoObs", 8, kvControlesPessoa::SessaoDoDono(poDono)))
    , edObservacao(new TkvMemo)
{
    setObjectName(QStringLiteral("FGXR_ObservacaoCadastro"));
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    // A note can run over several lines, so the memo gets a minimum height as well as a width.
    edObservacao->setMinimumSize(360, 120);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo da observação:"), edConsTipoObs);
    AdicionaItem(LpItens, QStringLiteral("Observações:"), edObservacao);
    // Bound to the code and its text together, so an edited note shows its new type in the list.
    dsEdicao->Liga(edConsTipoObs, QStringLiteral("CONSTIPOOBS"), QStringLiteral("V_TIPOOBS"));
    dsEdicao->Liga(edObservacao, QStringLiteral("OBSERVACAO"));
}
