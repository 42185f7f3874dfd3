/*
 * Lists the billing still pending up to a limit date and runs the user's actions on the selected
 * rows: bill, block, release, interrupt or enter a measurement. The search form supplies the
 * filter, the limit and the selection, and the query marks which rows can be billed. Batch actions
 * collect row numbers, ask for confirmation, then pass a callback to one shared loop that commits
 * row by row. The work itself is done by two database packages on the query's session. Each batch
 * ends by refreshing the list, since the row numbers belong to the result that was on screen.
 */
#include "fatPendente.h"

#include "fatPendente_Medicao.h"
#include "fatPendente_Pesquisa.h"

#include "FaturamentoPendenteRegras.h"

#include "KOVACheckComboBox.h"
#include "KOVAControleAcessoTela.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "Pkgsfct_Processa.h"
#include "kvEditControls.h"
#include "kvErroBanco.h"
#include "kvModeloGrade.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QItemSelectionModel>

namespace FP = FaturamentoPendente;

static TkvRegistraClasse<TdmSFCT_Pendente> GRegistro;

// The lateral join computes v_consProblema once, so the outer SELECT and the filter can both use
// it. Code 1 is tested before 2: a row of type 322 with a null PercISS gets 1 even if its
// situation is 90. AcaoFaturar accepts only rows with 0. The filter text is placed after the join,
// where the outer query has no WHERE of its own.
QString TdmSFCT_Pendente::ConsultaLista()
{
    return QStringLiteral(
           "SELECT a.*, p.v_consProblema, CASE p.v_consProblema WHEN 1 THEN 'Problema nos dados' WHEN 2 THEN 'Falta liberar'"
           " ELSE 'Pode faturar' END AS v_Verificacao, 0 AS Editando FROM ("
           "SELECT A.*, C.v_Nome AS NomeCliente,"
           " ctcl_codnotasimulada(A.CodProposta, A.DtPeriodo) AS CodNotaSimulada,"
           " CASE WHEN A.CONSTIPONOTA = 322 THEN CASE"
           "  WHEN coalesce(A.ValorBruto, 0) <= 0 THEN 'Valor para faturamento está inválido. Faça a correção através da medição"
           " ou corrija o valor da planilha ou faturamento extra.'"
           "  WHEN coalesce(A.PercISS, 0) <= 0 THEN 'Percentual de ISS para faturamento está inválido. Faça a correção das"
           " parametrizações antes de continuar com o faturamento.'"
           "  WHEN A.CodContato IS NULL THEN 'Favor informar um contato para envio da nota no cadastro da planilha do contrato.'"
           " END END AS v_MENSAGEMERRO"
           " FROM vw_ctcl_faturamentopendente A LEFT JOIN vw_glb_cliente C ON C.CodCliente = A.CodCliente"
           " WHERE A.CodEmpresa IN (SELECT R.v_CodEmpresa FROM vw_glb_usuarioempresa R)"
           " AND A.FaturarEm <= :DtLimite) a"
           " CROSS JOIN LATERAL (SELECT CASE WHEN a.CONSTIPONOTA = 322 AND (coalesce(a.PercISS, 0) <= 0"
           " OR coalesce(a.ValorBruto, 0) <= 0) THEN 1 WHEN a.consSituacao = 90 THEN 2 ELSE 0 END AS v_consProblema) p"
           " :FiltroBase ORDER BY a.FaturarEm, a.NomeContrato, a.NomePlanilha");
}

TdmSFCT_Pendente::TdmSFCT_Pendente(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmSFCT_Pendente"));
    // The user's companies only (the view adds its own check); a row with no billing date or
    // after the limit is not listed, nor anything when the limit is cleared.
    QPesquisa->SetSQL(ConsultaLista());
    QPesquisa->DeclareVariable(QStringLiteral("DtLimite"));
    // Replaced as text in the SQL, unlike DtLimite, because it carries a whole WHERE clause.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_CTCL_FATURAMENTOPENDENTE"));
    // Only the measurement is written from the list (the row is posted by its form).
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &) {
        // Set before the action is checked, so anything other than an update is reported as
        // applied without writing.
        Applied = true;
        if (Action != QLatin1Char('U'))
            return;
        oPKGFAT->Registramedicao(Sender->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant(),
                                 Sender->FieldByName(QStringLiteral("DTPERIODO")).AsVariant(),
                                 Sender->FieldByName(QStringLiteral("VALORBRUTO")).AsVariant(),
                                 Sender->FieldByName(QStringLiteral("TEXTONOTA")).AsVariant());
    });
    // Both packages share the query's session, so the commit or rollback in ProcessaLinhas covers
    // their calls.
    oPKGFAT = std::make_unique<TPkgsfct_Processa>(QPesquisa->Session());
    oPKGCTCL = std::make_unique<TPkgctcl>(QPesquisa->Session());
}

// Defined here, where the package types owned by the unique_ptr members are complete.
TdmSFCT_Pendente::~TdmSFCT_Pendente() = default;

void TdmSFCT_Pendente::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QString();
    SetNomeObjeto(QStringLiteral("Faturamento Pendente"));
    SetClasseFormPesquisa(ClasseForm<TFSFCT_Pendente>());
    SetClasseFormCadastro({});
    FsTipoPesquisa.clear();
    // The filter has to open its own clause, as the outer query has none.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    // The query already restricts the companies to the user's, and AdicionaFiltro adds those
    // picked in the form.
    FbFiltraEmpresa = false;
}

// Copies the form's choices into the filter and FdDtLimite, which QPesquisaBeforeOpen binds later.
// Without a form of this class, only the base filter applies.
void TdmSFCT_Pendente::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFSFCT_Pendente *>(FoFormPesq.data())) {
        MontaFiltroBase(LpForm->cbEmpresas->FiltroMontado());
        FdDtLimite = LpForm->edDataLimite->Valor();
    }
}

void TdmSFCT_Pendente::LimpaFiltroBase()
{
    T_dmGeral::LimpaFiltroBase();
    FdDtLimite = QVariant();
}

// A missing limit is bound as a null of date-time type; the comparison is then never true and the
// list is empty. A limit of 12/03/2025 is bound as that day at 00:00.
void TdmSFCT_Pendente::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("DtLimite"), FdDtLimite.isNull() ? QVariant(QMetaType(QMetaType::QDateTime))
                                                                            : QVariant(FdDtLimite.toDate().startOfDay()));
}

// The grid is prepared after the base has refreshed the data.
void TdmSFCT_Pendente::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (auto *LpForm = qobject_cast<TFSFCT_Pendente *>(FoFormPesq.data()))
        LpForm->PreparaGrade();
}

// The menu entry must be set first, because the status is then asked for that entry.
bool TdmSFCT_Pendente::DireitoMedicao()
{
    TkvControleAcessoTela LAcesso;
    LAcesso.AccessControl().SetIDMenu(FP::CiMenuMedicao);
    return LAcesso.Status();
}

void TdmSFCT_Pendente::Consultar()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    T_dmGeral::MostraRegistro(QStringLiteral("TdmCTCL_Contratos"),
                              QPesquisa->FieldByName(QStringLiteral("CODCONTRATO")).AsVariant().toLongLong(), {});
}

// A contract is billed by proposal and period, anything else by contract and current version.
// Nothing is committed here; ProcessaLinhas does it after each row.
void TdmSFCT_Pendente::Faturar(const QVariant &piCodProposta, const QVariant &pdDtPeriodo, const QVariant &piconsContrato,
                               const QVariant &piCodContrato, const QVariant &piVersaoAtual)
{
    if (piconsContrato.toInt() == FP::CiContrato)
        oPKGFAT->Faturarcontrato(piCodProposta, pdDtPeriodo);
    else
        oPKGFAT->Faturarextra(piCodContrato, piVersaoAtual);
}

void TdmSFCT_Pendente::FaturamentoBloqueia(const QVariant &piCodProposta, const QVariant &pdDtPeriodo)
{
    oPKGCTCL->Bloqueiafaturamento(piCodProposta, pdDtPeriodo);
}

void TdmSFCT_Pendente::FaturamentoLibera(const QVariant &piCodProposta, const QVariant &pdDtPeriodo)
{
    oPKGCTCL->Liberafaturamento(piCodProposta, pdDtPeriodo);
}

void TdmSFCT_Pendente::FaturamentoInterrompe(const QVariant &piCodProposta, const QString &psJustificativa)
{
    oPKGCTCL->Interromper(piCodProposta, 0, 1, psJustificativa);
}

// Opens the measurement form on the current row, not on the selection. Posting it goes through the
// OnApplyRecord handler set in the constructor, and the refresh then shows the recalculated
// situation.
void TdmSFCT_Pendente::LancarMedicao()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    EditaDetalhe(QPesquisa, tacEditar, ClasseForm<TFSFCT_Pendente_Medicao>(), QStringLiteral("Medição"));
    Atualizar(false);
}

// Returns no rows when the search form isn't there, which callers treat as an empty selection.
QList<int> TdmSFCT_Pendente::LinhasSelecionadas() const
{
    auto *LpForm = qobject_cast<TFSFCT_Pendente *>(FoFormPesq.data());
    return LpForm ? LpForm->LinhasNaOrdem() : QList<int>();
}

// Reads by row number instead of from the current record, so a batch can go through its rows
// without moving the cursor.
QVariant TdmSFCT_Pendente::Valor(int piLinha, const char *psCampo) const
{
    return QPesquisa->ValorCelula(piLinha, QPesquisa->FieldByName(QLatin1String(psCampo)).Index());
}

// Each row is its own transaction, and the first error ends the batch. With rows 3, 5 and 8 and a
// failure on 5, row 3 stays committed, 5 is rolled back, 8 isn't tried and the result is 1. psErro
// is written only on failure, so callers pass it empty and test it afterwards.
int TdmSFCT_Pendente::ProcessaLinhas(const QList<int> &paLinhas, const std::function<bool(int)> &pAcao, QString &psErro)
{
    int LiFeitas = 0;
    ExecutaOcupado([&] {
        for (const int LiLinha : paLinhas) {
            try {
                // False from the callback means the row was passed over: no commit, and it isn't
                // counted.
                if (!pAcao(LiLinha))
                    continue;
                QPesquisa->Commit();
                ++LiFeitas;
            } catch (const std::exception &E) {
                QPesquisa->Rollback();
                const auto *LpBanco = dynamic_cast<const EkvErroBanco *>(&E);
                psErro = LpBanco ? LpBanco->Texto() : QString::fromUtf8(E.what());
                // Leaves the lambda only, which ends the loop; the count of rows already done is
                // still returned.
                return;
            }
        }
    });
    return LiFeitas;
}

// An empty list means either that nothing was selected, after a warning, or that the user
// declined. Callers just stop in both cases. The %1 in the question receives the number of rows.
QList<int> TdmSFCT_Pendente::SelecaoConfirmada(const QString &psSemLinha, const QString &psPergunta)
{
    const QList<int> LaLinhas = LinhasSelecionadas();
    if (LaLinhas.isEmpty()) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(), psSemLinha);
        return {};
    }
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), psPergunta.arg(LaLinhas.size())))
        return {};
    return LaLinhas;
}

// Shared by blocking and interrupting. Extra-service rows are passed over and only remembered in
// LbExtra, so one of them doesn't stop the others.
void TdmSFCT_Pendente::ProcessaContratos(const QList<int> &paLinhas, const std::function<void(int)> &pAcao)
{
    bool LbExtra = false;
    QString LsErro;
    ProcessaLinhas(paLinhas, [&](int piLinha) {
        if (Valor(piLinha, "NOMEPLANILHA").toString() == FP::CsServicoExtra) {
            LbExtra = true;
            return false;
        }
        pAcao(piLinha);
        return true;
    }, LsErro);
    // An error takes precedence over the extra-service notice, which says the other items were
    // done and wouldn't hold after an interrupted batch.
    if (!LsErro.isEmpty())
        TFkvMensagem::MensagemErro(TituloMensagem(), QString(), LsErro);
    else if (LbExtra)
        TFkvMensagem::Aviso(TituloMensagem(),
                            QStringLiteral("Itens referentes a serviço extra não podem ser bloqueados. Para adiar o "
                                           "faturamento altere as informações no contrato."),
                            QStringLiteral("Obs.: os demais itens selecionados foram bloqueados."));
    Atualizar(false);
}

void TdmSFCT_Pendente::AcaoFaturar()
{
    const QList<int> LaLinhas = SelecaoConfirmada(QStringLiteral("Selecione a linha que deseja faturar."),
                                                  QStringLiteral("Confirma faturamento de <b>%1</b> contrato(s)?"));
    if (LaLinhas.isEmpty())
        return;
    int LiNaoProcessadas = 0;
    QString LsErro;
    const int LiProcessadas = ProcessaLinhas(LaLinhas, [&](int piLinha) {
        // Rows with a problem are counted instead of sent to the package: five selected with two
        // problems gives 3 processed and 2 not processed.
        if (Valor(piLinha, "V_CONSPROBLEMA").toInt() != 0) {
            ++LiNaoProcessadas;
            return false;
        }
        Faturar(Valor(piLinha, "CODPROPOSTA"), Valor(piLinha, "DTPERIODO"), Valor(piLinha, "CONSCONTRATO"),
                Valor(piLinha, "CODCONTRATO"), Valor(piLinha, "VERSAOATUAL"));
        return true;
    }, LsErro);
    // After an error the message uses the number already billed and the error text, because those
    // rows remain committed.
    TFkvMensagem::Aviso(TituloMensagem(), QStringLiteral("Faturar"),
                        LsErro.isEmpty() ? FP::ResultadoFaturamento(LiProcessadas, LiNaoProcessadas)
                                         : FP::ResultadoInterrompido(LiProcessadas, LsErro));
    Atualizar(false);
}

void TdmSFCT_Pendente::AcaoBloquear()
{
    const QList<int> LaLinhas = SelecaoConfirmada(QStringLiteral("Selecione a linha do faturamento que deseja bloquear."),
                                                  QStringLiteral("Confirma bloqueio do faturamento de %1 contrato(s)?"));
    if (!LaLinhas.isEmpty())
        ProcessaContratos(LaLinhas, [this](int piLinha) { FaturamentoBloqueia(Valor(piLinha, "CODPROPOSTA"), Valor(piLinha, "DTPERIODO")); });
}

// Goes straight to ProcessaLinhas, so extra-service rows are released too instead of being passed
// over as in ProcessaContratos.
void TdmSFCT_Pendente::AcaoLiberar()
{
    const QList<int> LaLinhas = SelecaoConfirmada(QStringLiteral("Selecione a linha do faturamento que deseja liberar."),
                                                  QStringLiteral("Confirma liberação do faturamento de <b>%1</b> contrato(s)?"));
    if (LaLinhas.isEmpty())
        return;
    QString LsErro;
    ProcessaLinhas(LaLinhas, [&](int piLinha) {
        FaturamentoLibera(Valor(piLinha, "CODPROPOSTA"), Valor(piLinha, "DTPERIODO"));
        return true;
    }, LsErro);
    if (!LsErro.isEmpty())
        TFkvMensagem::MensagemErro(TituloMensagem(), QString(), LsErro);
    Atualizar(false);
}

// Handles the selection itself because its confirmation must also collect a justification, which
// SelecaoConfirmada doesn't do.
void TdmSFCT_Pendente::AcaoNaoFaturar()
{
    const QList<int> LaLinhas = LinhasSelecionadas();
    if (LaLinhas.isEmpty()) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("Selecione a linha do faturamento de contrato que deseja não faturar."));
        return;
    }
    QString LsJustificativa;
    if (!TFkvMensagem::ConfirmarComJustificativa(
            TituloMensagem(), QString(),
            QStringLiteral("Confirma interrupção do faturamento de %1 contrato(s)?").arg(LaLinhas.size()), LsJustificativa))
        return;
    // One justification serves every selected row. Capturing it by reference works because the
    // batch finishes before this method returns.
    ProcessaContratos(LaLinhas, [&](int piLinha) { FaturamentoInterrompe(Valor(piLinha, "CODPROPOSTA"), LsJustificativa); });
}
