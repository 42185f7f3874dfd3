/*
 * Data module for the list of projects, usable on its own or embedded under one prospect. Rows are
 * read from the view vw_dvcl_projeto and written through the package call PROJETOCAD. The base
 * class drives the refresh: PreencheParametros names the key and the forms, AdicionaFiltro turns
 * the form's status ticks into a condition, and ExecutaAtualizacao lays out the grid. CriaProjetos
 * embeds the module and stores the prospect in FiIDMaster and FsFiltroFixo, which also supply the
 * prospect of new rows. PlanilhasDoProjeto passes the current project on to the sheets module.
 */
#include "Projetos.h"

#include "Projetos_Cadastro.h"
#include "Projetos_Pesquisa.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "PROP_Planilhas_Dados.h"
#include "Pkgdvcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoPacote.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QDate>

// A static object, so the class is registered during static initialisation; CriaProjetos then
// hands over only the class name and constructs nothing itself.
static TkvRegistraClasse<TdmPROP_Projetos> GRegistro;

TdmPROP_Projetos::TdmPROP_Projetos(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmPROP_Projetos"));
    // FiltroBase is a substitution variable: its text is placed into the SQL as it stands. The
    // query has no WHERE of its own, so the filter text must bring the word, set in
    // FsInicioFiltroBase. Conditions use the alias c.
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 0 AS Editando FROM vw_dvcl_projeto c :FiltroBase ORDER BY c.CodProjeto DESC"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("DVCL_PROJETO"));
    // Empty fields go as null: no zero date, no code 0.
    QPesquisa->SetOnApplyRecord(TkvGravacaoPacote(TkvChamadaPacote::Membro(TPkgdvcl::Membros(), "PROJETOCAD")).Evento());
    // Runs for each new row, so the reference year is the current one at that moment, and
    // FsFiltroFixo is read as it is then, not as it was at construction.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        const std::pair<const char *, QVariant> LaPadroes[] = {{"CODPROJETO", -1},
                                                               {"ANOREFERENCIA", QDate::currentDate().year()},
                                                               {"CONSMODALIDADE", CiModalidadePrivada},
                                                               {"BOOLVISTORIA", 0},
                                                               {"BOOLREGAVERB", 0}};
        for (const auto &[LpCampo, LvValor] : LaPadroes)
            poDados->FieldByName(QLatin1String(LpCampo)).SetValue(LvValor);
        // A fixed filter means the list is bound to a prospect. The new project takes the same
        // code, otherwise it would fall outside the list it was added from.
        if (!FsFiltroFixo.isEmpty())
            poDados->FieldByName(QStringLiteral("CODPROSPECCAO")).SetValue(FiIDMaster);
    });
}

void TdmPROP_Projetos::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    // Set before the next line, which passes the same field on to the dataset as its key.
    FsCampoChave = QStringLiteral("CODPROJETO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPROP_Projetos>());
    SetClasseFormCadastro(ClasseForm<TFPROP_Projetos_Cadastro>());
    SetNomeObjeto(QStringLiteral("Projeto"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbPodeIncluirSemEmpresa = true;
}

// Adds the status condition on top of what the base class prepares. Without a search form of this
// class no status condition is added, but the closing adjustment still runs.
void TdmPROP_Projetos::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFPROP_Projetos *>(FoFormPesq.data())) {
        // The form prepares its filters first, so that FiltroMontado below reads a status box that
        // is ready.
        LpForm->PreparaFiltros();
        MontaFiltroBase(LpForm->cbStatus->FiltroMontado());
    }
    AjustaFiltroBase(QString());
}

// Formats the grid after the base class has refreshed; without a search form there is no grid and
// nothing more to do.
void TdmPROP_Projetos::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPROP_Projetos *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // Shared by the value column and its footer sum, so both show the same number format.
    const QString LsValor = QStringLiteral("#,##0.00");
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODPROJETO", "ID Projeto", 70, true, {}},
                                                  {"CODPROSPECCAO", "ID Empresa", 70, true, {}},
                                                  {"NOMEEMPRESA", "Empresa", 200, true, {}},
                                                  {"APELIDO", "Nome Fantasia", 120, true, {}},
                                                  {"V_CNPJCOMPLETO", "CNPJ / CPF", 130, true, {}},
                                                  {"NOMEPROJETO", "Projeto", 200, true, {}},
                                                  {"DHCRIACAO", "Criado Em", 110, true, {}},
                                                  {"ANOREFERENCIA", "Referência", 70, true, {}},
                                                  {"NOMESTATUSPROJ", "Status", 120, true, {}},
                                                  {"DTRETOMAR", "Retomar Em", 90, true, {}},
                                                  {"DTIMPLANTACAO", "Dt.Implantação", 90, true, {}},
                                                  {"NOMEREPRESENTANTE", "Representante", 140, true, {}},
                                                  {"MODALIDADE", "Modalidade", 130, true, {}},
                                                  {"V_PLANILHAS", "Planilhas", 70, true, {}},
                                                  {"V_TOTALPROJETO", "Valor do projeto", 110, true, LsValor},
                                                  {"NOMEREFERENCIAVENDA", "Ref.Venda", 80, true, {}},
                                                  {"TIPOORIGEM", "Tipo da origem", 110, false, {}}});
    // The footer may be absent, hence the test. It counts projects, as in "12 projeto(s)" for 12
    // rows, and sums the sheets and the project values.
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("CODPROJETO"), TkvTipoResumo::Contagem, QStringLiteral("%1 projeto(s)")},
                                 {QStringLiteral("V_PLANILHAS"), TkvTipoResumo::Soma, QString()},
                                 {QStringLiteral("V_TOTALPROJETO"), TkvTipoResumo::Soma, QString(), LsValor}});
    // Typing in the list finds a project by its code.
    LpForm->Grade()->SetColunaProcura(LpForm->Grade()->Coluna(QStringLiteral("CODPROJETO")));
}

TdmPROP_Projetos *TdmPROP_Projetos::CriaProjetos(T_dmGeral *poPrincipal, QWidget *poLocal, int piCodProspeccao,
                                                 bool pbSomenteLeitura, QPointer<T_dmGeral> &poOwner)
{
    // The two callbacks let the embedding code read the module's present prospect and give it
    // another. The cast yields null if Embute returns nothing or a module of another class.
    return qobject_cast<TdmPROP_Projetos *>(TkvModuloEmbutido::Embute(
        QString::fromLatin1(staticMetaObject.className()), poPrincipal, poLocal, piCodProspeccao, pbSomenteLeitura, poOwner,
        {[](const T_dmGeral &pModulo) { return QVariant(static_cast<const TdmPROP_Projetos &>(pModulo).FiIDMaster); },
         [](T_dmGeral &pModulo, const QVariant &pvChave) {
             // Code and filter text are changed together, before PreparaFiltro uses them. Prospect
             // 42 gives "c.CodProspeccao = 42", and new rows then receive 42 as well.
             auto &LProjetos = static_cast<TdmPROP_Projetos &>(pModulo);
             LProjetos.FiIDMaster = pvChave.toInt();
             LProjetos.FsFiltroFixo = QStringLiteral("c.CodProspeccao = %1").arg(LProjetos.FiIDMaster);
             // The list opens restricted to the new prospect.
             LProjetos.PreparaFiltro();
         }}));
}

// Does nothing when the list is closed or empty, as there is no current project to open.
void TdmPROP_Projetos::PlanilhasDoProjeto()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return;
    const QVariant LvProjeto = QPesquisa->FieldByName(QStringLiteral("CODPROJETO")).AsVariant();
    // A null code would turn into 0 in toInt and ask for the sheets of project 0.
    if (LvProjeto.isNull())
        return;
    TdmPROP_Planilhas::ApresentaProjeto(LvProjeto.toInt());
}
