/*
 * Keeps the phones of one person through a module, a list form and an edit form. The list shows
 * V_APELIDO, a text composed from area code, number and extension. That text is derived, so both
 * ways of storing a phone, Adicionar and the edit form's GravaDados, call PreencheApelido before
 * the row is saved. The module works on the current row of QPesquisa throughout.
 */
#include "gxr_telefone.h"

#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvOracleDataSet.h"
#include "kvPessoaTextos.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

static TkvRegistraClasse<TdmGXR_telefone> GRegistro;

TdmGXR_telefone::TdmGXR_telefone(QObject *AOwner) : TdmGXR_SubEditorPessoa(AOwner)
{
    setObjectName(QStringLiteral("dmGXR_telefone"));
    // The view has an alias because Oracle accepts a star beside other selected columns only when
    // it is qualified, as in t.*. The default phone comes first. BOOLLOGAR has no column in the
    // query and carries the literal 1.
    DeclaraLista(QStringLiteral("SELECT t.ROWID, t.* FROM vw_glb_pessoatelefone t WHERE t.codpessoa = :codpessoa "
                                "ORDER BY t.v_conspadrao DESC, t.constptelefone"),
                 "CADPESSOATELEFONE", {{"BOOLLOGAR", nullptr, 1}});
}

TdmGXR_telefone *TdmGXR_telefone::CriaTelefone(QWidget *poLocal, int piCodPessoa, bool pbSomenteLeitura)
{
    return Cria<TdmGXR_telefone>(poLocal, piCodPessoa, pbSomenteLeitura);
}

void TdmGXR_telefone::PreencheParametros()
{
    TdmGXR_SubEditorPessoa::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Telefone>());
    SetClasseFormCadastro(ClasseForm<TFGXR_TelefoneCadastro>());
    FsNomeObjeto = QStringLiteral("Telefones");
}

void TdmGXR_telefone::NovoRegistro()
{
    // With a count of 0 or 1 the phone is proposed as the default; from 2 on it is not, and the
    // existing default stays.
    QPesquisa->FieldByName(QStringLiteral("V_CONSPADRAO")).SetValue(QPesquisa->RecordCount() <= 1 ? 1 : 0);
    // Code 13 and the text below describe the same type and must be changed together.
    QPesquisa->FieldByName(QStringLiteral("CONSTPTELEFONE")).SetValue(13);
    QPesquisa->FieldByName(QStringLiteral("V_TPTELEFONE")).SetValue(QStringLiteral("COMERCIAL"));
}

// The type and the default mark are not set here, so the row keeps what it holds after Append.
void TdmGXR_telefone::Adicionar(const QString &psDDD, const QString &psTelefone, const QString &psRamal)
{
    QPesquisa->Append();
    QPesquisa->FieldByName(QStringLiteral("ITEM")).SetValue(1);
    QPesquisa->FieldByName(QStringLiteral("RAMAL")).SetValue(psRamal);
    QPesquisa->FieldByName(QStringLiteral("V_DDD")).SetValue(psDDD);
    QPesquisa->FieldByName(QStringLiteral("V_TELEFONE")).SetValue(psTelefone);
    // Needs the three parts already in the row and must run before Post, or the list would show a
    // phone without its text.
    PreencheApelido();
    QPesquisa->Post();
    // Runs once the row is posted, so the defaults are settled with the new phone included.
    PadraoUnico();
}

// Works in two steps: the short text from area code, number and extension, then the complete one
// from that text and the type. It writes two fields, so the current row must be open for editing.
void TdmGXR_telefone::PreencheApelido()
{
    auto LsCampo = [this](const char *psNome) { return QPesquisa->FieldByName(QLatin1String(psNome)).AsString(); };
    const QString LsApelido = kvPessoaTextos::ApelidoTelefone(LsCampo("V_DDD"), LsCampo("V_TELEFONE"), LsCampo("RAMAL"));
    QPesquisa->FieldByName(QStringLiteral("V_APELIDO")).SetValue(LsApelido);
    QPesquisa->FieldByName(QStringLiteral("V_APELIDOCOMPLETO"))
        .SetValue(kvPessoaTextos::ApelidoCompleto(LsApelido, LsCampo("V_TPTELEFONE")));
}

TFGXR_Telefone::TFGXR_Telefone(QObject *poDono)
    : TFGXR_ListaPessoa(poDono,
                        {{QStringLiteral("V_CONSPADRAO"), QStringLiteral("Padrão"), 60},
                         {QStringLiteral("ITEM"), QStringLiteral("Item"), 40},
                         {QStringLiteral("V_TPTELEFONE"), QStringLiteral("Tipo do telefone"), 120},
                         {QStringLiteral("V_APELIDO"), QStringLiteral("Telefone"), 220}},
                        {QStringLiteral("V_CONSPADRAO")}, QStringLiteral("V_APELIDO"))
{
    setObjectName(QStringLiteral("FGXR_Telefone"));
}

TFGXR_TelefoneCadastro::TFGXR_TelefoneCadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edDDD(new TkvTextEdit)
    , edTelefone(new TkvTextEdit)
    , edRamal(new TkvTextEdit)
    , edConsTpTelefone(kvControlesPessoa::Constante("edConsTpTelefone", 2, kvControlesPessoa::SessaoDoDono(poDono)))
    , edPadrao(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FGXR_TelefoneCadastro"));
    edDDD->setObjectName(QStringLiteral("edDDD"));
    // The whole text must match, so 1 and 11 are accepted and 011 is refused. The pattern also
    // lets the field be empty, so it alone does not make an area code required. The validator
    // belongs to edDDD and is deleted with it.
    edDDD->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edDDD));
    edDDD->setFixedWidth(50);
    edTelefone->setObjectName(QStringLiteral("edTelefone"));
    edTelefone->setMaxLength(20);
    edRamal->setObjectName(QStringLiteral("edRamal"));
    // The extension is optional, unlike the area code and the number, which get no such exception
    // here.
    edRamal->Validador().SetPodeVazio(true);
    edRamal->setFixedWidth(80);
    edPadrao->setObjectName(QStringLiteral("edPadrao"));
    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("DDD:"), edDDD);
    AdicionaItem(LpItens, QStringLiteral("Telefone:"), edTelefone);
    AdicionaItem(LpItens, QStringLiteral("Ramal:"), edRamal);
    AdicionaItem(LpItens, QStringLiteral("Tipo do telefone:"), edConsTpTelefone);
    AdicionaItem(LpItens, QStringLiteral("Padrão:"), edPadrao);
    dsEdicao->Liga(edDDD, QStringLiteral("V_DDD"));
    dsEdicao->Liga(edTelefone, QStringLiteral("V_TELEFONE"));
    dsEdicao->Liga(edRamal, QStringLiteral("RAMAL"));
    // The type text bound here is also an input of PreencheApelido, for the complete text.
    dsEdicao->Liga(edConsTpTelefone, QStringLiteral("CONSTPTELEFONE"), QStringLiteral("V_TPTELEFONE"));
    dsEdicao->Liga(edPadrao, QStringLiteral("V_CONSPADRAO"));
}

void TFGXR_TelefoneCadastro::GravaDados()
{
    // Dados() may be null and its object may be of another class; the cast then gives null, the
    // composed text is left as it is and the row is still stored. When there is a module, the text
    // must be composed before the base saves.
    if (auto *LpModulo = qobject_cast<TdmGXR_telefone *>(Dados() ? Dados()->Objeto() : nullptr))
        LpModulo->PreencheApelido();
    T_FormCadastro::GravaDados();
}
