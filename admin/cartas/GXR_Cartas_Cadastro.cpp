/*
 * Builds the edit form of a letter template and hands the typed SMTP password over when the row is
 * saved. The constructor creates the controls in its initializer list, binds them to their fields
 * from one table, sets their limits and then lays them out in three blocks: the items, the
 * composition group and the sending group. edSenhaSMTP stays out of the binding; GravaDados passes
 * its text to the data module before the base class saves, and clears it afterwards.
 */
#include "GXR_Cartas_Cadastro.h"

#include "GXR_Cartas.h"
#include "KOVALookupComboBox.h"
#include "kvControladorPesquisa.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvRealceHTML.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Called from the initializer list, so the group enters the base class's layout before the
// constructor body adds the items; the body moves it below them later.
QGroupBox *Grupo(QLayout *poLayout, const char *psNome, const QString &psTitulo)
{
    auto *LpGrupo = new QGroupBox(psTitulo);
    LpGrupo->setObjectName(QLatin1String(psNome));
    poLayout->addWidget(LpGrupo);
    return LpGrupo;
}

}  // namespace

TFGXR_Cartas_Cadastro::TFGXR_Cartas_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edIdModeloCarta(new TkvTextEdit)
    , edDescModeloCarta(new TkvTextEdit)
    , edConsTpCarta(new TkvComboBoxLookupConstante)
    , edConsListaNota(new TkvSimNaoComboBoxDB)
    , grpComposicao(Grupo(LayoutCadastro(), "grpComposicao", QStringLiteral("Composição da carta")))
    , edCabecalho(new TkvMemo)
    , edCorpo(new TkvMemo)
    , edRodape(new TkvMemo)
    , grpEnvio(Grupo(LayoutCadastro(), "grpEnvio", QStringLiteral("Parametrização para envio do email")))
    , edAssunto(new TkvTextEdit)
    , edEnderecoSMTP(new TkvTextEdit)
    , edUsuarioSMTP(new TkvTextEdit)
    , edSenhaSMTP(new QLineEdit)
    , edEmailRetorno(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_Cartas_Cadastro"));
    const struct {
        QWidget *pControle;
        const char *sNome;
        const char *sCampo;   // empty: not bound
    } CControles[] = {
        {edIdModeloCarta, "edIdModeloCarta", "IDMODELOCARTA"}, {edDescModeloCarta, "edDescModeloCarta", "DESCMODELOCARTA"},
        {edConsTpCarta, "edConsTpCarta", "CONSTPCARTA"},       {edConsListaNota, "edConsListaNota", "CONSLISTANOTA"},
        {edCabecalho, "edCabecalho", "CABECALHO"},             {edCorpo, "edCorpo", "CORPO"},
        {edRodape, "edRodape", "RODAPE"},                      {edAssunto, "edAssunto", "ASSUNTO"},
        {edEnderecoSMTP, "edEnderecoSMTP", "ENDERECOSMTP"},    {edUsuarioSMTP, "edUsuarioSMTP", "USUARIOSMTP"},
        {edSenhaSMTP, "edSenhaSMTP", ""},                      {edEmailRetorno, "edEmailRetorno", "EMAILRETORNO"},
    };
    // An empty field name gives the control its object name and no binding, which keeps the
    // password box off the data set. The third argument of Liga is V_TPCARTA for the letter type
    // and an empty string for the other bound controls.
    for (const auto &LControle : CControles) {
        LControle.pControle->setObjectName(QLatin1String(LControle.sNome));
        if (*LControle.sCampo)
            dsEdicao->Liga(LControle.pControle, QLatin1String(LControle.sCampo),
                           LControle.pControle == edConsTpCarta ? QStringLiteral("V_TPCARTA") : QString());
    }
    // Only the description is required.
    for (TkvTextEdit *LpEdit : {edIdModeloCarta, edAssunto, edEnderecoSMTP, edUsuarioSMTP, edEmailRetorno})
        LpEdit->Validador().SetPodeVazio(true);
    // These hold HTML source, so it shows as typed: fixed font, no wrapping.
    for (TkvMemo *LpMemo : {edCabecalho, edCorpo, edRodape}) {
        LpMemo->Validador().SetPodeVazio(true);
        LpMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        LpMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
        LpMemo->setMinimumSize(640, 90);
        // The document becomes the highlighter's parent and deletes it, so no pointer is kept.
        new TkvRealceHTML(LpMemo->document());
    }
    edConsTpCarta->Validador().SetPodeVazio(true);
    edConsListaNota->Validador().SetPodeVazio(true);
    edIdModeloCarta->setReadOnly(true);
    edIdModeloCarta->setFocusPolicy(Qt::NoFocus);
    edIdModeloCarta->setFixedWidth(110);
    edDescModeloCarta->setMaxLength(200);
    edConsListaNota->setFixedWidth(90);
    edConsTpCarta->SetConstanteView(QStringLiteral("GLB_CONSTANTE"));
    edConsTpCarta->SetConstanteGrupo(31);
    // The session comes from the owner's edit data set and has to be set before Abrir. An owner of
    // another kind, or one without an edit data set, sets none here.
    if (auto *LpDados = dynamic_cast<IkvControladorPesquisa *>(poDono); LpDados && LpDados->DataSetEdit())
        edConsTpCarta->SetSessaoORCL(LpDados->DataSetEdit()->Session());
    edConsTpCarta->Abrir(kvfaAbrir);
    edAssunto->setMaxLength(400);
    edSenhaSMTP->setEchoMode(QLineEdit::Password);
    edSenhaSMTP->setPlaceholderText(QStringLiteral("em branco: mantém a senha gravada"));
    edSenhaSMTP->setToolTip(QStringLiteral("A senha gravada nunca é mostrada. Digite uma nova para trocá-la."));

    QFormLayout *LpItens = NovoLayoutItens();
    AdicionaItem(LpItens, QStringLiteral("ID:"), edIdModeloCarta);
    AdicionaItem(LpItens, QStringLiteral("Descrição:"), edDescModeloCarta);
    AdicionaItem(LpItens, QStringLiteral("Tipo da carta:"), edConsTpCarta);
    AdicionaItem(LpItens, QStringLiteral("Possui listagem:"), edConsListaNota);
    // The groups were created before the items' layout: put them after it.
    LayoutCadastro()->addWidget(grpComposicao);
    // Adding a widget that the layout already holds moves it to the end, so the order becomes
    // items, composition, sending.
    LayoutCadastro()->addWidget(grpEnvio);

    QFormLayout *LpComposicao = NovoLayoutItens(grpComposicao, true);
    AdicionaItem(LpComposicao, QStringLiteral("Cabeçalho:"), edCabecalho);
    AdicionaItem(LpComposicao, QStringLiteral("Corpo (uma linha por item):"), edCorpo);
    AdicionaItem(LpComposicao, QStringLiteral("Rodapé:"), edRodape);

    QFormLayout *LpEnvio = NovoLayoutItens(grpEnvio);
    AdicionaItem(LpEnvio, QStringLiteral("Assunto:"), edAssunto);
    AdicionaItem(LpEnvio, QStringLiteral("Endereço SMTP:"), edEnderecoSMTP);
    AdicionaItem(LpEnvio, QStringLiteral("Usuário SMTP:"), edUsuarioSMTP);
    AdicionaItem(LpEnvio, QStringLiteral("Senha SMTP:"), edSenhaSMTP);
    AdicionaItem(LpEnvio, QStringLiteral("Email de retorno:"), edEmailRetorno);
}

void TFGXR_Cartas_Cadastro::GravaDados()
{
    // Goes before the base call, which saves the row: by then the module must hold the new
    // password, or the empty text that keeps the stored one.
    if (auto *LpModulo = Dados() ? qobject_cast<TdmGXR_Cartas *>(Dados()->Objeto()) : nullptr)
        LpModulo->SetSenhaDigitada(edSenhaSMTP->text());
    // If saving throws, the clear below is skipped and the typed password stays in the box for
    // another try.
    T_FormCadastro::GravaDados();
    edSenhaSMTP->clear();
}
