/*
 * Drives technical visit requests from the list to the server. It supplies the list's query and
 * columns, opens the edit form over two cached detail sets, and moves a request between situations
 * through package calls. An edit begins in ApresentaEdicao, which opens the caches under the
 * request's key; the detail dialogs then change them, and the apply handler set in the constructor
 * hands the request and both caches to FDetalhes for writing. PreencheParametros prepares the
 * package object and makes this module the one Atual returns.
 */
#include "VisitaTecnica.h"

#include "VisitaTecnica_Cadastro.h"
#include "VisitaTecnica_CadastroDetalhe.h"
#include "VisitaTecnica_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgdvcl.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QScopeGuard>

static TkvRegistraClasse<TdmPRSP_VisitaTecnica> GRegistro;

// A QPointer turns null when the module is destroyed, so Atual then returns null and not a
// dangling pointer.
QPointer<TdmPRSP_VisitaTecnica> TdmPRSP_VisitaTecnica::FoAtual;

namespace {

const QString CsChave = QStringLiteral("CODSOLICITACAO");
// The texts of group 0 of the system's constants, for the rows not yet read back.
const QString CsSim = QStringLiteral("SIM");
const QString CsNao = QStringLiteral("NÃO");

}  // namespace

// One table feeds both the new-row defaults and the columns of the staff grid. Its order matters:
// the first entry is the flag a new row starts with as yes, so putting another in its place
// changes that default. Titles and captions hold accents and are kept as UTF-8; field names are
// plain ASCII.
const QList<TdmPRSP_VisitaTecnica::TFlagQuadro> &TdmPRSP_VisitaTecnica::FlagsQuadro()
{
    static const QList<TFlagQuadro> LaFlags = {
        {"CONSEPIBASICO", "V_EPIBASICO", "EPI Básico", "EPI Básico:"},
        {"CONSEPINR10", "V_EPINR10", "EPI NR10", "EPI NR10:"},
        {"CONSEPCNR10", "V_EPCNR10", "EPC NR10", "EPC NR10"},
        {"CONSFERNR10", "V_FERNR10", "Ferramenta NR10", "Ferramenta NR10:"},
        {"CONSESPNR10", "V_ESPNR10", "Eqp.Trab.Esp.NR10", "Equip. Trab. Específico NR10:"},
        {"CONSMEDNR10", "V_MEDNR10", "Eqp.Medição NR10", "Equipamento de Medição NR10:"},
        {"CONSREFRIGE", "V_REFRIGE", "Refrigeração", "Refrigeração:"},
        {"CONSELETRIC", "V_ELETRIC", "Elétrica", "Elétrica:"},
        {"CONSINSTRUM", "V_INSTRUM", "Instrumentação", "Instrumentação:"},
        {"CONSMECANIC", "V_MECANIC", "Mecânica", "Mecânica:"},
        {"CONSSOLDASR", "V_SOLDASR", "Solda", "Solda:"},
        {"CONSENCANAD", "V_ENCANAD", "Encanador", "Encanador:"},
        {"CONSCIVIL", "V_CIVIL", "Civil", "Civil:"}};
    return LaFlags;
}

// Each entry ties an action to its question and to the package method that performs it, so Executa
// needs no switch. A new action needs an entry here and a case in Habilitada, which otherwise
// answers false.
const QList<TdmPRSP_VisitaTecnica::TDescricaoAcao> &TdmPRSP_VisitaTecnica::Acoes()
{
    static const QList<TDescricaoAcao> LaAcoes = {
        {TAcaoSituacao::Cancelar, "acCancelar", "Cancelar", "Cancelar agendamento, mantendo histórico",
         "Confirma cancelamento do agendamento selecionado?", &TPkgdvcl::Solicitacaocancelar},
        {TAcaoSituacao::Realizar, "acRealizar", "Realizar",
         "Indicar visita como realizada, mas o relatório ainda não foi preenchido",
         "Confirma realização da visita selecionada?", &TPkgdvcl::Solicitacaorealizar},
        {TAcaoSituacao::Finalizar, "acFinalizar", "Finalizar",
         "Indicar processo como finalizado, não podendo mais modificar relatório",
         "Confirma finalização da visita selecionada?", &TPkgdvcl::Solicitacaofinalizar},
        {TAcaoSituacao::Reiniciar, "acReiniciar", "Reiniciar", "Voltar situação para Agendada para reiniciar o processo",
         "Confirma reinício do agendamento selecionado?", &TPkgdvcl::Solicitacaoreiniciar}};
    return LaAcoes;
}

// Situation 60 allows Cancelar and Realizar, 61 allows Finalizar and Reiniciar, and 62 or 63 only
// Reiniciar. A visit already carried out therefore has to be restarted before it can be cancelled.
bool TdmPRSP_VisitaTecnica::Habilitada(TAcaoSituacao peAcao, const QVariant &pvSituacao)
{
    // Null has to be caught before the conversion: toInt would give 0, which differs from 60 and
    // would enable Reiniciar with no request focused.
    if (pvSituacao.isNull() || !pvSituacao.isValid())
        return false;
    const int LiSituacao = pvSituacao.toInt();
    switch (peAcao) {
    case TAcaoSituacao::Cancelar:
    case TAcaoSituacao::Realizar:
        return LiSituacao == sitAgendada;
    case TAcaoSituacao::Finalizar:
        return LiSituacao == sitRealizada;
    case TAcaoSituacao::Reiniciar:
        return LiSituacao != sitAgendada;
    }
    return false;
}

TdmPRSP_VisitaTecnica::TdmPRSP_VisitaTecnica(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QQuadro(TkvDetalhesCache::Novo(this, "QQuadro",
                                     QStringLiteral("SELECT * FROM vw_dvcl_solicitacaoqdr WHERE CodSolicitacao = :CODSOLICITACAO "
                                                    "ORDER BY Item"),
                                     CsChave))
    , QEquipamento(TkvDetalhesCache::Novo(this, "QEquipamento",
                                          QStringLiteral("SELECT * FROM vw_dvcl_solicitacaoeqp WHERE CodSolicitacao = "
                                                         ":CODSOLICITACAO ORDER BY Item"),
                                          CsChave))
{
    setObjectName(QStringLiteral("dmPRSP_VisitaTecnica"));
    // The order in which they are written.
    FDetalhes.AdicionaComGravador(QQuadro, TkvChamadaPacote::Membro(TPkgdvcl::Membros(), "CADSOLICITACAOQDR"));
    FDetalhes.AdicionaComGravador(QEquipamento, TkvChamadaPacote::Membro(TPkgdvcl::Membros(), "CADSOLICITACAOEQP"));
    QPesquisa->SetSQL(QStringLiteral("SELECT a.*, 0 AS Editando FROM vw_dvcl_solicitacao a :FiltroBase "
                                     "ORDER BY a.DHAgendamento DESC, a.CodSolicitacao DESC"));
    // The filter is spliced into the statement as text, because it stands for a whole WHERE
    // clause, which a bound value cannot do. The word that opens it is set in PreencheParametros.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("DVCL_SOLICITACAO"));
    // Replaces the dataset's own writing of a row: Grava receives the request with its action and
    // package procedure, and its result tells the dataset whether the row was applied.
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = FDetalhes.Grava(*Sender, Action, TkvChamadaPacote::Membro(TPkgdvcl::Membros(), "CADSOLICITACAO"), CsChave,
                                  NewRowId);
    });
    // A new request carries the provisional key -1, the same value ApresentaEdicao opens the
    // detail caches with. The two amounts start at 0 because their editors do not accept an empty
    // value.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        poDados->FieldByName(CsChave).SetValue(-1);
        poDados->FieldByName(QStringLiteral("VLMATCONSUMO")).SetValue(0);
        poDados->FieldByName(QStringLiteral("VLMATAPLICACAO")).SetValue(0);
    });
    // Basic protective equipment, nothing else.
    QQuadro->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        for (const TFlagQuadro &LFlag : FlagsQuadro()) {
            // This compares addresses, not contents. It works because FlagsQuadro returns the same
            // static list each time and the loop takes its entries by reference; with a copy, no
            // flag would ever match.
            const bool LbSim = &LFlag == &FlagsQuadro().constFirst();
            poDados->FieldByName(QLatin1String(LFlag.sCampo)).SetValue(LbSim ? 1 : 0);
            // The text field is filled along with the flag because the grid shows the text, which
            // would otherwise stay blank on a pending row.
            poDados->FieldByName(QLatin1String(LFlag.sTexto)).SetValue(LbSim ? CsSim : CsNao);
        }
    });
}

TdmPRSP_VisitaTecnica::~TdmPRSP_VisitaTecnica() = default;

TdmPRSP_VisitaTecnica *TdmPRSP_VisitaTecnica::Atual() { return FoAtual.data(); }

// The base class fills its parameters first, so the values set here prevail. With several modules
// alive, the last to pass through here is the one Atual returns.
void TdmPRSP_VisitaTecnica::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = CsChave;
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPRSP_VisitaTecnica>());
    SetClasseFormCadastro(ClasseForm<TFPRSP_VisitaTecnica_Cadastro>());
    SetNomeObjeto(QStringLiteral("Visita técnica"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
    // The package works on the list's own session, so its calls share the connection the rows are
    // read and written on.
    oPKG = std::make_unique<TPkgdvcl>(QPesquisa->Session());
    FoAtual = this;
}

// Columns are laid out again after each refresh, and the situation actions are then brought in
// line with the focused row. With no search form of the expected class there is nothing to dress.
void TdmPRSP_VisitaTecnica::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPRSP_VisitaTecnica *>(FoFormPesq.data());
    if (!LpForm)
        return;
    const QString LsValor = QStringLiteral("#,##0.00");
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODSOLICITACAO", "Código", 60, true, {}},
                                                  {"DHAGENDAMENTO", "Agendado para", 115, true, {}},
                                                  {"V_SITUACAO", "Situação", 90, true, {}},
                                                  {"V_EMPRESA", "Empresa a Prestar o Serviço", 190, true, {}},
                                                  {"V_TIPO", "Tipo da Proposta", 130, true, {}},
                                                  {"SOLICITANTE", "Solicitante", 130, true, {}},
                                                  {"SOLICITADO", "Solicitado", 130, true, {}},
                                                  {"V_PROSPECCAO", "Empresa A Ser Visitada", 200, true, {}},
                                                  {"VLMATCONSUMO", "Vl.Mat. Consumo", 100, true, LsValor},
                                                  {"VLMATAPLICACAO", "Vl.Mat.Aplicação", 100, true, LsValor},
                                                  {"OBSERVACOES", "Observações", 260, true, {}}});
    LpForm->AtualizaAcoesSituacao();
}

void TdmPRSP_VisitaTecnica::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // An inclusion ignores the focused row; otherwise the new request would open showing the staff
    // and equipment of whichever request was selected in the list.
    const bool LbTemLinha = piTipoAcao != tacIncluir && QPesquisa->Active() && !QPesquisa->IsEmpty();
    FDetalhes.Abre(QPesquisa->Session(), LbTemLinha ? QPesquisa->FieldByName(CsChave).AsVariant() : QVariant(-1));
    // Closing drops whatever the form left unsaved: a cancelled form writes nothing later.
    const auto LFecha = qScopeGuard([this] { FDetalhes.Fecha(); });
    // The guard closes the caches as soon as this call returns or throws, so the form has to be
    // finished with them by then.
    T_dmGeral::ApresentaEdicao(piTipoAcao);
}

namespace {
// Any value other than 0 and 1 becomes a deletion, so callers must keep to 0, 1 and 2.
TkvTipoAcaoCadastro Acao(int piAcao)
{
    return piAcao == 0 ? tacIncluir : piAcao == 1 ? tacEditar : tacExcluir;
}
}  // namespace

// The dialog works on the cached set, not on the server: its changes stay pending until the
// request itself is saved.
void TdmPRSP_VisitaTecnica::QuadroAcao(int piAcao)
{
    EditaDetalhe(QQuadro, Acao(piAcao), ClasseForm<TFPRSP_VisitaTecnica_CadastroQuadro>(),
                 QStringLiteral("Quadro de levantamento técnico"));
}

void TdmPRSP_VisitaTecnica::EquipamentoAcao(int piAcao)
{
    EditaDetalhe(QEquipamento, Acao(piAcao), ClasseForm<TFPRSP_VisitaTecnica_CadastroEquipto>(),
                 QStringLiteral("Equipamento de levantamento técnico"));
}

// The empty value returned without a focused row is what makes Habilitada refuse every action.
QVariant TdmPRSP_VisitaTecnica::SituacaoFocada() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return {};
    return QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant();
}

QVariant TdmPRSP_VisitaTecnica::CodigoFocado() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return {};
    return QPesquisa->FieldByName(CsChave).AsVariant();
}

void TdmPRSP_VisitaTecnica::Executa(TAcaoSituacao peAcao)
{
    for (const TDescricaoAcao &LAcao : Acoes()) {
        if (LAcao.eAcao != peAcao)
            continue;
        // The code is read before the question is shown, so the action goes to the request that
        // was focused when it was asked for.
        const QVariant LvCodigo = CodigoFocado();
        // The situation is checked again here, whatever the caller had enabled, and before the
        // question, so a refused action asks nothing.
        if (!Habilitada(peAcao, SituacaoFocada())
            || !TFkvMensagem::Excluir(TituloMensagem(), QString(), QString::fromUtf8(LAcao.sPergunta)))
            return;
        // Covers a call made before PreencheParametros has created the package.
        if (!oPKG)
            oPKG = std::make_unique<TPkgdvcl>(QPesquisa->Session());
        // The parentheses around the member access are required, since a call binds tighter than
        // the ->* operator.
        ExecutaNoServidor([&] { (oPKG.get()->*LAcao.pChamada)(LvCodigo); });
        return;
    }
}
