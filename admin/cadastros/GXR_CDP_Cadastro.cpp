/*
 * Shows the form in which an issue is opened or followed, and the dialog that adds a comment to
 * it. The kind of action steers the form: for a new issue the chosen group refills the subjects
 * and the chosen subject may fix the recipient, while for an existing one group and subject are
 * locked and the history appears. What else may be changed depends on flags and on the recipient
 * in the current record. The comments belong to the data module, reached through Modulo(), and the
 * history grid sends a new comment back to it.
 */
#include "GXR_CDP_Cadastro.h"

#include "GXR_CDP.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvFonteDados.h"
#include "kvGradeDetalhe.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvPendencias.h"

#include <QCompleter>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QStringListModel>

namespace {

// Builds a field for display: it can't be typed in, is skipped by the keyboard and may be empty,
// so values a new issue does not have yet don't block validation. A width of 0 leaves the size to
// the layout.
TkvTextEdit *SoLeitura(int piLargura = 0)
{
    auto *LpEdit = new TkvTextEdit;
    LpEdit->setReadOnly(true);
    LpEdit->setFocusPolicy(Qt::NoFocus);
    LpEdit->Validador().SetPodeVazio(true);
    if (piLargura > 0)
        LpEdit->setFixedWidth(piLargura);
    return LpEdit;
}

// Active users (their logon) and groups ("Grupo " and the short name); without pbPodeTudo
// only users.
QString SQLDestinatarios(bool pbPodeTudo)
{
    // The number in %1 switches the group filter off or on. With true the test reads (1 = 1 OR
    // ...) and lets groups through; with false it reads (0 = 1 OR u.consGrupo = 81), which leaves
    // the users. The codes offered are above 0, which lets AssuntoEscolhido treat 0 as no
    // attendant.
    return QStringLiteral("SELECT u.CodUsuario AS Codigo, CASE WHEN u.consGrupo = 81 THEN u.NomeLogon "
                          "ELSE 'Grupo ' || coalesce(u.Apelido, u.Nome) END AS \"MOST_Destinatário\" "
                          "FROM vw_glb_usuario u WHERE u.consSituacao = 31 AND u.CodUsuario > 0 AND (%1 = 1 OR u.consGrupo = 81) "
                          "ORDER BY 2")
        .arg(pbPodeTudo ? 1 : 0);
}

QString SQLAssuntos(qint64 piGrupo)
{
    // IDUsuarioAtend is selected though not shown: AssuntoEscolhido reads it from the chosen row
    // without another query. The order of the two arg() calls matters, as each fills the lowest
    // marker left: first the subject type, then the group.
    return QStringLiteral("SELECT a.IDGrupoAssunto AS Codigo, a.DescGrupoAssunto AS \"MOST_Assunto\", "
                          "a.Explicacao AS \"DESC_Explicação\", a.IDGrupo, a.IDUsuarioAtend "
                          "FROM vw_cdp_grupoassunto a WHERE a.consAtivo = 1 AND a.consTpAssunto = %1 AND a.IDGrupo = %2 "
                          "ORDER BY a.DescGrupoAssunto")
        .arg(kvPendencias::CiAssuntoSolicitacao)
        .arg(piGrupo);
}

}  // namespace

TFGXR_CDP_Cadastro::TFGXR_CDP_Cadastro(QObject *poDono)
    : T_FormCadastro(poDono)
    , grIdentificacao(new QGroupBox(QStringLiteral("Identificação")))
    , edIDPendencia(SoLeitura(100))
    , edDHSolicitacao(SoLeitura(160))
    , edNomeSolicitante(SoLeitura())
    , edDescStatus(SoLeitura())
    , edIDGrupo(kvNovoLookup(QStringLiteral("SELECT g.IDGrupo AS Codigo, g.DescGrupo AS \"MOST_Grupo\" FROM vw_cdp_grupo g "
                                            "ORDER BY g.DescGrupo"),
                             kvSessaoDoDono(poDono)))
    , edIDGrupoAssunto(kvNovoLookup(SQLAssuntos(-1), kvSessaoDoDono(poDono)))
    , edClassificacao(new TkvTextEdit)
    , edNomeAtend(SoLeitura())
    , edIDResponsavel(kvNovoLookup(SQLDestinatarios(true), kvSessaoDoDono(poDono)))
    , edDescricaoSolicitacao(new TkvMemo)
    , edConsPrioridade(kvNovoLookupConstante(6002, kvSessaoDoDono(poDono)))
    , edDtLimite(new TkvDateEdit)
    , edObservacoes(new TkvMemo)
    , grDetalhes(new QGroupBox(QStringLiteral("Mais detalhes")))
    , edIDPendenciaAnterior(SoLeitura(100))
    , grHistorico(new TkvGradeDetalhe(QStringLiteral("Histórico de Atendimento"), "grHistorico",
                                      {{"DHCOMENTARIO", "Comentário em", 125},
                                       {"STATUSCOMENTARIO", "Status", 140},
                                       {"DESCRICAOCOMENTARIO", "Descrição", 320},
                                       {"CONSCOMENTARIOLIDO", "Lido", 45},
                                       {"CRIADOPOR", "Criado por", 140}},
                                      [this](TkvTipoAcaoCadastro peAcao) {
                                          // Including is the one action the history handles;
                                          // comments are not changed or deleted here, and
                                          // _preparaTela hides those two buttons.
                                          if (peAcao == tacIncluir && Modulo())
                                              Modulo()->InserirComentario();
                                      },
                                      {QStringLiteral("Incluir comentário"), {}, {}}))
    , FpClassificacoes(new QCompleter(new QStringListModel(this), this))
{
    setObjectName(QStringLiteral("FGXR_CDP_Cadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Solicitação"));
    grIdentificacao->setObjectName(QStringLiteral("grIdentificacao"));
    grDetalhes->setObjectName(QStringLiteral("grDetalhes"));
    edIDGrupoAssunto->setMinimumWidth(320);
    edClassificacao->setMaxLength(100);
    edClassificacao->Validador().SetPodeVazio(true);
    edClassificacao->setCompleter(FpClassificacoes);
    // The popup lists the group's classifiers whatever has been typed. They are suggestions, and
    // the user may keep a text of their own.
    FpClassificacoes->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The suggestions are loaded when the field gets the focus, by which time the group has
    // normally been chosen.
    edClassificacao->installEventFilter(this);
    edDescricaoSolicitacao->setFixedHeight(90);
    edObservacoes->setFixedHeight(60);
    // These controls reach TkvValidacaoPropria through a base apart from QWidget, hence the
    // dynamic_cast. Its result is used without a test, so a control added to this list must derive
    // from that class.
    for (QWidget *LpControle : std::initializer_list<QWidget *>{edConsPrioridade, edDtLimite, edObservacoes})
        dynamic_cast<TkvValidacaoPropria *>(LpControle)->Validador().SetPodeVazio(true);
    edIDResponsavel->Validador().SetPodeVazio(true);  // a subject's attendant or the creator's choice

    LayoutCadastro()->addWidget(grIdentificacao);
    kvAdicionaItensCadastro(this, NovoLayoutItens(grIdentificacao),
                            {{QStringLiteral("Código:"), edIDPendencia, "edIDPendencia", "IDPENDENCIA"},
                             {QStringLiteral("Data e Hora da Solicitação:"), edDHSolicitacao, "edDHSolicitacao", "DHSOLICITACAO"},
                             {QStringLiteral("Solicitante:"), edNomeSolicitante, "edNomeSolicitante", "NOMESOLICITANTE"},
                             {QStringLiteral("Status Atual:"), edDescStatus, "edDescStatus", "DESCSTATUS"}});
    kvAdicionaItensCadastro(this, NovoLayoutItens(),
                            {{QStringLiteral("Grupo:"), edIDGrupo, "edIDGrupo", "IDGRUPO", "DESCGRUPO"},
                             {QStringLiteral("Assunto:"), edIDGrupoAssunto, "edIDGrupoAssunto", "IDGRUPOASSUNTO", "DESCGRUPOASSUNTO"},
                             {QStringLiteral("Classificação:"), edClassificacao, "edClassificacao", "CLASSIFICACAO"},
                             {QStringLiteral("Destinatário padrão:"), edNomeAtend, "edNomeAtend", "NOMEATEND"},
                             {QStringLiteral("Destinatário da pendência:"), edIDResponsavel, "edIDResponsavel", "IDRESPONSAVEL",
                              "NOMERESPONSAVEL"},
                             {QStringLiteral("Descrição:"), edDescricaoSolicitacao, "edDescricaoSolicitacao",
                              "DESCRICAOSOLICITACAO"},
                             {QStringLiteral("Prioridade:"), edConsPrioridade, "edConsPrioridade", "CONSPRIORIDADE", "PRIORIDADE"},
                             {QStringLiteral("Limite para Atendimento:"), edDtLimite, "edDtLimite", "DTLIMITE"},
                             {QStringLiteral("Observações:"), edObservacoes, "edObservacoes", "OBSERVACOES"}});
    LayoutCadastro()->addWidget(grDetalhes);
    kvAdicionaItensCadastro(this, NovoLayoutItens(grDetalhes),
                            {{QStringLiteral("Pendência anterior:"), edIDPendenciaAnterior, "edIDPendenciaAnterior",
                              "IDPENDENCIAANTERIOR"}});
    grHistorico->setMinimumHeight(180);
    grHistorico->Grade()->SetSomenteLeitura(false);
    LayoutCadastro()->addWidget(grHistorico, 1);
    connect(edIDGrupo, &TkvComboBoxLookupComum::ValorMudou, this, &TFGXR_CDP_Cadastro::GrupoEscolhido);
    connect(edIDGrupoAssunto, &TkvComboBoxLookupComum::ValorMudou, this, &TFGXR_CDP_Cadastro::AssuntoEscolhido);
}

// Null when the form has no data or its module is of another class, so callers test the result.
TdmGXR_CDP *TFGXR_CDP_Cadastro::Modulo() const
{
    return qobject_cast<TdmGXR_CDP *>(Dados() ? Dados()->Objeto() : nullptr);
}

void TFGXR_CDP_Cadastro::_preparaTela()
{
    // The base prepares the form first; the visibility and locks set below then apply on top of
    // its work.
    T_FormCadastro::_preparaTela();
    TdmGXR_CDP *LpModulo = Modulo();
    if (!LpModulo)
        return;
    // The comments are opened before the grid is bound to them, so it shows those of the current
    // issue.
    LpModulo->AbreComentarios();
    grHistorico->SetDataSet(LpModulo->QPesqComent);
    grHistorico->acAlterar->setVisible(false);
    grHistorico->acExcluir->setVisible(false);
    // A comment needs an existing issue, so the grid's actions are off while a new one is being
    // filled in.
    grHistorico->AtualizaAcoes(!Incluindo());
    TkvOracleDataSet *LpDados = LpModulo->QPesquisa;
    const auto LValor = [LpDados](const char *psCampo) { return LpDados->FieldByName(QLatin1String(psCampo)).AsVariant(); };
    const bool LbSemDestinatario = LValor("IDRESPONSAVEL").isNull();
    grIdentificacao->setVisible(!Incluindo());
    grDetalhes->setVisible(!Incluindo());
    kvMostraItem(edNomeAtend, !Incluindo());
    edIDGrupo->setEnabled(Incluindo());
    edIDGrupoAssunto->setEnabled(Incluindo());
    // On an existing issue the recipient can be set by a user who resolves it, and just while
    // there is none: with CONSEURESOLVO 1 and IDRESPONSAVEL null the field opens, and with
    // IDRESPONSAVEL 12 it is locked. On a new issue it starts locked, and AssuntoEscolhido opens
    // it if the subject has no attendant.
    edIDResponsavel->setEnabled(!Incluindo() && LValor("CONSEURESOLVO").toInt() == 1 && LbSemDestinatario);
    // The description can be written on a new issue, and later by its creator as long as nobody
    // has been set as recipient.
    edDescricaoSolicitacao->setReadOnly(!Incluindo() && !(LValor("CONSEUCRIEI").toInt() == 1 && LbSemDestinatario));
    grHistorico->setVisible(!Incluindo());
}

void TFGXR_CDP_Cadastro::GrupoEscolhido()
{
    // The value may also change when an existing record is loaded; its group is locked, so the
    // subject list is left alone.
    if (!Incluindo())
        return;
    // Replaces the starting list, built for group -1 before a choice was made, with the active
    // subjects of the chosen group.
    edIDGrupoAssunto->AplicaSQL(SQLAssuntos(edIDGrupo->ValorInteiro()));
}

// Applies the subject's default attendant to a new issue. With IDUSUARIOATEND 15 the recipient
// becomes 15 and is locked; with 0 the field is opened for the user to choose.
void TFGXR_CDP_Cadastro::AssuntoEscolhido()
{
    if (!Incluindo())
        return;
    // With no subject selected there is no row to read from, so the null test comes first and
    // counts as no attendant.
    const qint64 LiAtendente = edIDGrupoAssunto->EditValue().isNull() ? 0 : edIDGrupoAssunto->ConteudoInteger(QStringLiteral("IDUSUARIOATEND"));
    if (LiAtendente != 0)
        edIDResponsavel->SetEditValue(LiAtendente);
    edIDResponsavel->setEnabled(LiAtendente == 0);
}

void TFGXR_CDP_Cadastro::CarregaClassificacoes()
{
    TdmGXR_CDP *LpModulo = Modulo();
    if (!LpModulo)
        return;
    QStringList LslTextos;
    try {
        TkvOracleQuery LConsulta;
        // Uses the session of the issue list, so the query runs on the connection the module
        // already works with.
        LConsulta.SetSession(LpModulo->QPesquisa->Session());
        LConsulta.SetSQL(QStringLiteral("SELECT c.DescClassificador FROM vw_cdp_grupoclassificador c WHERE c.IDGrupo = :IDGRUPO "
                                        "ORDER BY c.DescClassificador"));
        LConsulta.SetVariable(QStringLiteral("IDGRUPO"), edIDGrupo->EditValue());
        LConsulta.Execute();
        for (; !LConsulta.Eof(); LConsulta.Next())
            LslTextos << LConsulta.FieldAsString(QStringLiteral("DESCCLASSIFICADOR"));
    } catch (const std::exception &) {
        // No classifiers to offer: the text stays free.
    }
    // The list is replaced whole even after a failed query, so suggestions of a group chosen
    // earlier don't remain. The cast holds because the constructor gave the completer a
    // QStringListModel.
    static_cast<QStringListModel *>(FpClassificacoes->model())->setStringList(LslTextos);
}

bool TFGXR_CDP_Cadastro::eventFilter(QObject *poObjeto, QEvent *pEvento)
{
    if (poObjeto == edClassificacao && pEvento->type() == QEvent::FocusIn)
        CarregaClassificacoes();
    // The focus event is watched, not consumed: it goes on to the base, and the field receives it
    // as usual.
    return T_FormCadastro::eventFilter(poObjeto, pEvento);
}

// Asks for the status the issue is to take and the text that goes with it. Unlike the optional
// fields of the issue form, neither control is marked as allowed to be empty.
TFGXR_CDP_CadastroComentario::TFGXR_CDP_CadastroComentario(QWidget *pPai)
    : TFkvFormCadastro(pPai)
    , edConsStatusComentario(kvNovoLookupConstante(6001))
    , edDescricaoComentario(new TkvMemo)
{
    setObjectName(QStringLiteral("FGXR_CDP_CadastroComentario"));
    setWindowTitle(QStringLiteral("Inclusão de Comentário na Solicitação"));
    edDescricaoComentario->setMinimumSize(420, 120);
    kvAdicionaItens(LayoutDados(), dsTemp,
                    {{QStringLiteral("Novo status:"), edConsStatusComentario, "edConsStatusComentario", "CONSSTATUSCOMENTARIO",
                      "STATUSCOMENTARIO"},
                     {QStringLiteral("Comentário:"), edDescricaoComentario, "edDescricaoComentario", "DESCRICAOCOMENTARIO"}});
}
