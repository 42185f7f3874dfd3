/*
 * Builds the union data module and its search form. The focused row of the main grid drives
 * everything: a change of focus calls AbreListas, which reopens the detail datasets with that
 * union's code and hands them to the grids. An action in a detail grid comes back through
 * ListaAcao, which picks the dialog for that list, and a row that was saved makes the lists be
 * read again. The order of TLista ties these steps together, since it indexes the datasets and
 * bounds the loops over them.
 */
#include "FUNC_Sindicato.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgrhu.h"
#include "RHU_Controles.h"
#include "RHU_Regras.h"
#include "kvGradeDetalhe.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>

// Constructed during static initialisation, before the class is used from here; being static, the
// object stays private to this source file.
static TkvRegistraClasse<TdmFUNC_Sindicato> GRegistro;

namespace {
// The view and the order are pasted into the SQL text, so pass only constants from the code; the
// union's code travels as a bind variable. With vw_rhu_sindicatoestado and a.Sigla the result is
// SELECT a.* FROM vw_rhu_sindicatoestado a WHERE a.CodSindicato = :CODSINDICATO ORDER BY a.Sigla.
// The order has to use the alias a or a column of that view.
TkvOracleDataSet *NovaLista(TdmFUNC_Sindicato *poDono, const char *psNome, const QString &psView, const QString &psOrdem)
{
    return kvNovoDetalhe(poDono, psNome,
                         QStringLiteral("SELECT a.* FROM %1 a WHERE a.CodSindicato = :CODSINDICATO ORDER BY %2").arg(psView, psOrdem),
                         QStringLiteral("CODSINDICATO"));
}
}  // namespace

// The detail datasets are created in the initialiser list because the body attaches their write
// and new-record handlers. They have no rows to show until AbreListas supplies CODSINDICATO.
TdmFUNC_Sindicato::TdmFUNC_Sindicato(QObject *AOwner)
    : T_dmRegistroSistema(AOwner)
    , QSindFuncoes(NovaLista(this, "QSindFuncoes", QStringLiteral("vw_rhu_sindicatofuncao"), QStringLiteral("a.NomeFuncao")))
    , QServicos(NovaLista(this, "QServicos", QStringLiteral("vw_rhu_sindicatoservico"), QStringLiteral("a.V_NomeServico")))
    , QEstados(NovaLista(this, "QEstados", QStringLiteral("vw_rhu_sindicatoestado"), QStringLiteral("a.Sigla")))
    , QCidades(NovaLista(this, "QCidades", QStringLiteral("vw_rhu_sindicatocidade"), QStringLiteral("a.V_NomeCidade")))
    // The year first: the grid's group rows show their caption in the first column.
    , QDissidios(kvNovoDetalhe(this, "QDissidios",
                               QStringLiteral("SELECT a.AnoDissidio, a.FaixaInicial, a.FaixaFinal, a.Percentual, a.CodSindicato, "
                                              "a.RowId FROM vw_rhu_sindicatodissidio a WHERE a.CodSindicato = :CODSINDICATO "
                                              "ORDER BY a.AnoDissidio DESC, a.FaixaInicial"),
                               QStringLiteral("CODSINDICATO")))
    , QEventos(kvNovoDetalhe(this, "QEventos",
                             QStringLiteral("SELECT a.CodEvento, a.V_Evento, a.ConsTpValor, a.V_TpValor, a.Detalhe, a.Valor, "
                                            "a.ConsFormaCusto, a.V_FormaCusto, a.CodSindicato, a.RowId "
                                            "FROM vw_rhu_sindicatoevento a WHERE a.CodSindicato = :CODSINDICATO ORDER BY a.CodEvento"),
                             QStringLiteral("CODSINDICATO")))
{
    setObjectName(QStringLiteral("dmFUNC_Sindicato"));
    // Some of these columns never reach the grid, such as HORASMES, CODFORNECEDOR,
    // CONSTIPOCALCINSALUB, PERINSALUBAMBCONTAM and APELIDOSINDICATO. They are selected because the
    // edit form binds its controls to fields of those names, so check that form before dropping
    // one.
    DefineLista(QStringLiteral("c.CODSINDICATO, c.DESCRSINDICATO, c.APELIDO, c.MESDISSIDIO, c.PISOSALARIALPADRAO, "
                               "c.HORASMES, c.PERCHORAEXTRA, c.ADICNOTURNO_INICIO, c.ADICNOTURNO_FIM, "
                               "c.BOOLADICNOTURNOEXTENDIDO, c.ADICNOTURNO_PERC, c.BOOLADICNOTURNOREDUZIDA, "
                               "c.CONSTIPOCALCINSALUB, c.V_TIPOCALCINSALUB, c.PERINSALUBAMBCONTAM, "
                               "c.BOOLPERICULOSIDADE_RV, c.CODFORNECEDOR, c.V_NOMEFORNECEDOR AS NOMESINDICATO, "
                               "c.APELIDOSINDICATO, c.CNPJSINDICATO"),
                QStringLiteral("vw_rhu_sindicato"), QStringLiteral("c.codSindicato"), QStringLiteral("CODSINDICATO"));
    SetColunas({{"CODSINDICATO", "Código", 55},
                {"DESCRSINDICATO", "Nome Completo do Sindicato", 300},
                {"APELIDO", "Nome Reduzido", 130},
                {"MESDISSIDIO", "Mês do Dissídio", 70},
                {"PISOSALARIALPADRAO", "Piso Salarial Padrão", 100, true, QStringLiteral("#,##0.00")},
                {"ADICNOTURNO_INICIO", "Início Adicional Noturno", 80},
                {"ADICNOTURNO_FIM", "Final do Adicional Noturno", 80},
                {"BOOLADICNOTURNOEXTENDIDO", "Horário Noturno extendido", 80},
                {"PERCHORAEXTRA", "Hora Extra", 70, true, QStringLiteral("#,##0.00")},
                {"V_TIPOCALCINSALUB", "Cálculo de insalubridade", 150},
                {"ADICNOTURNO_PERC", "% Adic.Norturno", 75, true, QStringLiteral("#,##0.00")},
                {"BOOLPERICULOSIDADE_RV", "Risco de vida", 70},
                {"BOOLADICNOTURNOREDUZIDA", "Adic.Not.Red.", 70},
                {"CNPJSINDICATO", "CNPJ Sindicato", 130}},
               {{"DESCRSINDICATO", TkvTipoResumo::Contagem, QStringLiteral("%1 sindicato(s)")}});
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        // What a union usually agrees; the spin boxes show these rather than an empty 0.
        const std::pair<const char *, double> LaPadroes[] = {
            {"CODSINDICATO", -1},      {"HORASMES", 220},      {"PERCHORAEXTRA", 50},     {"MESDISSIDIO", 1},
            {"ADICNOTURNO_INICIO", 22}, {"ADICNOTURNO_FIM", 5}, {"ADICNOTURNO_PERC", 20}, {"PERINSALUBAMBCONTAM", 0},
            {"PISOSALARIALPADRAO", 0}};
        // The code -1 marks a union that has not been saved: ListaAcao refuses keys of zero or
        // less, so no list row can be attached to it. The night hours run from 22 to 5, across
        // midnight, so a start greater than the end is a normal value.
        for (const auto &[LsCampo, LnValor] : LaPadroes)
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(LnValor);
        Sender->FieldByName(QStringLiteral("CONSTIPOCALCINSALUB")).SetValue(kvRhuRegras::CiSobreSalarioMinimo);
        Sender->FieldByName(QStringLiteral("BOOLADICNOTURNOEXTENDIDO")).SetValue(0);
        Sender->FieldByName(QStringLiteral("BOOLADICNOTURNOREDUZIDA")).SetValue(1);
        Sender->FieldByName(QStringLiteral("BOOLPERICULOSIDADE_RV")).SetValue(0);
    });
    // The writer is looked up by its name as text, so a misspelt name still compiles; keep it
    // equal to the member's name in TPkgrhu.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "SINDICATOCAD")));

    // Each list's rows go to their writer under the focused union.
    const auto LSindicato = [this](TkvLinhaSubstituida &pLinha) { pLinha.Substitui(QStringLiteral("CODSINDICATO"), ChaveAtual()); };
    // Pairs each list with the package member that writes it. A list added to TLista needs its
    // pair here too, or its rows have no writer.
    const std::pair<TkvOracleDataSet *, const char *> LaGravadores[] = {
        {QSindFuncoes, "CADSINDICATOFUNCAO"}, {QServicos, "CADSINDICATOSERVICO"},   {QEstados, "CADSINDICATOESTADO"},
        {QCidades, "CADSINDICATOCIDADE"},     {QDissidios, "CADSINDICATODISSIDIO"}, {QEventos, "CADSINDICATOEVENTO"}};
    // LSindicato asks for ChaveAtual() when it is called, not when it is attached, so a row goes
    // under the union focused at that moment. That is why the new-record handlers below need not
    // fill CODSINDICATO.
    for (const auto &[LpDados, LsMembro] : LaGravadores)
        LpDados->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), LsMembro), LSindicato));
    // The percentages start at 0, while SALARIOBASE gets no default and is left for the user to
    // enter.
    QSindFuncoes->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        for (const char *LsCampo : {"INSALUBRIDADE", "PERICULOSIDADE", "PERCGRATIFICACAO"})
            Sender->FieldByName(QLatin1String(LsCampo)).SetValue(0);
    });
    // The year comes from the clock of the machine running the program. Only the lower end of the
    // salary range is preset; the upper end and the percentage have to be entered.
    QDissidios->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("ANODISSIDIO")).SetValue(QDate::currentDate().year());
        Sender->FieldByName(QStringLiteral("FAIXAINICIAL")).SetValue(0);
    });
    QEventos->SetOnNewRecord([](TkvOracleDataSet *Sender) {
        Sender->FieldByName(QStringLiteral("CONSFORMACUSTO")).SetValue(1);
        Sender->FieldByName(QStringLiteral("CONSTPVALOR")).SetValue(kvRhuRegras::CiProvento);
    });
}

// Defaulted here rather than in the header because oPKG is a unique_ptr to TPkgrhu, which the
// header only forward-declares; deleting it needs the complete type from Pkgrhu.h.
TdmFUNC_Sindicato::~TdmFUNC_Sindicato() = default;

void TdmFUNC_Sindicato::PreencheParametros()
{
    T_dmRegistroSistema::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFFUNC_Sindicato>());
    SetClasseFormCadastro(ClasseForm<TFFUNC_Sindicato_Cadastro>());
    SetNomeObjeto(QStringLiteral("Sindicato"));
    // Built on the session of QPesquisa, so that the Commit and Rollback in CopiarSindicato cover
    // the calls made through oPKG.
    oPKG = std::make_unique<TPkgrhu>(QPesquisa->Session());
}

void TdmFUNC_Sindicato::ExecutaAtualizacao()
{
    T_dmRegistroSistema::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    // The module can refresh with no search form open; the cast then gives null and there is no
    // grid to adjust.
    if (!LpForm)
        return;
    // These columns hold flags stored as 0 or 1. The names must match those given to SetColunas.
    kvRhuColunasSimNao(LpForm->Grade(), {"BOOLADICNOTURNOEXTENDIDO", "BOOLPERICULOSIDADE_RV", "BOOLADICNOTURNOREDUZIDA"});
}

// The array is indexed by the enum value, so its order must follow TLista: slFuncoes is 0 and
// gives QSindFuncoes, slCidades is 3 and gives QCidades. Inserting a value in the enum without
// inserting its dataset at the same place would shift the lists after it.
TkvOracleDataSet *TdmFUNC_Sindicato::Lista(TLista peLista) const
{
    TkvOracleDataSet *const LaListas[] = {QSindFuncoes, QServicos, QEstados, QCidades, QDissidios, QEventos};
    return LaListas[peLista];
}

// Runs when the focused union changes, after a refresh and after a list row is saved. It works on
// data first and on the form second, so it also serves when the search form is not open.
void TdmFUNC_Sindicato::AbreListas()
{
    // While a union is being inserted or edited the lists stay as they are; they are reopened only
    // for a record being browsed.
    if (!QPesquisa->Active() || QPesquisa->State() != dsBrowse)
        return;
    try {
        // QEventos is opened here with the others although the search form has no grid for it; the
        // edit form shows it. An error ends the loop, so the lists after the failing one are not
        // reopened, and the grids are still bound below.
        for (int LiLista = slFuncoes; LiLista <= slEventos; ++LiLista)
            kvAbreDetalhe(Lista(TLista(LiLista)), QPesquisa, QStringLiteral("CODSINDICATO"), ChaveAtual());
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    if (auto *LpForm = qobject_cast<TFFUNC_Sindicato *>(FoFormPesq.data())) {
        LpForm->grFuncoes->SetDataSet(QSindFuncoes);
        LpForm->grServicos->SetDataSet(QServicos);
        LpForm->grEstados->SetDataSet(QEstados);
        LpForm->grCidades->SetDataSet(QCidades);
        LpForm->grDissidios->SetDataSet(QDissidios);
        // The year grouping is applied only when the grid has none, so a grouping already in place
        // survives moving from one union to another.
        if (LpForm->grDissidios->Grade()->CampoAgrupado().isEmpty())
            LpForm->grDissidios->Grade()->AgrupaPor(QStringLiteral("ANODISSIDIO"));
    }
}

// The lists are closed before the base class does its own closing. The loop relies on slFuncoes
// and slEventos being the first and last values of TLista.
void TdmFUNC_Sindicato::AoFecharPesquisa()
{
    for (int LiLista = slFuncoes; LiLista <= slEventos; ++LiLista)
        Lista(TLista(LiLista))->Close();
    T_dmRegistroSistema::AoFecharPesquisa();
}

// Opens the dialog of one list for the requested action. Nothing happens unless the list is open
// and the focused union has a positive key; including works on an empty list, while changing or
// deleting needs a row.
void TdmFUNC_Sindicato::ListaAcao(TLista peLista, TkvTipoAcaoCadastro peAcao)
{
    TkvOracleDataSet *LpDados = Lista(peLista);
    if (!LpDados->Active() || ChaveAtual().isNull() || ChaveAtual().toLongLong() <= 0
        || (peAcao != tacIncluir && LpDados->IsEmpty()))
        return;
    // Two forms can hold the grids: the events grid sits on the edit form, the others on the
    // search form. Either may be closed, and then a null grid is passed on.
    auto *LpForm = qobject_cast<TFFUNC_Sindicato *>(FoFormPesq.data());
    auto *LpEdicao = qobject_cast<TFFUNC_Sindicato_Cadastro *>(FoFormEdicao.data());
    bool LbGravou = false;
    try {
        // The dialog class is a template argument, fixed at compile time, so each list needs its
        // own case rather than a table lookup.
        switch (peLista) {
        case slFuncoes:
            LbGravou = kvEditaDetalhe<TFFUNC_Sindicato_EditaFuncao>(LpForm ? LpForm->grFuncoes : nullptr, peAcao, LpDados);
            break;
        case slServicos:
            LbGravou = kvEditaDetalhe<TFFUNC_Sindicato_EditaServico>(LpForm ? LpForm->grServicos : nullptr, peAcao, LpDados);
            break;
        case slEstados:
            LbGravou = kvEditaDetalhe<TFFUNC_Sindicato_EditaEstado>(LpForm ? LpForm->grEstados : nullptr, peAcao, LpDados);
            break;
        case slCidades:
            LbGravou = kvEditaDetalhe<TFFUNC_Sindicato_EditaCidade>(LpForm ? LpForm->grCidades : nullptr, peAcao, LpDados);
            break;
        case slDissidios:
            LbGravou = kvEditaDetalhe<TFFUNC_Sindicato_EditaDissidio>(LpForm ? LpForm->grDissidios : nullptr, peAcao, LpDados);
            break;
        case slEventos:
            LbGravou = kvEditaDetalhe<TFRHU_Sindicato_CadastroEvento>(LpEdicao ? LpEdicao->grEventos : nullptr, peAcao, LpDados);
            break;
        }
    } catch (const std::exception &E) {
        // LbGravou is still false after an exception, so the error is shown and the lists are not
        // read again.
        TrataExcecao(E);
    }
    if (LbGravou) {
        AbreListas();
        // AbreListas hands datasets only to the grids of the search form, so the events grid of
        // the edit form is given its dataset separately.
        if (LpEdicao)
            LpEdicao->grEventos->SetDataSet(QEventos);
    }
}

void TdmFUNC_Sindicato::CopiarSindicato()
{
    // The key is taken before the question is asked, so the union copied is the one that was
    // focused when the action was chosen.
    const QVariant LvSindicato = ChaveAtual();
    if (LvSindicato.isNull())
        return;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), QStringLiteral("Confirma duplicação do sindicado selecionado?")))
        return;
    try {
        // The copy itself is done in the database. It is committed as one unit, and a failure
        // rolls it back and leaves without refreshing the list.
        oPKG->Copiasindicato(LvSindicato);
        QPesquisa->Session()->Commit();
    } catch (const std::exception &E) {
        QPesquisa->Session()->Rollback();
        TrataExcecao(E);
        return;
    }
    Atualizar(false);
}

TFFUNC_Sindicato::TFFUNC_Sindicato(QObject *poDono) : T_FormPesquisa(poDono)
{
    setObjectName(QStringLiteral("FFUNC_Sindicato"));
    setWindowTitle(QStringLiteral("Cadastro de Sindicatos"));
    setProperty("HelpKeyword", 53);
    SetFiltroVisivel(false);
    Grade()->header()->setSectionResizeMode(QHeaderView::Interactive);
    // With an owner of another type this is null: the grids are still built, but their actions do
    // nothing and the signals at the end are not connected.
    auto *LpModulo = qobject_cast<TdmFUNC_Sindicato *>(poDono);
    using TLista = TdmFUNC_Sindicato::TLista;
    // Builds one detail grid whose actions all lead to ListaAcao with the list's own TLista value.
    // The inner lambda copies the module pointer and peLista, because it outlives this call. With
    // pbAltera false the change action is hidden and the grid's AcaoAlterar is cleared as well, so
    // the grid keeps no second way to it.
    const auto LNova = [LpModulo](const QString &psTitulo, const char *psNome, const QList<TkvColunaGrade> &paColunas,
                                  TLista peLista, const TkvTextosDetalhe &pTextos, bool pbAltera) {
        auto *LpGrade = new TkvGradeDetalhe(psTitulo, psNome, paColunas,
                                            [LpModulo, peLista](TkvTipoAcaoCadastro peAcao) {
                                                if (LpModulo)
                                                    LpModulo->ListaAcao(peLista, peAcao);
                                            },
                                            pTextos);
        if (!pbAltera) {
            LpGrade->acAlterar->setVisible(false);
            LpGrade->Grade()->AcaoAlterar = nullptr;
        }
        return LpGrade;
    };
    grFuncoes = LNova(QString(), "grFuncoes",
                      {{"NOMEFUNCAO", "Função", 240},
                       {"SALARIOBASE", "Piso Salarial", 100, true, QStringLiteral("#,##0.00")},
                       {"INSALUBRIDADE", "Insalubridade", 90, true, QStringLiteral("#,##0.00")},
                       {"PERICULOSIDADE", "Periculosidade", 90, true, QStringLiteral("#,##0.00")},
                       {"PERCGRATIFICACAO", "Gratificação", 90, true, QStringLiteral("#,##0.00")}},
                      TLista::slFuncoes,
                      {QStringLiteral("Incluir função"), QStringLiteral("Editar função"), QStringLiteral("Apagar função")}, true);
    // States, cities and services are plain links to the union, with no values of their own to
    // edit, so they allow only including and deleting. Functions and raises carry amounts and can
    // also be changed.
    grEstados = LNova(QStringLiteral("Estados"), "grEstados", {{"SIGLA", "UF", 40}, {"V_NOMEESTADO", "Estado", 160}},
                      TLista::slEstados, {QStringLiteral("Incluir Estado"), QString(), QStringLiteral("Excluir Estado")}, false);
    grCidades = LNova(QStringLiteral("Cidades"), "grCidades", {{"V_NOMECIDADE", "Cidade", 220}}, TLista::slCidades,
                      {QStringLiteral("Incluir Cidade"), QString(), QStringLiteral("Excluir Cidade")}, false);
    grServicos = LNova(QStringLiteral("Serviços em que pode ser utilizado"), "grServicos",
                       {{"CODSERVICO", "Código", 60}, {"V_NOMESERVICO", "Serviço", 240}}, TLista::slServicos,
                       {QStringLiteral("Incluir Serviço"), QString(), QStringLiteral("Excluir Serviço")}, false);
    grDissidios = LNova(QString(), "grDissidios",
                        {{"ANODISSIDIO", "Ano do Dissídio", 90},
                         {"FAIXAINICIAL", "Faixa Salarial - Início", 140, true, QStringLiteral("#,##0.00")},
                         {"FAIXAFINAL", "Faixa Salarial - Término", 140, true, QStringLiteral("#,##0.00")},
                         {"PERCENTUAL", "Percentual", 90, true, QStringLiteral("#,##0.00")}},
                        TLista::slDissidios,
                        {QStringLiteral("Incluir Dissídio"), QStringLiteral("Alterar Dissídio"), QStringLiteral("Excluir Dissídio")},
                        true);

    auto *LpAbas = new QTabWidget;
    LpAbas->setObjectName(QStringLiteral("tbListas"));
    LpAbas->addTab(grFuncoes, QStringLiteral("Funções de Filiação ao Sindicato"));
    auto *LpAbrangencia = new QWidget;
    auto *LpLado = new QHBoxLayout(LpAbrangencia);
    LpLado->setContentsMargins(4, 4, 4, 4);
    // The stretch factors 2, 3 and 4 share out the width: of 900 free pixels, states get about
    // 200, cities 300 and services 400.
    LpLado->addWidget(grEstados, 2);
    LpLado->addWidget(grCidades, 3);
    LpLado->addWidget(grServicos, 4);
    LpAbas->addTab(LpAbrangencia, QStringLiteral("Abrangência"));
    LpAbas->addTab(grDissidios, QStringLiteral("Dissídios"));
    LpAbas->setMinimumHeight(230);
    LayoutPesquisa()->addWidget(LpAbas, 1);

    acCopiar = NovaAcao(this, "acCopiar", QStringLiteral("Copiar Sindicato"),
                        QStringLiteral("Cria um novo sindicato com as regras e as listas do selecionado"));
    // The same QAction goes into both menus, so its text and enabled state stay equal in the two
    // places.
    MenuEspeciais()->addAction(acCopiar);
    MenuAcoes()->addAction(acCopiar);
    AjustaFerramentas();
    if (!LpModulo)
        return;
    // The module is the context object of both connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    connect(acCopiar, &QAction::triggered, LpModulo, [LpModulo] { LpModulo->CopiarSindicato(); });
    // Each change of focus reopens the detail lists, so a slow query in one of them is felt while
    // moving through the grid.
    connect(Grade(), &TkvGridDBTableView::RegistroFocadoMudou, LpModulo, [LpModulo] { LpModulo->AbreListas(); });
}
