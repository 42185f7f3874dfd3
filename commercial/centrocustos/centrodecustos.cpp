/*
 * Lists the cost centres through QPesquisa and writes them and their purchase regions through
 * package procedures. When a row of QPesquisa is applied, GravaCentroCusto writes the cost centre,
 * keeps its key in FvChaveGravada and then applies the pending rows of QRegiaoCompra, whose own
 * handler puts that key on each row through TLinhaRegiao. The order matters: a region can't be
 * written before its cost centre has a key. The edit form is expected to call AbreRegioes before
 * editing, ConfirmaRegioes after the commit and FechaRegioes at the end.
 */
#include "centrodecustos.h"

#include "centrodecustos_Cadastro.h"
#include "centrodecustos_Pesquisa.h"
#include "centrodecustos_Regiao.h"
#include "kvCentroCustoTextos.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgcpro.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

static TkvRegistraClasse<TdmCTCL_centrodecustos> GRegistro;
TdmCTCL_centrodecustos *dmCTCL_centrodecustos = nullptr;

namespace {

// Both apply handlers report an action other than insert, update or delete as applied, without
// calling the package.
bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

// A region row as its writer reads it, with the key of the cost centre just saved.
class TLinhaRegiao : public IkvLinhaGravacao {
public:
    // Keeps its own copy of the key, so a later change of FvChaveGravada does not reach a row
    // already being written.
    TLinhaRegiao(TkvOracleDataSet &pDados, const QVariant &pvCodCCusto) : FLinha(pDados), FvCodCCusto(pvCodCCusto) {}
    // Answers CODCCUSTO, in upper or lower case, with the saved key and takes every other field
    // from the row. The regions of a new cost centre were opened with -1, so their rows can't
    // supply the key: if the cost centre was saved as 57, the writer reads 57 here.
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        if (psCampo.compare(QLatin1String("CODCCUSTO"), Qt::CaseInsensitive) == 0) {
            pvValor = FvCodCCusto;
            return true;
        }
        return FLinha.Valor(psCampo, pvValor);
    }
    // Values the writer returns go to the data set row. One returned for CODCCUSTO would be stored
    // there too, but Valor would still answer with the saved key.
    void DefineValor(const QString &psCampo, const QVariant &pvValor) override { FLinha.DefineValor(psCampo, pvValor); }

private:
    TkvLinhaDataSet FLinha;
    QVariant FvCodCCusto;
};

}  // namespace

TdmCTCL_centrodecustos::TdmCTCL_centrodecustos(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QRegiaoCompra(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCTCL_centrodecustos"));
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_cct_ccusto c :FiltroBase ORDER BY c.codcc"));
    // A substitution variable becomes part of the statement's text, so it can carry a whole WHERE
    // clause, which a bound value could not.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CCT_CCUSTO"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        GravaCentroCusto(Sender, Action, Applied, NewRowId);
    });
    // Each default sets the code together with its text, because the search grid shows the text
    // columns and the form binds both fields. Setting only the code would leave the new row
    // without its description.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
        LCampo("CONSSITUACAO").SetValue(kvCentroCustoTextos::CiAtivo);
        LCampo("SITUACAO").SetValue(QStringLiteral("ATIVO"));
        LCampo("CONSREGIMEPISCOFINS").SetValue(kvCentroCustoTextos::CiNaoCumulativo);
        LCampo("V_REGIMEPISCOFINS").SetValue(QStringLiteral("Não Cumulativo"));
        LCampo("CONSTPCCUSTO").SetValue(kvCentroCustoTextos::CiOperacionalCliente);
        LCampo("TPCCUSTO").SetValue(QStringLiteral("OPERACIONAL - CLIENTE"));
    });

    QRegiaoCompra->setObjectName(QStringLiteral("QRegiaoCompra"));
    QRegiaoCompra->SetSQL(QStringLiteral("SELECT r.codccusto, r.codregiaocompra, r.descricao, r.rowid "
                                         "FROM vw_cpro_regiaocompraccusto r WHERE r.codccusto = :CODCCUSTO ORDER BY r.descricao"));
    QRegiaoCompra->DeclareVariable(QStringLiteral("CODCCUSTO"));
    // Region edits wait in the cache until GravaCentroCusto applies them, so regions can be added
    // before a new cost centre has a key.
    QRegiaoCompra->SetCachedUpdates(true);
    // The handler keeps this pointer, so the entry returned by Membro has to live as long as the
    // data set.
    const TkvMembroPacote *LpRegiao = &TkvChamadaPacote::Membro(TPkgcpro::Membros(), "CADREGIAOCOMPRACCUSTO");
    QRegiaoCompra->SetOnApplyRecord([this, LpRegiao](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // FvChaveGravada is read when a row is applied, not when the handler is set, so it holds
        // the key GravaCentroCusto stored just before.
        TLinhaRegiao LLinha(*Sender, FvChaveGravada);
        Applied = TkvGravacaoPacote(*LpRegiao).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
}

TdmCTCL_centrodecustos::~TdmCTCL_centrodecustos()
{
    // Another instance may have taken the global pointer in PreencheParametros; it is cleared only
    // while it still points here.
    if (dmCTCL_centrodecustos == this)
        dmCTCL_centrodecustos = nullptr;
}

void TdmCTCL_centrodecustos::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODCCUSTO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_centrodecustos>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_centrodecusto_Cadastro>());
    SetNomeObjeto(QStringLiteral("Centros de Custos"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    dmCTCL_centrodecustos = this;
}

void TdmCTCL_centrodecustos::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Without a search form of this class the cast gives null, and only the inherited filter
    // applies.
    if (auto *LpForm = qobject_cast<TFCTCL_centrodecustos *>(FoFormPesq.data()))
        MontaFiltroBase(LpForm->cbSituacao->FiltroMontado());
}

void TdmCTCL_centrodecustos::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFCTCL_centrodecustos *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODCC", "Código", 70, true, {}},
                                                  {"V_APELIDO", "Descrição", 260, true, {}},
                                                  {"SITUACAO", "Situação", 70, true, {}},
                                                  {"TPCCUSTO", "Tipo", 150, true, {}},
                                                  {"EMPRESA", "Empresa", 130, true, {}},
                                                  {"V_NOMECLIENTE", "Cliente", 220, true, {}},
                                                  {"V_DOCUMENTOCLIENTE", "CNPJ/CPF", 125, true, {}},
                                                  {"CIDADE", "Cidade", 110, true, {}},
                                                  {"CIDADEUF", "UF", 40, true, {}},
                                                  {"NOMECCCENTRALIZADOR", "Centralizador", 150, true, {}},
                                                  {"V_ALOCADOHIERARQUIA", "Alocado na Hierarquia", 160, true, {}},
                                                  {"CODCLASSIFICACAO", "Classificação", 90, true, {}},
                                                  {"V_REGIAOCOMPRA", "Região de compra", 150, true, {}},
                                                  {"ROTA", "Rota", 110, true, {}},
                                                  {"V_REGIMEPISCOFINS", "Regime PIS/COFINS", 120, true, {}},
                                                  {"DHCADASTRO", "Cadastrado em", 120, true, {}},
                                                  {"V_GRUPOECONOMICO", "Grupo econômico", 120, false, {}},
                                                  {"V_TIPOORIGEM", "Tipo da origem", 100, false, {}},
                                                  {"DTPEDIDOREFERENCIA", "Pedido: referência", 100, false, {}},
                                                  {"DTPEDIDOLIBERACAO", "Pedido: liberação", 100, false, {}},
                                                  {"DTPEDIDOENTREGA", "Pedido: entrega", 100, false, {}},
                                                  {"DESCRCCUSTO", "Complemento", 150, false, {}},
                                                  {"CODEXTERNO", "De-para sistema folha", 100, false, {}},
                                                  {"CODCCUSTO", "Código interno", 80, false, {}}});
}

QString TdmCTCL_centrodecustos::ConfiguracaoCodigo()
{
    TkvOracleSession *LpSessao = QPesquisa->Session();
    // With no session the answer is the same "0" that is passed as the default, so callers need no
    // separate case.
    return LpSessao ? LpSessao->GetDBConfig(QStringLiteral("CCUSTO"), QStringLiteral("CODCC.AUTOMATICO"), QStringLiteral("0"))
                    : QStringLiteral("0");
}

bool TdmCTCL_centrodecustos::Ativar()
{
    return MudaSituacao(true);
}

bool TdmCTCL_centrodecustos::Inativar()
{
    return MudaSituacao(false);
}

bool TdmCTCL_centrodecustos::MudaSituacao(bool pbAtivar)
{
    // False here means there was nothing to change or the module was busy. Declining the question
    // also gives false, so a caller can't take false as a failed write.
    if (FbOcupado || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return false;
    const QString LsCodigo = QPesquisa->FieldByName(QStringLiteral("CODCC")).AsString();
    const QString LsNome = QPesquisa->FieldByName(QStringLiteral("V_APELIDO")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(), kvCentroCustoTextos::TituloSituacao(pbAtivar),
                                 kvCentroCustoTextos::TextoConfirmaSituacao(pbAtivar, LsCodigo, LsNome)))
        return false;
    // Code and text change together, so that the grid's SITUACAO column agrees with CONSSITUACAO.
    return GravaLinhaAtual([pbAtivar](TkvOracleDataSet &pDados) {
        pDados.FieldByName(QStringLiteral("CONSSITUACAO"))
            .SetValue(pbAtivar ? kvCentroCustoTextos::CiAtivo : kvCentroCustoTextos::CiInativo);
        pDados.FieldByName(QStringLiteral("SITUACAO")).SetValue(pbAtivar ? QStringLiteral("ATIVO") : QStringLiteral("INATIVO"));
    });
}

void TdmCTCL_centrodecustos::regiaoAcao(int piAcao)
{
    if (!QRegiaoCompra->Active())
        return;
    // Excluding needs a current region; including also works on an empty list.
    if (piAcao == 2 && QRegiaoCompra->IsEmpty())
        return;
    TFCTCL_centrosdeCustos_Regiao::Executa(QRegiaoCompra, piAcao, QStringLiteral("Região de compra"));
}

void TdmCTCL_centrodecustos::AbreRegioes(const QVariant &pvCodCCusto)
{
    // The session and the key are set while the data set is closed, so that Open runs the query
    // for the new cost centre and not the previous one.
    FechaRegioes();
    QRegiaoCompra->SetSession(QPesquisa->Session());
    QRegiaoCompra->SetVariable(QStringLiteral("CODCCUSTO"), pvCodCCusto);
    QRegiaoCompra->Open();
}

void TdmCTCL_centrodecustos::FechaRegioes()
{
    if (QRegiaoCompra->Active())
        QRegiaoCompra->Close();
}

void TdmCTCL_centrodecustos::ConfirmaRegioes()
{
    // Has to wait for the database commit: the pending changes are what a refused save leaves to
    // be tried again.
    if (QRegiaoCompra->Active())
        QRegiaoCompra->CommitUpdates();
}

void TdmCTCL_centrodecustos::GravaCentroCusto(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    Applied = true;
    if (!AcaoDeEscrita(Action))
        return;
    TkvLinhaDataSet LLinha(*Sender);
    QString LsRowId;
    Applied = TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgctcl::Membros(), "CADCCUSTO"))
                  .Aplica(*Sender->Session(), Action, LLinha, LsRowId);
    // The row id comes from the data set, not from LsRowId. When the field is empty, the lookup by
    // key below supplies it.
    NewRowId = Sender->FieldByName(QStringLiteral("ROWID")).AsString();
    // After a refusal the regions must stay pending, and after a delete there is no key to pass
    // on.
    if (!Applied || Action == QLatin1Char('D'))
        return;
    // Stored before ApplyUpdates below, because the region handler reads it for each row.
    FvChaveGravada = Sender->FieldByName(QStringLiteral("CODCCUSTO")).AsVariant();
    // Converting to a number keeps the joined text to digits: key 57 gives "codccusto = 57", and a
    // null key gives 0. If no row is found, NewRowId stays empty.
    if (NewRowId.isEmpty()) {
        // The key the writer returned, a number.
        const auto LpLinha = Sender->Session()->ExecuteQuery(
            QStringLiteral("SELECT rowid FROM vw_cct_ccusto WHERE codccusto = ") + QString::number(FvChaveGravada.toLongLong()), true);
        if (!LpLinha->Eof())
            NewRowId = LpLinha->FieldAsString(0);
    }
    // Runs inside the cost centre's own apply, before the form commits, so both writes belong to
    // the same transaction.
    if (QRegiaoCompra->Active() && QRegiaoCompra->UpdatesPending())
        QRegiaoCompra->ApplyUpdates();
}
