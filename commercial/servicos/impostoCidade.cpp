/*
 * Serves the ISS rules per city: a list of cities, the edited city and its rates per service item.
 * The list's choice becomes a WHERE text in AdicionaFiltro, which QPesquisaBeforeOpen puts into
 * the query. AbreImpostos loads the rates of the current city into a cache, and saving the city
 * sends the changed rates right after the city's own row.
 */
#include "impostoCidade.h"

#include "impostoCidade_Cadastro.h"
#include "impostoCidade_Pesquisa.h"

#include "KOVADBGrid.h"
#include "Pkgctcl.h"
#include "Pkgglb.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QComboBox>

// Registers the class while static objects are initialised, without any explicit call.
static TkvRegistraClasse<TdmCTCL_ImpostoCidade> GRegistro;

TdmCTCL_ImpostoCidade::TdmCTCL_ImpostoCidade(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QPesqImpostos(new TkvOracleDataSet(this))
{
    setObjectName(QStringLiteral("dmCTCL_ImpostoCidade"));
    // Filtro is replaced as text, not bound as a value, so it must hold a whole clause including
    // WHERE, and may use the alias c.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.* FROM VW_glb_estadocidade c :Filtro ORDER BY UF, Cidade"));
    QPesquisa->DeclareVariable(QStringLiteral("Filtro"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("GLB_ESTADOCIDADE"));
    // Rates are listed for every item in use, stored or not: a save hands the changed ones
    // to CADISSPORCIDADESERV with the city's own write.
    QPesqImpostos->setObjectName(QStringLiteral("QPesqImpostos"));
    // The second condition switches the whole list: with CONSIMPOSTOFIXO 0 the city's items are
    // returned; with 1, or null, which equals nothing in SQL, no row is.
    QPesqImpostos->SetSQL(QStringLiteral(
        "SELECT i.CodEstadoCidade, i.CodLCP116, i.CodigoLCP116, i.DescrLCP116, i.AliquotaISS FROM vw_ctcl_issporcidadeservico i "
        "WHERE i.CodEstadoCidade = :CODESTADOCIDADE AND :CONSIMPOSTOFIXO = 0 ORDER BY i.CodigoLCP116"));
    QPesqImpostos->DeclareVariable(QStringLiteral("CODESTADOCIDADE"));
    QPesqImpostos->DeclareVariable(QStringLiteral("CONSIMPOSTOFIXO"));
    QPesqImpostos->SetCachedUpdates(true);
    QPesqImpostos->SetOnApplyRecord(
        kvEventoGravacao(kvMembro(TPkgctcl::Membros(), "CADISSPORCIDADESERV"), {}, {}, QStringLiteral("U")));
    const TkvEventoApplyRecord LGravaCidade =
        kvEventoGravacao(kvMembro(TPkgglb::Membros(), "ESTADOCIDADECAD"), {}, {}, QStringLiteral("U"));
    // The handler is captured by value because the local variable ends with the constructor. The
    // city goes first: if its write throws, no rate is sent. The rates are applied only when their
    // dataset is open and has changes.
    QPesquisa->SetOnApplyRecord([this, LGravaCidade](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        LGravaCidade(Sender, Action, Applied, NewRowId);
        if (Action == QLatin1Char('U') && QPesqImpostos->Active() && QPesqImpostos->UpdatesPending())
            QPesqImpostos->ApplyUpdates();
    });
    // A city put in edit for the first time proposes fixed ISS, ISS deduction and 5 %.
    connect(QPesquisa, &TkvOracleDataSet::EstadoMudou, this, [this](TkvEstadoDataSet peEstado) {
        if (peEstado != dsEdit)
            return;
        const std::pair<const char *, int> LaPropostas[] = {{"CONSIMPOSTOFIXO", 1}, {"CONSDEDUZISS", 1}, {"ALIQUOTAMAXIMA", 5}};
        // Only null fields are filled, so stored values survive. Example: a city with a maximum
        // rate of 3 and no flags keeps 3 and gets 1 and 1.
        for (const auto &[LpCampo, LiValor] : LaPropostas)
            if (TkvCampo &LCampo = QPesquisa->FieldByName(QLatin1String(LpCampo)); LCampo.IsNull())
                LCampo.SetValue(LiValor);
    });
}

void TdmCTCL_ImpostoCidade::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODESTADOCIDADE");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_ImpostoCidade>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_ImpostoCidade_Cadastro>());
    SetNomeObjeto(QStringLiteral("ISS por Cidade"));
    FbFiltraEmpresa = false;
}

// Maps the position in the list's combo box to a clause: 0 for cities with a law revision date, 1
// for cities found in some person's address, any other for no restriction. The combo box items
// must keep this order.
QString TdmCTCL_ImpostoCidade::CondicaoCidades(int piEscolha)
{
    switch (piEscolha) {
    case 0:
        return QStringLiteral("WHERE DtRevisaoLei IS NOT NULL");
    case 1:
        return QStringLiteral("WHERE exists (select * from vw_glb_pessoaendereco z "
                              "where z.v_CodEstadoCidade = c.CodEstadoCidade)");
    default:
        return QString();
    }
}

void TdmCTCL_ImpostoCidade::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Without the list form, or with nothing selected (index -1), the previous filter stays in
    // force.
    auto *LpForm = qobject_cast<TFCTCL_ImpostoCidade *>(FoFormPesq.data());
    if (LpForm && LpForm->cbDadosMostrar->currentIndex() >= 0)
        FsFiltroCidades = CondicaoCidades(LpForm->cbDadosMostrar->currentIndex());
}

void TdmCTCL_ImpostoCidade::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("Filtro"), FsFiltroCidades);
}

void TdmCTCL_ImpostoCidade::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    if (auto *LpForm = qobject_cast<TFCTCL_ImpostoCidade *>(FoFormPesq.data()))
        kvEmpresaControles::Colunas(LpForm->Grade(),
                                    {{"UF", "UF", 40, true, {}},
                                     {"CIDADE", "Cidade", 220, true, {}},
                                     {"CONSIMPOSTOFIXO", "Imposto Fixo", 90, true, {}},
                                     {"ALIQUOTAMAXIMA", "Alíquota Máxima", 110, true, {}},
                                     {"CONSDEDUZISS", "Deduzir ISS", 90, true, {}},
                                     {"DTREVISAOLEI", "Revisto em", 100, true, {}},
                                     {"OBSERVACAOISS", "Observação", 200, true, {}},
                                     {"CODIBGECIDADE", "Código IBGE", 90, false, {}}},
                                    {"CONSIMPOSTOFIXO", "CONSDEDUZISS"});
}

// Reloads the rates for the current city. A valid pvImpostoFixo takes precedence over the stored
// flag, so the list can follow a choice not yet in the record: passing 0 lists the rates even
// where the city still holds 1.
void TdmCTCL_ImpostoCidade::AbreImpostos(const QVariant &pvImpostoFixo)
{
    QPesqImpostos->Close();
    // The old rates are already closed at this point, so with no city none remain on display.
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    QPesqImpostos->SetSession(QPesquisa->Session());
    QPesqImpostos->SetVariable(QStringLiteral("CODESTADOCIDADE"), QPesquisa->FieldByName(QStringLiteral("CODESTADOCIDADE")).AsVariant());
    const TkvCampo &LFixo = QPesquisa->FieldByName(QStringLiteral("CONSIMPOSTOFIXO"));
    QPesqImpostos->SetVariable(QStringLiteral("CONSIMPOSTOFIXO"),
                               pvImpostoFixo.isValid() ? pvImpostoFixo : (LFixo.IsNull() ? QVariant() : LFixo.AsVariant()));
    try {
        QPesqImpostos->Open();
    } catch (const std::exception &E) {
        // A failed opening is handled here and goes no further; the grid's columns are still set
        // up below.
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFCTCL_ImpostoCidade *>(FoFormPesq.data()))
        kvColunasImpostosCidade(LpForm->grImpostos);
}

void TdmCTCL_ImpostoCidade::AoFecharPesquisa()
{
    // The rates belong to a city of the list, so they close before it does.
    QPesqImpostos->Close();
    T_dmGeral::AoFecharPesquisa();
}
