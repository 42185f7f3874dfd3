/*
 * Holds the data side of the hierarchy screen: the nodes of one hierarchy in QPesquisa, the cost
 * centres of the current node in QCCHierarquia and the unallocated ones in QCCFora. Master and
 * detail are linked by hand: when the current node changes, AtualizaAlocacoes reruns the detail
 * query for it and DetalhesAbertos tells the form. Node edits are written by a package call per
 * row, while allocations are inserted and deleted in batches that NumaTransacao commits or rolls
 * back as a whole. The hierarchy id has to be set before QPesquisa opens, because it is bound at
 * that moment.
 */
#include "Estrutura.h"

#include "Estrutura_Cadastro.h"
#include "Estrutura_Pesquisa.h"
#include "kvCentroCustoTextos.h"

#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QAction>

#include <optional>

static TkvRegistraClasse<TdmCTCL_Estrutura> GRegistro;

namespace {

// Set in PreencheParametros. A QPointer turns null by itself when the module is destroyed, so
// Atual and ExecuteHierarquia see null instead of a dangling address.
QPointer<TdmCTCL_Estrutura> GEstrutura;

// A node row as its writer reads it, with the log flag on.
class TLinhaNo : public IkvLinhaGravacao {
public:
    explicit TLinhaNo(TkvOracleDataSet &pDados) : FLinha(pDados) {}
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        // Answered before the row is asked, in either letter case, so 1 wins over whatever the row
        // holds under that name.
        if (psCampo.compare(QLatin1String("LOGAR"), Qt::CaseInsensitive) == 0) {
            pvValor = 1;
            return true;
        }
        return FLinha.Valor(psCampo, pvValor);
    }
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
};

// Compares as text, so an id matches whether it comes as a number or as a string. On a hit the
// cursor stays on the row found, which is how the callers select it; on a miss it goes back to the
// first row, so a caller that must keep its position has to save it first.
bool Localiza(TkvOracleDataSet &pDados, const char *psCampo, const QVariant &pvValor)
{
    if (!pDados.Active())
        return false;
    for (pDados.First(); !pDados.Eof(); pDados.Next())
        if (pDados.FieldByName(QLatin1String(psCampo)).AsString() == pvValor.toString())
            return true;
    pDados.First();
    return false;
}

}  // namespace

TdmCTCL_Estrutura::TdmCTCL_Estrutura(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QCCHierarquia(new TkvOracleDataSet(this))
    , QCCFora(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCTCL_Estrutura"));
    // FiltroBase is a substitution variable placed after an existing WHERE, which is why
    // PreencheParametros makes the filter start with AND. MontaArvore depends on the order by
    // classification to meet a parent before its children.
    QPesquisa->SetSQL(QStringLiteral("SELECT h.*, 0 AS Editando FROM vw_cct_hierarquiaestr h "
                                     "WHERE h.IdHierarquia = :IDHIERARQUIA :FiltroBase ORDER BY h.CodClassificacao"));
    QPesquisa->DeclareVariable(QStringLiteral("IDHIERARQUIA"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CCT_HIERARQUIAESTR"));
    const TkvMembroPacote *LpNo = &TkvChamadaPacote::Membro(TPkgctcl::Membros(), "HIERARQUIAESTRCAD");
    // Inserts, updates and deletes go to the package; another action is reported as applied with
    // nothing written.
    QPesquisa->SetOnApplyRecord([LpNo](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = true;
        if (Action != QLatin1Char('I') && Action != QLatin1Char('U') && Action != QLatin1Char('D'))
            return;
        TLinhaNo LLinha(*Sender);
        QString LsRowId;
        Applied = TkvGravacaoPacote(*LpNo).Aplica(*Sender->Session(), Action, LLinha, LsRowId);
        NewRowId = Sender->FieldByName(QStringLiteral("ROWID")).AsString();
    });
    // A new node takes the parent remembered by Inserir and the hierarchy on show. If no node was
    // current, FaIDPai is null and the node starts without a parent.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDHIERARQUIAESTRPAI")).SetValue(FaIDPai);
        poDados->FieldByName(QStringLiteral("IDHIERARQUIA")).SetValue(FiIDHierarquia);
    });

    QCCHierarquia->setObjectName(QStringLiteral("QCCHierarquia"));
    QCCHierarquia->SetSQL(QStringLiteral("SELECT a.* FROM vw_cct_hierarquiaestrcc a WHERE a.IdHierarquiaEstr = :IDHIERARQUIAESTR "
                                         "ORDER BY a.CodClassificacao, a.CodCC"));
    QCCHierarquia->DeclareVariable(QStringLiteral("IDHIERARQUIAESTR"));
    QCCFora->setObjectName(QStringLiteral("QCCFora"));
    // The NOT EXISTS has no filter on the hierarchy, so a cost centre allocated in another
    // hierarchy is left out too.
    QCCFora->SetSQL(QStringLiteral("SELECT c.CodCCusto, c.CodCC, c.v_Apelido, c.TpCCusto, c.Situacao FROM vw_cct_ccusto c "
                                   "WHERE NOT EXISTS (SELECT 1 FROM cct_hierarquiaestrcc a WHERE a.IdCCusto = c.CodCCusto) "
                                   "ORDER BY c.CodCC"));
    // The state test keeps the details from being reread while a node is being inserted or edited.
    connect(QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, [this] {
        if (QPesquisa->State() == dsBrowse)
            AtualizaAlocacoes();
    });
    // The details close with the nodes, so no allocations stay on show for a node that is gone.
    connect(QPesquisa, &TkvOracleDataSet::Fechado, this, [this] {
        QCCHierarquia->Close();
        QCCFora->Close();
    });
}

TdmCTCL_Estrutura::~TdmCTCL_Estrutura() = default;

TdmCTCL_Estrutura *TdmCTCL_Estrutura::Atual()
{
    return GEstrutura.data();
}

void TdmCTCL_Estrutura::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("IDHIERARQUIAESTR");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_Estrutura>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_Estrutura_Cadastro>());
    SetNomeObjeto(QStringLiteral("Estrutura Hierárquica"));
    FsInicioFiltroBase = QStringLiteral("AND");
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    GEstrutura = this;
}

TdmCTCL_Estrutura *TdmCTCL_Estrutura::ExecuteHierarquia(int piIDHierarquia)
{
    TdmCTCL_Estrutura *LpModulo = GEstrutura.data();
    if (LpModulo)
        LpModulo->Apresenta();
    else
        LpModulo = qobject_cast<TdmCTCL_Estrutura *>(T_DMBase::Execute(QStringLiteral("TdmCTCL_Estrutura"), QString()));
    if (!LpModulo)
        return nullptr;
    // Stored before the filter action runs, since QPesquisaBeforeOpen binds this id when the query
    // opens.
    LpModulo->FiIDHierarquia = piIDHierarquia;
    if (auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq()))
        LpForm->ActionFiltrar->trigger();
    return LpModulo;
}

void TdmCTCL_Estrutura::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("IDHIERARQUIA"), FiIDHierarquia);
}

void TdmCTCL_Estrutura::AposAtualizar()
{
    // A refresh can change both the current node and the set of nodes, so the details are reread
    // and the tree is rebuilt.
    AtualizaAlocacoes();
    if (auto *LpForm = qobject_cast<TFCTCL_Estrutura *>(FoFormPesq.data()))
        LpForm->MontaArvore();
}

// Null when the query is closed or empty; callers test isNull to learn that there is no current
// node.
QVariant TdmCTCL_Estrutura::NoAtual() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() ? QPesquisa->FieldByName(QStringLiteral("IDHIERARQUIAESTR")).AsVariant()
                                                         : QVariant();
}

void TdmCTCL_Estrutura::Inserir()
{
    // A node is included under the node selected when "Incluir" was pressed.
    FaIDPai = NoAtual();
    // The parent must be captured before this call: once the new record is current, NoAtual would
    // no longer give the node that was selected.
    T_dmGeral::Inserir();
}

void TdmCTCL_Estrutura::AtualizaAlocacoes()
{
    QCCHierarquia->SetSession(QPesquisa->Session());
    const QVariant LvNo = NoAtual();
    // Without a current node -1 is bound, and the detail is still closed and reopened, so the
    // previous node's rows do not linger.
    QCCHierarquia->SetVariable(QStringLiteral("IDHIERARQUIAESTR"), LvNo.isNull() ? QVariant(-1) : LvNo);
    try {
        QCCHierarquia->Close();
        QCCHierarquia->Open();
        // An allocation moves a cost centre from one list to the other, so the outside list is
        // reread as well, but only if the user has it open.
        if (QCCFora->Active()) {
            QCCFora->Close();
            QCCFora->Open();
        }
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Emitted even when a query failed, so listeners must check that each dataset is active.
    emit DetalhesAbertos();
}

void TdmCTCL_Estrutura::AbreFora(bool pbAbrir)
{
    QCCFora->SetSession(QPesquisa->Session());
    try {
        QCCFora->Close();
        if (pbAbrir)
            QCCFora->Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    emit DetalhesAbertos();
}

// Runs all the calls on the session of QPesquisa with a single commit at the end: if the second of
// three cost centres is refused, the first is undone and the third is not tried. The details are
// reread after success and failure alike.
bool TdmCTCL_Estrutura::NumaTransacao(const std::function<void(TPkgctcl &)> &pChamadas)
{
    TkvOracleSession *LpSessao = QPesquisa->Session();
    bool LbGravou = false;
    ExecutaOcupado([&] {
        try {
            TPkgctcl LPacote(LpSessao);
            pChamadas(LPacote);
            LpSessao->Commit();
            // Reached only after Commit returns, so a failed commit also gives false.
            LbGravou = true;
        } catch (const std::exception &E) {
            try {
                LpSessao->Rollback();
            } catch (const std::exception &) {
                // The first error is the one to show.
            }
            TrataExcecao(E);
        }
    });
    AtualizaAlocacoes();
    return LbGravou;
}

bool TdmCTCL_Estrutura::AddCCustos(const QVariant &pvNo, const QList<QVariant> &paCCustos)
{
    return NumaTransacao([&](TPkgctcl &pPacote) {
        for (const QVariant &LvCCusto : paCCustos) {
            // Declared inside the loop so that each insert starts with a null allocation id
            // instead of one left by the previous call.
            QVariant LvAlocacao;
            pPacote.Hierarquiaestrcccad(QStringLiteral("I"), LvAlocacao, pvNo, LvCCusto);
        }
    });
}

bool TdmCTCL_Estrutura::RemoveCCustos(const QList<QVariant> &paAlocacoes)
{
    return NumaTransacao([&](TPkgctcl &pPacote) {
        // A removal is identified by the allocation id alone; node and cost centre go as null.
        for (QVariant LvAlocacao : paAlocacoes)
            pPacote.Hierarquiaestrcccad(QStringLiteral("D"), LvAlocacao, QVariant(), QVariant());
    });
}

bool TdmCTCL_Estrutura::LocalizarHierarquia(const QString &psCodigo)
{
    const std::optional<qint64> LCodigo = kvCentroCustoTextos::CodigoDigitado(psCodigo);
    if (!LCodigo || !QPesquisa->Active())
        return false;
    // A separate dataset does the search, so the grids do not move until the code has been found.
    TkvOracleDataSet LAchado;
    LAchado.SetSession(QPesquisa->Session());
    LAchado.SetSQL(QStringLiteral("SELECT a.IdHierarquiaEstr, a.IdCCusto FROM vw_cct_hierarquiaestrcc a "
                                  "WHERE a.CodCC = :CODCC AND a.IdHierarquia = :IDHIERARQUIA"));
    LAchado.DeclareVariable(QStringLiteral("CODCC"));
    LAchado.DeclareVariable(QStringLiteral("IDHIERARQUIA"));
    LAchado.SetVariable(QStringLiteral("CODCC"), *LCodigo);
    LAchado.SetVariable(QStringLiteral("IDHIERARQUIA"), FiIDHierarquia);
    try {
        LAchado.Open();
    } catch (const std::exception &E) {
        TrataExcecao(E);
        return false;
    }
    if (LAchado.IsEmpty()) {
        // Outside the tree: its row in the outside list, when that list shows it.
        if (!QCCFora->Active())
            return false;
        // Localiza goes to the first row when it fails, so the position is saved and restored to
        // keep the promise that a miss moves nothing.
        const int LiAntes = QCCFora->RecNo();
        if (Localiza(*QCCFora, "CODCC", *LCodigo))
            return true;
        QCCFora->SetRecNo(LiAntes);
        return false;
    }
    const QVariant LvNo = LAchado.FieldByName(QStringLiteral("IDHIERARQUIAESTR")).AsVariant();
    const QVariant LvCCusto = LAchado.FieldByName(QStringLiteral("IDCCUSTO")).AsVariant();
    if (!Localiza(*QPesquisa, "IDHIERARQUIAESTR", LvNo))
        return false;
    // The allocations must belong to the node just found before the cost centre is looked for
    // among them. The result is already true at this point, since the node was located.
    AtualizaAlocacoes();
    Localiza(*QCCHierarquia, "IDCCUSTO", LvCCusto);
    return true;
}
