/*
 * Maintains groups of constants and the constants inside each group as a master and detail pair.
 * QPesquisa lists the groups and QConstante holds the constants of the focused one: a change of
 * the focused row calls AbreConstantes, which reopens the detail with the group's key and gives it
 * to the lower grid. The grid's actions come back through constanteAcao, which opens the dialog
 * and reloads the detail after a change. Groups and constants are saved through two separate
 * members of TPkgglb.
 */
#include "GXR_constantes.h"

#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvRegistroClasses.h"

#include <QFormLayout>

static TkvRegistraClasse<TdmGXR_constantes> GRegistro;

TdmGXR_constantes::TdmGXR_constantes(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QConstante(kvNovoDetalhe(this, "QConstante",
                               QStringLiteral("SELECT c.CodGrupo, c.CodConstante, c.Abrev, c.Descricao, c.Explicacao, "
                                              "c.BoolAtivo, c.ROWID FROM vw_glb_constante c WHERE c.CodGrupo = :CODGRUPO "
                                              "ORDER BY c.CodGrupo, c.CodConstante"),
                               QStringLiteral("CODGRUPO")))
{
    setObjectName(QStringLiteral("dmGXR_constantes"));
    DefineLista(QStringLiteral("c.CodGrupo, c.Descricao, c.Constantes, c.FaltaExplicacao, c.ListaConstantes"),
                QStringLiteral("vw_glb_constantegrupo"), QStringLiteral("c.CodGrupo"), QStringLiteral("CodGrupo"));
    // The second list asks for totals: the columns with the number of constants and of missing
    // explanations are summed over the groups shown.
    SetColunas({{"CODGRUPO", "ID Grupo", 70},
                {"DESCRICAO", "Descrição", 240},
                {"CONSTANTES", "Constantes", 80},
                {"FALTAEXPLICACAO", "Falta explicação", 100},
                {"LISTACONSTANTES", "Lista de opções", 420}},
               {{QStringLiteral("CONSTANTES"), TkvTipoResumo::Soma, {}},
                {QStringLiteral("FALTAEXPLICACAO"), TkvTipoResumo::Soma, {}}});
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "CONSTANTEGRUPOCAD")));
    QConstante->SetTabelaBase(QStringLiteral("VW_GLB_CONSTANTE"));
    QConstante->SetCampoChave(QStringLiteral("CODCONSTANTE"));
    QConstante->SetMostraLog(true);
    // A constant belongs to the focused group; a new one starts active.
    QConstante->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgglb::Membros(), "CONSTANTECAD"), [this](TkvLinhaSubstituida &pLinha) {
        // The dialog has no group field, so the group is filled in when the row is saved, from the
        // key focused at that moment. With group 13 focused, the constant is written with CODGRUPO
        // 13.
        pLinha.Substitui(QStringLiteral("CODGRUPO"), ChaveAtual());
    }));
    QConstante->SetOnNewRecord([](TkvOracleDataSet *Sender) { Sender->FieldByName(QStringLiteral("BOOLATIVO")).SetValue(1); });
}

void TdmGXR_constantes::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFGXR_constantes>());
    SetClasseFormCadastro(ClasseForm<TFGXR_constantes_Cadastro>());
    SetNomeObjeto(QStringLiteral("Constantes"));
}

void TdmGXR_constantes::AbreConstantes()
{
    auto *LpForm = qobject_cast<TFGXR_constantes *>(FoFormPesq.data());
    // While a group is being inserted or edited the detail stays as it is; it is loaded only for a
    // row of an open list at rest.
    if (!QPesquisa->Active() || QPesquisa->State() != dsBrowse)
        return;
    try {
        kvAbreDetalhe(QConstante, QPesquisa, QStringLiteral("CODGRUPO"), ChaveAtual());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Reached after a handled exception too, so the grid is given the dataset whether or not the
    // opening succeeded.
    if (LpForm)
        LpForm->grConstantes->SetDataSet(QConstante);
}

void TdmGXR_constantes::AoFecharPesquisa()
{
    // The detail is closed before the base class deals with the closing of the search.
    QConstante->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

void TdmGXR_constantes::constanteAcao(TkvTipoAcaoCadastro piAcao)
{
    auto *LpForm = qobject_cast<TFGXR_constantes *>(FoFormPesq.data());
    // Without a group key there is nothing to attach a constant to. Changing or deleting needs an
    // existing row, but including is let through on an empty detail, or a new group could never
    // get its first constant.
    if (!QConstante->Active() || ChaveAtual().isNull() || (piAcao != tacIncluir && QConstante->IsEmpty()))
        return;
    // Reloads only if the dialog helper reports true, so the grid shows the rows as the database
    // now has them. Without a search form the helper gets a null grid.
    if (kvEditaDetalhe<TFGXR_constantes_CadastroConstante>(LpForm ? LpForm->grConstantes : nullptr, piAcao, QConstante))
        AbreConstantes();
}

TFGXR_constantes::TFGXR_constantes(QObject *poDono)
    : T_FormPesquisa(poDono)
    , grConstantes(new TkvGradeDetalhe(QStringLiteral("Contantes do grupo"), "grConstantes",
                                       {{"CODCONSTANTE", "ID", 70},
                                        {"ABREV", "Abreviação", 90},
                                        {"DESCRICAO", "Descrição", 220},
                                        {"EXPLICACAO", "Explicação", 380},
                                        {"BOOLATIVO", "Ativo", 60}},
                                       [this](TkvTipoAcaoCadastro peAcao) {
                                           // The data module is looked up when the action runs,
                                           // not when the form is built. If there is none, or it
                                           // is of another class, the cast gives null and the
                                           // action does nothing.
                                           if (auto *LpDados = qobject_cast<TdmGXR_constantes *>(Dados() ? Dados()->Objeto() : nullptr))
                                               LpDados->constanteAcao(peAcao);
                                       }))
{
    setObjectName(QStringLiteral("FGXR_constantes"));
    LayoutPesquisa()->addWidget(grConstantes, 1);
    // Each move to another group runs the detail query again. Passing this as the context ends the
    // connection when the form is destroyed.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, this, [this] {
        if (auto *LpDados = qobject_cast<TdmGXR_constantes *>(Dados() ? Dados()->Objeto() : nullptr))
            LpDados->AbreConstantes();
    });
}

TFGXR_constantes_Cadastro::TFGXR_constantes_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , edCodGrupo(new TkvTextEdit)
    , edDescricao(new TkvTextEdit)
{
    setObjectName(QStringLiteral("FGXR_constantes_Cadastro"));
    // The ID is only shown: it takes neither typing nor focus. It may be empty, so that a new
    // group without an ID passes validation.
    edCodGrupo->setReadOnly(true);
    edCodGrupo->setFocusPolicy(Qt::NoFocus);
    edCodGrupo->Validador().SetPodeVazio(true);
    edCodGrupo->setFixedWidth(100);
    edDescricao->setMaxLength(100);
    edDescricao->setMinimumWidth(320);
    kvAdicionaItensCadastro(this, NovoLayoutItens(), {{QStringLiteral("ID:"), edCodGrupo, "edCodGrupo", "CODGRUPO"},
                                                      {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"}});
}

TFGXR_constantes_CadastroConstante::TFGXR_constantes_CadastroConstante(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edCodConstante(new TkvTextEdit)
    , edAbrev(new TkvTextEdit)
    , edDescricao(new TkvTextEdit)
    , edExplicacao(new TkvMemo)
    , edBoolAtivo(new TkvSimNaoComboBoxDB)
{
    setObjectName(QStringLiteral("FGXR_constantes_CadastroConstante"));
    SetNomeObjeto(QStringLiteral("Constante"));
    edCodConstante->setReadOnly(true);
    edCodConstante->setFocusPolicy(Qt::NoFocus);
    // As with the group's ID, a new constant has none yet, and the user could not type one into a
    // read-only field.
    edCodConstante->Validador().SetPodeVazio(true);
    edAbrev->setMaxLength(20);
    edAbrev->Validador().SetPodeVazio(true);
    edDescricao->setMaxLength(100);
    edDescricao->setMinimumWidth(320);
    edExplicacao->Validador().SetPodeVazio(true);
    edExplicacao->setFixedHeight(80);
    // The controls are bound to dsTemp, the dialog's own source, and not directly to the
    // QConstante of the data module.
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("ID:"), edCodConstante, "edCodConstante", "CODCONSTANTE"},
                     {QStringLiteral("Abreviatura:"), edAbrev, "edAbrev", "ABREV"},
                     {QStringLiteral("Descrição:"), edDescricao, "edDescricao", "DESCRICAO"},
                     {QStringLiteral("Explicação:"), edExplicacao, "edExplicacao", "EXPLICACAO"},
                     {QStringLiteral("Ativo:"), edBoolAtivo, "edBoolAtivo", "BOOLATIVO"}});
}
