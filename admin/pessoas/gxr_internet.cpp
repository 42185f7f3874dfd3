/*
 * Keeps the internet addresses of one person, with a module for the data, a list form and an edit
 * form. PreencheParametros gives the module its two forms, NovoRegistro proposes the values of a
 * new row, and Adicionar stores a row without showing a form. The edit form only creates its
 * controls and binds them to columns; it adds no step of its own to saving.
 */
#include "gxr_internet.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_Internet> GRegistro;

TdmGXR_Internet::TdmGXR_Internet(QObject *AOwner) : TdmGXR_SubEditorPessoa(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_Internet"));
    // The default address is listed first, the rest by type and then by text. The selected names
    // are used unchanged, so the column list at the end is empty.
    DeclaraLista(QStringLiteral("SELECT ROWID, codpessoa, item, constpinternet, descinternet, v_tpinternet, v_conspadrao "
                                "FROM vw_glb_pessoainternet WHERE codpessoa = :codpessoa "
                                "ORDER BY v_conspadrao DESC, constpinternet, descinternet"),
                 "CADPESSOAINTERNET", {});
}

TdmGXR_Internet *TdmGXR_Internet::CriaInternet(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
{
    return Cria<TdmGXR_Internet>(poLocal, piCodPessoa, pbSomenteLeitura);
}

void TdmGXR_Internet::PreencheParametros()
{
    // Called before the settings below, so that these have the last word over the base.
    TdmGXR_SubEditorPessoa::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Internet>());
    SetClasseFormCadastro(ClasseForm<TFGXR_InternetCadastro>());
    FsNomeObjeto = QStringLiteral("Internet");
}

void TdmGXR_Internet::NovoRegistro()
{
    // Every new address is proposed as the default; storing it clears the others.
    QPesquisa->FieldByName(QStringLiteral("CONSTPINTERNET")).SetValue(171);
    // The text belongs to type code 171 set just above; the list shows this text, so the two must
    // change together.
    QPesquisa->FieldByName(QStringLiteral("V_TPINTERNET")).SetValue(QStringLiteral("E-MAIL"));
    QPesquisa->FieldByName(QStringLiteral("V_CONSPADRAO")).SetValue(1);
}

// Sets only the item and the address. The type and the default mark are not given here, so the row
// keeps whatever it holds after Append.
void TdmGXR_Internet::Adicionar(const QString &psDescricao)
{
    QPesquisa->Append();
    QPesquisa->FieldByName(QStringLiteral("ITEM")).SetValue(1);
    QPesquisa->FieldByName(QStringLiteral("DESCINTERNET")).SetValue(psDescricao);
    QPesquisa->Post();
    // Comes after Post, when the new row is already in the dataset and the defaults can be settled
    // among all the rows.
    PadraoUnico();
}

// The type is shown through its text column, V_TPINTERNET, so a row with only the code would show
// an empty type.
TFGXR_Internet::TFGXR_Internet(QObject *poDono)
    : TFGXR_ListaPessoa(poDono,
                        {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("Padrão"), 60},
                         {QStringLiteral("ITEM"), QStringLiteral("Item"), 40},
                         {QStringLiteral("V_TPINTERNET"), QStringLiteral("Tipo do endereço"), 120},
                         {QStringLiteral("DESCINTERNET"), QStringLiteral("Endereço"), 260}},
                        {QStringLiteral("V_CONSPADRAO")}, QStringLiteral("DESCINTERNET"))
{
    setObjectName(QStringLiteral("FGXR_Internet"));
}

TFGXR_InternetCadastro::TFGXR_InternetCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edConsTpInternet(kvControlesPessoa::Constante("edConsTpInternet", 11, kvControlesPessoa::SessaoDoDono(poDono)))
    , edPadrao(new TkvSimNaoComboBoxDB)
    , edDescInternet(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_InternetCadastro"));
    edPadrao->setObjectName(QStringLiteral("edPadrao"));
    edDescInternet->setObjectName(QStringLiteral("edDescInternet"));
    edDescInternet->setMinimumWidth(300);
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("Tipo do endereço:"), edConsTpInternet);
    AdicionaItem(LpItens, QStringLiteral("Padrão:"), edPadrao);
    AdicionaItem(LpItens, QStringLiteral("Endereço:"), edDescInternet);
    // Choosing a type has to fill both the code and the text that the list shows, hence the two
    // columns.
    dsEdicao->Liga(edConsTpInternet, QStringLiteral("CONSTPINTERNET"), QStringLiteral("V_TPINTERNET"));
    dsEdicao->Liga(edPadrao, QStringLiteral("V_CONSPADRAO"));
    dsEdicao->Liga(edDescInternet, QStringLiteral("DESCINTERNET"));
}
