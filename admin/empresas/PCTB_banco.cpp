/*
 * Maintains the list of banks: the module holds the query, the defaults of a new row and the
 * saving through the package procedure BANCOCAD, and the search form adds a filter by situation. A
 * refresh passes through AdicionaFiltro, which reads the form's choice into the query's
 * FiltroBase, and ExecutaAtualizacao, which then sets the grid's columns. A new bank carries a
 * provisional code until it is saved.
 */
#include "PCTB_banco.h"

#include "PCTB_banco_Cadastro.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

// A static object, so the class is registered while the program loads, before any code asks for
// it.
static TkvRegistraClasse<TdmPCTB_banco> GRegistro;
TdmPCTB_banco *dmPCTB_banco = nullptr;

namespace {

// The row as BANCOCAD takes it: the names without surrounding blanks.
class TLinhaBanco : public TkvLinhaDataSet {
public:
    using TkvLinhaDataSet::TkvLinhaDataSet;
    // The base reads the field first, and false is passed on when it has no value to give. Only
    // the two names are trimmed: "  Banco Sul " becomes "Banco Sul". A null stays null, as
    // toString would turn it into an empty text.
    bool Valor(const QString &psCampo, QVariant &pvValor) const override
    {
        if (!TkvLinhaDataSet::Valor(psCampo, pvValor))
            return false;
        if (psCampo.compare(QLatin1String("DESCBANCO"), Qt::CaseInsensitive) == 0
            || psCampo.compare(QLatin1String("APELIDO"), Qt::CaseInsensitive) == 0)
            pvValor = pvValor.isNull() ? pvValor : QVariant(pvValor.toString().trimmed());
        return true;
    }
};

}  // namespace

TdmPCTB_banco::TdmPCTB_banco(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmPCTB_banco"));
    // FiltroBase is replaced as text, not bound as a value, so it can hold a whole condition. The
    // query has no WHERE of its own; PreencheParametros supplies that word as the start of the
    // filter.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_fin_banco c :FiltroBase ORDER BY c.Numero, c.CodBanco"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_BANCO"));
    // A new row starts with the provisional code, active, and with the four CNAB flags at 0 rather
    // than null.
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODBANCO")).SetValue(CiCodigoProvisorio);
        poDados->FieldByName(QStringLiteral("CONSATIVO")).SetValue(1);
        for (const char *LsFlag : {"BOOLHOMOLOGADOCNABCOB240", "BOOLHOMOLOGADOCNABCOB400", "BOOLHOMOLOGADOCNABPAGTO",
                                   "BOOLHOMOLOGADOCNABHOLERITE"})
            poDados->FieldByName(QLatin1String(LsFlag)).SetValue(0);
    });
    // The code BANCOCAD gives back replaces the provisional one in the row: an edit before the
    // next refresh changes this bank.
    QPesquisa->SetOnApplyRecord([](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        TLinhaBanco LLinha(*Sender);
        Applied = TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgfin::Membros(), "BANCOCAD"))
                      .Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
}

TdmPCTB_banco::~TdmPCTB_banco()
{
    // Clears the global pointer only if it still points to this instance; a later one may have
    // taken its place.
    if (dmPCTB_banco == this)
        dmPCTB_banco = nullptr;
}

void TdmPCTB_banco::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODBANCO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPCTB_Banco>());
    SetClasseFormCadastro(ClasseForm<TFPCTB_banco_Cadastro>());
    SetNomeObjeto(QStringLiteral("Bancos"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FiRegistroSoLe = 999;
    FbPodeIncluirSemEmpresa = true;
    dmPCTB_banco = this;
}

void TdmPCTB_banco::ExecutaAtualizacao()
{
    // The base refreshes first, since opening the data gives the grid the dataset's columns again.
    // Without a search form there is no grid to set up.
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(),
                                {{"CODBANCO", "Código interno", 90},
                                 {"NUMERO", "Número", 60},
                                 {"DIGITO", "Dígito", 50},
                                 {"DESCBANCO", "Nome completo", 260},
                                 {"APELIDO", "Nome reduzido", 120},
                                 {"CONSATIVO", "Ativo", 60},
                                 {"BOOLHOMOLOGADOCNABCOB240", "CNAB COB 240", 90},
                                 {"BOOLHOMOLOGADOCNABCOB400", "CNAB COB 400", 90},
                                 {"BOOLHOMOLOGADOCNABPAGTO", "CNAB Pagto", 90},
                                 {"BOOLHOMOLOGADOCNABHOLERITE", "CNAB Holerite", 90},
                                 {"LOGO", "Logo", 0, false, {}}},
                                {"CONSATIVO", "BOOLHOMOLOGADOCNABCOB240", "BOOLHOMOLOGADOCNABCOB400",
                                 "BOOLHOMOLOGADOCNABPAGTO", "BOOLHOMOLOGADOCNABHOLERITE"});
}

void TdmPCTB_banco::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // The condition is added only when the form is a TFPCTB_Banco and the filter gives a text; an
    // empty one would add nothing useful to the WHERE.
    if (auto *LpForm = qobject_cast<TFPCTB_Banco *>(FoFormPesq.data()))
        if (const QString LsFiltro = LpForm->edFiltroSituacao->FiltroMontado(); !LsFiltro.isEmpty())
            MontaFiltroBase(LsFiltro);
}

TFPCTB_Banco::TFPCTB_Banco(QObject *poDono) : T_FormPesquisa(poDono), edFiltroSituacao(new TkvCheckBoxCombo)
{
    setObjectName(QStringLiteral("FPCTB_Banco"));
    edFiltroSituacao->setObjectName(QStringLiteral("edFiltroSituacao"));
    // The prefix c is the alias of vw_fin_banco in the module's query, so the two must be changed
    // together.
    edFiltroSituacao->SetCampoFiltro(QStringLiteral("c.consAtivo"));
    edFiltroSituacao->AdicionaItem(1, QStringLiteral("Ativo"), true);
    edFiltroSituacao->AdicionaItem(0, QStringLiteral("Desativado"));
    AdicionaControleFiltro(QStringLiteral("Situação:"), edFiltroSituacao);
    SetEmpresaFiltroVisivel(false);
}
