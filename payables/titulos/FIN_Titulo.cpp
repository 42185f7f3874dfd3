/*
 * Sets up the payable title's header query and its three detail datasets, gives new rows their
 * defaults and governs the time an edit form is open. ApresentaEdicao is the centre: it turns on
 * cached updates for the header when a title is added or changed, opens the details on the title's
 * key, runs the form, then closes the details and drops what is still pending. FpGravacao holds
 * the four datasets so that a save can write them together. Instalments added in the form are
 * known by negative keys until then.
 */
#include "FIN_Titulo.h"

#include "FIN_TituloGravacao.h"
#include "FIN_TituloRegras.h"
#include "FIN_Titulo_Cadastro.h"
#include "FIN_Titulo_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"
#include "kvRodapeGrade.h"

#include <QDate>
#include <QScopeGuard>

#include <utility>

static TkvRegistraClasse<TdmFIN_Titulo> GRegistro;


// Members are initialised in the header's order, and FpGravacao must stay declared after the three
// detail datasets because it is built from their pointers.
TdmFIN_Titulo::TdmFIN_Titulo(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QValoresCTB(kvNovoDetalhe(this, "QValoresCTB",
                                QStringLiteral("SELECT v.* FROM vw_fin_titulovalor v WHERE v.CodTitulo = :CODTITULO "
                                               "ORDER BY v.ConsValorPrincipal DESC, v.Valor DESC"),
                                QStringLiteral("CODTITULO")))
    , QVencimento(kvNovoDetalhe(this, "QVencimento",
                                QStringLiteral("SELECT c.* FROM vw_fin_titulovencimento c WHERE c.CodTitulo = :CODTITULO "
                                               "ORDER BY c.Parcela"),
                                QStringLiteral("CODTITULO")))
    , QOutros(kvNovoDetalhe(this, "QOutros",
                            QStringLiteral("SELECT x.* FROM vw_fin_titulovencvlextra x WHERE x.v_CodTitulo = :CODTITULO "
                                           "ORDER BY x.CodTituloVencimento, x.CodItem"),
                            QStringLiteral("CODTITULO")))
    , FpGravacao(std::make_unique<TFINTituloGravacao>(TFINTituloDados{QPesquisa, QValoresCTB, QVencimento, QOutros}))
{
    setObjectName(QStringLiteral("dmFIN_Titulo"));
    QPesquisa->SetSQL(QStringLiteral("SELECT a.*, 0 AS Editando FROM vw_fin_titulo a :FiltroBase "
                                     "ORDER BY a.DtVencimentoProx NULLS LAST, a.CodigoDocumento DESC"));
    // FiltroBase is replaced by text inside the SQL and not bound as a value, which is how the
    // whole WHERE clause can come and go; a value to be bound needs a variable of its own, as
    // PIDOS has.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_TITULO"));
    QPesquisa->SetCampoChave(QStringLiteral("CODTITULO"));
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        const auto LDefine = [poDados](const char *psCampo, const QVariant &pvValor) {
            poDados->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
        };
        // Marks a title not stored yet; ApresentaEdicao opens the details with the same -1.
        LDefine("CODTITULO", -1);
        // With no company in the filter the title falls to the current one.
        LDefine("CODEMPRESA", CodEmpresa() > 0 ? CodEmpresa() : EmpresaAtual());
        LDefine("CONSSITUACAO", FINTitulo::SituacaoAberto);
        LDefine("CONSLIBERACAO", FINTitulo::LiberacaoBloqueado);
        LDefine("CONSFORMAINCLUSAO", FINTitulo::FormaInclusaoManual);
        LDefine("CONSDEBITOAUTOMATICO", 0);
        LDefine("BOOLCOMPORORCAMENTO", 0);
        LDefine("DTEMISSAODOCUMENTO", QDate::currentDate());
        // Embedded in a service order: the title is the order's, and the host adds its own.
        if (!FvIDOS.isNull())
            LDefine("IDOS", FvIDOS);
        // Runs last, so what the host sets wins over the defaults above.
        if (FeNewRecord)
            FeNewRecord(poDados);
    });
    // Deleting from the list writes the header alone (its rows go with it); a save goes
    // through the all-or-nothing save of the form.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgfin::Membros(), "TITULOCAD"), [this](TkvLinhaSubstituida &pLinha) {
        // CODFORNECEDOR is sent to the package with the value of the CODPESSOA column.
        pLinha.Substitui(QStringLiteral("CODFORNECEDOR"), QPesquisa->FieldByName(QStringLiteral("CODPESSOA")).AsVariant());
    }));

    for (TkvOracleDataSet *LpDados : {QValoresCTB, QVencimento, QOutros})
        LpDados->SetCachedUpdates(true);
    QValoresCTB->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CONSLIBERACAO")).SetValue(FINTitulo::LiberacaoBloqueado);
        poDados->FieldByName(QStringLiteral("CONSVALORPRINCIPAL")).SetValue(1);
    });
    // A new instalment: open, due in three days, the value still missing, the next number.
    QVencimento->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        int LiParcelas = 0;
        // With accounting rows of 300.00 and two instalments of 100.00, FINNovoVencimento is given
        // 300.00, 200.00 and 2.
        const TkvCentavos LValorOriginal = Total(poDados, "VALOR", &LiParcelas);
        const TFINNovoVencimento LNovo =
            FINNovoVencimento(Total(QValoresCTB, "VALOR"), LValorOriginal, LiParcelas, QDate::currentDate());
        // Counts down, so the first new instalment gets -1 and the next -2, which keeps their
        // extra values apart before the database has given them keys.
        poDados->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).SetValue(FiProximaChaveLocal--);
        poDados->FieldByName(QStringLiteral("PARCELA")).SetValue(LNovo.iParcela);
        poDados->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(LNovo.iSituacao);
        poDados->FieldByName(QStringLiteral("DTVENCIMENTO")).SetValue(LNovo.dtVencimento);
        poDados->FieldByName(QStringLiteral("VALOR")).SetValue(LNovo.Valor.ParaPacote());
        poDados->FieldByName(QStringLiteral("BOOLCOMPORORCAMENTO")).SetValue(0);
    });
    // An extra value belongs to the instalment in focus.
    QOutros->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        // Without an instalment in focus the key stays unset.
        if (QVencimento->Active() && !QVencimento->IsEmpty())
            poDados->FieldByName(QStringLiteral("CODTITULOVENCIMENTO"))
                .SetValue(QVencimento->FieldByName(QStringLiteral("CODTITULOVENCIMENTO")).AsVariant());
    });
}

TdmFIN_Titulo::~TdmFIN_Titulo() = default;

TkvCentavos TdmFIN_Titulo::Total(const TkvOracleDataSet *poDados, const char *psCampo, int *piLinhas)
{
    // Read cell by cell, without moving: a row may be being inserted.
    TkvCentavos LTotal;
    int LiLinhas = 0;
    // A closed dataset gives a total of zero and a count of zero.
    if (poDados->Active()) {
        const int LiCampo = poDados->FieldByName(QLatin1String(psCampo)).Index();
        for (int i = 0; i < poDados->RecordCount(); ++i) {
            QVariant LvCelula = poDados->ValorCelula(i, LiCampo);
            // A double is first rounded to two decimals as text, so a binary remainder such as
            // 0.30000000000000004 is read as 0.30.
            if (LvCelula.typeId() == QMetaType::Double)
                LvCelula = QString::number(LvCelula.toDouble(), 'f', 2);
            // A cell that does not convert is neither added nor counted, so the count can be below
            // RecordCount.
            if (const auto LValor = TkvCentavos::DeValor(LvCelula)) {
                LTotal += *LValor;
                ++LiLinhas;
            }
        }
    }
    if (piLinhas)
        *piLinhas = LiLinhas;
    return LTotal;
}

void TdmFIN_Titulo::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFIN_Titulo>());
    SetClasseFormCadastro(ClasseForm<TFFIN_Titulo_Cadastro>());
    SetNomeObjeto(QStringLiteral("Título a Pagar"));
    // The query has no WHERE of its own, so the filter text must bring the word along.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbUsaFiltroEmpresa = true;
    FbMaximizado = true;
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

bool TdmFIN_Titulo::PermiteEdicao()
{
    if (!T_dmGeral::PermiteEdicao())
        return false;
    // With no row, or with one still being inserted, there is no stored release to check.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty() || QPesquisa->State() == dsInsert)
        return true;
    const int LiLiberacao = QPesquisa->FieldByName(QStringLiteral("CONSLIBERACAO")).AsVariant().toInt();
    // Both ends are included: a title at 44 can still be changed and one at 45 cannot.
    return LiLiberacao >= FINTitulo::LiberacaoBloqueado && LiLiberacao <= 44;
}

void TdmFIN_Titulo::ApresentaEdicao(TkvTipoAcaoCadastro piTipoAcao)
{
    // While the form shows, the header and its rows are held until "Gravar" writes them
    // together; closing drops what was not saved. A deletion writes the header at once.
    const bool LbRetem = piTipoAcao == tacIncluir || piTipoAcao == tacEditar;
    QPesquisa->SetCachedUpdates(LbRetem);
    // A title being inserted has no stored rows, so its details are opened on -1.
    const QVariant LvChave = QPesquisa->State() == dsInsert || QPesquisa->IsEmpty()
                                 ? QVariant(-1) : QPesquisa->FieldByName(QStringLiteral("CODTITULO")).AsVariant();
    for (TkvOracleDataSet *LpDados : {QValoresCTB, QVencimento, QOutros})
        kvAbreDetalhe(LpDados, QPesquisa, QStringLiteral("CODTITULO"), LvChave);
    // The details have just been opened afresh, so the local keys of an earlier edit are gone and
    // the count can restart.
    FiProximaChaveLocal = -1;
    FbReleLista = false;
    {
        // A guard, so the clean-up also runs when the form throws; the inner braces make it finish
        // before the list is considered below.
        const auto LFecha = qScopeGuard([this] {
            for (TkvOracleDataSet *LpDados : {QValoresCTB, QVencimento, QOutros})
                LpDados->Close();
            // Asked before caching is turned off, while the answer still tells of unsaved changes;
            // the Refresh then brings back the stored row.
            const bool LbPendente = QPesquisa->UpdatesPending();
            QPesquisa->SetCachedUpdates(false);
            if (LbPendente)
                QPesquisa->Refresh();
        });
        // Must return after the form is closed, since the guard closes the details right behind
        // it.
        T_dmGeral::ApresentaEdicao(piTipoAcao);
    }
    // A write-off cancelled in the form changed the title's situation: the list shows it.
    if (std::exchange(FbReleLista, false)) {
        // For adding and changing, the base class's flags are raised so that it treats the edit as
        // saved; for other actions the list is read again here.
        if (piTipoAcao == tacEditar || piTipoAcao == tacIncluir)
            FbEdicaoGravou = FbEdicaoGravouAlgum = true;
        else
            Atualizar(true);
    }
}
