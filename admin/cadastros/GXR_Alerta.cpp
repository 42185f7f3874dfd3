/*
 * Lists the alerts and keeps, for each one, the users and groups it is shown to. Focusing another
 * alert calls AbreAcessos, which reopens the access rows under that alert's key and gives them to
 * the lower grid; that grid's actions return through AcessoAcao, which opens the dialog. The
 * windows reach the controller through the static dmGXR_Alerta, so they test it for null first.
 * Inclusion and editing need the base class's permission and the AdminKOVA flag together.
 */
#include "GXR_Alerta.h"

#include "KOVALookupComboBox.h"
#include "Pkgcdp.h"
#include "kvAplicacao.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvRegistroClasses.h"

#include <QAction>
#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_Alerta> GRegistro;
TdmGXR_Alerta *TdmGXR_Alerta::dmGXR_Alerta = nullptr;

TdmGXR_Alerta::TdmGXR_Alerta(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QAcesso(kvNovoDetalhe(this, "QAcesso",
                            QStringLiteral("SELECT c.* FROM vw_cdp_alertaacesso c WHERE c.IDAlerta = :IDALERTA ORDER BY c.Usuario"),
                            QStringLiteral("IDALERTA")))
{
    setObjectName(QStringLiteral("dmGXR_Alerta"));
    // The latest instance takes over the shared pointer.
    dmGXR_Alerta = this;
    DefineLista(QStringLiteral("c.IDAlerta, c.Titulo, c.SQLAlerta, c.consAtivo, c.consTpAcao, c.Parametro, c.ImagemBotao"),
                QStringLiteral("vw_cdp_alerta"), QStringLiteral("c.IDAlerta"), QStringLiteral("IDAlerta"));
    SetColunas({{"IDALERTA", "ID", 50},       {"TITULO", "Título", 220},       {"SQLALERTA", "SQL", 360},
                {"CONSATIVO", "Ativo", 50},   {"CONSTPACAO", "Tp Ação", 65},   {"PARAMETRO", "Parâmetro", 130},
                {"IMAGEMBOTAO", "Imagem", 55}});
    // The dialog only asks for the user, so the alert's key is put into the row here as it is sent
    // to the package.
    QAcesso->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgcdp::Membros(), "ALERTAACESSOCAD"),
                                               [this](TkvLinhaSubstituida &pLinha) {
                                                   pLinha.Substitui(QStringLiteral("IDALERTA"), ChaveAtual());
                                               },
                                               {}, QStringLiteral("ID")));
}

TdmGXR_Alerta::~TdmGXR_Alerta()
{
    // Clears the pointer only if it is still this instance's, so destroying an older controller
    // doesn't cut off a newer one.
    if (dmGXR_Alerta == this)
        dmGXR_Alerta = nullptr;
}

void TdmGXR_Alerta::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_Alerta>());
    // No edit form is set, in line with the list's hidden actions.
    SetClasseFormCadastro({});
    SetNomeObjeto(QStringLiteral("Alerta de Pendência"));
}

bool TdmGXR_Alerta::PermiteInclusao()
{
    return T_dmRegistroSistema::PermiteInclusao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

// AbreAcessos also uses this answer to set the access grid's actions.
bool TdmGXR_Alerta::PermiteEdicao()
{
    return T_dmRegistroSistema::PermiteEdicao() && IkvAplicacao::DadosLogonAtuais().AdminKOVA;
}

void TdmGXR_Alerta::AbreAcessos()
{
    // Runs on every focus change and after each refresh, so it leaves when the list is closed or a
    // row is being changed.
    if (!QPesquisa->Active() || QPesquisa->State() != dsBrowse)
        return;
    try {
        kvAbreDetalhe(QAcesso, QPesquisa, QStringLiteral("IDALERTA"), ChaveAtual());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFGXR_Alerta *>(FoFormPesq.data())) {
        LpForm->grAcesso->SetDataSet(QAcesso);
        LpForm->grAcesso->AtualizaAcoes(PermiteEdicao());
    }
}

void TdmGXR_Alerta::AoFecharPesquisa()
{
    // The access rows depend on the list, so they close first.
    QAcesso->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

void TdmGXR_Alerta::AcessoAcao(TkvTipoAcaoCadastro piAcao)
{
    // Including works on an empty access list; the other actions need a row. Without a current
    // alert there is no key to attach the access to.
    if (!QAcesso->Active() || ChaveAtual().isNull() || (piAcao != tacIncluir && QAcesso->IsEmpty()))
        return;
    auto *LpForm = qobject_cast<TFGXR_Alerta *>(FoFormPesq.data());
    kvEditaDetalhe<TFGXR_Alerta_CadastroAcesso>(LpForm ? LpForm->grAcesso : nullptr, piAcao, QAcesso);
}

TFGXR_Alerta::TFGXR_Alerta(QObject *poDono)
    : T_FormPesquisa(poDono)
    , grAcesso(new TkvGradeDetalhe(QStringLiteral("Apresentação liberada para:"), "grAcesso",
                                   {{"IDALERTAACESSO", "ID", 60}, {"USUARIO", "Grupo / usuário", 260}},
                                   [](TkvTipoAcaoCadastro peAcao) {
                                       if (TdmGXR_Alerta::dmGXR_Alerta)
                                           TdmGXR_Alerta::dmGXR_Alerta->AcessoAcao(peAcao);
                                   },
                                   {QStringLiteral("Incluir acesso"), {}, QStringLiteral("Excluir acesso")}))
{
    setObjectName(QStringLiteral("FGXR_Alerta"));
    // The alert definitions are only listed.
    for (QAction *LpAcao : {ActionNovo, ActionAlterar, ActionApagar, ActionConsultar})
        LpAcao->setVisible(false);
    // An access is only included or excluded, which is why the middle caption above is empty.
    grAcesso->acAlterar->setVisible(false);
    LayoutPesquisa()->addWidget(grAcesso, 1);
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [] {
        if (TdmGXR_Alerta::dmGXR_Alerta)
            TdmGXR_Alerta::dmGXR_Alerta->AbreAcessos();
    });
}

// The picker shows the login name when consGrupo is 81; other rows get "Grupo " and the nickname,
// or the name when the nickname is null, so a row named Vendas without one reads "Grupo Vendas".
TFGXR_Alerta_CadastroAcesso::TFGXR_Alerta_CadastroAcesso(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edIDUsuario(kvNovoLookup(QStringLiteral(
          "SELECT u.CodUsuario AS Codigo, CASE WHEN u.consGrupo = 81 THEN u.NomeLogon ELSE 'Grupo ' || coalesce(u.Apelido, u.Nome) "
          "END AS \"MOST_Usuário / Grupo\" FROM vw_glb_usuario u WHERE u.consSituacao = 31 AND u.CodUsuario > 0 ORDER BY 2")))
{
    setObjectName(QStringLiteral("FGXR_Alerta_CadastroAcesso"));
    SetNomeObjeto(QStringLiteral("Acesso a alerta de pendência"));
    edIDUsuario->setMinimumWidth(280);
    kvAdicionaItens(LayoutDados(), dsTemp, {{QStringLiteral("Usuário / Grupo:"), edIDUsuario, "edIDUsuario", "IDUSUARIO", "USUARIO"}});
}
